#include "ui/headless/wheel_arguments.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "ui/headless/check_arguments.h"

namespace sysproof {

namespace {

constexpr std::int32_t largestListedNumber = 1'000'000;

std::optional<long long> wholeNumber(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// "T/M" with 1 <= T <= M.
bool parseGuarantee(std::string_view text, int& hits, int& drawn) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    const auto t = wholeNumber(text.substr(0, slash));
    const auto m = wholeNumber(text.substr(slash + 1));
    if (!t || !m || *t < 1 || *m < *t || *m > 1000) {
        return false;
    }
    hits = static_cast<int>(*t);
    drawn = static_cast<int>(*m);
    return true;
}

}  // namespace

bool isWheelRequest(const std::vector<std::string>& args) {
    bool asked = false;
    for (const std::string& arg : args) {
        if (arg == "--") {
            break;  // what follows are file names
        }
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            return false;  // answered as for every other command line
        }
        for (const std::string_view mode : {"--fill", "--trim", "--build"}) {
            asked = asked || arg == mode || arg.starts_with(std::string(mode) + "=");
        }
    }
    return asked;
}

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

WheelInvocation parseWheelArguments(const std::vector<std::string>& args) {
    WheelInvocation result;
    WheelOptions& options = result.options;
    std::vector<std::string> seen;
    bool modeSeen = false;
    bool numbersSeen = false;
    std::vector<std::string> files;
    const auto fail = [&result](std::string problem) {
        result.problem = std::move(problem);
        return result;
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        if (optionsEnded || !name.starts_with("--")) {
            files.push_back(name);
            continue;
        }
        if (name == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string> value;
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            return fail(name + " is given twice");
        }
        seen.push_back(name);
        const bool flag = name == "--json" || name == "--all-numbers" || name == "--field-stream";
        if (flag) {
            if (value) {
                return fail(name + " takes no value");
            }
            if (name == "--field-stream") {
                options.readMode = ReadMode::fieldStream;
            } else {
                (name == "--json" ? options.json : options.allNumbers) = true;
            }
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                return fail(name + " needs a value");
            }
            value = args[++i];
        }
        if (name == "--fill" || name == "--trim" || name == "--build") {
            if (modeSeen) {
                return fail("only one of --fill, --trim and --build can be asked for");
            }
            modeSeen = true;
            options.task = name == "--fill"   ? wheel::WheelTask::fill
                           : name == "--trim" ? wheel::WheelTask::trim
                                              : wheel::WheelTask::build;
            if (!parseGuarantee(*value, options.hits, options.drawn)) {
                return fail(name + " needs a guarantee T/M with 1 <= T <= M, not \"" + *value +
                            "\"");
            }
        } else if (name == "--out") {
            options.out = *value;
        } else if (name == "--numbers") {
            options.numbers = parseNumberList(*value);
            numbersSeen = true;
            if (options.numbers.empty()) {
                return fail("--numbers needs a list such as 1-49 or 3,7,11, not \"" + *value +
                            "\"");
            }
        } else if (name == "--seconds") {
            char* end = nullptr;
            const double seconds = std::strtod(value->c_str(), &end);
            if (value->empty() || *end != 0 || !(seconds > 0) || seconds > 1e6) {
                return fail("--seconds needs a number of seconds above 0, not \"" + *value + "\"");
            }
            options.seconds = seconds;
        } else if (name == "--seed") {
            std::uint64_t seed = 0;
            const char* end = value->data() + value->size();
            const auto [stop, error] = std::from_chars(value->data(), end, seed);
            if (value->empty() || error != std::errc{} || stop != end) {
                return fail("--seed needs a whole number, not \"" + *value + "\"");
            }
            options.seed = seed;
        } else if (name == "--threads") {
            const auto threads = wholeNumber(*value);
            if (!threads || *threads < 1 || *threads > maxCheckThreads) {
                return fail("--threads needs a number from 1 to " +
                            std::to_string(maxCheckThreads) + ", not \"" + *value + "\"");
            }
            options.threads = static_cast<int>(*threads);
        } else {
            return fail("unknown option " + name);
        }
    }
    if (!modeSeen) {
        return fail("one of --fill, --trim and --build is needed");
    }
    if (options.out.empty()) {
        return fail("--out NEW.txt is needed: the wheel is written to a new file");
    }
    const bool build = options.task == wheel::WheelTask::build;
    if (build) {
        if (!files.empty()) {
            return fail("--build makes a wheel from nothing and reads no file");
        }
        if (!numbersSeen) {
            return fail("--build needs --numbers LIST, such as 1-49");
        }
        if (options.allNumbers) {
            return fail("--build takes --numbers, not --all-numbers");
        }
    } else {
        if (files.size() != 1) {
            return fail(files.empty() ? "a system file to read is needed"
                                      : "only one system file can be read");
        }
        options.file = files.front();
        if (options.task == wheel::WheelTask::trim && (numbersSeen || options.allNumbers)) {
            return fail(
                "--trim keeps the wheel's own numbers and takes no --numbers or "
                "--all-numbers");
        }
        if (numbersSeen && options.allNumbers) {
            return fail("--numbers and --all-numbers cannot both be given");
        }
    }
    return result;
}

}  // namespace sysproof
