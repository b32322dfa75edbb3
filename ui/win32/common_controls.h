#pragma once

// Registers the common control classes of the version the manifest asks for, before
// the first window is built.

namespace sysproof::win32 {

// Silent when the library or its entry point is missing: the window is built anyway.
void initialiseCommonControls();

}  // namespace sysproof::win32
