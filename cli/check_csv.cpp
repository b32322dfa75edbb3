/*
 * Builds the check's passes as comma-separated text in one string, with header and rows looping
 * over the same hit counts so that their columns match.
 */
#include "cli/check_csv.h"

#include <cstdio>

namespace sysproof {

std::string checkCsv(const Game& game, const CheckRecord& record) {
    std::string text = "good numbers,tested";
    for (int hits = game.pickSize; hits >= 1; --hits) {
        text += ",lines with ";
        text += std::to_string(hits);
    }
    text += ",first bad combination,seconds\r\n";
    for (const PassRecord& pass : record.passes) {
        text += std::to_string(pass.size);
        text += ",";
        text += std::to_string(pass.tested);
        for (int hits = game.pickSize; hits >= 1; --hits) {
            // worst is indexed by hits less one, so 5 hits read slot 4. A hit count beyond the end
            // of worst is written as 0, which keeps the row as long as the header.
            const std::size_t slot = static_cast<std::size_t>(hits) - 1;
            text += ",";
            text += std::to_string(slot < pass.worst.size() ? pass.worst[slot] : 0);
        }
        text += ",";
        for (std::size_t i = 0; i < pass.firstBad.size(); ++i) {
            text += i == 0 ? "" : " ";
            text += std::to_string(pass.firstBad[i]);
        }
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, ",%.3f\r\n", pass.seconds);
        text += seconds;
    }
    return text;
}

}  // namespace sysproof
