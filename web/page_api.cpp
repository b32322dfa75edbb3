// What the page's worker calls: the wheel's bytes and the game as the page has them,
// the analysis run by the same reader, engines and renderers as `sysproof-any
// --analyze`, and every answer handed back as one JSON text.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "web/page_analysis.h"
#include "web/page_wheel.h"

namespace {

// The answer stays alive until the next call, for the worker to copy it out.
const char* handedBack(std::string text) {
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

std::string bytesOf(const std::uint8_t* bytes, int length) {
    return length > 0
               ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length))
               : std::string();
}

nlohmann::json analysisReply(const sysproof::web::PageAnalysis& answer) {
    return nlohmann::json{{"ok", answer.sentence.empty()},
                          {"sentence", answer.sentence},
                          {"json", answer.json},
                          {"html", answer.html},
                          {"lineCount", answer.lineCount},
                          {"skipped", answer.skippedRecords},
                          {"readNote", answer.readNote},
                          {"claimAsked", answer.claimAsked},
                          {"claimHolds", answer.claimHolds},
                          {"claimOffered", answer.claimOffered}};
}

sysproof::web::AnalysisRequest requestOf(const char* game, const char* name,
                                         const std::uint8_t* bytes, int length, const char* claim,
                                         const char* drawsName, const std::uint8_t* draws,
                                         int drawsLength) {
    return {game, name, bytesOf(bytes, length), claim, drawsName, bytesOf(draws, drawsLength)};
}

}  // namespace

extern "C" {

// {"pickSize": K, "highestNumber": H} of the lines the file holds; K is 0 when its lines
// say no pick size clearly.
EMSCRIPTEN_KEEPALIVE const char* sysproof_guess_game(const std::uint8_t* bytes, int length) {
    const sysproof::web::GameGuess guess = sysproof::web::guessGame(bytesOf(bytes, length));
    return handedBack(
        nlohmann::json{{"pickSize", guess.pickSize}, {"highestNumber", guess.highestNumber}}
            .dump());
}

// The analysis of the file `name` (its bytes) for the game "K/N" (or "K/N+B", "K/N+B/M"),
// with the claim "T/M" when it is not empty and the draws already seen in `drawsName`
// when it is not empty, on this worker alone: {"ok", "sentence", "json", "html",
// "lineCount", "skipped", "readNote", "claimAsked", "claimHolds", "claimOffered"}.
EMSCRIPTEN_KEEPALIVE const char* sysproof_analyze(const char* game, const char* name,
                                                  const std::uint8_t* bytes, int length,
                                                  const char* claim, const char* drawsName,
                                                  const std::uint8_t* draws, int drawsLength) {
    return handedBack(
        analysisReply(sysproof::web::analyzeForPage(requestOf(game, name, bytes, length, claim,
                                                              drawsName, draws, drawsLength)))
            .dump());
}

// The same analysis shared out among workers. First the plan: {"ok", "sentence",
// "passes" (their sizes, in run order), "shares" (the most shares each is worth),
// "holeHeader"}.
EMSCRIPTEN_KEEPALIVE const char* sysproof_plan(const char* game, const char* name,
                                               const std::uint8_t* bytes, int length,
                                               const char* claim, const char* drawsName,
                                               const std::uint8_t* draws, int drawsLength) {
    const sysproof::web::PagePlan plan = sysproof::web::planForPage(
        requestOf(game, name, bytes, length, claim, drawsName, draws, drawsLength));
    return handedBack(nlohmann::json{
        {"ok", plan.sentence.empty()},
        {"sentence", plan.sentence},
        {"passes", plan.passSizes},
        {"shares", plan.passShares},
        {"holeHeader",
         plan.holeHeader}}.dump());
}

// Then share `part` of `parts` of pass `pass`, on whichever worker is free: {"ok",
// "sentence", "share" (the text the sum takes), "holes" (its holes' rows), "holesCut"}.
EMSCRIPTEN_KEEPALIVE const char* sysproof_share(const char* game, const char* name,
                                                const std::uint8_t* bytes, int length,
                                                const char* claim, const char* drawsName,
                                                const std::uint8_t* draws, int drawsLength,
                                                int pass, int part, int parts, double holeBytes) {
    const sysproof::web::PageShare share = sysproof::web::shareForPage(
        requestOf(game, name, bytes, length, claim, drawsName, draws, drawsLength), pass, part,
        parts, static_cast<std::size_t>(holeBytes));
    return handedBack(nlohmann::json{
        {"ok", share.sentence.empty()},
        {"sentence", share.sentence},
        {"share", share.result},
        {"holes", share.holeRows},
        {"holesCut",
         share.holesCut}}.dump());
}

// Last the sum of the shares (a JSON list per pass of the shares' texts, in order),
// answered as sysproof_analyze answers.
EMSCRIPTEN_KEEPALIVE const char* sysproof_merge(const char* game, const char* name,
                                                const std::uint8_t* bytes, int length,
                                                const char* claim, const char* drawsName,
                                                const std::uint8_t* draws, int drawsLength,
                                                const char* shares) {
    return handedBack(
        analysisReply(
            sysproof::web::mergeForPage(
                requestOf(game, name, bytes, length, claim, drawsName, draws, drawsLength), shares))
            .dump());
}

// Fill, trim or build: the fields as typed ("T/M", "1-12", seconds, seed; "" for the
// programs' defaults), the wheel's bytes for fill and trim: {"ok", "sentence", "report",
// "wheelName", "wheel"}.
EMSCRIPTEN_KEEPALIVE const char* sysproof_make_wheel(const char* game, const char* task,
                                                     const char* guarantee, const char* numbers,
                                                     const char* seconds, const char* seed,
                                                     const char* name, const std::uint8_t* bytes,
                                                     int length) {
    const sysproof::web::PageWheel answer = sysproof::web::makeWheelForPage(
        {game, task, guarantee, numbers, seconds, seed, name, bytesOf(bytes, length)});
    nlohmann::json reply{{"ok", answer.sentence.empty()},
                         {"sentence", answer.sentence},
                         {"report", answer.report},
                         {"wheelName", answer.wheelName},
                         {"wheel", answer.wheel}};
    return handedBack(reply.dump());
}

}  // extern "C"
