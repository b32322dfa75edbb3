// Opens the X display once for every window test and keeps the tests' traces out of the
// user's files: FLTK's own file chooser remembers its settings under $HOME.

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "ui/fltk/window_fonts.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("sysproof-fltk-home-" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display; run these tests through scripts/run-under-xvfb\n");
        return 1;
    }
    fl_open_display(display);
    // GTK's chooser runs its own loop that a test cannot answer from inside; FLTK's can.
    Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
    Fl::scheme("gtk+");
    sysproof::fltk::registerWindowFaces();

    const int status = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return status;
}
