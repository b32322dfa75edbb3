#include "cli/progress_ticker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <thread>

namespace sysproof {
namespace {

using namespace std::chrono_literals;

// A stream buffer the test may read while the ticker's thread writes to it.
class SharedBuffer final : public std::streambuf {
  public:
    std::string text() {
        const std::lock_guard lock(mutex_);
        return text_;
    }

  protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof()) {
            const std::lock_guard lock(mutex_);
            text_.push_back(static_cast<char>(c));
        }
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const std::lock_guard lock(mutex_);
        text_.append(s, static_cast<std::size_t>(n));
        return n;
    }

  private:
    std::mutex mutex_;
    std::string text_;
};

// Waits, without a fixed sleep, until the buffer holds `wanted`; gives up after a while
// so that a broken ticker fails the test instead of hanging it.
bool eventuallyHolds(SharedBuffer& buffer, const std::string& wanted) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (buffer.text().find(wanted) != std::string::npos) {
            return true;
        }
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

TEST(ProgressTicker, ShowsThePassAndItsSubsetsThenWipesTheLine) {
    SharedBuffer buffer;
    std::ostream out(&buffer);
    PassProgress progress;
    progress.total = 2760681;
    progress.done = 1380340;
    std::atomic<int> passesEnded{1};
    {
        ProgressTicker ticker(out, progress, passesEnded, 3, {0ms, 1ms});
        ASSERT_TRUE(eventuallyHolds(buffer, "\rpass 2 of 3: 1380340/2760681 subsets (49%)"))
            << buffer.text();
        // A shorter line later blanks the rest of the longer one before it.
        passesEnded = 2;
        progress.total = 10;
        progress.done = 5;
        const std::string longer = "pass 2 of 3: 1380340/2760681 subsets (49%)";
        const std::string shorter = "pass 3 of 3: 5/10 subsets (50%)";
        ASSERT_TRUE(eventuallyHolds(
            buffer, "\r" + shorter + std::string(longer.size() - shorter.size(), ' ')))
            << buffer.text();
    }
    const std::string text = buffer.text();
    const std::string wipe = "\r" + std::string(42, ' ') + "\r";
    ASSERT_GE(text.size(), wipe.size());
    EXPECT_EQ(text.substr(text.size() - wipe.size()), wipe);
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

// Once the pass is seen to move, the line tells the time its pace leaves: a fifth done in
// some milliseconds leaves well under a second; a pass that barely moves, minutes.
TEST(ProgressTicker, TellsTheTimeLeftOnceThePassMoves) {
    SharedBuffer buffer;
    std::ostream out(&buffer);
    PassProgress progress;
    progress.total = 1000;
    std::atomic<int> passesEnded{0};
    {
        ProgressTicker ticker(out, progress, passesEnded, 3, {0ms, 1ms});
        ASSERT_TRUE(eventuallyHolds(buffer, "pass 1 of 3: 0/1000 subsets (0%)")) << buffer.text();
        EXPECT_EQ(buffer.text().find("left"), std::string::npos) << "no pace is known yet";
        progress.done = 200;
        ASSERT_TRUE(
            eventuallyHolds(buffer, "200/1000 subsets (20%), under a second left in this pass"))
            << buffer.text();

        passesEnded = 1;
        progress.total = std::int64_t{1} << 40;
        progress.done = 0;
        ASSERT_TRUE(eventuallyHolds(buffer, "pass 2 of 3: 0/")) << buffer.text();
        std::this_thread::sleep_for(20ms);
        progress.done = 1;
        ASSERT_TRUE(eventuallyHolds(buffer, " min left in this pass")) << buffer.text();
    }
}

// A check that ends before the quiet time is over shows nothing, and stopping does not
// wait for the quiet time to run out.
TEST(ProgressTicker, ShortCheckShowsNothingAndStopsAtOnce) {
    SharedBuffer buffer;
    std::ostream out(&buffer);
    PassProgress progress;
    std::atomic<int> passesEnded{0};
    const auto start = std::chrono::steady_clock::now();
    { ProgressTicker ticker(out, progress, passesEnded, 3, {60s, 1ms}); }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
    EXPECT_EQ(buffer.text(), "");
}

TEST(ProgressTicker, NeverNamesAPassBeyondTheLast) {
    SharedBuffer buffer;
    std::ostream out(&buffer);
    PassProgress progress;
    std::atomic<int> passesEnded{3};
    ProgressTicker ticker(out, progress, passesEnded, 3, {0ms, 1ms});
    ASSERT_TRUE(eventuallyHolds(buffer, "pass 3 of 3: 0/0 subsets")) << buffer.text();
    ticker.stop();
    EXPECT_EQ(buffer.text().find("pass 4"), std::string::npos);
}

}  // namespace
}  // namespace sysproof
