// The real programs under a real X server: start "sysproof FILE", press "Test data" with
// the mouse where the window shows it, wait for the check, and compare every text of the
// window with what the headless check of the same file reports. The programs show their
// state through the dump file of their test builds.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/game_programs.h"
#include "ui/control_ids.h"

namespace sysproof::fltk {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Position and size are used by click as screen coordinates in pixels.
struct ControlState {
    bool enabled = false;
    int x = 0, y = 0, width = 0, height = 0;
    std::string text;
};

// The program's window as its dump file shows it: "window" and the identifiers.
using WindowState = std::map<std::string, ControlState>;

std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is copied as it is. After a
        // backslash, t and n become tab and newline and any other character stands for itself, so
        // a doubled backslash gives one.
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Each line holds six fields that end in a tab, then the text up to the end of the line. A file
// that does not exist yet gives an empty state, which waitFor takes as a reason to try again.
WindowState readWindowState(const fs::path& path) {
    WindowState state;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (int i = 0; i < 6; ++i) {
            const std::size_t tab = line.find('\t', start);
            // A line with too few tabs may be a dump caught half written, so the whole state is
            // dropped instead of returning some of the controls.
            if (tab == std::string::npos) {
                return {};
            }
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        // The fields are identifier, enabled flag, x, y, width and height. The text is unescaped
        // only after the split, so tabs inside it cannot be mistaken for separators.
        state[fields[0]] =
            ControlState{fields[1] == "1",     std::stoi(fields[2]), std::stoi(fields[3]),
                         std::stoi(fields[4]), std::stoi(fields[5]), unescape(line.substr(start))};
    }
    return state;
}

// status receives the wait status from pclose, or -1 when the command could not be started; 0
// means that it ended normally with exit code 0. Only standard output is captured.
std::string runAndCapture(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    char buffer[4096];
    // Reads to the end before pclose, so a long report cannot block the command on a full pipe.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    status = pclose(pipe);
    return output;
}

// One program started with a file, its window read back through the dump.
class RunningProgram {
  public:
    RunningProgram(const std::string& program, const std::string& file, const fs::path& dump)
        : dump_(dump) {
        pid_ = fork();
        if (pid_ == 0) {
            // Set in the child only, so the test process and later programs do not inherit this
            // dump path.
            setenv("SYSPROOF_WINDOW_DUMP", dump.c_str(), 1);
            execl(program.c_str(), program.c_str(), file.c_str(), static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit leaves without running the exit handlers and
            // buffer flushes copied from the test process.
            _exit(127);
        }
    }
    // Ends a program left running by a failed assertion and collects it so that no zombie stays.
    // One that was already collected is skipped, since its process number may belong to another
    // process by now.
    ~RunningProgram() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // Waits until the window shows a state that done() accepts.
    bool waitFor(const std::function<bool(const WindowState&)>& done, double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < deadline) {
            // The dump is read before the exit check, so a state that done accepts counts even if
            // the program has just ended. done is not called with an empty state, as the callers'
            // at() lookups would throw on it.
            state_ = readWindowState(dump_);
            if (!state_.empty() && done(state_)) {
                return true;
            }
            if (hasExited()) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Waits for the program to end; its exit status, or -1 when it did not end in time.
    int waitForExit(double seconds) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < deadline) {
            if (hasExited()) {
                // A program ended by a signal also gives -1, just like one that ran out of time.
                return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    // Aims at the centre of the control as the last waitFor saw it: x 30 and width 40 give 50.
    // Call waitFor first, because at() throws for an unknown control. True means that xdotool ran,
    // not that the program reacted.
    bool click(int controlId) {
        const ControlState& button = state_.at(std::to_string(controlId));
        const std::string command = "xdotool mousemove " +
                                    std::to_string(button.x + button.width / 2) + " " +
                                    std::to_string(button.y + button.height / 2) + " click 1";
        return std::system(command.c_str()) == 0;
    }
    const WindowState& state() const { return state_; }

  private:
    // WNOHANG returns 0 while the program runs. A process can be collected only once, so the
    // result is kept in exited_ and status_ and waitpid is not called again.
    bool hasExited() {
        if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) {
            exited_ = true;
        }
        return exited_;
    }

    fs::path dump_;
    pid_t pid_ = -1;
    bool exited_ = false;
    // Holds a wait status only once exited_ is true.
    int status_ = 0;
    WindowState state_;
};

using sysproof::testing::GameProgram;

class EndToEnd : public ::testing::TestWithParam<GameProgram> {
  protected:
    void SetUp() override {
        // The process number and the example's name keep test processes that run side by side out
        // of each other's folders.
        folder_ = fs::temp_directory_path() /
                  ("sysproof-e2e-" + std::to_string(getpid()) + "-" + GetParam().windowExample);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

// The dump and the JSON report use identifiers as text, so the numbers are converted before
// comparing.
bool isTimeCell(const std::string& id) {
    for (const int cell : control::timeCells) {
        if (id == std::to_string(cell)) {
            return true;
        }
    }
    return false;
}

TEST_P(EndToEnd, WindowShowsWhatTheHeadlessCheckReports) {
    const std::string program = std::string(SYSPROOF_APPS_DIR) + "/" + GetParam().program;
    const std::string file = std::string(SYSPROOF_EXAMPLES_DIR) + "/" + GetParam().windowExample;

    int status = 0;
    // The quotes keep paths with spaces in one piece for the shell.
    const std::string json =
        runAndCapture("'" + program + "' --check '" + file + "' --json", status);
    // A failed check stops here, before its output is parsed as JSON.
    ASSERT_EQ(status, 0) << json;
    const nlohmann::json headless = nlohmann::json::parse(json);
    const nlohmann::json& labels = headless.at("labels");

    RunningProgram running(program, file, folder_ / "window.txt");
    const auto readDone = [](const WindowState& s) {
        return s.at("window").enabled && s.at("1028").enabled && !s.at("1025").text.empty();
    };
    ASSERT_TRUE(running.waitFor(readDone, 20)) << "the window never showed the read file";
    EXPECT_EQ(running.state().at("window").text, "Quorrel - PELLARD");
    // The program carries its own banner once its resource folder has one.
    const fs::path banner =
        fs::path(SYSPROOF_SOURCE_DIR) / "apps" / GetParam().program / "res" / "banner.bmp";
    if (fs::exists(banner)) {
        const ControlState& picture = running.state().at(std::to_string(control::picture));
        EXPECT_EQ(picture.width, 200);
        EXPECT_EQ(picture.height, 500);
    }
    // checkDone waits for this text to change, so it has to be there before the click; otherwise
    // the wait could end before the check has run.
    EXPECT_EQ(running.state().at("1033").text, "-------");

    ASSERT_TRUE(running.click(control::testData));
    const auto checkDone = [](const WindowState& s) {
        return s.at("window").enabled && s.at("1033").text != "-------";
    };
    ASSERT_TRUE(running.waitFor(checkDone, 60)) << "the check never finished in the window";

    const WindowState& window = running.state();
    for (const auto& [id, text] : labels.items()) {
        SCOPED_TRACE(id);
        ASSERT_EQ(window.count(id), 1u);
        if (isTimeCell(id)) {
            // Each run takes its own time; both show one.
            EXPECT_FALSE(window.at(id).text.empty());
            EXPECT_NE(window.at(id).text, "used time in seconds");
        } else {
            EXPECT_EQ(window.at(id).text, text.get<std::string>());
        }
    }
    // The extra one is the "window" entry. As every label was found above, equal counts mean that
    // the window shows no control missing from the report.
    EXPECT_EQ(window.size(), 1u + labels.size());

    // A screenshot for whoever looks at a failure.
    const std::string screenshot =
        std::string(SYSPROOF_TEST_OUTPUT_DIR) + "/end-to-end-" + GetParam().program + ".png";
    // The result is ignored on purpose: without the screenshot tool the test still passes.
    std::system(("import -window root '" + screenshot + "' 2>/dev/null").c_str());

    ASSERT_TRUE(running.click(control::theEnd));
    EXPECT_EQ(running.waitForExit(10), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, EndToEnd,
                         ::testing::ValuesIn(sysproof::testing::gamePrograms),
                         [](const auto& programCase) {
                             // Test names must be unique and made of letters, digits and
                             // underscores, so the program names have to be so too.
                             return std::string(programCase.param.program);
                         });

}  // namespace
}  // namespace sysproof::fltk
