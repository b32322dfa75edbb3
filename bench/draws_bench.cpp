// `--draws` as a player runs it, the whole command in this process: the wheel and the
// history read from disk, every draw judged against every line, the JSON and the CSV
// of every draw written. Each row the best of a few runs, printed beside its goal.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/any_program.h"
#include "platform/processor_count.h"
#include "platform/system_process.h"
#include "verify/pass_threads.h"

namespace {

constexpr int drawCount = 10'000;
constexpr int lineCount = 1'000;
constexpr double goalSeconds = 0.2;
constexpr int runs = 5;

struct Row {
    const char* game;                    // as --game spells it
    int pick, pool, extras, secondPool;  // secondPool 0: extras from the main pool
};

std::string numbersOf(std::mt19937& random, int count, int pool, std::set<int> taken = {}) {
    std::string text;
    for (int chosen = 0; chosen < count;) {
        const int n = 1 + static_cast<int>(random() % static_cast<unsigned>(pool));
        if (taken.insert(n).second) {
            // Two appends: "," + std::to_string(n) makes GCC 12 at -O3 warn of an overlap
            // inside std::string that cannot happen (-Wrestrict), and warnings are errors.
            text += ',';
            text += std::to_string(n);
            ++chosen;
        }
    }
    return text;
}

void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

double runSeconds(const std::vector<std::string>& args) {
    sysproof::platform::SystemProcess process;
    std::ostringstream out;
    std::ostringstream err;
    const auto start = std::chrono::steady_clock::now();
    const int status =
        sysproof::runAnyCommandLine(args, process, sysproof::HeadlessStreams{out, err, false});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
        std::fprintf(stderr, "draws_bench: status %d: %s", status, err.str().c_str());
        return -1;
    }
    return seconds;
}

}  // namespace

int main() {
    sysproof::setEveryCoreCount(sysproof::platform::usableProcessorCount());
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("sysproof-draws-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    const std::vector<Row> rows = {{"6/49", 6, 49, 0, 0}};
    std::printf(
        "--draws over %d draws and %d lines, the whole command, best of %d; goal <= %.1f s\n",
        drawCount, lineCount, runs, goalSeconds);
    for (const Row& row : rows) {
        std::mt19937 random(29);
        std::string wheel;
        for (int r = 1; r <= lineCount; ++r) {
            wheel += std::to_string(r) + numbersOf(random, row.pick, row.pool) + "\r\n";
        }
        std::string history = "Date,Numbers\r\n";
        for (int d = 0; d < drawCount; ++d) {
            history += "2024-05-17" + numbersOf(random, row.pick, row.pool) + "\r\n";
        }
        write(folder / "wheel.txt", wheel);
        write(folder / "history.csv", history);
        double best = -1;
        for (int run = 0; run < runs; ++run) {
            const double seconds =
                runSeconds({"--game", row.game, "--draws", (folder / "history.csv").string(),
                            (folder / "wheel.txt").string(), "--json", "--draws-csv",
                            (folder / "out.csv").string()});
            if (seconds >= 0 && (best < 0 || seconds < best)) {
                best = seconds;
            }
        }
        const bool met = best >= 0 && best <= goalSeconds;
        std::printf("  %-10s %8.3f s  (goal <= %.1f s) %s\n", row.game, best, goalSeconds,
                    met ? "ok" : "MISS");
    }
    std::filesystem::remove_all(folder);
    return 0;
}
