/*
 * Collects UTF-8 bytes and hands them to the console as UTF-16. No put area is set up, so
 * characters arrive through overflow or xsputn, gather in pending_, and leave through writeOut
 * once capacity is reached or a flush calls sync.
 */
#include "platform/win32/console_text_buffer.h"

#include <algorithm>

namespace sysproof::platform {

std::size_t wholeUtf8Prefix(std::string_view bytes) {
    // A character is at most 4 bytes: look back at most 3 for the start of a cut one.
    const std::size_t size = bytes.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80) {
            continue;  // a continuation byte: the start is further back
        }
        // The lead byte tells the full length: with "Jos" and a lone 0xC3 at the end, length 2
        // exceeds back 1, so 3 of the 4 bytes are ready.
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back && byte < 0xF8 ? size - back : size;
    }
    // Three continuation bytes at the end may close a whole 4-byte character, so nothing is held
    // back.
    return size;
}

ConsoleTextBuffer::int_type ConsoleTextBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    }
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize ConsoleTextBuffer::xsputn(const char* bytes, std::streamsize count) {
    pending_.append(bytes, static_cast<std::size_t>(count));
    if (pending_.size() >= capacity && !writeOut(false)) {
        return 0;
    }
    return count;
}

int ConsoleTextBuffer::sync() {
    return writeOut(false) ? 0 : -1;
}

bool ConsoleTextBuffer::writeOut(bool whole) {
    const std::size_t ready = whole ? pending_.size() : wholeUtf8Prefix(pending_);
    const std::wstring text = widened(std::string_view(pending_).substr(0, ready));
    // Erased before the write: after a failure, which failed_ makes permanent, text is dropped and
    // does not pile up.
    pending_.erase(0, ready);
    std::size_t done = 0;
    while (!failed_ && done < text.size()) {
        DWORD written = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192));
        if (WriteConsoleW(console_, text.data() + done, wanted, &written, nullptr) == 0 ||
            written == 0) {
            failed_ = true;
        }
        done += written;
    }
    return !failed_;
}

}  // namespace sysproof::platform
