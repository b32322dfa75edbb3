#include "platform/exclusive_file.h"

#include <string>

#include "platform/win32/file_handle.h"
#include "platform/win32/wide_path.h"

namespace sysproof::platform {

namespace {

std::string describeError(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return "no such file";
        case ERROR_FILENAME_EXCED_RANGE:
            return "the path is too long";
        default:
            return describeFileError(error);
    }
}

// Other readers may open the file too, but no writer, and a writer that has it open
// already makes this open fail.
constexpr DWORD readersOnly = FILE_SHARE_READ;

// The path is UTF-8, as every name inside the programs.
HANDLE openForReading(const std::string& path, std::wstring& widePath) {
    const std::wstring wide = widened(path);
    const std::wstring full = fullPath(wide);
    widePath = full.size() < MAX_PATH ? wide : extendedLengthPath(full);
    return CreateFileW(widePath.c_str(), GENERIC_READ, readersOnly, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

bool isFolder(const std::wstring& widePath) {
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

ExclusiveFile::~ExclusiveFile() {
    close();
}

bool ExclusiveFile::open(const std::string& path, std::string& reason) {
    close();
    readFailure_.clear();
    if (path.empty()) {
        reason = "no such file";
        return false;
    }
    std::wstring widePath;
    const HANDLE handle = openForReading(path, widePath);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Opening a folder as a file is refused as "access denied"; say what it is.
        reason = error == ERROR_ACCESS_DENIED && isFolder(widePath) ? "it is a folder, not a file"
                                                                    : describeError(error);
        return false;
    }
    // Devices (CON, NUL, COM1) and pipes open like files; only a file on a disk is read.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        reason = "it is not a regular file";
        CloseHandle(handle);
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(handle, &information) != 0 &&
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        reason = "it is a folder, not a file";
        CloseHandle(handle);
        return false;
    }
    handle_ = fromHandle(handle);
    return true;
}

std::size_t ExclusiveFile::read(std::uint8_t* buffer, std::size_t capacity) {
    if (handle_ == invalidHandle || capacity == 0) {
        return 0;
    }
    // ReadFile counts in 32 bits; a shorter read is fine, the caller reads on.
    constexpr std::size_t largestRead = 1u << 30;
    const DWORD wanted = static_cast<DWORD>(capacity < largestRead ? capacity : largestRead);
    DWORD got = 0;
    if (ReadFile(toHandle(handle_), buffer, wanted, &got, nullptr) == 0) {
        const DWORD error = GetLastError();
        if (error != ERROR_HANDLE_EOF) {
            readFailure_ = describeError(error);
        }
        return 0;
    }
    return got;
}

void ExclusiveFile::close() {
    if (handle_ != invalidHandle) {
        CloseHandle(toHandle(handle_));
        handle_ = invalidHandle;
    }
}

}  // namespace sysproof::platform
