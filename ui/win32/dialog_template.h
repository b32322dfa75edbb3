#pragma once

// The in-memory extended dialog template (DLGTEMPLATEEX) the main window is created
// from: style, position, size and template font, and no controls at all, since every
// control is added once the dialog exists.

#include <cstdint>
#include <vector>

#include "ui/layout.h"

namespace sysproof::win32 {

// The template as the 16-bit words Windows reads, double words low half first. The
// vector's storage is allocated with operator new and so DWORD aligned, as
// CreateDialogIndirectParam requires. The title is a single blank: the caption is set
// after creation.
std::vector<std::uint16_t> buildDialogTemplate(const WindowSpec& window);

}  // namespace sysproof::win32
