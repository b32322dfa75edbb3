#include "platform/console.h"

#include "platform/win32/windows_header.h"

#include <io.h>

#include <cstdio>
#include <iostream>
#include <optional>

#include "platform/win32/console_text_buffer.h"

namespace sysproof::platform {

namespace {
// A handle the process can write to: a console, a file or a pipe set up by the parent.
bool leadsSomewhere(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
}  // namespace

void attachParentConsole() {
    const bool outputMissing = !leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool errorsMissing = !leadsSomewhere(STD_ERROR_HANDLE);
    // A redirected stream (`> result.json`) must stay redirected; only the streams that
    // lead nowhere go to the console, and only when there is one to attach to.
    if (!outputMissing && !errorsMissing) {
        return;
    }
    // Refused with ERROR_ACCESS_DENIED when the process has a console already; its
    // streams may still lead nowhere.
    if (AttachConsole(ATTACH_PARENT_PROCESS) == 0 && GetLastError() != ERROR_ACCESS_DENIED) {
        return;
    }
    if (outputMissing) {
        (void)std::freopen("CONOUT$", "w", stdout);
    }
    if (errorsMissing) {
        (void)std::freopen("CONOUT$", "w", stderr);
    }
}

namespace {

// The console behind a C stream, if it is one (a file, a pipe, nothing: none).
HANDLE consoleOf(std::FILE* stream) {
    const int descriptor = _fileno(stream);
    if (descriptor < 0) {
        return nullptr;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0 ? handle : nullptr;
}

// Puts a console buffer under `stream` for as long as the program runs, and the old
// buffer back (with everything written out) when the program ends, before the
// standard streams are flushed for the last time.
class ConsoleStream {
  public:
    ConsoleStream(std::ostream& stream, HANDLE console)
        : stream_(stream), buffer_(console), previous_(stream.rdbuf(&buffer_)) {}
    ~ConsoleStream() {
        buffer_.pubsync();
        stream_.rdbuf(previous_);
    }
    ConsoleStream(const ConsoleStream&) = delete;
    ConsoleStream& operator=(const ConsoleStream&) = delete;

  private:
    std::ostream& stream_;
    ConsoleTextBuffer buffer_;
    std::streambuf* previous_;
};

}  // namespace

void showUtf8OnConsoles() {
    static std::optional<ConsoleStream> output;
    static std::optional<ConsoleStream> errors;
    if (const HANDLE console = consoleOf(stdout); console != nullptr && !output) {
        std::cout.flush();
        output.emplace(std::cout, console);
    }
    if (const HANDLE console = consoleOf(stderr); console != nullptr && !errors) {
        std::cerr.flush();
        errors.emplace(std::cerr, console);
    }
}

// Windows has no SIGPIPE: a write to a closed pipe simply fails.
void keepWritesToClosedPipesFromEndingTheProgram() {}

}  // namespace sysproof::platform
