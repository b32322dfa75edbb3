#pragma once

// windows.h as this back end includes it: the platform's lean one, with the common
// controls and dialogs besides.

#include "platform/win32/windows_header.h"

#include <commctrl.h>
#include <commdlg.h>
