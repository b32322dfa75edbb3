/*
 * Turns the text of a wheel command into checked values: a list of numbers, or the options with a
 * problem text. The number list is split at commas, each part is checked before its numbers are
 * stored, and sorting comes last. The argument reader leaves the parsing to the shared command
 * line parser and sorts its outcome into options or a problem.
 */
#include "cli/wheel_arguments.h"

#include <algorithm>

#include "cli/option_table.h"
#include "cli/option_values.h"
#include "core/whole_number.h"

namespace sysproof {

namespace {

constexpr std::int32_t largestListedNumber = 1'000'000;

}  // namespace

// A single bad part empties the whole result, so a caller never gets half a list. For "1-3,2" the
// loop collects 1, 2, 3, 2 and the end of the function makes that 1, 2, 3.
std::vector<std::int32_t> parseNumberList(const std::string& text) {
    std::vector<std::int32_t> numbers;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        const std::size_t dash = part.find('-');
        const auto first = wholeNumber(part.substr(0, dash));
        const auto last =
            dash == std::string_view::npos ? first : wholeNumber(part.substr(dash + 1));
        // Checked before the loop below, so "9-3" is refused, "5-5" gives one number, and the cast
        // to 32 bits loses nothing.
        if (!first || !last || *first < 1 || *last < *first || *last > largestListedNumber) {
            return {};
        }
        for (long long n = *first; n <= *last; ++n) {
            numbers.push_back(static_cast<std::int32_t>(n));
        }
        if (comma == std::string_view::npos) {
            break;
        }
        rest = rest.substr(comma + 1);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

WheelInvocation parseWheelArguments(const std::vector<std::string>& args) {
    const Invocation invocation = parseCommandLine(args, Program::builtIn, maxPickSize).invocation;
    WheelInvocation result;
    switch (invocation.kind) {
        case Invocation::Kind::Wheel:
            result.options = invocation.wheel;
            break;
        case Invocation::Kind::Wrong:
            result.problem = invocation.problem;
            break;
        case Invocation::Kind::Window:
        case Invocation::Kind::Check:
        case Invocation::Kind::Analyze:
        case Invocation::Kind::Draws:
        case Invocation::Kind::AnalyzeDialog:
        case Invocation::Kind::Help:
        case Invocation::Kind::Version:
            result.problem = "one of --fill, --trim and --build is needed";
            break;
    }
    return result;
}

}  // namespace sysproof
