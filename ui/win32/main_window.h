#pragma once

// The main window on Win32: a dialog built in memory from the layout, its controls,
// fonts, icon and picture, the modal run, and the window operations the command
// handling uses.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/layout.h"
#include "ui/main_window_host.h"
#include "ui/win32/main_window_messages.h"
#include "ui/win32/open_file_dialog.h"
#include "ui/win32/window_fonts.h"
#include "ui/win32/windows_api.h"

namespace sysproof::win32 {

// Resource identifiers that both programs' resource scripts use.
inline constexpr int pictureResource = 102;
inline constexpr int iconResource = 103;

class MainWindow final : public MainWindowHost {
  public:
    // Where "read file" gets its path from. Empty: the platform's open-file dialog.
    using FileChooser = std::function<std::string()>;
    // Where a message goes. Empty: a message box owned by the window.
    using MessageShower = std::function<void(const std::string&)>;

    // Builds the window hidden and complete: caption, icon, every control of the
    // layout with its font, the picture, "Test data" disabled. When the dialog cannot
    // be created nothing else is done and exists() is false.
    MainWindow(const WindowLayout& layout, CommandSink& commands, FileChooser chooseFile = {},
               MessageShower showMessage = {});
    // Destroys the window if it still exists, then deletes its fonts, icons and picture.
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    bool exists() const;
    HWND handle() const { return handle_; }

    void show();
    // Polls the queue, sleeping 1 ms whenever it is empty, until the window is gone.
    void runModal();

    void setControlText(int controlId, std::string_view text) override;
    void enableControl(int controlId, bool enabled) override;
    void enableWindow(bool enabled) override;
    std::string chooseSystemFile() override;
    void closeMainWindow() override;
    void showMessage(const std::string& message) override;
    bool offerAction(const std::string& message, std::string_view action) override;

  private:
    void setIcons(HINSTANCE instance);
    void addControls(const WindowLayout& layout, HINSTANCE instance);
    void showPicture(HWND control, HINSTANCE instance);
    void applyOwnFonts(const WindowLayout& layout);

    MainWindowState state_;
    HWND handle_ = nullptr;
    WindowFonts fonts_;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    HBITMAP picture_ = nullptr;
    FileChooser chooseFile_;
    MessageShower showMessage_;
    std::string caption_;
    std::unique_ptr<OpenFileDialog> openFileDialog_;
};

}  // namespace sysproof::win32
