#pragma once

// `--draws HISTORY`: the draws a file lists, judged against the wheel just read. Beside
// --analyze the draws join the analysis's record; alone (`--draws HISTORY FILE`) the
// wheel is read as --check reads it and the answer is the read's counts and the draws,
// as a readable report or one JSON object. A history that cannot be read is one sentence
// and exit status 2; one without a single draw of the game, one sentence and status 1.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/check_arguments.h"
#include "cli/check_json.h"
#include "cli/check_run.h"
#include "cli/draws_output.h"
#include "core/draw_history.h"
#include "core/draw_reader.h"
#include "core/game.h"
#include "core/game_shape.h"
#include "core/prize_tiers.h"
#include "core/shown_name.h"
#include "core/silent_read_listener.h"
#include "session/draw_history_file.h"
#include "session/draw_run.h"
#include "session/output_files.h"
#include "session/system_analysis.h"
#include "ui/draw_messages.h"
#include "ui/exit_status.h"
#include "ui/read_messages.h"
#include "ui/system_file_path.h"
#include "verify/draw_results.h"

namespace sysproof {

// What a game's draws hold and the tiers they pay, best first.
struct GameDraws {
    GameShape shape;
    std::vector<PrizeTier> tiers;
};

// The game's own shape, its bonus or second pool with it, and its tiers: those of
// --prizes or its preset, else the main hits from K down to the prize floor.
inline GameDraws gameDrawsOf(const Game& game) {
    return GameDraws{game.shape(), prizeTiersOf(game)};
}

inline WheelLines wheelLinesOf(const GameDraws& draws, const LinesView& lines) {
    return WheelLines{lines, draws.shape.pickSize,
                      draws.shape.hasSecondPool() ? draws.shape.extraCount : 0};
}

// Why a history gives no draws to judge: the sentence, and the exit status it ends with.
struct DrawsProblem {
    int status = 0;
    std::string sentence;
};

// The history at `path` read into history, and what its read skipped into stats; or why
// it cannot be read, or holds no draw of the game.
inline std::optional<DrawsProblem> readDraws(const Game& game, const std::string& path,
                                             DrawHistory& history, DrawReadStats& stats) {
    const DrawHistoryRead read = readDrawHistoryFile(path, history);
    if (read.failed()) {
        const std::string& reason = read.opened ? read.readFailure : read.openFailure;
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal put in
        // front of a temporary string.
        std::string sentence = "cannot read the draws \"";
        sentence += shownName(path);
        sentence += "\": ";
        sentence += reason.empty() ? std::string("it cannot be opened") : reason;
        return DrawsProblem{exitWrongUse, sentence + "."};
    }
    if (history.count() == 0) {
        return DrawsProblem{exitNoValidLine, noDrawSentence(shownName(path), game.gameLabel,
                                                            history.shape(), read.stats.skipped)};
    }
    stats = read.stats;
    return std::nullopt;
}

// The same, the sentence said on err and the exit status answered.
inline std::optional<int> readDrawsOrSay(const Game& game, const std::string& path,
                                         DrawHistory& history, DrawReadStats& stats,
                                         std::ostream& err) {
    if (const std::optional<DrawsProblem> problem = readDraws(game, path, history, stats)) {
        err << game.programName << ": " << problem->sentence << "\n";
        return problem->status;
    }
    return std::nullopt;
}

namespace detail {

inline std::string drawsAloneReport(const Game& game, const CheckRecord& read,
                                    const DrawRecord& draws) {
    std::string text = std::string(game.programName) + ": draws of a " +
                       std::string(game.gameLabel) + " system\n\n";
    text += "file:            " + shownName(read.file) + "\n";
    text += "lines:           " + std::to_string(read.lineCount) + "\n";
    text += "highest number:  " + std::to_string(read.highestNumber) + "\n";
    text += "skipped records: " + std::to_string(read.stats.skippedRecords()) + "\n";
    const GameWords words = gameWords(game);
    if (const std::string skipped = skippedLinesMessage(read.stats, words); !skipped.empty()) {
        text += "warning: " + skipped + "\n";
    }
    if (const std::string shape = likelyShapeSentence(read.stats, words); !shape.empty()) {
        text += "warning: " + shape + "\n";
    }
    if (!read.hasSystem()) {
        return text + noValidLineSentence() + "\n";
    }
    return text + "\n" + drawsReport(draws);
}

inline std::string drawsAloneJson(const Game& game, const CheckRecord& read,
                                  const DrawRecord& draws) {
    const Json object{
        {"game", game.gameLabel},
        {"file", read.file},
        {"lineCount", read.lineCount},
        {"highestNumber", read.highestNumber},
        {"skippedRecords", read.stats.skippedRecords()},
        {"skippedLines", skippedLinesJson(read.stats, gameWords(game))},
        {"likelyShape",
         [&] {
             const std::string shape = likelyShapeSentence(read.stats, gameWords(game));
             return shape.empty() ? Json(nullptr) : Json(shape);
         }()},
        {"draws", drawsJson(draws)},
    };
    return layeredJson(object);
}

}  // namespace detail

// `--draws HISTORY FILE`: FILE read as --check reads it, then the draws.
inline int runHeadlessDraws(const Game& game, const CheckOptions& wheel, const DrawsOptions& draws,
                            AnalysisStore& store, HeadlessStreams streams) {
    const std::string path = absoluteSystemPath(wheel.file);
    const std::string historyPath = absoluteSystemPath(draws.historyPath);
    std::vector<OutputFiles::Wanted> wanted;
    if (!draws.csvPath.empty()) {
        wanted.push_back({"draws file", draws.csvPath});
    }
    OutputFiles outputs;
    std::string sentence;
    if (!outputs.open({{"system file", path}, {"draw history", historyPath}}, wanted, sentence)) {
        streams.err << game.programName << ": " << sentence << "\n";
        return exitWrongUse;
    }
    store.setReadMode(wheel.readMode);
    SilentReadListener listener;
    const CheckRecord read = store.read(path, listener);
    if (read.stats.failed()) {
        streams.err << game.programName << ": " << readFailureSentence(path, read.stats) << "\n";
        return exitWrongUse;
    }
    if (const std::string shortfall = store.storeShortfall(read); !shortfall.empty()) {
        streams.err << game.programName << ": " << shortfall << "\n";
        return exitStoreUnavailable;
    }
    const GameDraws gameDraws = gameDrawsOf(game);
    DrawHistory history(gameDraws.shape);
    DrawReadStats stats;
    if (const std::optional<int> status =
            readDrawsOrSay(game, historyPath, history, stats, streams.err)) {
        return *status;
    }
    const DrawRecord record = judgeDraws(historyPath, std::move(history), stats,
                                         wheelLinesOf(gameDraws, store.lines()), gameDraws.tiers);
    if (!draws.csvPath.empty()) {
        outputs.file(0).write(drawsCsv(record));
    }
    if (!outputs.putInPlace(sentence)) {
        streams.err << game.programName << ": " << sentence << "\n";
        return exitOutputLost;
    }
    const std::string answer = wheel.json ? detail::drawsAloneJson(game, read, record)
                                          : detail::drawsAloneReport(game, read, record);
    return writeAnswer(game.programName, answer, read.hasSystem() ? exitChecked : exitNoValidLine,
                       streams, outputs.takeStandardOutput());
}

}  // namespace sysproof
