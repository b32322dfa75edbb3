// The window's message boxes as a player meets them on a real X display: a box after a
// read of a wheel of the player's own numbers, at every read, measured on the screen
// with xdotool, and its buttons pressed with the mouse.

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/lottery_profile.h"
#include "session/built_in_game.h"
#include "tests/fltk/window_test_support.h"
#include "ui/control_ids.h"
#include "ui/fltk/message_box.h"
#include "ui/fltk/open_file_dialog.h"
#include "ui/main_controller.h"
#include "ui/read_messages.h"

namespace sysproof::fltk {
namespace {

using P = Lotto7of39;

// What the robot saw of one box, as the X server has it.
struct BoxSighting {
    std::string text;  // the label of its text, line feeds and all
    std::vector<std::string> buttons;
    int x = 0;
    int y = 0;
    int width = 0;   // from xdotool getwindowgeometry
    int height = 0;  // from xdotool getwindowgeometry
};

std::string commandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[512];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    pclose(pipe);
    return output;
}

// Waits in the background for every box over the main window; measures each, takes a
// screenshot of the first when asked, and presses the button captioned by the next of
// presses with the mouse.
class BoxRobot {
  public:
    BoxRobot(const Fl_Window& mainWindow, std::vector<std::string> presses, std::string screenshot)
        : main_(mainWindow), presses_(std::move(presses)), screenshot_(std::move(screenshot)) {
        Fl::add_timeout(0.05, &BoxRobot::poll, this);
    }
    ~BoxRobot() { Fl::remove_timeout(&BoxRobot::poll, this); }
    BoxRobot(const BoxRobot&) = delete;
    BoxRobot& operator=(const BoxRobot&) = delete;

    std::vector<BoxSighting> seen;

  private:
    Fl_Window* openBox() const {
        for (Fl_Window* window = Fl::first_window(); window != nullptr;
             window = Fl::next_window(window)) {
            // The file chooser is modal too, but has a title of its own.
            if (window != &main_ && window->shown() && window->modal() &&
                window->label() != nullptr && std::strcmp(window->label(), main_.label()) == 0) {
                return window;
            }
        }
        return nullptr;
    }

    static void poll(void* data) {
        auto* self = static_cast<BoxRobot*>(data);
        Fl_Window* box = self->openBox();
        if (box == nullptr || box == self->pressedBox_) {
            if (box == nullptr) {
                self->pressedBox_ = nullptr;
            }
            Fl::repeat_timeout(0.05, &BoxRobot::poll, self);
            return;
        }
        // Drawn and mapped before it is measured and looked at.
        Fl::flush();
        XSync(fl_display, False);
        BoxSighting sighting;
        Fl_Button* press = nullptr;
        const std::string wanted =
            self->seen.size() < self->presses_.size() ? self->presses_[self->seen.size()] : "OK";
        for (int i = 0; i < box->children(); ++i) {
            Fl_Widget* child = box->child(i);
            if (auto* button = dynamic_cast<Fl_Button*>(child)) {
                sighting.buttons.emplace_back(button->label());
                if (wanted == button->label()) {
                    press = button;
                }
            } else if (child->label() != nullptr && std::strlen(child->label()) > 1) {
                sighting.text = child->label();
            }
        }
        const std::string geometry =
            commandOutput("xdotool getwindowgeometry " + std::to_string(fl_xid(box)) + " 2>&1");
        const std::size_t at = geometry.find("Geometry: ");
        if (at != std::string::npos) {
            std::sscanf(geometry.c_str() + at, "Geometry: %dx%d", &sighting.width,
                        &sighting.height);
        }
        const std::size_t position = geometry.find("Position: ");
        if (position != std::string::npos) {
            std::sscanf(geometry.c_str() + position, "Position: %d,%d", &sighting.x, &sighting.y);
        }
        if (self->seen.empty() && !self->screenshot_.empty()) {
            std::system(("import -window root '" + self->screenshot_ + "' 2>/dev/null").c_str());
        }
        self->seen.push_back(sighting);
        self->pressedBox_ = box;
        if (press != nullptr) {
            int x = 0;
            int y = 0;
            testing::screenCentre(*press, x, y);
            testing::clickAt(x, y);
        }
        Fl::repeat_timeout(0.05, &BoxRobot::poll, self);
    }

    const Fl_Window& main_;
    std::vector<std::string> presses_;
    std::string screenshot_;
    Fl_Window* pressedBox_ = nullptr;  // the box last pressed, until it has gone
};

class RecordingAnalyzer final : public WheelAnalysisOpener {
  public:
    void openAnalysis(const std::string& path, const CheckRecord&) override {
        paths.push_back(path);
    }
    std::vector<std::string> paths;
};

class PassingProcess final : public ProcessPort {
  public:
    void setPriorityClass(PriorityClass) override {}
    double steadySeconds() override { return now_ += 0.25; }

  private:
    double now_ = 0;
};

// Where a screenshot for the eye goes: SYSPROOF_SHOTS_DIR when set, else beside the tests.
std::string shotPath(const std::string& name) {
    const char* folder = std::getenv("SYSPROOF_SHOTS_DIR");
    return std::string(folder != nullptr && *folder != '\0' ? folder : SYSPROOF_TEST_OUTPUT_DIR) +
           "/" + name;
}

class MessageBoxes : public ::testing::Test {
  protected:
    MessageBoxes()
        : layout(mainWindowLayout<P>()),
          shown(layout, {}, &forwarder),
          session(reserved->systemStore(), process, EngineOptions{}),
          controller(session, nullptr, &analyzer) {
        forwarder.target = &controller;
        controller.attach(*shown.host);
        folder =
            std::filesystem::temp_directory_path() / ("sysproof-boxes-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    ~MessageBoxes() override { std::filesystem::remove_all(folder); }

    // "read file" pressed with the mouse, the chooser answered with path; returns once
    // the read and every box after it are done.
    void readWithTheMouse(const std::string& path) {
        const testing::ChooserRobot chooser(systemFileTitle, path);
        int x = 0;
        int y = 0;
        testing::screenCentre(*shown.host->control(control::readFile), x, y);
        ASSERT_TRUE(testing::clickAt(x, y));
        ASSERT_TRUE(testing::pumpUntil(
            [&] {
                return chooser.sighting().seen && shown.host->windowEnabled() &&
                       shown.host->controlText(control::filePath) == path;
            },
            30));
    }

    struct Forwarder : CommandSink {
        void command(int id) override { target->command(id); }
        void openFile(const std::string& path) override { target->openFile(path); }
        CommandSink* target = nullptr;
    } forwarder;

    const WindowLayout& layout;
    testing::ShownWindow shown;
    std::unique_ptr<BuiltInGameStore<P>> reserved = reserveBuiltInStore<P>();
    PassingProcess process;
    GameCheckSession<P> session;
    RecordingAnalyzer analyzer;
    MainController controller;
    std::filesystem::path folder;
};

void expectFitsAnEightHundredPixelScreen(const BoxSighting& box) {
    EXPECT_GT(box.width, 0) << "xdotool measured no box";
    EXPECT_LE(box.width, messageBoxMaxWidth);
    EXPECT_LE(box.height, 600);
}

// Three lines of the player's own numbers spread up to 38: the window names them after
// the first read and after the second, the box fits a small screen, OK leaves it at that
// and the second button analyzes the wheel just read.
TEST_F(MessageBoxes, OwnNumbersAreToldAtEveryReadWithTheAnalysisOneClickAway) {
    const std::string wheel = (folder / "my own numbers.txt").string();
    std::ofstream(wheel, std::ios::binary) << "1,1,3,6,7,9,16,27\r\n2,2,4,5,8,10,17,28\r\n"
                                              "3,3,11,12,13,14,15,38\r\n";
    {
        BoxRobot robot(shown.host->window(), {"OK", std::string(analyzeNowCaption)},
                       shotPath("answers-window-own-numbers-box.png"));
        readWithTheMouse(wheel);
        ASSERT_TRUE(testing::pumpUntil([&] { return robot.seen.size() == 1; }, 10));
        EXPECT_TRUE(analyzer.paths.empty()) << "OK analyzes nothing";
        readWithTheMouse(wheel);
        ASSERT_TRUE(testing::pumpUntil([&] { return !analyzer.paths.empty(); }, 10))
            << "the second read offered no analysis";
        testing::pumpFor(0.2);
        ASSERT_EQ(robot.seen.size(), 2u) << "one box per read";
        for (const BoxSighting& box : robot.seen) {
            EXPECT_EQ(box.buttons,
                      (std::vector<std::string>{std::string(analyzeNowCaption), "OK"}));
            EXPECT_NE(box.text.find("The lines use 20 of the 38 numbers"), std::string::npos)
                << box.text;
            expectFitsAnEightHundredPixelScreen(box);
        }
    }
    EXPECT_EQ(analyzer.paths, std::vector<std::string>{wheel});
    EXPECT_TRUE(shown.host->windowEnabled());
    EXPECT_TRUE(shown.host->control(control::testData)->active());
}

// A read that fails names the file: a long path without a blank is broken inside itself,
// so the box stays as narrow as the others and every character is still shown.
TEST_F(MessageBoxes, ALongPathIsBrokenToFitTheBox) {
    std::filesystem::path deep = folder;
    for (int i = 0; i < 6; ++i) {
        deep /= "a-folder-with-a-long-name-" + std::to_string(i);
    }
    const std::string missing = (deep / "no-such-wheel.txt").string();
    BoxRobot robot(shown.host->window(), {"OK"}, "");
    controller.openFile(missing);
    ASSERT_TRUE(testing::pumpUntil([&] { return robot.seen.size() == 1; }, 10));
    testing::pumpFor(0.2);
    const BoxSighting& box = robot.seen.front();
    expectFitsAnEightHundredPixelScreen(box);
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    std::string joined;
    for (const char c : box.text) {
        if (c != '\n') {
            joined += c;
        }
    }
    EXPECT_NE(joined.find(missing), std::string::npos) << box.text;
    EXPECT_NE(box.text.find('\n'), std::string::npos) << "nothing was wrapped";
}

}  // namespace
}  // namespace sysproof::fltk
