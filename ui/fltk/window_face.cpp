// The window face of the Linux build: the main window drawn with FLTK on X11.

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ui/fltk/main_window.h"
#include "ui/fltk/message_box.h"
#include "ui/fltk/open_file_dialog.h"
#include "ui/fltk/window_dump.h"
#include "ui/fltk/window_fonts.h"
#include "ui/fltk/window_metrics.h"
#include "ui/fltk/window_pictures.h"
#include "ui/window_face.h"

namespace sysproof::fltk {
namespace {

// FLTK ends the process when it cannot open the display; opening it here first lets the
// program say why it shows no window and return instead.
bool openDisplay() {
    if (fl_display != nullptr) {
        return true;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "cannot open the display \"%s\"; use --check FILE without one\n",
                     name != nullptr ? name : "");
        return false;
    }
    fl_open_display(display);
    return true;
}

std::optional<WindowDumpFile> windowDumpFromEnvironment() {
#ifdef SYSPROOF_WINDOW_TEST_HOOK
    const char* path = std::getenv("SYSPROOF_WINDOW_DUMP");
    if (path != nullptr && *path != '\0') {
        return WindowDumpFile(path);
    }
#endif
    return std::nullopt;
}

}  // namespace
}  // namespace sysproof::fltk

namespace sysproof {

bool windowAvailable() {
    return true;
}

void showStartupFailure(const std::string& caption, const std::string& message) {
    if (!fltk::openDisplay()) {
        return;
    }
    fltk::runMessageBox(fltk::MessageBoxRequest{
        caption, message, {"OK"}, nullptr, fltk::displayDotsPerInch(), "!"});
}

void showMessageBox(const std::string& caption, const std::string& message, MessageTone tone) {
    if (!fltk::openDisplay()) {
        return;
    }
    Fl::scheme("gtk+");
    fltk::runMessageBox(fltk::MessageBoxRequest{caption,
                                                message,
                                                {"OK"},
                                                nullptr,
                                                fltk::displayDotsPerInch(),
                                                tone == MessageTone::Error ? "!" : "i"});
}

std::string askForSystemFile() {
    if (!fltk::openDisplay()) {
        return "";
    }
    Fl::scheme("gtk+");
    return fltk::askForExistingFile(fltk::systemFileRequest());
}

int runMainWindow(const WindowLayout& layout, CommandSink& commands,
                  const std::function<void(MainWindowHost&)>& onCreated,
                  const std::string& initialFile) {
    if (!fltk::openDisplay()) {
        return 1;
    }
    // The X resources' colours where the user set any, FLTK's own otherwise; the gtk+
    // scheme draws buttons and frames closest to the themed Windows controls.
    Fl::get_system_colors();
    Fl::scheme("gtk+");
    fltk::registerWindowFaces();
    const fltk::WindowMetrics metrics =
        fltk::measureWindowMetrics(layout, fltk::displayDotsPerInch());
    fltk::MainWindow window(layout, commands, metrics, fltk::embeddedWindowPictures());
    if (onCreated) {
        onCreated(window);
    }
    window.show();
    if (!initialFile.empty()) {
        commands.openFile(initialFile);
    }
    std::optional<fltk::WindowDumpFile> dump = fltk::windowDumpFromEnvironment();
    if (dump) {
        dump->update(window);
    }
    window.runUntilClosed([&] {
        if (dump) {
            dump->update(window);
        }
    });
    if (dump) {
        dump->update(window);
    }
    return 0;
}

}  // namespace sysproof
