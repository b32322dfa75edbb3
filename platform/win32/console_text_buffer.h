#pragma once

// A stream buffer that shows UTF-8 on a Windows console: the console's own code page
// (437, 850, 1252...) would show "José" as "JosÃ©", and has no "中" at all, so the text
// is handed over as UTF-16 (WriteConsoleW). Only for a console: a file or a pipe gets
// the UTF-8 bytes themselves.

#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/win32/wide_text.h"

namespace sysproof::platform {

// How much of `bytes` ends on a whole UTF-8 character: a character cut at the end (by
// the buffer's size, or by a caller that writes a byte at a time) waits for its rest.
// A sequence that cannot become whole is not held back.
std::size_t wholeUtf8Prefix(std::string_view bytes);

class ConsoleTextBuffer : public std::streambuf {
  public:
    explicit ConsoleTextBuffer(HANDLE console) : console_(console) {}
    // What is left goes out whole, a cut character too (as U+FFFD).
    ~ConsoleTextBuffer() override { writeOut(true); }
    ConsoleTextBuffer(const ConsoleTextBuffer&) = delete;
    ConsoleTextBuffer& operator=(const ConsoleTextBuffer&) = delete;

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

  private:
    // Hands the pending text to the console; with `whole` false a cut character at the
    // end stays pending.
    bool writeOut(bool whole);

    static constexpr std::size_t capacity = 4096;
    HANDLE console_;
    std::string pending_;
    bool failed_ = false;
};

}  // namespace sysproof::platform
