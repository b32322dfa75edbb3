#include "ui/fltk/open_file_dialog.h"

#include <FL/Fl_Native_File_Chooser.H>

#include <clocale>
#include <filesystem>
#include <system_error>

namespace sysproof::fltk {
namespace {

std::string currentDirectory() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    return error ? std::string() : path.string();
}

// GTK may set the process locale when the chooser first loads it; numbers on screen are
// formatted independently of the locale, but nothing else should change behind our back.
class LocaleKeeper {
  public:
    LocaleKeeper() {
        const char* current = std::setlocale(LC_ALL, nullptr);
        saved_ = current != nullptr ? current : "C";
    }
    ~LocaleKeeper() { std::setlocale(LC_ALL, saved_.c_str()); }
    LocaleKeeper(const LocaleKeeper&) = delete;
    LocaleKeeper& operator=(const LocaleKeeper&) = delete;

  private:
    std::string saved_;
};

// The chooser must not leave the process in the folder it browsed to.
class DirectoryKeeper {
  public:
    DirectoryKeeper() : saved_(currentDirectory()) {}
    ~DirectoryKeeper() {
        if (!saved_.empty() && currentDirectory() != saved_) {
            std::error_code ignored;
            std::filesystem::current_path(saved_, ignored);
        }
    }
    DirectoryKeeper(const DirectoryKeeper&) = delete;
    DirectoryKeeper& operator=(const DirectoryKeeper&) = delete;

  private:
    std::string saved_;
};

}  // namespace

FileRequest systemFileRequest() {
    return FileRequest{systemFileTitle, systemFileFilter, currentDirectory()};
}

bool acceptableChoice(const std::string& path) {
    if (path.empty() || path.size() >= systemFilePathCapacity) {
        return false;
    }
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && !error;
}

std::string askForExistingFile(const FileRequest& request) {
    const LocaleKeeper locale;
    const DirectoryKeeper directory;
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
    chooser.title(request.title.c_str());
    chooser.filter(request.filter.c_str());
    if (!request.directory.empty()) {
        chooser.directory(request.directory.c_str());
    }
    // 0 is a choice; 1 a cancel and -1 a failure both mean no file.
    if (chooser.show() != 0 || chooser.filename() == nullptr) {
        return std::string();
    }
    std::string path = chooser.filename();
    return acceptableChoice(path) ? path : std::string();
}

}  // namespace sysproof::fltk
