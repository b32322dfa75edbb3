// The Win32 face of both programs: the real window.

#include "ui/window_face.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

#include "ui/win32/common_controls.h"
#include "ui/win32/main_window.h"
#include "ui/win32/open_file_dialog.h"

namespace sysproof {

bool windowAvailable() {
    return true;
}

namespace {
// The texts are UTF-8, a file's name among them; the wide call shows them as written.
void showBox(const std::string& caption, const std::string& message, UINT style) {
    MessageBoxW(nullptr, platform::widened(message).c_str(), platform::widened(caption).c_str(),
                style | MB_SETFOREGROUND);
}
}  // namespace

void showStartupFailure(const std::string& caption, const std::string& message) {
    showBox(caption, message, MB_OK | MB_ICONERROR);
}

void showMessageBox(const std::string& caption, const std::string& message, MessageTone tone) {
    const UINT icon = tone == MessageTone::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    showBox(caption, message, MB_OK | icon);
}

std::string askForSystemFile() {
    win32::initialiseCommonControls();
    return win32::OpenFileDialog().choose();
}

int runMainWindow(const WindowLayout& layout, CommandSink& commands,
                  const std::function<void(MainWindowHost&)>& onCreated,
                  const std::string& initialFile) {
    win32::initialiseCommonControls();
    win32::MainWindow window(layout, commands);
    if (!window.exists()) {
        return 0;  // no dialog, no message: the program just ends
    }
    if (onCreated) {
        onCreated(window);
    }
    window.show();
    if (!initialFile.empty()) {
        commands.openFile(initialFile);
    }
    window.runModal();
    return 0;  // the fonts go with `window`, after the dialog itself
}

}  // namespace sysproof
