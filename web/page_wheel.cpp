#include "web/page_wheel.h"

#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/any_arguments.h"
#include "cli/wheel_arguments.h"
#include "cli/wheel_report.h"
#include "cli/wheel_run.h"
#include "core/any_game.h"
#include "platform/wasm/held_files.h"
#include "session/any_game_session.h"
#include "session/wheel_flow.h"

namespace sysproof::web {

std::string pageSentence(std::string problem) {
    const std::pair<std::string_view, std::string_view> words[] = {
        {"--game ", "The game "},       {"--claim ", "The question "},
        {"--fill ", "Fill "},           {"--trim ", "Trim "},
        {"--build ", "Build "},         {"--numbers ", "The numbers "},
        {"--seconds ", "The seconds "}, {"--seed ", "The seed "}};
    for (const auto& [option, field] : words) {
        if (problem.starts_with(option)) {
            problem = std::string(field) + problem.substr(option.size());
            break;
        }
    }
    if (!problem.empty() && problem[0] >= 'a' && problem[0] <= 'z') {
        problem[0] = static_cast<char>(problem[0] - 'a' + 'A');
    }
    if (!problem.empty() && problem.back() != '.') {
        problem += '.';
    }
    return problem;
}

namespace {

// Paths as the programs make them absolute: the page's files are named from the root.
std::string rooted(const std::string& name) {
    return name.starts_with("/") ? name : "/" + name;
}

PageWheel makeWheel(const WheelRequest& request, const std::string& given, const std::string& out) {
    PageWheel answer;
    std::optional<AnyGameChoice> rules = parseGame(request.game);
    if (!rules) {
        answer.sentence = pageSentence(
            parseAnyArguments({"--game", request.game, "--check", "x"}).invocation.problem);
        return answer;
    }
    rules->passSizes = defaultPassSizes(rules->pickSize, rules->prizeFloor);
    if (const std::string refusal = anyGameEngineRefusal(*rules); !refusal.empty()) {
        answer.sentence = pageSentence(refusal);
        return answer;
    }
    std::vector<std::string> args{"--" + request.task, request.guarantee};
    if (request.task != "build") {
        args.push_back(given);
    }
    args.insert(args.end(), {"--out", out, "--threads", "1"});
    for (const auto& [option, value] :
         {std::pair{"--numbers", &request.numbers}, std::pair{"--seconds", &request.seconds},
          std::pair{"--seed", &request.seed}}) {
        if (!value->empty()) {
            args.insert(args.end(), {option, *value});
        }
    }
    const WheelInvocation invocation = parseWheelArguments(args);
    if (!invocation.problem.empty()) {
        answer.sentence = pageSentence(invocation.problem);
        return answer;
    }
    const AnyGame game(*rules);
    AnyGameAnalysisStore store(game);
    // The names are rooted already, as the programs would make them absolute.
    WheelRun run = runWheelFlow(game.game(), invocation.options, store, nullptr);
    if (run.found()) {
        placeWheel(run, nullptr);
    }
    if (!run.found()) {
        answer.sentence = pageSentence(wheelStopSentence(run));
        return answer;
    }
    const std::shared_ptr<const std::string> wheel = platform::heldFile(out);
    answer.report = wheelReport(game.game(), run.record);
    answer.wheel = wheel != nullptr ? *wheel : std::string();
    return answer;
}

}  // namespace

PageWheel makeWheelForPage(WheelRequest request) {
    const std::string given = rooted(request.fileName.empty() ? "pasted wheel" : request.fileName);
    const std::string base = request.task == "build" || request.fileName.empty()
                                 ? std::string("wheel")
                                 : request.fileName.substr(0, request.fileName.rfind('.'));
    const std::string out = rooted(base + "-" + request.task + ".txt");
    try {
        platform::holdFile(given, std::move(request.bytes));
        PageWheel answer = makeWheel(request, given, out);
        answer.wheelName = out.substr(1);
        platform::releaseFile(given);
        platform::releaseFile(out);
        return answer;
    } catch (const std::bad_alloc&) {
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
