/*
 * Holds a set of output files open while their contents are made, then puts them in place. open
 * checks the paths against the input file and each other before it opens one; putInPlace finishes
 * the files before it commits the first; discard drops what is still held. files_ and wanted_
 * share their indexes, which is how a failure finds the name and path to report.
 */
#include "ui/headless/output_files.h"

#include <optional>

namespace sysproof {

// reason comes without a final stop, since one is added here.
std::string cannotWriteSentence(std::string_view what, std::string_view path,
                                std::string_view reason) {
    std::string sentence = "cannot write the ";
    sentence += what;
    sentence += " \"";
    sentence += path;
    sentence += "\": ";
    sentence += reason;
    sentence += ".";
    return sentence;
}

bool OutputFiles::open(const std::string& inputPath, const std::vector<Wanted>& wanted,
                       std::string& sentence) {
    discard();
    wanted_ = wanted;
    const std::optional<platform::FileIdentity> input = platform::existingFileIdentity(inputPath);
    std::vector<platform::OutputTarget> targets;
    for (const Wanted& output : wanted) {
        platform::OutputTarget target = platform::lookAtOutputTarget(output.path);
        std::string refusal = target.refusal;
        // Compared by file identity, not by the text of the path. With no existing input file
        // there is nothing to compare.
        if (refusal.empty() && input && target.identity == *input) {
            refusal = "it is the system file being read";
        }
        for (std::size_t i = 0; refusal.empty() && i < targets.size(); ++i) {
            if (targets[i].identity == target.identity) {
                refusal = "it is the same file as the " + wanted[i].what;
            }
        }
        if (!refusal.empty()) {
            sentence = cannotWriteSentence(output.what, output.path, refusal);
            return false;
        }
        targets.push_back(std::move(target));
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Listed before it is opened, so the discard on failure reaches this file as well as the
        // earlier ones.
        files_.push_back(std::make_unique<platform::OutputFile>());
        std::string reason;
        if (!files_.back()->open(targets[i], reason)) {
            sentence = cannotWriteSentence(wanted[i].what, wanted[i].path, reason);
            discard();
            return false;
        }
    }
    return true;
}

bool OutputFiles::putInPlace(std::string& sentence) {
    // A loop of its own: when a finish fails, no file has been committed yet.
    for (std::size_t i = 0; i < files_.size(); ++i) {
        std::string reason;
        if (!files_[i]->finish(reason)) {
            sentence = cannotWriteSentence(wanted_[i].what, wanted_[i].path, reason);
            discard();
            return false;
        }
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
        std::string reason;
        if (!files_[i]->commit(reason)) {
            sentence = cannotWriteSentence(wanted_[i].what, wanted_[i].path, reason);
            discard();
            return false;
        }
    }
    // Emptied so that a later discard finds no committed file to touch.
    files_.clear();
    return true;
}

void OutputFiles::discard() {
    for (const auto& file : files_) {
        file->discard();
    }
    files_.clear();
}

}  // namespace sysproof
