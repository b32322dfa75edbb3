#pragma once

// What the Win32 halves of the file interfaces share: the HANDLE they keep in a
// std::intptr_t (their headers are the interfaces' and include no <windows.h>), and the
// plain words for the errors that mean the same to every file. It brings <windows.h>,
// lean, for the files that include it.

#include "platform/win32/windows_header.h"

#include <cstdint>
#include <string>

#include "platform/win32/system_message.h"

namespace sysproof::platform {

inline HANDLE toHandle(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}

inline std::intptr_t fromHandle(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

// The same plain words as the POSIX build wherever the situation is the same. Each file
// says first what means something of its own to it (a name not found: no such file to
// read, no such folder to write in), then hands the rest here.
inline std::string describeFileError(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
            return "permission denied";
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return "another program holds it open (locked)";
        case ERROR_INVALID_NAME:
            return "the name is not valid";
        default:
            return systemMessage(error);
    }
}

}  // namespace sysproof::platform
