/*
 * Makes a wheel by putting the player's fields into a command line and running the programs' own
 * flow on files held in memory. makeWheelForPage names the files, holds the given bytes before the
 * run and releases both files after it, even when memory runs out. In between, makeWheel checks,
 * parses, searches and reads the result back from the output name, returning early with a sentence
 * at the first refusal.
 */
#include "web/page_wheel.h"

#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/any_arguments.h"
#include "cli/wheel_report.h"
#include "cli/wheel_run.h"
#include "core/any_game.h"
#include "platform/wasm/held_files.h"
#include "session/any_game_session.h"
#include "session/wheel_flow.h"
#include "web/page_fields.h"

namespace sysproof::web {

namespace {

// Paths as the programs make them absolute: the page's files are named from the root.
std::string rooted(const std::string& name) {
    return name.starts_with("/") ? name : "/" + name;
}

// The wheel's bytes must already be held under `given`; they are not read from the request.
PageWheel makeWheel(const WheelRequest& request, const std::string& given, const std::string& out) {
    PageWheel answer;
    const std::variant<GameShape, std::string> shape = gameField(request.game);
    if (const std::string* problem = std::get_if<std::string>(&shape)) {
        answer.sentence = *problem;
        return answer;
    }
    // Checked before the command line is built, so that a mistake is told in the page's words and
    // not in those of the options.
    answer.sentence = wheelFieldsProblem(
        {request.task, request.guarantee, request.numbers, request.seconds, request.seed},
        std::get<GameShape>(shape));
    if (!answer.sentence.empty()) {
        return answer;
    }
    // The fields are sound: the run is the program's own, from its command line.
    std::vector<std::string> args{"--game", request.game, "--" + request.task, request.guarantee};
    // Build starts from no wheel, so no file name follows its guarantee. A fill of a.txt reads:
    // --fill 3/6 /a.txt --out /a-fill.txt --threads 1.
    if (request.task != "build") {
        args.push_back(given);
    }
    args.insert(args.end(), {"--out", out, "--threads", "1"});
    // An option left empty is not passed at all, which leaves the programs' default in force.
    for (const auto& [option, value] :
         {std::pair{"--numbers", &request.numbers}, std::pair{"--seconds", &request.seconds},
          std::pair{"--seed", &request.seed}}) {
        if (!value->empty()) {
            args.insert(args.end(), {option, *value});
        }
    }
    const AnyInvocation any = parseAnyArguments(args);
    if (any.invocation.kind != Invocation::Kind::Wheel) {
        answer.sentence = asSentence(any.invocation.problem);
        return answer;
    }
    if (const std::string refusal = anyGameEngineRefusal(any.rules); !refusal.empty()) {
        answer.sentence = asSentence(refusal);
        return answer;
    }
    const AnyGame game(any.rules);
    AnyGameAnalysisStore store(game);
    // The names are rooted already, as the programs would make them absolute.
    WheelRun run = runWheelFlow(game.game(), any.invocation.wheel, store, nullptr);
    if (run.found()) {
        placeWheel(run, nullptr);
    }
    // Asked again after placing, so this covers a search that found nothing as well as a run that
    // no longer counts as found once placeWheel has returned.
    if (!run.found()) {
        answer.sentence = asSentence(wheelStopSentence(run));
        return answer;
    }
    // The text is copied into the answer here because the caller releases the output file once
    // this returns.
    const std::shared_ptr<const std::string> wheel = platform::heldFile(out);
    answer.report = wheelReport(game.game(), run.record);
    answer.wheel = wheel != nullptr ? *wheel : std::string();
    return answer;
}

}  // namespace

PageWheel makeWheelForPage(WheelRequest request) {
    const std::string given = rooted(request.fileName.empty() ? "pasted wheel" : request.fileName);
    // Only the last extension is dropped: a fill of my.wheel.txt is written to /my.wheel-fill.txt.
    // A name without a dot is kept whole, since rfind then gives npos. Build and pasted lines use
    // "wheel".
    const std::string base = request.task == "build" || request.fileName.empty()
                                 ? std::string("wheel")
                                 : request.fileName.substr(0, request.fileName.rfind('.'));
    const std::string out = rooted(base + "-" + request.task + ".txt");
    try {
        // Inside the try because holding the bytes can itself run out of memory. The request's
        // bytes are moved away here, so nothing after this may use them.
        platform::holdFile(given, std::move(request.bytes));
        PageWheel answer = makeWheel(request, given, out);
        // Drops the leading slash that rooted added, leaving a plain name to save under.
        answer.wheelName = out.substr(1);
        platform::releaseFile(given);
        platform::releaseFile(out);
        return answer;
    } catch (const std::bad_alloc&) {
        // Both files are released before the sentence is made, which gives their memory back
        // first.
        platform::releaseFile(given);
        platform::releaseFile(out);
        PageWheel answer;
        answer.sentence =
            "The browser refused the memory this wheel needs; close other tabs, or try a "
            "smaller one.";
        return answer;
    }
}

}  // namespace sysproof::web
