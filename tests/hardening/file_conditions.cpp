/*
 * Builds the files and paths the tests hand to the program, each inside a scratch folder apart
 * from two device nodes. One list holds paths to be refused, the other files that open, with the
 * line count and highest number expected from them. Cases that depend on a lock or an open FIFO
 * carry the descriptor with them, so the condition lasts as long as the returned entry. The valid
 * content is the same three example lines throughout.
 */
#include "tests/hardening/file_conditions.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "core/lottery_profile.h"

namespace sysproof::hardening {

HeldDescriptor::~HeldDescriptor() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// Leaves -1 in the source, so the descriptor is closed once, by its last owner, when entries move
// into or within a vector.
HeldDescriptor::HeldDescriptor(HeldDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

namespace {

std::string makeFifo(const ScratchFolder& folder, const std::string& name) {
    const std::string path = (folder.path() / name).string();
    if (::mkfifo(path.c_str(), 0644) != 0) {
        throw std::runtime_error("cannot make the FIFO " + path);
    }
    return path;
}

// Folders of 100-byte names until the path passes `length` characters.
std::filesystem::path deepFolder(const ScratchFolder& folder, std::size_t length) {
    std::filesystem::path path = folder.path();
    // Each level adds 101 characters, a slash and a name of 99 letters and a digit. From a
    // 30-character folder and a length of 300 the path grows to 131, 232 and 333, so three folders
    // are made.
    for (int level = 0; path.string().size() <= length; ++level) {
        path /= std::string(99, static_cast<char>('a' + level % 26)) + std::to_string(level % 10);
        std::filesystem::create_directory(path);
    }
    return path;
}

}  // namespace

std::string sevenOfThirtyNineExample() {
    std::string text;
    for (std::string_view line : Lotto7of39::exampleLines) {
        text.append(line).append("\r\n");
    }
    return text;
}

std::vector<UnopenableFile> unopenableFiles(const ScratchFolder& folder) {
    std::vector<UnopenableFile> files;
    files.push_back({"missing file", (folder.path() / "no such system.txt").string(), {}});
    files.push_back({"a folder", folder.path().string(), {}});

    files.push_back({"FIFO without a writer", makeFifo(folder, "lonely fifo"), {}});
    {
        // A reader that opened this and waited for data would wait for ever.
        UnopenableFile file{"FIFO with an idle writer", makeFifo(folder, "idle fifo"), {}};
        // Opening for both reading and writing does not wait for another side on Linux, and makes
        // this process the writer that never writes.
        file.held.emplace_back(::open(file.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
        files.push_back(std::move(file));
    }
    files.push_back({"endless device", "/dev/zero", {}});
    files.push_back({"empty device", "/dev/null", {}});

    {
        UnopenableFile file{"file locked by a writer",
                            folder.write("locked system.txt", sevenOfThirtyNineExample()),
                            {}};
        // flock works on a read-only descriptor. The lock belongs to this open of the file, so it
        // conflicts with a lock tried through any other open; close-on-exec keeps a started
        // program from inheriting it.
        const int fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            throw std::runtime_error("cannot lock " + file.path);
        }
        // From here the entry owns the descriptor; closing it would release the lock.
        file.held.emplace_back(fd);
        files.push_back(std::move(file));
    }

    // The file is real and valid, so what fails is using it as a folder in the middle of a path.
    const std::string plain = folder.write("plain.txt", sevenOfThirtyNineExample());
    files.push_back({"path through a file", plain + "/system.txt", {}});

    const std::filesystem::path dangling = folder.path() / "dangling link";
    std::filesystem::create_symlink(folder.path() / "gone.txt", dangling);
    files.push_back({"dangling symbolic link", dangling.string(), {}});

    // The last name alone is PATH_MAX characters, so this file is never created; the path is just
    // put together.
    files.push_back({"path longer than the system allows",
                     (deepFolder(folder, 300) / std::string(PATH_MAX, 'x')).string(),
                     {}});
    return files;
}

// Written first and stripped of its mode afterwards, since the content could not be written by an
// ordinary user once the mode is 0.
std::string unreadableFile(const ScratchFolder& folder) {
    const std::string path = folder.write("unreadable system.txt", sevenOfThirtyNineExample());
    ::chmod(path.c_str(), 0);
    return path;
}

std::vector<ReadableFile> readableFiles(const ScratchFolder& folder) {
    std::vector<ReadableFile> files;
    files.push_back({"empty file", folder.write("empty.txt", ""), 0, 0});
    // Cut every 255 bytes into fields of 255 digits, each far outside 32 bits.
    files.push_back(
        {"one 10 MB field", folder.write("one field.txt", std::string(10u << 20, '7')), 0, 0});

    // The 14-byte block mixes CR LF, lone CR and lone LF with commas, spaces and tabs. It is
    // repeated whole until 1 MiB is reached: 74899 times, 1048586 bytes.
    std::string separators;
    while (separators.size() < (1u << 20)) {
        separators += ", \t,\r\n  ,,\r\r\n\n";
    }
    files.push_back({"only separators", folder.write("separators.txt", separators), 0, 0});
    files.push_back(
        {"only NUL bytes", folder.write("zeros.txt", std::string(1u << 20, '\0')), 0, 0});

    const std::string example = sevenOfThirtyNineExample();
    // The bytes c3 bc are a valid UTF-8 character, while ff fe can never occur in UTF-8, so the
    // path cannot be decoded as such.
    files.push_back({"spaces and non-ASCII bytes in the path",
                     folder.write("my wheel \xc3\xbc \xff\xfe 7 of 39.txt", example), 3, 38});

    // The folders alone pass 260 characters, so the full path is over 255 whatever the scratch
    // folder is called, though each name in it stays short. write() is given the path relative to
    // that folder.
    const std::filesystem::path deep = deepFolder(folder, 260);
    files.push_back(
        {"path longer than 255 characters",
         folder.write(std::filesystem::relative(deep / "system.txt", folder.path()).string(),
                      example),
         3, 38});
    // NAME_MAX is the longest single name allowed, so this one sits exactly on the limit and must
    // still open.
    files.push_back(
        {"file name of 255 bytes", folder.write(std::string(NAME_MAX, 'n'), example), 3, 38});

    // Unlike the dangling link among the refused paths, this target exists, so the counts expected
    // are those of the example itself.
    const std::filesystem::path link = folder.path() / "link to system";
    std::filesystem::create_symlink(folder.write("linked.txt", example), link);
    files.push_back({"symbolic link to a system file", link.string(), 3, 38});
    return files;
}

}  // namespace sysproof::hardening
