#pragma once

// The files a run writes beside its answer (`--holes`, `--report`, the page of a
// wheel chosen in a dialog), handled as one:
// every target is looked at before any work starts, and at the end either every one
// takes its place or none does. A target that is the file being read, or the same file
// as another output (by any spelling or link), is refused before anything is made. A
// target that is standard output itself is held and written after the answer
// (writeAnswer's `after`), never reopened over it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/output_file.h"

namespace sysproof {

class OutputFiles {
  public:
    struct Wanted {
        std::string what;  // "holes file", "report": how the sentences name it
        std::string path;
    };

    // Looks at every target, then opens them all. On failure nothing is left behind and
    // `sentence` says which output cannot be written and why (without the program's
    // name): `cannot write the holes file "in.txt": it is the system file being read.`
    bool open(const std::string& inputPath, const std::vector<Wanted>& wanted,
              std::string& sentence);
    // The same for a run that reads more than one file: each input as a Wanted, `what`
    // naming it in the refusal ("it is the draw history being read").
    bool open(const std::vector<Wanted>& inputs, const std::vector<Wanted>& wanted,
              std::string& sentence);

    // The i-th output, in the order given to open().
    platform::OutputFile& file(std::size_t i) { return *files_[i]; }

    // Writes out and closes every output, then puts them all in place; when one fails,
    // none of the others replaces its target.
    bool putInPlace(std::string& sentence);

    // Removes every temporary file; no target is touched.
    void discard();

    // What the outputs that are standard output were given, in their order, once they
    // were put in place; empty afterwards.
    std::string takeStandardOutput() { return std::exchange(standardOutput_, std::string()); }

    // The last failure's reason alone, in plain words ("no such folder").
    const std::string& reason() const { return reason_; }

  private:
    bool fail(std::size_t i, const std::string& reason, std::string& sentence);

    std::vector<Wanted> wanted_;
    std::vector<std::unique_ptr<platform::OutputFile>> files_;
    std::string reason_;
    std::string standardOutput_;
};

// `cannot write the WHAT "PATH": REASON.`
std::string cannotWriteSentence(std::string_view what, std::string_view path,
                                std::string_view reason);

}  // namespace sysproof
