/*
 * Finds out how an output path can be written, then writes it. lookAtOutputTarget gives either a
 * refusal or a kind: a file to replace, or a device or pipe to write through. A replaced file
 * needs openTemporary, writeOut, closeHandle and renameTemporary in that order, so the old content
 * stays until the new is on the disk; removeTemporary gives the attempt up. Writing through needs
 * openInPlace, writeOut and closeHandle. The steps share handle_, temporary_ and cleanupSlot_, and
 * the cleanup table tells the console handler which temporaries to delete.
 */
#include "platform/output_file.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "platform/cleanup_table.h"
#include "platform/win32/file_handle.h"
#include "platform/win32/wide_path.h"

namespace sysproof::platform {

namespace {

// A missing file is worded as a missing folder because lookAtOutputTarget handles
// ERROR_FILE_NOT_FOUND for the path itself before it comes here; what is left concerns the folder.
std::string describeError(DWORD error) {
    switch (error) {
        case ERROR_PATH_NOT_FOUND:
        case ERROR_FILE_NOT_FOUND:
            return "no such folder";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "the disk is full";
        case ERROR_FILENAME_EXCED_RANGE:
            return "the name is too long";
        case ERROR_WRITE_PROTECT:
            return "the disk is read-only";
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return "nobody reads it any more";
        default:
            return describeFileError(error);
    }
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

std::size_t lastSeparator(const std::string& path) {
    const std::size_t found = path.find_last_of("\\/");
    return found;
}

// The folder part, in a form that can be opened: "out.json" gives ".", "C:out.json" gives "C:",
// "C:\out.json" gives "C:\" and "a\b.json" gives "a".
std::string folderOf(const std::string& path) {
    const std::size_t slash = lastSeparator(path);
    if (slash == std::string::npos) {
        return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    }
    // "C:\name" lives in "C:\", not in "C:" (the drive's current folder).
    if (slash == 0 || (slash == 2 && path[1] == ':')) {
        return path.substr(0, slash + 1);
    }
    return path.substr(0, slash);
}

// The part after the last separator, without a drive: "C:out.json" gives "out.json". A path that
// ends in a separator gives an empty name, which lookAtOutputTarget refuses as a folder.
std::string nameOf(const std::string& path) {
    const std::size_t slash = lastSeparator(path);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (slash == std::string::npos && name.size() >= 2 && name[1] == ':') {
        name.erase(0, 2);
    }
    return name;
}

// Every path here is UTF-8, and goes to the wide API as UTF-16.
std::string fullPathOf(const std::string& path) {
    return narrowed(fullPath(widened(path)));
}

// Windows names ignore case, beyond ASCII too ("É.TXT" is "é.txt").
std::string lowered(const std::string& text) {
    std::wstring wide = widened(text);
    if (!wide.empty()) {
        CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    }
    return narrowed(wide);
}

// Opens what a path names only to look at it: no reading, no writing, folders too.
HANDLE openToLookAt(const std::string& path) {
    return CreateFileW(widened(path).c_str(), 0,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// On failure `attributes` is left untouched, so callers set it to 0 first and then see no flag
// set.
std::optional<FileIdentity> identityOfHandle(HANDLE handle, DWORD* attributes = nullptr) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileInformationByHandle(handle, &information) == 0) {
        return std::nullopt;
    }
    if (attributes != nullptr) {
        *attributes = information.dwFileAttributes;
    }
    // The volume serial and the 64-bit file index name the file whatever path led to it. The index
    // comes in two halves: high 1 and low 2 make 0x100000002.
    return FileIdentity{
        information.dwVolumeSerialNumber,
        (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow, ""};
}

// ---- The console's list of temporary files ---------------------------------------
//
// Ctrl-C, Ctrl-Break and a closed console call the handler on a thread of its own; it
// removes the files the table holds, by their full paths, and lets the default handler
// end the program.

constinit CleanupTable<MAX_PATH * 2, wchar_t> cleanupTable;

BOOL WINAPI removeTemporariesOnConsoleEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            cleanupTable.forEachPublished([](int, const wchar_t* path) { DeleteFileW(path); });
            break;
        default:
            break;
    }
    return FALSE;  // the default handler ends the program as it always would
}

int claimCleanupSlot(const std::wstring& path) {
    static std::atomic<bool> installed{false};
    // exchange gives back the old value, so only the first caller installs the handler, even when
    // several threads arrive together.
    if (!installed.exchange(true)) {
        SetConsoleCtrlHandler(removeTemporariesOnConsoleEvent, TRUE);
    }
    return cleanupTable.claim(0, path);
}

std::string temporaryName() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    static std::atomic<std::uint64_t> counter{0};
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    // splitmix64 over the clock, the process and a counter: different on every try.
    std::uint64_t x = static_cast<std::uint64_t>(now.QuadPart) ^
                      (std::uint64_t{GetCurrentProcessId()} << 32) ^ ++counter;
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    x ^= x >> 31;
    std::string name = ".sysproof-";
    for (int i = 0; i < 8; ++i) {
        // Each round takes one base-36 digit; sizeof counts the closing zero, hence the minus 1.
        // If x were 37, the digits would be 1, 1 and then six zeros: "bbaaaaaa".
        name += letters[x % (sizeof letters - 1)];
        x /= sizeof letters - 1;
    }
    return name;
}

}  // namespace

std::optional<FileIdentity> existingFileIdentity(const std::string& path) {
    const HANDLE handle = openToLookAt(path);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::optional<FileIdentity> identity = identityOfHandle(handle);
    CloseHandle(handle);
    return identity;
}

std::optional<FileIdentity> standardOutputIdentity() {
    const HANDLE handle = GetStdHandle(STD_OUTPUT_HANDLE);
    // Only a disk file has an identity to compare; a console or a pipe gives none. The handle
    // belongs to the process and is not closed here.
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
        GetFileType(handle) != FILE_TYPE_DISK) {
        return std::nullopt;
    }
    return identityOfHandle(handle);
}

OutputTarget lookAtOutputTarget(const std::string& path) {
    OutputTarget target;
    target.path = path;
    // Where the finished file will go; it differs from `path` only when a link is resolved below.
    target.placed = path;
    const std::string name = nameOf(path);
    if (name.empty() || name == "." || name == "..") {
        target.refusal = "it is a folder";
        return target;
    }
    const HANDLE handle = openToLookAt(path);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // ERROR_FILE_NOT_FOUND means that only the last name is missing. A missing folder further
        // up gives ERROR_PATH_NOT_FOUND and is refused here.
        if (error != ERROR_FILE_NOT_FOUND) {
            target.refusal = describeError(error);
            return target;
        }
        // Not there yet: it is made in its folder, which must be there.
        const HANDLE folder = openToLookAt(folderOf(path));
        if (folder == INVALID_HANDLE_VALUE) {
            target.refusal = describeError(GetLastError());
            return target;
        }
        // Stays 0 if the folder's information cannot be read, so that case is refused below as
        // well.
        DWORD attributes = 0;
        const std::optional<FileIdentity> identity = identityOfHandle(folder, &attributes);
        CloseHandle(folder);
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            target.refusal = "a part of the path is not a folder";
            return target;
        }
        target.kind = OutputTarget::Kind::replaced;
        // A file that does not exist has no index of its own, so its folder's identity and its
        // lowered name stand for it: "out\A.json" and "out\a.json" come out the same.
        target.identity = identity.value_or(FileIdentity{});
        target.identity.name = lowered(name);  // Windows names ignore case
        return target;
    }
    const DWORD type = GetFileType(handle);
    // Replacing makes no sense for a device or a pipe, so it is written directly. Its lowered full
    // path serves as its identity.
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        CloseHandle(handle);
        target.kind = OutputTarget::Kind::writtenThrough;
        target.identity.name = lowered(fullPathOf(path));
        return target;
    }
    DWORD attributes = 0;
    const std::optional<FileIdentity> identity = identityOfHandle(handle, &attributes);
    wchar_t finalPath[MAX_PATH * 4] = {};
    // The handle was opened through any link, so `attributes` describes the file at the end;
    // GetFileAttributesW on the path shows the link itself. The final path must be asked for
    // before the handle is closed.
    const DWORD finalLength =
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
                (GetFileAttributesW(widened(path).c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0
            ? GetFinalPathNameByHandleW(handle, finalPath, MAX_PATH * 4, FILE_NAME_NORMALIZED)
            : 0;
    CloseHandle(handle);
    target.identity = identity.value_or(FileIdentity{0, 0, lowered(fullPathOf(path))});
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        target.refusal = "it is a folder";
        return target;
    }
    // Refused at the look, since the rename in renameTemporary could not replace a read-only file
    // and would fail only after all the writing.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        target.refusal = "permission denied";
        return target;
    }
    // Zero means failure or no link, and a length that reaches the buffer's size means the path
    // did not fit; neither leaves a path to use.
    if (finalLength > 0 && finalLength < MAX_PATH * 4) {
        // A link: the file it leads to is replaced, and the link kept.
        std::string resolved = narrowed(std::wstring_view(finalPath, finalLength));
        // "\\?\C:\out\a.json" becomes "C:\out\a.json". The UNC form keeps its prefix, because
        // cutting four characters would leave "UNC\server\...", a relative path.
        if (resolved.rfind("\\\\?\\", 0) == 0 && resolved.rfind("\\\\?\\UNC\\", 0) != 0) {
            resolved.erase(0, 4);
        }
        target.placed = resolved;
    }
    target.kind = OutputTarget::Kind::replaced;
    return target;
}

bool OutputFile::openTemporary(const OutputTarget& target, std::string& reason) {
    std::string folder = folderOf(target.placed);
    if (!folder.empty() && !isSeparator(folder.back())) {
        folder += '\\';
    }
    // CREATE_NEW fails on a name that exists, so no other file is ever overwritten. Only such a
    // clash is worth another name; other errors end the search at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = folder + temporaryName();
        // Shared for deletion only, so that the console's handler can remove it while
        // it is still open.
        const HANDLE handle = CreateFileW(widened(path).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
                continue;
            }
            reason = describeError(error);
            return false;
        }
        handle_ = fromHandle(handle);
        temporary_ = path;
        // The table gets the full path, which still leads to the file if the current folder
        // changes later.
        cleanupSlot_ = claimCleanupSlot(fullPath(widened(path)));
        return true;
    }
    reason = "no free name for a temporary file beside it";
    return false;
}

bool OutputFile::openInPlace(const OutputTarget& target, std::string& reason) {
    const HANDLE handle =
        CreateFileW(widened(target.path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = describeError(GetLastError());
        return false;
    }
    // The path may name something else by now than when it was looked at. A disk file is turned
    // away, as writing in place would damage its old content.
    const DWORD type = GetFileType(handle);
    if (type != FILE_TYPE_CHAR && type != FILE_TYPE_PIPE) {
        CloseHandle(handle);
        reason = "it changed while it was looked at";
        return false;
    }
    handle_ = fromHandle(handle);
    return true;
}

bool OutputFile::writeOut(const char* bytes, std::size_t size, std::string& reason) {
    while (size > 0) {
        constexpr std::size_t largestWrite = 1u << 30;
        const DWORD wanted = static_cast<DWORD>(std::min(size, largestWrite));
        DWORD written = 0;
        // WriteFile may take fewer bytes than asked, so the loop goes on from where it stopped. A
        // write of 0 bytes counts as a failure, or the loop might never end.
        if (WriteFile(toHandle(handle_), bytes, wanted, &written, nullptr) == 0 || written == 0) {
            reason = describeError(GetLastError());
            return false;
        }
        bytes += written;
        size -= written;
    }
    return true;
}

bool OutputFile::closeHandle(std::string& reason) {
    if (handle_ == invalidHandle) {
        return true;
    }
    const HANDLE handle = toHandle(handle_);
    // Forgotten before anything can fail, so a second call does not close the same handle again.
    handle_ = invalidHandle;
    // On the disk before it replaces anything, or a crash could leave an empty file.
    if (!temporary_.empty() && FlushFileBuffers(handle) == 0) {
        reason = describeError(GetLastError());
        CloseHandle(handle);
        return false;
    }
    if (CloseHandle(handle) == 0) {
        reason = describeError(GetLastError());
        return false;
    }
    return true;
}

bool OutputFile::renameTemporary(std::string& reason) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, so the temporary has to be on
    // the target's volume. After a failure temporary_ and the slot are kept, and removeTemporary
    // can still clean up.
    if (MoveFileExW(widened(temporary_).c_str(), widened(placed_).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        reason = describeError(GetLastError());
        return false;
    }
    temporary_.clear();
    cleanupTable.release(cleanupSlot_);
    return true;
}

void OutputFile::removeTemporary() {
    if (!temporary_.empty()) {
        DeleteFileW(widened(temporary_).c_str());
        temporary_.clear();
    }
    // Released after the deletion, so the console handler knows the file for as long as it may
    // exist.
    cleanupTable.release(cleanupSlot_);
}

}  // namespace sysproof::platform
