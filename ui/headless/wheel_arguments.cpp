/*
 * Turns the words of a wheel-making command line into options or a problem text, and supplies the
 * help for those commands. Parsing is left to the shared command-line parser, whose outcome is
 * narrowed here to the wheel case. The number-list parser stands apart from that: it expands text
 * into sorted distinct numbers and signals a bad list by an empty result.
 */
#include "ui/headless/wheel_arguments.h"

#include <algorithm>

#include "core/whole_number.h"
#include "ui/headless/option_table.h"
#include "ui/headless/option_values.h"

namespace sysproof {

namespace {

// Every range is written out number by number, so this bounds what one part of a list can add, and
// keeps each value within 32 bits.
constexpr std::int32_t largestListedNumber = 1'000'000;

}  // namespace

// One bad part refuses the whole list, numbers already gathered included.
std::vector<std::int32_t> parseNumberList(const std::string& text) {
    std::vector<std::int32_t> numbers;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        const std::size_t dash = part.find('-');
        const auto first = wholeNumber(part.substr(0, dash));
        // A part without a dash is a range of one: "15" gives first and last both 15.
        const auto last =
            dash == std::string_view::npos ? first : wholeNumber(part.substr(dash + 1));
        // Both values must be known to exist before they are compared. Since first may not exceed
        // last, checking last against the limit covers both; "7-3" fails because 3 < 7.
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
    // unique drops only neighbouring equals, so the sort must come first: "5,1-3,2" is gathered as
    // 5,1,2,3,2, sorted to 1,2,2,3,5 and left as 1,2,3,5.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::string wheelUsageText(std::string_view command) {
    std::string text =
        R"(Making a wheel that holds "T if M" (every M of its numbers drawn meet a line in
at least T), written whole to NEW.txt once the analysis finds it holding:
  --fill T/M FILE   keep every line of FILE and add as few as it finds
  --trim T/M FILE   drop as many lines of FILE as it finds, the rest in order
  --build T/M       the fewest lines it finds over --numbers, from none
  --out NEW.txt     the wheel's file; never FILE itself
  --numbers LIST    the numbers, as 1-49 or 3,7,11 (--fill: besides FILE's own)
  --all-numbers     --fill: every number from 1 to FILE's highest
  --seconds S       the search's work, what one core does in about S seconds,
                    and never more than S seconds; 10 by default
  --seed X          the same seed and threads give the same wheel, unless the
                    S seconds ran out before the work was done
  --threads N       searches side by side; every core by default
  --json            the report as one JSON object
  --field-stream    --fill, --trim: read FILE as a stream of fields, records
                    counted across the lines, as files were once read
  Exit status 5: the wheel found missed its check and was not written.
For example:
)";
    // Each example begins with a space because command is put directly before it.
    for (const std::string_view example : {" --build 3/6 --numbers 1-14 --out built.txt",
                                           " --fill 4/6 wheel.txt --out filled.txt --seconds 5",
                                           " --trim 4/6 wheel.txt --out trimmed.txt"}) {
        text += "  ";
        text += command;
        text += example;
        text += "\n";
    }
    text +=
        "Each prints the lines before and after (\"Lines: 6 before, 19 after (13 added)\"),\n"
        "the guarantee and every pass before and after, the lower bound and the time.\n\n";
    return text;
}

// When problem is set, options keep their defaults, so callers must look at problem first.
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
        case Invocation::Kind::AnalyzeDialog:
        case Invocation::Kind::Help:
        case Invocation::Kind::Version:
            result.problem = "one of --fill, --trim and --build is needed";
            break;
    }
    return result;
}

}  // namespace sysproof
