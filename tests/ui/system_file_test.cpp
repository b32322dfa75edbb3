/*
 * Runs the file reader against real files on disk and checks what reaches the store, the stats and
 * the listener. The fixture gives each test its own folder and a recording listener, and its
 * helper empties store and listener before each read so that counts start from zero. Tests cover
 * whole reads, reads in several pieces, refused opens, unusual paths and sharing with other
 * readers; those that need locks, pipes or file modes are built for POSIX systems only. The last
 * part reads the bundled example files and proves by brute force that each wheel covers what it
 * promises.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/lottery_profile.h"
#include "core/read_listener.h"
#include "core/system_store.h"
#include "platform/exclusive_file.h"
#include "session/system_file.h"
#include "tests/support/games.h"
#include "tests/support/recording_window.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/file_access_override.h"
#endif

namespace sysproof {
namespace {

namespace fs = std::filesystem;

using testing_support::RecordingListener;

// The path as the reader takes it: UTF-8 bytes, as every path of this program is.
std::string pathText(const fs::path& path) {
    // u8string() yields char8_t units, which are copied one by one, so the bytes stay the same and
    // only the type changes.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The way back from pathText. Building the path from char8_t text marks it as UTF-8; a plain char
// string would be taken in the system's own narrow encoding on Windows.
fs::path fromText(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

// Every line ends in CR LF, the last one too. The bundled example files are compared with this
// text byte for byte at the end, so the ending matters.
template <class P>
std::string exampleFileText() {
    std::string text;
    for (std::string_view line : P::exampleLines) {
        text.append(line).append("\r\n");
    }
    return text;
}

// A fresh folder per test, removed afterwards.
class SystemFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Tests run in parallel processes, and both games share a test name: the suite
        // name and a random part keep their folders apart.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Typed suites have names with a slash, such as "SystemFileGameTest/0". Left in, it would
        // split the folder name into two levels, hence the replacement on the next line.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder = fs::temp_directory_path() /
                 ("sysproof-reader-" + name + "-" + std::to_string(std::random_device{}()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The error_code overloads keep a failed clean-up from throwing out of TearDown. On POSIX,
        // deleting a file needs rights on its folder and not on the file, so a test file with no
        // permissions at all can still be removed.
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }

    // Makes the parent folders first, so callers may name nested paths. Binary mode keeps CR LF as
    // given, and the stream is closed on return, so the bytes are written out before a reader
    // opens the file.
    fs::path write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << bytes;
        return path;
    }

    template <class P>
    ReadStats readWith(const std::string& path, SystemStore<P>& store) {
        // Store and listener may have been used by an earlier read in the same test; without the
        // reset and the clear, counts and events would add up.
        store.reset();
        listener.events.clear();
        return readSystemFile(path, store, listener);
    }

    // A failed open: nothing read, nothing shown between the first and the last
    // notification, and a reason for the headless check.
    void expectNotOpened(const std::string& path) {
        // The store works on memory it is handed, with its capacity given in lines, so the block
        // must hold capacity times pickSize numbers and must outlive the store. The tests declare
        // the block first for that reason.
        std::vector<std::int32_t> block(4 * Lotto7of39::pickSize, 0);
        SystemStore<Lotto7of39> store(block.data(), 4);
        const ReadStats stats = readWith(path, store);
        EXPECT_FALSE(stats.opened);
        EXPECT_FALSE(stats.openFailure.empty());
        EXPECT_EQ(stats.records, 0);
        EXPECT_EQ(store.lineCount(), 0);
        EXPECT_EQ(store.highestNumber(), 0);
        // The pair is expected even when the open fails, so a window that reacts to "started" also
        // gets its "ended".
        EXPECT_EQ(listener.events, (std::vector<std::string>{"started", "ended"}));
    }

    fs::path folder;
    RecordingListener listener;
};

template <class P>
class SystemFileGameTest : public SystemFileTest {};
using ::sysproof::testing::Games;
// Each TYPED_TEST below runs once for every game in Games. Because the base class depends on the
// type, members of the fixture have to be reached through this->.
TYPED_TEST_SUITE(SystemFileGameTest, Games);

TYPED_TEST(SystemFileGameTest, ReadsTheExampleLinesFromDisk) {
    using P = TypeParam;
    std::vector<std::int32_t> block(8 * P::pickSize, 0);
    SystemStore<P> store(block.data(), 8);
    const fs::path path = this->write(this->folder / "system.txt", exampleFileText<P>());
    const ReadStats stats = this->readWith(pathText(path), store);
    EXPECT_TRUE(stats.opened);
    EXPECT_TRUE(stats.openFailure.empty());
    EXPECT_EQ(stats.records, 3);
    EXPECT_EQ(store.lineCount(), 3);
    EXPECT_EQ(store.highestNumber(), (std::is_same_v<P, Lotto7of39> ? 38 : 29));
    EXPECT_EQ(this->listener.events.front(), "started");
    EXPECT_EQ(this->listener.events.back(), "ended");
}

// Larger than the read buffer, so the file is read in several pieces; a line straddles
// each piece boundary somewhere.
TYPED_TEST(SystemFileGameTest, FileLargerThanTheBuffer) {
    using P = TypeParam;
    // The store's capacity is exactly this many lines, so the read also has to fill the last slot.
    constexpr std::int32_t lines = 20000;
    std::vector<std::int32_t> block(static_cast<std::size_t>(lines) * P::pickSize, 0);
    SystemStore<P> store(block.data(), lines);
    // Line r runs pickSize numbers up from a first number that cycles through the pool.
    constexpr std::int32_t firstNumbers = P::poolSize - P::pickSize + 1;
    std::string text;
    for (std::int32_t r = 1; r <= lines; ++r) {
        text += std::to_string(r);
        for (int i = 0; i < P::pickSize; ++i) {
            text += ',';
            // For 7/39 firstNumbers is 33, so the first number runs from 1 to 33 and the seventh
            // reaches at most 33 + 6 = 39, the pool size. No line leaves the valid range, and the
            // highest number is known in advance.
            text += std::to_string(1 + r % firstNumbers + i);
        }
        text += "\r\n";
    }
    // Guards the test's purpose: if the buffer grew past half of this text, the read could pass
    // without crossing two boundaries.
    ASSERT_GT(text.size(), 2 * systemFileBufferSize);
    const fs::path path = this->write(this->folder / "big.txt", text);
    const ReadStats stats = this->readWith(pathText(path), store);
    EXPECT_EQ(stats.records, lines);
    EXPECT_EQ(store.lineCount(), lines);
    EXPECT_EQ(store.highestNumber(), P::poolSize);
    for (std::int32_t r = 1; r <= lines; r += 997) {
        EXPECT_EQ(store.line(r)[0], 1 + r % firstNumbers);
    }
}

// An empty file is a successful read of nothing, unlike a failed open: opened is true while every
// count stays 0.
TEST_F(SystemFileTest, EmptyFileOpensAndHoldsNothing) {
    std::vector<std::int32_t> block(4 * Lotto6of60::pickSize, 0);
    SystemStore<Lotto6of60> store(block.data(), 4);
    const fs::path path = write(folder / "empty.txt", "");
    const ReadStats stats = readWith(pathText(path), store);
    EXPECT_TRUE(stats.opened);
    EXPECT_EQ(stats.records, 0);
    EXPECT_EQ(store.lineCount(), 0);
    EXPECT_EQ(store.highestNumber(), 0);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"started", "ended"}));
}

TEST_F(SystemFileTest, MissingFileIsNotCreated) {
    // Three ways to miss: no such file, no such folder and an empty path. The file must still be
    // absent afterwards, because opening for reading must not create it.
    const fs::path path = folder / "missing.txt";
    expectNotOpened(pathText(path));
    EXPECT_FALSE(fs::exists(path));
    expectNotOpened(pathText(folder / "no folder" / "missing.txt"));
    expectNotOpened("");
}

TEST_F(SystemFileTest, FolderIsNotAFile) {
    // On POSIX systems a folder can be opened for reading, so a successful open call alone does
    // not prove there is a file to read.
    expectNotOpened(pathText(folder));
}

// Two checks of one file at once: readers share it.
TEST_F(SystemFileTest, FileHeldByAnotherReaderIsReadAllTheSame) {
    const fs::path path = write(folder / "held.txt", exampleFileText<Lotto7of39>());
    // The holder stays open until the test ends, so the whole read below takes place while another
    // reader has the file.
    platform::ExclusiveFile holder;
    std::string reason;
    ASSERT_TRUE(holder.open(pathText(path), reason)) << reason;
    std::vector<std::int32_t> block(4 * Lotto7of39::pickSize, 0);
    SystemStore<Lotto7of39> store(block.data(), 4);
    EXPECT_TRUE(readWith(pathText(path), store).opened);
    EXPECT_EQ(store.lineCount(), 3);
}

// While the reader has the file, another reader may open it too; after the read it is
// free.
TEST_F(SystemFileTest, FileIsSharedWithReadersDuringTheRead) {
    const fs::path path = write(folder / "busy.txt", exampleFileText<Lotto7of39>());
    class ProbingListener : public RecordingListener {
      public:
        explicit ProbingListener(std::string probed) : path_(std::move(probed)) {}
        // Called while the read is still going on, so the open attempted here overlaps with the
        // reader's own. The probe goes out of scope on each return and gives the file up before
        // the next line.
        void lineStored(std::int32_t lineCount) override {
            platform::ExclusiveFile other;
            std::string reason;
            opensDuringRead += other.open(path_, reason) ? 1 : 0;
            RecordingListener::lineStored(lineCount);
        }
        int opensDuringRead = 0;

      private:
        std::string path_;
    };
    ProbingListener probe(pathText(path));
    std::vector<std::int32_t> block(4 * Lotto7of39::pickSize, 0);
    SystemStore<Lotto7of39> store(block.data(), 4);
    // Called directly and not through readWith, which would pass the fixture's own listener and
    // never reach the probe.
    readSystemFile(pathText(path), store, probe);
    EXPECT_EQ(store.lineCount(), 3);
    // One successful open for each of the three stored lines; a smaller number means the reader
    // shut others out at some point.
    EXPECT_EQ(probe.opensDuringRead, 3);

    platform::ExclusiveFile after;
    std::string reason;
    EXPECT_TRUE(after.open(pathText(path), reason)) << reason;
}

TEST_F(SystemFileTest, PathWithSpacesAndNonAsciiBytes) {
    // The escapes are UTF-8 bytes of non-ASCII letters, placed both in a folder name and in the
    // file name. The POSIX addition uses 0xfe and 0xff, which never occur in valid UTF-8, so the
    // name must pass through without being converted or checked.
    std::string name = pathText(folder) + "/a folder \xc3\xa4\xc3\xb6/sys tem \xe2\x82\xac";
#if !defined(_WIN32)
    name += " \xfe\xff";  // a POSIX name is any bytes, UTF-8 or not
#endif
    name += ".txt";
    write(fromText(name), exampleFileText<Lotto6of60>());
    std::vector<std::int32_t> block(4 * Lotto6of60::pickSize, 0);
    SystemStore<Lotto6of60> store(block.data(), 4);
    EXPECT_TRUE(readWith(name, store).opened);
    EXPECT_EQ(store.lineCount(), 3);
    EXPECT_EQ(store.highestNumber(), 29);
}

TEST_F(SystemFileTest, PathLongerThan255Characters) {
    fs::path path = folder;
    // Grows the path by folders of 60 characters, since file systems commonly limit a single name
    // to 255 bytes. Only the path as a whole gets long, which is the case under test.
    while (pathText(path).size() <= 300) {
        path /= std::string(60, 'd');
    }
    path /= "system.txt";
    ASSERT_GT(pathText(path).size(), 255u);
    write(path, exampleFileText<Lotto7of39>());
    std::vector<std::int32_t> block(4 * Lotto7of39::pickSize, 0);
    SystemStore<Lotto7of39> store(block.data(), 4);
    EXPECT_TRUE(readWith(pathText(path), store).opened);
    EXPECT_EQ(store.lineCount(), 3);
}

#if !defined(_WIN32)
TEST_F(SystemFileTest, FifoIsRefusedWithoutWaitingForAWriter) {
    const fs::path path = folder / "pipe";
    // Opening a pipe for reading normally blocks until some process opens it for writing. None
    // does here, so a reader that waited would hang the test.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    expectNotOpened(pathText(path));
}

// A writer's exclusive lock keeps the reader out, and the reader's lock keeps a
// writer from taking one while the file is read.
TEST_F(SystemFileTest, FileLockedByAWriterIsNotRead) {
    const fs::path path = write(folder / "locked.txt", exampleFileText<Lotto7of39>());
    // A flock lock belongs to the open file description, not to the process. This separate open
    // therefore conflicts with the reader's lock as another program's would, and one process can
    // play both sides.
    const int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    platform::ExclusiveFile file;
    std::string reason;
    EXPECT_FALSE(file.open(pathText(path), reason));
    EXPECT_EQ(reason, "another program holds it open (locked)");
    // The writer lets go but keeps its descriptor open: it is the lock that kept the reader out,
    // not the open file.
    ASSERT_EQ(flock(fd, LOCK_UN), 0);

    ASSERT_TRUE(file.open(pathText(path), reason)) << reason;
    // LOCK_NB makes the attempt fail at once where it would otherwise wait for the reader, which
    // in this single thread would never end.
    EXPECT_NE(flock(fd, LOCK_EX | LOCK_NB), 0) << "a writer locked the file while it was read";
    file.close();
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
}

TEST_F(SystemFileTest, UnreadableFileIsNotRead) {
    // As root as well: its file access override is held back, so the mode decides.
    const testing::WithoutFileAccessOverride withoutOverride;
    // If the override cannot be dropped, a privileged run could read the file in spite of its mode
    // and the expectations below would mean nothing, so the test stops here with the reason.
    ASSERT_TRUE(withoutOverride.dropped()) << withoutOverride.problem();
    const fs::path path = write(folder / "secret.txt", exampleFileText<Lotto7of39>());
    // The mode is taken away only after the content is written, as the write itself needs access.
    // The content is a good example, so only the missing permission can explain a failed read.
    fs::permissions(path, fs::perms::none);
    expectNotOpened(pathText(path));
}
#endif

// The bundled examples, read through the file layer as the program reads them. A
// wheel's promise is checked by brute force over every set of drawn numbers.
struct ExampleSystem {
    // A pointer to the template instance for the example's game, so that one table can list files
    // of both games.
    void (*expectRead)(const ExampleSystem&);  // read by the example's game
    const char* file;
    std::int32_t lineCount;
    std::int32_t highestNumber;
    int drawn;     // 0: no promise to check
    int hitFloor;  // hits some line has whenever `drawn` of its numbers are drawn
};

template <class P>
void expectExample(const ExampleSystem& example) {
    // More lines than the longest example holds, which is 36, so no line is dropped for lack of
    // room.
    constexpr std::int32_t capacity = 64;
    std::vector<std::int32_t> block(capacity * P::pickSize, 0);
    SystemStore<P> store(block.data(), capacity);
    RecordingListener listener;
    const ReadStats stats =
        readSystemFile(std::string(SYSPROOF_EXAMPLES_DIR) + "/" + example.file, store, listener);
    ASSERT_TRUE(stats.opened) << stats.openFailure;
    EXPECT_EQ(stats.records, stats.validRecords);
    // Every line, the last included, must end in CR LF, so both counts equal the number of lines.
    EXPECT_EQ(stats.carriageReturns, example.lineCount);
    EXPECT_EQ(stats.lineFeeds, example.lineCount);
    EXPECT_EQ(store.lineCount(), example.lineCount);
    EXPECT_EQ(store.highestNumber(), example.highestNumber);
    // Files without a promise stop here. The search below visits 2 to the power of highestNumber
    // masks, which is quick for 14 numbers but not for 38.
    if (example.drawn == 0) {
        return;
    }
    std::vector<std::uint64_t> lineBits;
    for (std::int32_t r = 1; r <= store.lineCount(); ++r) {
        std::uint64_t bits = 0;
        for (int i = 0; i < P::pickSize; ++i) {
            // Bit n stands for number n, so bit 0 stays unused. A line becomes one word, and its
            // hits are a single popcount.
            bits |= std::uint64_t{1} << store.line(r)[i];
        }
        lineBits.push_back(bits);
    }
    // Every set of `drawn` numbers from 1..highestNumber, as bit masks in order.
    const int highest = example.highestNumber;
    std::uint64_t failures = 0;
    // Walks all masks and keeps those with exactly `drawn` bits set. With 14 numbers and 6 drawn,
    // that is 16384 masks, of which 3003 count.
    for (std::uint64_t drawnBits = 0; drawnBits < (std::uint64_t{1} << highest); ++drawnBits) {
        if (std::popcount(drawnBits) != example.drawn) {
            continue;
        }
        bool covered = false;
        for (std::uint64_t bits : lineBits) {
            // In drawnBits, bit 0 is number 1, while in a line's mask bit 1 is. The shift lines
            // them up: the draw 1, 2, 3 is 0b111 and becomes 0b1110. One line with enough hits
            // covers the draw.
            covered = covered || std::popcount(bits & (drawnBits << 1)) >= example.hitFloor;
        }
        failures += covered ? 0 : 1;
    }
    EXPECT_EQ(failures, 0u);
}

TEST(Examples, ReadWholeAndKeepTheirPromises) {
    // After the file name come the lines, the highest number, the numbers drawn and the hits
    // promised. The 9-number wheel promises 7 of 7, so each of the 36 ways to choose 7 of 9
    // numbers must itself be a line, and 36 lines leave no room for a duplicate. The two rows with
    // zeros are plain samples.
    const ExampleSystem examples[] = {
        {&expectExample<Lotto7of39>, "example-7of39.txt", 3, 38, 0, 0},
        {&expectExample<Lotto7of39>, "wheel-7of39-9numbers.txt", 36, 9, 7, 7},
        {&expectExample<Lotto7of39>, "wheel-7of39-12numbers-5if7.txt", 6, 12, 7, 5},
        {&expectExample<Lotto7of39>, "wheel-7of39-14numbers-4if6.txt", 8, 14, 6, 4},
        {&expectExample<Lotto6of60>, "example-6of60.txt", 3, 29, 0, 0},
        {&expectExample<Lotto6of60>, "wheel-6of60-8numbers.txt", 28, 8, 6, 6},
        {&expectExample<Lotto6of60>, "wheel-6of60-12numbers-4if6.txt", 6, 12, 6, 4},
        {&expectExample<Lotto6of60>, "wheel-6of60-14numbers-3if6.txt", 4, 14, 6, 3},
    };
    for (const ExampleSystem& example : examples) {
        SCOPED_TRACE(example.file);
        example.expectRead(example);
    }
}

TYPED_TEST(SystemFileGameTest, ExampleFileHoldsTheProfileLines) {
    using P = TypeParam;
    const fs::path path =
        fs::path(SYSPROOF_EXAMPLES_DIR) /
        (std::is_same_v<P, Lotto7of39> ? "example-7of39.txt" : "example-6of60.txt");
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. If the file
    // cannot be opened, the string is empty and the comparison fails, so no separate check is
    // needed.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, exampleFileText<P>());
}

}  // namespace
}  // namespace sysproof
