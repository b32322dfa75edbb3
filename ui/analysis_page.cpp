/*
 * Derives the analysis page's path from the system file's path and writes the page there, falling
 * back to the documents folder when that fails. The path helpers only cut and join strings; the
 * disk is reached through OutputFiles alone. Each failed attempt leaves its reason in the
 * PageWrite, from which the two message functions build their text, so they are called after the
 * write.
 */
#include "ui/analysis_page.h"

#include "core/shown_name.h"
#include "session/output_files.h"

namespace sysproof {

namespace {

// A path ending in a separator gives its own length, hence an empty name.
std::size_t nameStart(std::string_view path, std::string_view separators) {
    const std::size_t last = path.find_last_of(separators);
    return last == std::string_view::npos ? 0 : last + 1;
}

// Never over the system file itself, whatever links lead there.
bool writeWhole(const std::string& path, const std::string& systemFile, std::string_view html,
                std::string& reason) {
    OutputFiles outputs;
    std::string sentence;
    if (!outputs.open(systemFile, {{"page", path}}, sentence)) {
        reason = outputs.reason();
        return false;
    }
    outputs.file(0).write(html);
    if (!outputs.putInPlace(sentence)) {
        reason = outputs.reason();
        return false;
    }
    return true;
}

// Joins with the first of `separators`, which must therefore not be empty. An empty folder yields
// the bare name, a relative path.
std::string inFolder(const std::string& folder, const std::string& name,
                     std::string_view separators) {
    if (folder.empty() || separators.find(folder.back()) != std::string_view::npos) {
        return folder + name;
    }
    return folder + separators.front() + name;
}

}  // namespace

std::string analysisPageName(std::string_view systemFile, std::string_view separators) {
    std::string_view name = systemFile.substr(nameStart(systemFile, separators));
    // ".txt" alone is a name, not an extension.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    return std::string(name) + "-analysis.html";
}

std::string folderOf(std::string_view path, std::string_view separators) {
    const std::size_t start = nameStart(path, separators);
    if (start == 0) {
        return "";
    }
    // A separator at index 0 is the root itself and is kept: "/wheel.txt" gives "/", while
    // "/a/wheel.txt" has start 3 and gives "/a".
    return std::string(path.substr(0, start == 1 ? 1 : start - 1));
}

PageWrite writeAnalysisPage(const std::string& systemFile, std::string_view html,
                            const std::string& documents, std::string_view separators) {
    PageWrite write;
    const std::string name = analysisPageName(systemFile, separators);
    const std::string beside = inFolder(folderOf(systemFile, separators), name, separators);
    // besideFailure stays set even if the fallback succeeds, because pageInDocumentsMessage quotes
    // it.
    if (writeWhole(beside, systemFile, html, write.besideFailure)) {
        write.written = true;
        write.path = beside;
        return write;
    }
    // Without this check inFolder would return the bare name, and the page would land in the
    // current directory.
    if (documents.empty()) {
        write.documentsFailure = "there is no documents folder";
        return write;
    }
    const std::string fallback = inFolder(documents, name, separators);
    if (writeWhole(fallback, systemFile, html, write.documentsFailure)) {
        write.written = true;
        write.inDocuments = true;
        write.path = fallback;
    }
    return write;
}

std::string pageInDocumentsMessage(const std::string& systemFile, const PageWrite& write) {
    return "The analysis page cannot be written beside \"" + shownName(systemFile) + "\" (" +
           write.besideFailure + "), so it is in your documents folder:\n\n" +
           shownName(write.path);
}

std::string pageNotWrittenMessage(const std::string& systemFile, const PageWrite& write) {
    return "The analysis page cannot be written, neither beside \"" + shownName(systemFile) +
           "\" (" + write.besideFailure + ") nor in your documents folder (" +
           write.documentsFailure + ").";
}

}  // namespace sysproof
