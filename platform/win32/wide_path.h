#pragma once

// Paths as the wide API of Windows takes them, from the UTF-8 the programs hold.

#include <string>

#include "platform/win32/wide_text.h"

namespace sysproof::platform {

// The full path, normalised (slashes, "." and ".."), as the wide API wants it.
inline std::wstring fullPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return path;
    }
    std::wstring full(needed, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    full.resize(written < needed ? written : 0);
    return full.empty() ? path : full;
}

// Beyond MAX_PATH only the wide API with the \\?\ prefix reaches a file; the prefix
// turns off normalisation, which fullPath has already done.
inline std::wstring extendedLengthPath(const std::wstring& full) {
    if (full.rfind(L"\\\\?\\", 0) == 0 || full.rfind(L"\\\\.\\", 0) == 0) {
        return full;
    }
    if (full.rfind(L"\\\\", 0) == 0) {
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return L"\\\\?\\" + full;
}

}  // namespace sysproof::platform
