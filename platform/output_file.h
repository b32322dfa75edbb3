#pragma once

// An output file the user named on the command line, written so that nothing the user
// has is ever lost. Each target is looked at before any work starts:
//   - a regular file, or a name not taken yet, is replaced whole or not at all: all the
//     bytes go to a temporary file of a short unique name in the same folder (created
//     exclusively, never through a link), which takes the target's name only once it
//     has all been written; a link to a regular file replaces the file it leads to and
//     keeps the link;
//   - a character device or a FIFO (or a link to one) is written through in place, as a
//     shell's redirection would: /dev/null, a terminal, a pipe;
//   - anything else (a folder, a block device, a socket, a link that leads nowhere) is
//     refused, and the reason names what it is.
// A target that is the file standard output already writes to (/dev/stdout, or the file
// a shell redirected it to) is neither: its bytes are held and go out through standard
// output after the answer, for reopening it would write over the answer from offset 0.
// While temporary files exist, an interrupt (Ctrl-C, a termination request, a closed
// terminal or console) removes them before the program ends as that signal would end it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sysproof::platform {

// Which file a path names, whatever its spelling: the same identity is the same file.
// A name not taken yet is told by its folder and its name in that folder.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t node = 0;
    std::string name;  // only for a name not taken yet

    bool operator==(const FileIdentity&) const = default;
};

// The identity of an existing file, through links; nullopt when it cannot be looked at.
std::optional<FileIdentity> existingFileIdentity(const std::string& path);

struct OutputTarget {
    enum class Kind { replaced, writtenThrough, refused };

    Kind kind = Kind::refused;
    std::string path;    // as given
    std::string placed;  // the name that is written or replaced (a link's end)
    FileIdentity identity;
    std::string refusal;  // refused: why, in plain words ("it is a folder")
};

// Looks at what `path` names without touching it.
OutputTarget lookAtOutputTarget(const std::string& path);

// The identity of the file standard output writes to; nullopt when it cannot be told
// (none is open, or a Windows console or pipe, which has no identity to compare).
std::optional<FileIdentity> standardOutputIdentity();

class OutputFile {
  public:
    OutputFile() = default;
    ~OutputFile() { discard(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the temporary file for a replaced target, or opens a written-through one.
    // On failure returns false and puts a short reason in plain words into `reason`.
    bool open(const OutputTarget& target, std::string& reason);
    // Holds every byte written in memory instead, for standard output (takeHeld).
    void openHeld();
    bool held() const { return held_; }
    // The bytes a held file was given; empty afterwards.
    std::string takeHeld();
    // Buffered; false once anything could not be written (the reason is kept).
    bool write(std::string_view bytes);
    // Writes out the rest and closes the file; a temporary file stays beside the target
    // until commit(). On failure the reason is the first one met.
    bool finish(std::string& reason);
    // Puts a finished temporary file in place of the target; nothing for a target
    // written through.
    bool commit(std::string& reason);
    // Closes the file and removes the temporary file, if any; the target is untouched.
    void discard();

  private:
    bool flushBuffer();
    // The system's side, one version per platform.
    bool openTemporary(const OutputTarget& target, std::string& reason);
    bool openInPlace(const OutputTarget& target, std::string& reason);
    bool writeOut(const char* bytes, std::size_t size, std::string& reason);
    bool closeHandle(std::string& reason);
    bool renameTemporary(std::string& reason);
    void removeTemporary();

    static constexpr std::intptr_t invalidHandle = -1;
    std::intptr_t handle_ = invalidHandle;
    std::intptr_t folder_ = invalidHandle;  // where the temporary file is, where kept open
    std::string placed_;
    std::string temporary_;  // "" when there is none
    int cleanupSlot_ = -1;   // the temporary file's place in the interrupt's list
    std::vector<char> buffer_;
    std::size_t buffered_ = 0;
    bool held_ = false;
    std::string heldBytes_;
    std::string failure_;
};

}  // namespace sysproof::platform
