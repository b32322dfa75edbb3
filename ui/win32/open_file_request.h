#pragma once

// The request handed to the platform's open-file dialog when "read file" asks for the
// system file.

#include <cstddef>

#include "ui/win32/windows_api.h"

namespace sysproof::win32 {

// Room for the chosen path, in UTF-16 characters; a longer one makes the dialog fail, which counts
// as cancel.
inline constexpr std::size_t openFileBufferSize = 32768;

// Fills the whole request: one "*.txt" filter, an empty file buffer of
// openFileBufferSize characters, the given initial folder, the title "Find your file", a
// single existing file, the hook. The size is that of the structure this build was
// compiled with; on a platform whose major version is below 5 it is the shorter size
// of the version 4 structure, which that platform insists on.
void fillOpenFileRequest(OPENFILENAMEW& request, wchar_t* fileBuffer, const wchar_t* initialFolder,
                         LPOFNHOOKPROC hook, DWORD platformMajorVersion);

}  // namespace sysproof::win32
