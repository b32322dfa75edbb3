#pragma once

// Inside the programs every name is UTF-8; the wide API of Windows takes and gives UTF-16.
// These are the two crossings. Bytes that are not UTF-8 (and halves of a UTF-16 pair
// without their other half) become U+FFFD rather than vanish.

#include "platform/win32/windows_header.h"

#include <string>
#include <string_view>

namespace sysproof::platform {

inline std::wstring widened(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    }
    return wide;
}

// Into a caller's buffer of `capacity` characters, ended by a zero; false (and nothing
// in the buffer) when the text does not fit. For texts set often, without the heap.
inline bool widenedInto(std::string_view utf8, wchar_t* buffer, std::size_t capacity) {
    if (capacity == 0) {
        return false;
    }
    buffer[0] = L'\0';
    if (utf8.empty()) {
        return true;
    }
    if (utf8.size() >= capacity) {
        return false;  // UTF-16 never takes more characters than UTF-8 takes bytes
    }
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           buffer, static_cast<int>(capacity - 1));
    if (length <= 0) {
        return false;
    }
    buffer[length] = L'\0';
    return true;
}

inline std::string narrowed(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    }
    return utf8;
}

}  // namespace sysproof::platform
