// Drives a running sysproof window from outside, as a user would, for the end-to-end
// tests and the screenshots: runs the steps given on the command line in order and
// stops at the first that fails (exit status 1).
//
//   wait-window      waits for the main window, then until it takes messages again,
//                    that is until a file named on the command line has been read
//   press ID         presses a button; returns once its command has run
//   labels           prints every control as "ID<TAB>TEXT", one per line
//   rect             prints the window's frame on the screen: "LEFT TOP WIDTH HEIGHT"
//   wait-closed      waits until the window is gone
//   choose-file PATH waits for the open-file dialog "Find your file", types PATH into
//                    its name box and presses Open
//   message CAPTION  waits for a message box titled CAPTION, prints its text and
//                    presses OK
//   answer CAPTION yes|no
//                    waits for a Yes/No message box titled CAPTION over the main window
//                    (the window has that title too), prints its text and answers it
// The words are read from the wide command line and texts printed as UTF-8, so that a
// path beyond the "ANSI" code page goes in and comes out as it is.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* windowCaption = "Quorrel - PELLARD";
constexpr DWORD patienceMs = 120000;

HWND mainWindow = nullptr;

std::string utf8(const std::wstring& wide) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), length,
                        nullptr, nullptr);
    return text;
}

bool waitWindow() {
    for (DWORD waited = 0; waited < patienceMs; waited += 50) {
        mainWindow = FindWindowA(nullptr, windowCaption);
        if (mainWindow != nullptr && IsWindowVisible(mainWindow)) {
            // Answered only once the window's thread is back in its message loop.
            DWORD_PTR ignored = 0;
            return SendMessageTimeoutA(mainWindow, WM_NULL, 0, 0, SMTO_NORMAL, patienceMs,
                                       &ignored) != 0;
        }
        Sleep(50);
    }
    std::fprintf(stderr, "window_driver: no window \"%s\"\n", windowCaption);
    return false;
}

bool press(int id) {
    const HWND button = GetDlgItem(mainWindow, id);
    if (button == nullptr || IsWindowEnabled(button) == 0) {
        std::fprintf(stderr, "window_driver: button %d is missing or disabled\n", id);
        return false;
    }
    // Sent, not posted: returns when the command has run, the whole check included.
    // The window may be gone afterwards ("The End").
    DWORD_PTR ignored = 0;
    SendMessageTimeoutA(mainWindow, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(button), SMTO_NORMAL, patienceMs, &ignored);
    return true;
}

std::string textOf(HWND window) {
    // WM_GETTEXT is carried across processes, text and all.
    wchar_t text[4096] = {};
    SendMessageW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text));
    return utf8(text);
}

bool labels() {
    for (HWND child = GetWindow(mainWindow, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        std::printf("%d\t%s\n", GetDlgCtrlID(child), textOf(child).c_str());
    }
    return true;
}

bool rect() {
    RECT frame{};
    if (GetWindowRect(mainWindow, &frame) == 0) {
        return false;
    }
    std::printf("%ld %ld %ld %ld\n", frame.left, frame.top, frame.right - frame.left,
                frame.bottom - frame.top);
    return true;
}

bool waitClosed() {
    for (DWORD waited = 0; waited < patienceMs; waited += 50) {
        if (IsWindow(mainWindow) == 0) {
            return true;
        }
        Sleep(50);
    }
    std::fprintf(stderr, "window_driver: the window did not close\n");
    return false;
}

// A dialog of the standard class, visible, with the given title.
HWND waitDialog(const char* title) {
    for (DWORD waited = 0; waited < patienceMs; waited += 50) {
        const HWND dialog = FindWindowA("#32770", title);
        if (dialog != nullptr && IsWindowVisible(dialog)) {
            return dialog;
        }
        Sleep(50);
    }
    std::fprintf(stderr, "window_driver: no dialog \"%s\"\n", title);
    return nullptr;
}

bool chooseFile(const std::wstring& path) {
    const HWND dialog = waitDialog("Find your file");
    if (dialog == nullptr) {
        return false;
    }
    // Let the dialog finish filling its controls.
    Sleep(300);
    // The name box is a combo box (cmb13) in the Explorer dialog, an edit (edt1) before;
    // WM_SETTEXT is carried across processes, CDM_SETCONTROLTEXT's pointer is not.
    HWND name = GetDlgItem(dialog, 0x47C);
    if (name == nullptr) {
        name = GetDlgItem(dialog, 0x480);
    }
    if (name == nullptr) {
        std::fprintf(stderr, "window_driver: the dialog has no name box\n");
        return false;
    }
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
}

bool message(const char* caption) {
    const HWND box = waitDialog(caption);
    if (box == nullptr) {
        return false;
    }
    Sleep(100);
    constexpr int messageTextId = 0xFFFF;
    std::printf("%s\n", textOf(GetDlgItem(box, messageTextId)).c_str());
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return true;
}

// A dialog titled title that is not the main window, which has "read file" (1026).
HWND waitBoxBesideTheWindow(const char* title) {
    for (DWORD waited = 0; waited < patienceMs; waited += 50) {
        for (HWND found = FindWindowExA(nullptr, nullptr, "#32770", title); found != nullptr;
             found = FindWindowExA(nullptr, found, "#32770", title)) {
            if (IsWindowVisible(found) && GetDlgItem(found, 1026) == nullptr) {
                return found;
            }
        }
        Sleep(50);
    }
    std::fprintf(stderr, "window_driver: no message box \"%s\"\n", title);
    return nullptr;
}

bool answer(const char* caption, const std::string& reply) {
    const HWND box = waitBoxBesideTheWindow(caption);
    if (box == nullptr) {
        return false;
    }
    Sleep(100);
    constexpr int messageTextId = 0xFFFF;
    std::printf("%s\n", textOf(GetDlgItem(box, messageTextId)).c_str());
    const int button = reply == "yes" ? IDYES : IDNO;
    if (GetDlgItem(box, button) == nullptr) {
        std::fprintf(stderr, "window_driver: the box has no %s button\n", reply.c_str());
        return false;
    }
    PostMessageA(box, WM_COMMAND, button, 0);
    return true;
}

}  // namespace

int main() {
    int argc = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (wide == nullptr) {
        return 1;
    }
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i) {
        words.push_back(utf8(wide[i]));
    }
    for (int i = 1; i < argc; ++i) {
        const std::string step = words[i];
        bool ok = false;
        if (step == "wait-window") {
            ok = waitWindow();
        } else if (step == "press" && i + 1 < argc) {
            ok = press(std::atoi(words[++i].c_str()));
        } else if (step == "labels") {
            ok = labels();
        } else if (step == "rect") {
            ok = rect();
        } else if (step == "wait-closed") {
            ok = waitClosed();
        } else if (step == "choose-file" && i + 1 < argc) {
            ok = chooseFile(wide[++i]);
        } else if (step == "answer" && i + 2 < argc) {
            ok = answer(words[i + 1].c_str(), words[i + 2]);
            i += 2;
        } else if (step == "message" && i + 1 < argc) {
            ok = message(words[++i].c_str());
        } else {
            std::fprintf(stderr, "window_driver: unknown step \"%s\"\n", step.c_str());
        }
        std::fflush(stdout);
        if (!ok) {
            return 1;
        }
    }
    return 0;
}
