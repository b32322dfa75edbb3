// The store is the program's largest reservation and its first act. When the system
// refuses it, the program says so in one sentence and stops with status 3 before it
// reads, checks or prints anything else.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/lottery_profile.h"
#include "core/system_store.h"
#include "tests/hardening/child_process.h"
#include "tests/hardening/programs.h"
#include "ui/exit_status.h"
#include "ui/store_reservation.h"

namespace sysproof::hardening {
namespace {

struct Game {
    const char* name;
    std::string program;
    std::string example;
    std::size_t storeBytes;
    std::string message;
};

template <class P>
Game gameOf(const std::string& program, const std::string& example) {
    return {P::programName.data(), program, exampleFile(example),
            SystemStore<P>::bytesFor(P::storeCapacity),
            storeUnavailableMessage(::sysproof::gameOf<P>())};
}

std::vector<Game> games() {
    return {gameOf<Lotto7of39>(sevenOfThirtyNineProgram, "example-7of39.txt"),
            gameOf<Lotto6of60>(sixOfSixtyProgram, "example-6of60.txt")};
}

// Two ways a system refuses the block, each leaving half the store: plenty for the
// program itself, never enough for its block. A sanitized program cannot start under
// any address-space limit (its shadow alone takes terabytes); there only the refused
// mapping is tried.
struct Refusal {
    const char* name;
    ChildOptions options;
};

std::vector<Refusal> refusals(const Game& game) {
    std::vector<Refusal> ways;
    ChildOptions refused;
    refused.refuseMappingsFrom = game.storeBytes / 2;
    ways.push_back({"mappings of half the store refused", refused});
    if (!addressSanitizerBuild) {
        ChildOptions limited;
        limited.addressSpaceLimit = game.storeBytes / 2;
        ways.push_back({"address space of half the store", limited});
    }
    return ways;
}

TEST(StoreReservation, RefusedBlockStopsWithTheMessageAndStatusThree) {
    for (const Game& game : games()) {
        for (const Refusal& refusal : refusals(game)) {
            SCOPED_TRACE(std::string(game.name) + ", " + refusal.name);
            // The refusal leaves the program room to run: only the store does not fit.
            const ChildResult help = runChild({game.program, "--help"}, refusal.options);
            ASSERT_TRUE(help.exited && help.exitStatus == exitChecked) << help.describe();

            // A missing file too: the store comes before the file is even looked at.
            for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
                     {"--check", game.example, "--json"},
                     {"--check", game.example},
                     {"--check", "/no such folder/system.txt", "--json"}}) {
                std::vector<std::string> argv{game.program};
                argv.insert(argv.end(), args.begin(), args.end());
                SCOPED_TRACE(args.front() + " " + args.back());
                const ChildResult result = runChild(argv, refusal.options);
                ASSERT_TRUE(result.exited) << result.describe();
                EXPECT_EQ(result.exitStatus, exitStoreUnavailable) << result.describe();
                EXPECT_EQ(result.err, game.message + "\n");
                EXPECT_EQ(result.out, "") << "nothing may run once the store is refused";
            }
        }
    }
}

// The same run without the limit goes ahead, so it was the store that was refused.
TEST(StoreReservation, WithoutTheLimitTheSameCheckRuns) {
    for (const Game& game : games()) {
        SCOPED_TRACE(game.name);
        const ChildResult result = runChild({game.program, "--check", game.example, "--json"});
        ASSERT_TRUE(result.exited) << result.describe();
        EXPECT_EQ(result.exitStatus, exitChecked) << result.describe();
        EXPECT_EQ(result.err.find(game.message), std::string::npos);
        EXPECT_NE(result.out, "");
    }
}

}  // namespace
}  // namespace sysproof::hardening
