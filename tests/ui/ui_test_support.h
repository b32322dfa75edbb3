#pragma once

// Fixtures shared by the UI tests: system files on disk, a small store, a clock that
// moves in fixed steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/lottery_profile.h"
#include "core/system_store.h"
#include "platform/process_port.h"
#include "session/built_in_game.h"
#include "tests/support/games.h"
#include "ui/window_port.h"

namespace sysproof::testing {

// A file in the temporary folder with a name no other test process uses, removed
// again when the test ends.
class TempFile {
  public:
    explicit TempFile(std::string_view bytes, std::string_view suffix = ".txt") {
        std::random_device entropy;
        const std::string name = "sysproof-ui-" + std::to_string(entropy()) + "-" +
                                 std::to_string(entropy()) + std::string(suffix);
        path_ = std::filesystem::temp_directory_path() / name;
        std::ofstream out(path_, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

    std::string path() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

// A folder of its own for the outputs of one test, removed when it ends.
class OutputFolder {
  public:
    OutputFolder() {
        {
            const TempFile name("", "-out");  // a free name, taken once the file is gone
            path_ = std::filesystem::path(name.path());
        }
        std::filesystem::create_directory(path_);
    }
    ~OutputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Every file name in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

  private:
    std::filesystem::path path_;
};

// Lines ended the way a well-formed system file ends them.
inline std::string crlfLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) {
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

// "n,a,b,c,..." for the numbers of one line, preceded by its combination number.
inline std::string systemLine(int combination, const std::vector<int>& numbers) {
    std::string text = std::to_string(combination);
    for (const int number : numbers) {
        text += ",";
        text += std::to_string(number);
    }
    return text;
}

// The profile's three example lines, one per line with CR LF.
template <class P>
std::string exampleFile() {
    return crlfLines({P::exampleLines[0], P::exampleLines[1], P::exampleLines[2]});
}

// A store of a few lines instead of a whole game's, for tests that never fill it; as the
// game's store where a run asks for one.
template <class P>
struct SmallStore {
    static constexpr std::int32_t capacity = 64;
    std::vector<std::int32_t> block = std::vector<std::int32_t>(capacity * P::pickSize, 0);
    SystemStore<P> store{block.data(), capacity};
    BuiltInGameStore<P> gameStore{store};
};

// Every reading of the clock is a quarter second after the one before, so each pass
// shows a used time of exactly 0.25 seconds.
class SteppingProcess final : public ProcessPort {
  public:
    void setPriorityClass(PriorityClass priority) override { priorities.push_back(priority); }
    double steadySeconds() override {
        now += 0.25;
        return now;
    }

    std::vector<PriorityClass> priorities;
    double now = 36000.0;
};

}  // namespace sysproof::testing
