#pragma once

// The awkward things a user can pick instead of a good system file, each made for real
// in a scratch folder: paths that cannot be opened, and files that open but hold
// nothing a reader could use.

#include <string>
#include <vector>

#include "tests/hardening/scratch_folder.h"

namespace sysproof::hardening {

// A descriptor this process keeps while a case runs: a lock, or a FIFO's writer.
class HeldDescriptor {
  public:
    explicit HeldDescriptor(int fd) : fd_(fd) {}
    ~HeldDescriptor();
    HeldDescriptor(HeldDescriptor&& other) noexcept;
    HeldDescriptor& operator=(HeldDescriptor&&) = delete;
    HeldDescriptor(const HeldDescriptor&) = delete;
    HeldDescriptor& operator=(const HeldDescriptor&) = delete;

  private:
    int fd_;
};

struct UnopenableFile {
    std::string name;
    std::string path;
    std::vector<HeldDescriptor> held;
};

// Every path here must be refused at once, without a byte read and without waiting:
// missing, a folder, FIFOs, devices, a file another open holds locked, a path through a
// file, a dangling link, a path longer than the system allows. Permissions are left
// out: they mean nothing to root unless it gives up its override (see unreadableFile).
std::vector<UnopenableFile> unopenableFiles(const ScratchFolder& folder);

// A file nobody may read (mode 0000); root is kept out only without its file access
// override (ChildOptions::obeyFileModes).
std::string unreadableFile(const ScratchFolder& folder);

struct ReadableFile {
    std::string name;
    std::string path;
    int lineCount;
    int highestNumber;
};

// 7/39 files that open: empty, one 10 MB field, only separators, only NUL bytes, and
// the three example lines behind awkward paths (spaces and non-ASCII bytes, longer than
// 255 characters, a 255-byte name, a symbolic link).
std::vector<ReadableFile> readableFiles(const ScratchFolder& folder);

// The three example lines of the 7/39 game with CR LF: 3 lines, highest number 38.
std::string sevenOfThirtyNineExample();

}  // namespace sysproof::hardening
