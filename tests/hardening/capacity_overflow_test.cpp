// A real file of storeCapacity + 1 valid 7/39 lines, read through the file layer into
// the full store: the last line, the only one that holds 39, is checked and counted
// but not stored, and the read costs no more memory than the store itself.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/lottery_profile.h"
#include "core/read_listener.h"
#include "core/system_store.h"
#include "session/built_in_game.h"
#include "session/system_file.h"
#include "ui/store_reservation.h"

namespace sysproof::hardening {
namespace {

using Game = Lotto7of39;
using Line = std::array<std::int32_t, Game::pickSize>;

// Room for everything the process holds besides the store: code, the C++ runtime,
// the read buffer and the test's own few lines.
constexpr std::size_t memoryBesidesStore = 16u << 20;

// Keeps what the read reported so the test can compare it afterwards. The raised values are kept
// in order, while for stored lines only the latest count remains.
class CountingListener : public ReadListener {
  public:
    void readStarted() override { ++started; }
    void highestRaised(std::int32_t highest) override { raisedTo.push_back(highest); }
    void lineStored(std::int32_t count) override { lastStored = count; }
    void readEnded() override { ++ended; }

    int started = 0;
    int ended = 0;
    std::vector<std::int32_t> raisedTo;
    std::int32_t lastStored = 0;
};

// The process's peak resident memory so far, from the kernel's own count.
std::size_t peakResidentBytes() {
    // Reads the first word of each line as its key and skips the rest until VmHWM, which the
    // kernel gives in kilobytes. If the key is never found the result is 0, which fails the test's
    // lower bound instead of passing unnoticed.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            std::size_t kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

// Every 7 of 1..38 in order, over and over: valid lines that never hold 39.
class LineSource {
  public:
    LineSource() { reset(); }

    const Line& line() const { return line_; }

    // Steps to the next combination in ascending order. It finds the rightmost number that can
    // still grow, raises it by one and restarts those after it as close as possible:
    // 1,2,3,4,5,6,38 has its last place at the limit, so 6 becomes 7 and the line turns into
    // 1,2,3,4,5,7,8.
    void next() {
        int i = Game::pickSize - 1;
        while (i >= 0 && line_[i] == highestUsed - (Game::pickSize - 1 - i)) {
            --i;
        }
        if (i < 0) {
            reset();
            return;
        }
        ++line_[i];
        for (int j = i + 1; j < Game::pickSize; ++j) {
            line_[j] = line_[j - 1] + 1;
        }
    }

    static constexpr std::int32_t highestUsed = Game::poolSize - 1;

  private:
    void reset() {
        for (int i = 0; i < Game::pickSize; ++i) {
            line_[i] = i + 1;
        }
    }
    Line line_{};
};

// Writes "r,n1,...,n7\r\n" lines through one small buffer, so that making the file
// adds nothing worth counting to the process's memory.
class SystemFileWriter {
  public:
    explicit SystemFileWriter(const std::string& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {}
    // Closing doesn't write what is still buffered, so flush() has to be called before the writer
    // goes away.
    ~SystemFileWriter() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    // A failed write is remembered for good, so one check after the last flush covers the whole
    // file.
    bool ok() const { return fd_ >= 0 && !failed_; }
    std::uint64_t bytesWritten() const { return written_; }

    void write(std::int64_t combinationNumber, const Line& line) {
        if (buffer_.size() - used_ < longestLine) {
            flush();
        }
        put(combinationNumber);
        for (std::int32_t number : line) {
            buffer_[used_++] = ',';
            put(number);
        }
        buffer_[used_++] = '\r';
        buffer_[used_++] = '\n';
    }

    void flush() {
        std::size_t done = 0;
        while (done < used_) {
            // write() may take fewer bytes than asked, so the loop goes on from where it stopped.
            // After a failure only the bytes actually taken are added to the total.
            const ssize_t got = ::write(fd_, buffer_.data() + done, used_ - done);
            if (got <= 0) {
                failed_ = true;
                break;
            }
            done += static_cast<std::size_t>(got);
        }
        written_ += done;
        used_ = 0;
    }

  private:
    // Room kept free before a line is begun, so put() needs no check of its own. A line of this
    // test needs at most 33 bytes: 10 digits of line number, seven times a comma and two digits,
    // and the line end.
    static constexpr std::size_t longestLine = 64;

    void put(std::int64_t value) {
        const auto result =
            std::to_chars(buffer_.data() + used_, buffer_.data() + buffer_.size(), value);
        used_ = static_cast<std::size_t>(result.ptr - buffer_.data());
    }

    int fd_;
    bool failed_ = false;
    std::array<char, 1 << 16> buffer_{};
    std::size_t used_ = 0;
    std::uint64_t written_ = 0;
};

// The generated file is large: gone again whatever the test's outcome.
struct RemovedAtEnd {
    // Being destroyed on any exit from the test, this also removes the file when an ASSERT returns
    // early.
    std::string path;
    ~RemovedAtEnd() { std::remove(path.c_str()); }
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(CapacityOverflow, OneLinePastCapacityIsCountedNotStored) {
    constexpr std::int32_t capacity = Game::storeCapacity;
    const RemovedAtEnd file{std::string(SYSPROOF_HARDENING_WORK_DIR) +
                            "/capacity-overflow-7of39.txt"};

    // Lines worth checking one by one afterwards, by their line number.
    const std::vector<std::int32_t> sampled = {
        1, 2, 12620256, 12620257, capacity / 2, capacity - 1, capacity};
    std::vector<std::pair<std::int32_t, Line>> samples;

    auto start = std::chrono::steady_clock::now();
    std::uint64_t fileBytes = 0;
    {
        // The inner scope closes the file and ends the writer's life before the read begins.
        SystemFileWriter writer(file.path);
        ASSERT_TRUE(writer.ok()) << "cannot create " << file.path;
        LineSource source;
        for (std::int32_t r = 1; r <= capacity; ++r, source.next()) {
            writer.write(r, source.line());
            if (std::find(sampled.begin(), sampled.end(), r) != sampled.end()) {
                samples.emplace_back(r, source.line());
            }
        }
        Line last{};
        for (int i = 0; i < Game::pickSize; ++i) {
            // Gives 33, 34, and so on up to 39, the highest possible line.
            last[i] = Game::poolSize - Game::pickSize + 1 + i;
        }
        // Widening before adding keeps the sum from overflowing 32 bits, however large the
        // capacity is.
        writer.write(std::int64_t{capacity} + 1, last);
        writer.flush();
        ASSERT_TRUE(writer.ok()) << "cannot write " << file.path;
        fileBytes = writer.bytesWritten();
    }
    const double generateSeconds = secondsSince(start);

    const std::unique_ptr<BuiltInGameStore<Game>> reserved = reserveBuiltInStore<Game>();
    ASSERT_NE(reserved, nullptr) << storeUnavailableMessage(gameOf<Game>());
    SystemStore<Game>& store = reserved->systemStore();
    CountingListener listener;

    start = std::chrono::steady_clock::now();
    const ReadStats stats = readSystemFile(file.path, store, listener);
    const double readSeconds = secondsSince(start);
    // Taken right after the read, before the checks below can add memory. It is the peak of the
    // whole process so far, so making the file counts too.
    const std::size_t peak = peakResidentBytes();
    const std::size_t storeBytes = SystemStore<Game>::bytesFor(capacity);

    ASSERT_TRUE(stats.opened) << stats.openFailure;
    EXPECT_EQ(stats.records, std::int64_t{capacity} + 1);
    EXPECT_EQ(stats.validRecords, std::int64_t{capacity} + 1);
    EXPECT_EQ(store.lineCount(), capacity);
    EXPECT_EQ(store.highestNumber(), Game::poolSize);
    EXPECT_EQ(listener.started, 1);
    EXPECT_EQ(listener.ended, 1);
    EXPECT_EQ(listener.lastStored, capacity);
    EXPECT_EQ(listener.raisedTo,
              (std::vector<std::int32_t>{7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                         18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                                         29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));

    for (const auto& [r, line] : samples) {
        SCOPED_TRACE("line " + std::to_string(r));
        EXPECT_TRUE(std::equal(line.begin(), line.end(), store.line(r)));
    }
    // The 39 came from the line that was dropped: no stored line holds it.
    std::int32_t highestStored = 0;
    // Lines are counted from 1, and their numbers ascend, so the last one is the line's highest.
    for (std::int32_t r = 1; r <= store.lineCount(); ++r) {
        highestStored = std::max(highestStored, store.line(r)[Game::pickSize - 1]);
    }
    EXPECT_EQ(highestStored, LineSource::highestUsed);

    EXPECT_GT(peak, storeBytes) << "the whole store was written, so it must be resident";
    // An upper bound just above the store's own size would be broken by a read that held the whole
    // file in memory or kept a second copy of the lines.
    EXPECT_LE(peak, storeBytes + memoryBesidesStore);

    std::printf(
        "capacity overflow: file %.1f MB written in %.1f s, read in %.1f s; "
        "peak resident %.1f MiB, store %.1f MiB, besides the store %.1f MiB\n",
        static_cast<double>(fileBytes) / 1e6, generateSeconds, readSeconds,
        static_cast<double>(peak) / 1048576.0, static_cast<double>(storeBytes) / 1048576.0,
        (static_cast<double>(peak) - static_cast<double>(storeBytes)) / 1048576.0);
    // Puts the figures in GoogleTest's report as well, where they can be compared between runs.
    RecordProperty("peak_resident_bytes", std::to_string(peak));
    RecordProperty("store_bytes", std::to_string(storeBytes));
}

}  // namespace
}  // namespace sysproof::hardening
