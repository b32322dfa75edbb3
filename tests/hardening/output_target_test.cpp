// The real `sysproof --analyze` writing its holes file and page wherever a user, or a
// careless command line, may point them: nothing the user already has is ever lost.
// The input, a second output, a folder or a link to nowhere is refused before any work;
// a device or a FIFO is written through; a file is replaced whole or not at all, even
// when the program is interrupted.

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/lottery_profile.h"
#include "tests/hardening/child_process.h"
#include "tests/hardening/file_conditions.h"
#include "tests/hardening/programs.h"
#include "tests/hardening/scratch_folder.h"
#include "ui/exit_status.h"

namespace sysproof::hardening {
namespace {

namespace fs = std::filesystem;

const std::string programName(Lotto7of39::programName);

ChildResult analyze(std::vector<std::string> args, ChildOptions options = {}) {
    args.insert(args.begin(), {sevenOfThirtyNineProgram, "--analyze"});
    return runChild(args, options);
}

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Everything in a folder as it stands: each name with what it is, where a link leads and
// what a file holds, so that a test sees any file that was touched, made or lost.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        if (entry.is_symlink()) {
            found[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_regular_file()) {
            // The start and the size tell any change apart and keep a failure readable.
            const std::string bytes = contents(entry.path());
            found[name] =
                "file of " + std::to_string(bytes.size()) + " bytes: " + bytes.substr(0, 200);
        } else if (entry.is_directory()) {
            found[name] = "folder";
        } else {
            found[name] = "other";
        }
    }
    return found;
}

std::string cannotWrite(const std::string& what, const std::string& path,
                        const std::string& reason) {
    return programName + ": cannot write the " + what + " \"" + path + "\": " + reason + ".\n";
}

class AnalyzeOutputs : public ::testing::Test {
  protected:
    AnalyzeOutputs() { input = folder.write("in.txt", sevenOfThirtyNineExample()); }
    std::string at(const std::string& name) const { return (folder.path() / name).string(); }

    ScratchFolder folder;
    std::string input;
};

// Each of these would have replaced or lost a file the user has: the program refuses it
// in one sentence before it reads a byte, and the folder is as it was.
TEST_F(AnalyzeOutputs, OutputsThatWouldDestroyAFileAreRefusedBeforeAnyWork) {
    folder.write("keep.csv", "the user's own table\n");
    fs::create_hard_link(input, at("hard.txt"));
    fs::create_symlink("in.txt", at("link.txt"));
    fs::create_symlink("keep.csv", at("keep-link.csv"));
    fs::create_symlink("nowhere", at("dangling.csv"));
    fs::create_directory(at("sub"));
    const std::string socketPath = at("socket");
    const int socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const bool haveSocket = socketPath.size() < sizeof address.sun_path;
    if (haveSocket) {
        std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
        ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }

    const std::string reading = "it is the system file being read";
    struct Case {
        std::vector<std::string> outputs;
        std::string refused;  // the output the sentence names: "holes file" or "report"
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases = {
        {{"--holes", input}, "holes file", input, reading},
        {{"--report", input}, "report", input, reading},
        {{"--holes", at("sub/../in.txt")}, "holes file", at("sub/../in.txt"), reading},
        {{"--report", at("./in.txt")}, "report", at("./in.txt"), reading},
        {{"--holes", at("hard.txt")}, "holes file", at("hard.txt"), reading},
        {{"--report", at("link.txt")}, "report", at("link.txt"), reading},
        {{"--holes", at("x.csv"), "--report", at("./x.csv")},
         "report",
         at("./x.csv"),
         "it is the same file as the holes file"},
        {{"--holes", at("keep.csv"), "--report", at("keep-link.csv")},
         "report",
         at("keep-link.csv"),
         "it is the same file as the holes file"},
        {{"--holes", at("sub")}, "holes file", at("sub"), "it is a folder"},
        {{"--report", at("sub/")}, "report", at("sub/"), "it is a folder"},
        {{"--holes", at("dangling.csv")},
         "holes file",
         at("dangling.csv"),
         "it is a link that leads nowhere"},
        // The other output is not replaced either, though it could have been.
        {{"--holes", at("keep.csv"), "--report", at("no-folder/r.html")},
         "report",
         at("no-folder/r.html"),
         "no such folder"},
    };
    if (haveSocket) {
        cases.push_back({{"--holes", socketPath}, "holes file", socketPath, "it is a socket"});
    }
    const auto before = snapshot(folder.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<std::string> args{input};
        args.insert(args.end(), c.outputs.begin(), c.outputs.end());
        const ChildResult result = analyze(args);
        ASSERT_TRUE(result.exited) << result.describe();
        EXPECT_EQ(result.exitStatus, exitWrongUse);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, cannotWrite(c.refused, c.path, c.reason));
        EXPECT_EQ(snapshot(folder.path()), before);
    }
    ::close(socketFd);
}

// Only the target's own name changes: a file of another name, even one that looks like
// the program's leftover and even a link, is neither followed, truncated nor removed,
// and no temporary file stays behind.
TEST_F(AnalyzeOutputs, NoOtherNameIsTouched) {
    folder.write("h.csv.part", "someone's notes\n");
    folder.write("victim.txt", "the user's letter\n");
    fs::create_symlink("victim.txt", at("r.html.part"));
    const auto before = snapshot(folder.path());
    const ChildResult result =
        analyze({input, "--holes", at("h.csv"), "--report", at("r.html"), "--json"});
    ASSERT_TRUE(result.exited) << result.describe();
    ASSERT_EQ(result.exitStatus, exitChecked) << result.describe();
    auto after = snapshot(folder.path());
    EXPECT_EQ(contents(at("h.csv")).rfind("size,n1,", 0), 0u);
    EXPECT_FALSE(fs::is_symlink(at("r.html")));
    EXPECT_EQ(contents(at("r.html")).rfind("<!DOCTYPE html>", 0), 0u);
    after.erase("h.csv");
    after.erase("r.html");
    EXPECT_EQ(after, before);
}

// A file that is replaced keeps its permissions; a link to it is kept and the file it
// leads to replaced, as a shell's redirection through the link would write it.
TEST_F(AnalyzeOutputs, ReplacedFileKeepsItsLinkAndPermissions) {
    const std::string page = folder.write("page.html", "old page");
    ::chmod(page.c_str(), 0640);
    fs::create_symlink("page.html", at("latest.html"));
    const ChildResult result = analyze({input, "--report", at("latest.html")});
    ASSERT_TRUE(result.exited) << result.describe();
    ASSERT_EQ(result.exitStatus, exitChecked) << result.describe();
    EXPECT_TRUE(fs::is_symlink(at("latest.html")));
    EXPECT_EQ(contents(page).rfind("<!DOCTYPE html>", 0), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(page.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(snapshot(folder.path()).size(), 3u) << "in.txt, page.html and the link only";
}

// A file name as long as the system allows can be written: the temporary file beside it
// must not need a longer one.
TEST_F(AnalyzeOutputs, LongestNamesCanBeWritten) {
    for (const std::size_t length : {252u, 255u}) {
        const std::string name = std::string(length - 4, 'h') + ".csv";
        const ChildResult result = analyze({input, "--holes", at(name)});
        ASSERT_TRUE(result.exited) << result.describe();
        EXPECT_EQ(result.exitStatus, exitChecked) << result.describe();
        EXPECT_TRUE(fs::is_regular_file(at(name))) << length;
        fs::remove(at(name));
        EXPECT_EQ(snapshot(folder.path()).size(), 1u);
    }
}

// The mounts of the namespace are made private before /dev is covered, so that nothing
// mounted in it reaches the system's own namespace. unshare's own way of doing that
// makes the root private and fails where the root is no mount point (inside a chroot,
// as a freshly made Debian root is), so the script does it: the whole tree when it can,
// else /dev alone, which is all it covers.
const std::vector<std::string> privateMountNamespace = {
    "/usr/bin/env", "unshare", "--mount", "--propagation", "unchanged", "sh", "-c"};
const std::string privateMounts =
    "mount --make-rprivate / 2>/dev/null || mount --make-rprivate /dev 2>/dev/null || exit 97\n";

// The analysis given outputs under /dev. An ordinary user cannot replace anything
// there, but root could, and a program that did would ruin the machine instead of
// failing its test; so as root it runs in a private mount namespace over a /dev of its
// own (null, full and stdout as the system has them). nullopt when that cannot be made.
std::optional<ChildResult> analyzeWithDevices(std::vector<std::string> args) {
    if (::geteuid() != 0) {
        return analyze(std::move(args));
    }
    const std::string privateDev = R"sh(
mount -t tmpfs tmpfs /dev && mknod -m 666 /dev/null c 1 3 && mknod -m 666 /dev/full c 1 7 &&
  ln -s /proc/self/fd/1 /dev/stdout || exit 97
exec "$@"
)sh";
    std::vector<std::string> command = privateMountNamespace;
    command.insert(command.end(),
                   {privateMounts + privateDev, "sh", sevenOfThirtyNineProgram, "--analyze"});
    args.insert(args.begin(), command.begin(), command.end());
    ChildResult result = runChild(args);
    if (result.execError != 0 || (result.exited && result.exitStatus == 97)) {
        return std::nullopt;
    }
    return result;
}

// /dev/null, /dev/stdout and /dev/full are written to as they are, by any user: the full
// one is a lost output (status 4, the disk-full sentence), and the other output keeps
// what it held.
TEST_F(AnalyzeOutputs, DevicesAreWrittenThroughInPlace) {
    const std::optional<ChildResult> nothing =
        analyzeWithDevices({input, "--holes", "/dev/null", "--json"});
    if (!nothing) {
        GTEST_SKIP() << "as root these run only in a private mount namespace, and there is none";
    }
    ASSERT_TRUE(nothing->exited) << nothing->describe();
    EXPECT_EQ(nothing->exitStatus, exitChecked) << nothing->describe();
    EXPECT_EQ(nothing->err, "");

    const std::optional<ChildResult> shown = analyzeWithDevices({input, "--report", "/dev/stdout"});
    ASSERT_TRUE(shown && shown->exited);
    EXPECT_EQ(shown->exitStatus, exitChecked) << shown->describe();
    // Standard output itself: the page follows the answer, never written over it.
    EXPECT_EQ(shown->out.rfind("Analysis of ", 0), 0u) << shown->out.substr(0, 100);
    EXPECT_NE(shown->out.find("\n<!DOCTYPE html>"), std::string::npos) << shown->out.substr(0, 300);

    if (::access("/dev/full", W_OK) != 0) {
        return;  // a system without one
    }
    const std::string page = folder.write("r.html", "the page of last week");
    const auto before = snapshot(folder.path());
    const std::optional<ChildResult> full =
        analyzeWithDevices({input, "--holes", "/dev/full", "--report", page, "--json"});
    ASSERT_TRUE(full && full->exited);
    EXPECT_EQ(full->exitStatus, exitOutputLost) << full->describe();
    EXPECT_EQ(full->out, "");
    EXPECT_EQ(full->err, cannotWrite("holes file", "/dev/full", "the disk is full"));
    EXPECT_EQ(snapshot(folder.path()), before);
}

// A FIFO gets the whole holes file through it, and stays a FIFO.
TEST_F(AnalyzeOutputs, FifoIsWrittenThrough) {
    const std::string fifo = at("holes.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // A writer of our own (Linux lets a FIFO be opened for both) keeps the reader from
    // waiting for ever, whatever the program does with the FIFO.
    const int keeper = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(keeper, 0);
    std::string received;
    std::thread reader([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
        char piece[4096];
        for (ssize_t got; fd >= 0 && (got = ::read(fd, piece, sizeof piece)) > 0;) {
            received.append(piece, static_cast<std::size_t>(got));
        }
        ::close(fd);
    });
    ChildOptions options;
    options.timeLimit = std::chrono::seconds(60);
    const ChildResult result = runChild(
        {sevenOfThirtyNineProgram, "--analyze", input, "--holes", fifo, "--json"}, options);
    ::close(keeper);
    reader.join();
    ASSERT_TRUE(result.exited) << result.describe();
    EXPECT_EQ(result.exitStatus, exitChecked) << result.describe();
    EXPECT_EQ(received.rfind("size,n1,", 0), 0u) << received.substr(0, 100);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

// As root, in a private mount namespace with a /dev of its own (a null and a full
// device, a block device and /dev/stdout as a link to the standard output), so that
// nothing outside the test can see or lose them. Each is given as the report; the
// script tells the status, what the node is after the run, the first byte of standard
// output and what the program said.
TEST_F(AnalyzeOutputs, DeviceNodesAreNeverReplacedByRoot) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making device nodes needs root; this test runs as uid " << ::geteuid();
    }
    const std::string script = R"sh(set -u
program=$1 input=$2
mount -t tmpfs tmpfs /dev || exit 97
mknod /dev/null c 1 3 && mknod /dev/full c 1 7 && mknod /dev/disk b 7 0 || exit 98
chmod 666 /dev/null /dev/full && ln -s /proc/self/fd/1 /dev/stdout || exit 98
for node in null full disk stdout; do
  { "$program" --analyze "$input" --report "/dev/$node" --json 2>/dev/said; echo $? >/dev/status; } |
    cat >/dev/shown
  printf '%s %s %s|%s|%s\n' "$node" "$(cat /dev/status)" "$(stat -c %F "/dev/$node")" \
    "$(head -c 1 /dev/shown)" "$(cat /dev/said)"
done
)sh";
    std::vector<std::string> command = privateMountNamespace;
    command.insert(command.end(), {privateMounts + script, "sh", sevenOfThirtyNineProgram, input});
    const ChildResult result = runChild(command);
    if (!result.exited || result.exitStatus == 97 || result.exitStatus == 98 ||
        result.execError != 0) {
        GTEST_SKIP() << "no private mount namespace with device nodes here: " << result.describe();
    }
    const std::string said = programName + ": cannot write the report \"/dev/";
    EXPECT_EQ(result.out,
              "null 0 character special file|{|\n"
              "full 4 character special file||" +
                  said + "full\": the disk is full.\n" + "disk 2 block special file||" + said +
                  "disk\": it is a block device.\n" + "stdout 0 symbolic link|{|\n")
        << result.describe();
}

// An interrupt in the middle of a long holes file: the temporary file goes, nothing
// replaces anything, and the program ends as that signal ends a program (a shell then
// shows 130, 143 or 129).
TEST_F(AnalyzeOutputs, InterruptedWriteLeavesNothingBehind) {
    // Holes below 7 over every number: every set of the first pass but one is a hole,
    // hundreds of megabytes of rows.
    const std::string system = folder.write("one.txt", "1,1,2,3,4,5,6,39\r\n");
    const std::string holes = at("holes.csv");
    folder.write("holes.csv", "the holes of last week\n");
    const auto before = snapshot(folder.path());
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        RunningChild child({sevenOfThirtyNineProgram, "--analyze", system, "--all-numbers",
                            "--holes-below", "7", "--holes", holes},
                           ChildOptions{});
        // Until a new file beside the target holds a good part of the rows.
        bool writing = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!writing && std::chrono::steady_clock::now() < deadline) {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
                std::error_code ignored;
                writing = writing || (before.count(entry.path().filename().string()) == 0 &&
                                      entry.file_size(ignored) > (1u << 20));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(writing) << "no temporary file grew beside the target";
        ASSERT_EQ(::kill(child.pid(), signal), 0);
        const ChildResult result = child.finish();
        EXPECT_FALSE(result.exited) << result.describe();
        EXPECT_EQ(result.signal, signal) << result.describe();
        EXPECT_EQ(snapshot(folder.path()), before);
    }
}

// A file that opens but cannot be read is not a short file: the read error is said as
// it is, with status 2, by the check and by the analysis.
TEST_F(AnalyzeOutputs, ReadErrorIsNotTheEndOfTheFile) {
    const std::string unreadable = "/proc/self/mem";  // opens, but reading at 0 fails
    for (const std::string mode : {"--check", "--analyze"}) {
        SCOPED_TRACE(mode);
        const ChildResult result = runChild({sevenOfThirtyNineProgram, mode, unreadable});
        ASSERT_TRUE(result.exited) << result.describe();
        EXPECT_EQ(result.exitStatus, exitWrongUse);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  programName + ": cannot read \"" + unreadable + "\": input/output error.\n");
    }
}

}  // namespace
}  // namespace sysproof::hardening
