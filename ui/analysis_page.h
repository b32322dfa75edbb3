#pragma once

// Where the analysis started from a menu puts its web page: beside the system file
// (wheel.txt gives wheel-analysis.html), or in the documents folder when the file's
// own folder cannot be written, as on a read-only medium or a shared folder.

#include <string>
#include <string_view>

namespace sysproof {

// The page's file name for a system file's path: the name without its last extension,
// then "-analysis.html". `separators` are the characters that end a folder's name.
std::string analysisPageName(std::string_view systemFile, std::string_view separators);

// The folder part of `path` without its final separator ("" when there is none, "/"
// for a file at the root).
std::string folderOf(std::string_view path, std::string_view separators);

struct PageWrite {
    bool written = false;
    std::string path;           // where the page is, when written
    bool inDocuments = false;   // written in the documents folder, not beside the file
    std::string besideFailure;  // why it could not be written beside the file
    std::string documentsFailure;
};

// Writes the page whole beside the system file, otherwise in `documents` (when not
// empty); never leaves a half-written page behind.
PageWrite writeAnalysisPage(const std::string& systemFile, std::string_view html,
                            const std::string& documents, std::string_view separators);

// What the user is told once the page is written in the documents folder, and when it
// cannot be written anywhere.
std::string pageInDocumentsMessage(const std::string& systemFile, const PageWrite& write);
std::string pageNotWrittenMessage(const std::string& systemFile, const PageWrite& write);

}  // namespace sysproof
