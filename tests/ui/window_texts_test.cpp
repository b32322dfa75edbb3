#include "ui/window_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/system_store.h"
#include "tests/support/games.h"
#include "tests/support/text_window.h"
#include "ui/control_ids.h"
#include "ui/layout.h"
#include "ui/main_controller.h"
#include "ui_test_support.h"

namespace sysproof {
namespace {

using testing::SteppingProcess;

std::vector<std::filesystem::path> examples() {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(SYSPROOF_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".txt") {
            found.push_back(entry.path());
        }
    }
    return found;
}

template <class P>
class WindowTextsTest : public ::testing::Test {};
TYPED_TEST_SUITE(WindowTextsTest, testing::Games);

// The labels the headless check prints are rendered from the record, never read from a
// window; here the window's controller runs on a text model of the window, and what
// the model holds at the end must be exactly what the rendering gives. Every example
// of both games, in a store that holds them whole and in one too small for most.
TYPED_TEST(WindowTextsTest, RenderedTextsAreWhatTheWindowShowsAfterReadAndTestData) {
    using P = TypeParam;
    const std::vector<std::filesystem::path> files = examples();
    ASSERT_FALSE(files.empty());
    for (const std::int32_t capacity : {64, 4}) {
        for (const std::filesystem::path& file : files) {
            std::vector<std::int32_t> block(static_cast<std::size_t>(capacity) * P::pickSize, 0);
            SystemStore<P> store(block.data(), capacity);
            SteppingProcess process;
            GameCheckSession<P> session(store, process, EngineOptions{EngineKind::Fast, 1});
            MainController controller(session);
            TextWindow window(mainWindowLayout<P>(), "");
            controller.attach(window);
            controller.openFile(file.string());
            if (window.controlEnabled(control::testData)) {
                controller.command(control::testData);
            }

            std::vector<std::pair<int, std::string>> shown;
            for (const TextWindow::Control& control : window.controls()) {
                shown.emplace_back(control.id, control.text);
            }
            EXPECT_EQ(windowTexts(mainWindowLayout<P>(), gameOf<P>(), controller.record()), shown)
                << file.filename() << ", capacity " << capacity;
            EXPECT_EQ(controller.record().passes.empty(), !controller.record().hasSystem());
        }
    }
}

}  // namespace
}  // namespace sysproof
