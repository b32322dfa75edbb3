// Stands in for the default browser in the tests: the Wine prefix's .html files are set
// to open with it, and it appends what it was handed, one argument per line in UTF-8, to
// the file named by SYSPROOF_OPENED_RECORD. The words are read from the wide command
// line, so that a page named beyond the "ANSI" code page is recorded as it was named.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
std::string utf8(const wchar_t* wide) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
    text.resize(text.size() - 1);
    return text;
}
}  // namespace

int main() {
    const wchar_t* record = _wgetenv(L"SYSPROOF_OPENED_RECORD");
    if (record == nullptr) {
        return 2;
    }
    std::FILE* out = _wfopen(record, L"ab");
    if (out == nullptr) {
        return 2;
    }
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; words != nullptr && i < count; ++i) {
        std::fprintf(out, "%s\n", utf8(words[i]).c_str());
    }
    return std::fclose(out) == 0 && words != nullptr ? 0 : 2;
}
