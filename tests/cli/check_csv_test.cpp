// --check --csv renders the same record as --json: one row per pass.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_runs.h"
#include "tests/ui/ui_test_support.h"
#include "ui/exit_status.h"

namespace sysproof {
namespace {

// Compares what --check --csv prints for the 7 of 39 game with the --json answer for the same
// wheel, cell by cell, then checks which complaints go to err for small systems written to
// temporary files. Both tests cut the output with this splitter. It adds no empty piece after a
// final separator, so text that ends in a newline gives exactly its rows; an empty last cell would
// likewise be dropped.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

TEST(CheckCsv, HoldsThePassesTheJsonHolds) {
    const std::string wheel =
        std::string(SYSPROOF_EXAMPLES_DIR) + "/wheel-7of39-14numbers-4if6.txt";
    const testing::Outcome csv = testing::runProgram<Lotto7of39>({"--check", wheel, "--csv"});
    const testing::Outcome json = testing::runProgram<Lotto7of39>({"--check", wheel, "--json"});
    ASSERT_EQ(csv.status, exitChecked) << csv.err;
    const std::vector<std::string> rows = split(csv.out, '\n');
    const auto passes = json.json()["passes"];
    // The header is the one extra row. This has to stop the test, because the loop reads rows[i +
    // 1] for each pass.
    ASSERT_EQ(rows.size(), passes.size() + 1);
    EXPECT_EQ(rows[0].rfind("good numbers,tested,lines with 7,", 0), 0u) << rows[0];
    for (std::size_t i = 0; i < passes.size(); ++i) {
        SCOPED_TRACE(rows[i + 1]);
        const std::vector<std::string> cells = split(rows[i + 1], ',');
        // Size and tested, seven hit counts, then two closing cells, of which only the first is
        // compared below.
        ASSERT_EQ(cells.size(), 2u + 7u + 2u);
        EXPECT_EQ(cells[0], std::to_string(passes[i]["size"].get<int>()));
        EXPECT_EQ(cells[1], std::to_string(passes[i]["tested"].get<int>()));
        // The columns run from 7 hits down while the JSON array starts at 1 hit: 7 hits is
        // cells[2] against worst[6], 1 hit is cells[8] against worst[0].
        for (int hits = 7; hits >= 1; --hits) {
            EXPECT_EQ(cells[static_cast<std::size_t>(2 + 7 - hits)],
                      std::to_string(passes[i]["worst"][hits - 1].get<int>()));
        }
        // The numbers are joined by spaces, so the combination stays one cell of a comma-separated
        // row. A pass without a bad combination must leave the cell empty.
        std::string firstBad;
        for (const auto& number : passes[i]["firstBad"]) {
            firstBad += firstBad.empty() ? "" : " ";
            firstBad += std::to_string(number.get<int>());
        }
        EXPECT_EQ(cells[9], firstBad);
    }
    const testing::Outcome both =
        testing::runProgram<Lotto7of39>({"--check", wheel, "--csv", "--json"});
    EXPECT_EQ(both.status, exitWrongUse);
}

// What a row cannot hold is said on err, and the rows stay a table a spreadsheet reads.
TEST(CheckCsv, SaysOnErrWhatTheReadFoundAmiss) {
    struct Case {
        const char* what;
        std::string bytes;
        int status;
        std::size_t rows;  // the header and one per pass
        const char* said;  // in err, or "" for nothing at all
    };
    const std::string good = "1,2,3,4,5,6,7\r\n1,2,3,4,5,6,8\r\n";
    const Case cases[] = {
        {"every line read", good, exitChecked, 4, ""},
        {"a line skipped", good + "1,2,3\r\n", exitChecked, 4, "line 3"},
        {"no valid line", "1,2,3\r\n", exitNoValidLine, 1, "holds no valid line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::TempFile system(c.bytes);
        const testing::Outcome csv =
            testing::runProgram<Lotto7of39>({"--check", system.path(), "--csv"});
        EXPECT_EQ(csv.status, c.status);
        EXPECT_EQ(split(csv.out, '\n').size(), c.rows) << csv.out;
        // An empty text demands a silent err, which a search for "" could not prove, since it is
        // found in any string.
        if (*c.said == '\0') {
            EXPECT_EQ(csv.err, "");
        } else {
            EXPECT_NE(csv.err.find(c.said), std::string::npos) << csv.err;
            EXPECT_EQ(csv.err.rfind("sysproof: ", 0), 0u) << csv.err;
        }
    }
}

}  // namespace
}  // namespace sysproof
