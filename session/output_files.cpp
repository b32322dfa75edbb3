/*
 * Checks the outputs by file identity before opening any of them, and later finishes every file
 * before committing the first. wanted_, targets and files_ share one index, so a failure at
 * position i is worded from wanted_[i]. Failures in opening and placing both end in fail(), which
 * discards whatever was opened.
 */
#include "session/output_files.h"

#include <optional>
#include <utility>

#include "core/shown_name.h"

namespace sysproof {

std::string cannotWriteSentence(std::string_view what, std::string_view path,
                                std::string_view reason) {
    std::string sentence = "cannot write the ";
    sentence += what;
    sentence += " \"";
    sentence += shownName(path);
    sentence += "\": ";
    sentence += reason;
    sentence += ".";
    return sentence;
}

bool OutputFiles::open(const std::string& inputPath, const std::vector<Wanted>& wanted,
                       std::string& sentence) {
    return open(std::vector<Wanted>{{"system file", inputPath}}, wanted, sentence);
}

bool OutputFiles::open(const std::vector<Wanted>& inputs, const std::vector<Wanted>& wanted,
                       std::string& sentence) {
    // Files and held text left from an earlier call go first, so the object can be opened again.
    discard();
    wanted_ = wanted;
    reason_.clear();
    std::vector<std::pair<std::optional<platform::FileIdentity>, std::string_view>> read;
    for (const Wanted& input : inputs) {
        read.emplace_back(platform::existingFileIdentity(input.path), input.what);
    }
    std::vector<platform::OutputTarget> targets;
    for (const Wanted& output : wanted) {
        platform::OutputTarget target = platform::lookAtOutputTarget(output.path);
        std::string refusal = target.refusal;
        // An input without an identity matches nothing here. The comparisons run only while
        // refusal is empty, so the first reason found is the one told.
        for (const auto& [identity, what] : read) {
            if (refusal.empty() && identity && target.identity == *identity) {
                refusal = "it is the ";
                refusal += what;
                refusal += " being read";
            }
        }
        // targets holds just the outputs already accepted: if the third is the same file as the
        // first, i stops at 0 and the sentence names wanted[0].
        for (std::size_t i = 0; refusal.empty() && i < targets.size(); ++i) {
            if (targets[i].identity == target.identity) {
                refusal = "it is the same file as the " + wanted[i].what;
            }
        }
        if (!refusal.empty()) {
            // The refused target is not yet in the list, so the list's size is its own index in
            // wanted_.
            return fail(targets.size(), refusal, sentence);
        }
        targets.push_back(std::move(target));
    }
    const std::optional<platform::FileIdentity> standardOutput = platform::standardOutputIdentity();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        files_.push_back(std::make_unique<platform::OutputFile>());
        if (standardOutput && targets[i].identity == *standardOutput) {
            files_.back()->openHeld();
            continue;
        }
        std::string reason;
        if (!files_.back()->open(targets[i], reason)) {
            return fail(i, reason, sentence);
        }
    }
    return true;
}

bool OutputFiles::putInPlace(std::string& sentence) {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        std::string reason;
        // A file that cannot be finished turns the run back here, before the first commit.
        if (!files_[i]->finish(reason)) {
            return fail(i, reason, sentence);
        }
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
        std::string reason;
        if (!files_[i]->commit(reason)) {
            return fail(i, reason, sentence);
        }
    }
    // Held text is gathered after the last commit, so a failed run hands none of it on.
    for (const auto& file : files_) {
        standardOutput_ += file->takeHeld();
    }
    files_.clear();
    return true;
}

bool OutputFiles::fail(std::size_t i, const std::string& reason, std::string& sentence) {
    reason_ = reason;
    sentence = cannotWriteSentence(wanted_[i].what, wanted_[i].path, reason);
    discard();
    return false;
}

// reason_ stays, so reason() still answers after a failure.
void OutputFiles::discard() {
    standardOutput_.clear();
    for (const auto& file : files_) {
        file->discard();
    }
    files_.clear();
}

}  // namespace sysproof
