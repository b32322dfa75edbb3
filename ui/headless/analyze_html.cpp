/*
 * Builds the analysis page as one string, appended from top to bottom. analyzeHtml writes the head
 * and the opening figures, has passSection render each pass in the record's order, and ends with a
 * chart of how often the numbers are played. passSection takes its sentences and percentages from
 * the figures helpers and hands labelled values to barChart, which returns a finished figure.
 * Nothing is kept between calls, so the page depends on the record alone.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ui/headless/analyze_figures.h"
#include "ui/headless/analyze_record.h"

// One self-contained page: the report's figures as text, and bar charts drawn as
// inline SVG. Nothing is fetched from anywhere: no script, no font, no picture.

namespace sysproof {

namespace {

// Replaces the four characters that HTML reads as markup, one input character at a time, so an
// ampersand it has just written is never escaped again. Escape a text once only: a second pass
// would make the entity names themselves visible. The single quote passes unchanged, so an
// attribute holding such text must be in double quotes.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

struct Bar {
    std::string label;  // under the bar
    double value = 0;   // its height, against the largest of the chart
    std::string note;   // above the bar
};

// Escapes the title, notes and labels itself, so callers pass plain text. With no bars it still
// draws the caption and the axis, at the minimum width.
std::string barChart(const std::string& title, const std::vector<Bar>& bars) {
    constexpr int height = 160;
    constexpr int top = 28;
    constexpr int bottom = 22;
    // More than 20 bars switch to narrow ones: 39 bars take 39 * (18 + 4) + 4 = 862 pixels, while
    // 7 take 7 * (44 + 12) + 12 = 404. Three bars would need only 180 and get the minimum of 240.
    const int barWidth = bars.size() > 20 ? 18 : 44;
    const int gap = bars.size() > 20 ? 4 : 12;
    const int width = std::max<int>(240, static_cast<int>(bars.size()) * (barWidth + gap) + gap);
    double largest = 0;
    for (const Bar& bar : bars) {
        largest = std::max(largest, bar.value);
    }
    std::string svg = std::string("<figure><figcaption>") + escaped(title) +
                      std::string("</figcaption><svg width=\"") + std::to_string(width) +
                      std::string("\" height=\"") + std::to_string(height + top + bottom) +
                      "\" role=\"img\">";
    svg += std::string("<line x1=\"0\" y1=\"") + std::to_string(top + height) +
           std::string("\" x2=\"") + std::to_string(width) + std::string("\" y2=\"") +
           std::to_string(top + height) + "\" class=\"axis\"/>";
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const int x = gap + static_cast<int>(b) * (barWidth + gap);
        // Heights are relative to the largest bar, and adding 0.5 before the cast rounds to the
        // nearest pixel. A value of 25 beside a largest of 50 gives h = 80 and y = 28 + 160 - 80 =
        // 108, since SVG's y grows downwards. When all values are zero the test avoids a division
        // by zero.
        const int h = largest > 0 ? static_cast<int>(height * bars[b].value / largest + 0.5) : 0;
        const int y = top + height - h;
        svg += std::string("<rect x=\"") + std::to_string(x) + std::string("\" y=\"") +
               std::to_string(y) + std::string("\" width=\"") + std::to_string(barWidth) +
               std::string("\" height=\"") + std::to_string(h) + "\"/>";
        // The x is the middle of the bar because the style sheet centres SVG text on its anchor.
        // The tallest bar starts at y = 28, so its note sits at 22, inside the top margin.
        svg += std::string("<text x=\"") + std::to_string(x + barWidth / 2) +
               std::string("\" y=\"") + std::to_string(y - 6) + std::string("\" class=\"note\">") +
               escaped(bars[b].note) + "</text>";
        svg += std::string("<text x=\"") + std::to_string(x + barWidth / 2) +
               std::string("\" y=\"") + std::to_string(top + height + 16) + std::string("\">") +
               escaped(bars[b].label) + "</text>";
    }
    svg += "</svg></figure>\n";
    return svg;
}

std::string passSection(const AnalyzeRecord& record, const AnalysisPassResult& pass) {
    const std::string j = std::to_string(pass.size);
    std::string html = std::string("<section><h2>") + j +
                       std::string(" good numbers</h2>\n<p class=\"guarantee\">") +
                       escaped(figures::guaranteeSentence(record, pass)) + "</p>\n<p>";
    // The index into bestHit is a hit count, so its last index is the highest level listed; level
    // 0 is left out. With a guarantee of 3 and 8 entries, levels 1 to 3 pass and 4 to 7 fail.
    for (int t = 1; t < static_cast<int>(pass.bestHit.size()); ++t) {
        const bool passed = t <= pass.guarantee();
        html += std::string("<span class=\"") + std::string(passed ? "passed" : "failed") +
                std::string("\">") + std::to_string(t) + std::string(" if ") + j +
                std::string(passed ? " PASSED" : " FAILED") + "</span> ";
    }
    html += std::string("</p>\n<p>") + std::to_string(pass.subsets) + std::string(" sets of ") + j +
            std::string(" of ") + escaped(figures::numbersPhrase(record)) +
            std::string("; holes (best line below ") + std::to_string(record.holeLevel) +
            std::string("): ") + std::to_string(pass.holes);
    for (std::size_t h = 0; h < pass.firstHoles.size(); ++h) {
        html += h == 0 ? ", first: " : "; ";
        html += figures::holeText(pass.firstHoles[h]);
    }
    // The dots appear only when the pass counted more holes than it lists: 25 holes with 20 listed
    // get them, while 0 holes with none listed end the paragraph plainly.
    html +=
        pass.holes > static_cast<std::int64_t>(pass.firstHoles.size()) ? "; ...</p>\n" : "</p>\n";
    html += "<div class=\"charts\">";
    std::vector<Bar> best;
    // Each bar is the share whose best line holds exactly i numbers, not at least i as in the text
    // report. Bar 0 is kept, so the bars together account for every entry of bestHit.
    for (std::size_t i = 0; i < pass.bestHit.size(); ++i) {
        const double percent = pass.subsets > 0 ? 100.0 * pass.bestHit[i] / pass.subsets : 0.0;
        best.push_back(Bar{std::to_string(i), percent, figures::fixed(percent, 1) + "%"});
    }
    html += barChart("Best line of the draw holds (share of the draws)", best);
    std::vector<Bar> prizes;
    for (const WinDistribution& wins : pass.wins) {
        const double chance = figures::prizeChance(pass, wins);
        prizes.push_back(Bar{std::string("win ") + std::to_string(wins.level), chance,
                             figures::fixed(chance, 1) + "%"});
    }
    html += barChart("Chance of at least one prize of each level", prizes);
    html +=
        "</div>\n<table><tr><th>level</th><th>chance of a prize</th><th>prizes on "
        "average</th></tr>";
    // Chance and average differ once a draw wins on several lines: if 10 of 50 subsets have no
    // such line, 30 have one and 10 have two, the chance is 80.00% and the average 1.000.
    for (const WinDistribution& wins : pass.wins) {
        html += std::string("<tr><td>win ") + std::to_string(wins.level) +
                std::string("</td><td>") + figures::fixed(figures::prizeChance(pass, wins), 2) +
                std::string("%</td><td>") + figures::fixed(figures::meanPrizes(pass, wins), 3) +
                "</td></tr>";
    }
    html += "</table></section>\n";
    return html;
}

// The class names here must match those written by passSection and barChart; a renamed class loses
// its look without any error.
constexpr std::string_view style =
    "body{font-family:sans-serif;margin:24px;color:#222;background:#fff}"
    "h1{font-size:22px}h2{font-size:18px;margin-top:28px}"
    ".guarantee{font-size:16px;font-weight:bold}"
    ".passed{color:#1a7f37;margin-right:8px}.failed{color:#b42318;margin-right:8px}"
    ".charts{display:flex;flex-wrap:wrap;gap:24px}"
    "figure{margin:0}figcaption{font-size:13px;color:#555}"
    "svg rect{fill:#3a6ea5}svg text{font-size:11px;text-anchor:middle;fill:#222}"
    "svg .axis{stroke:#888}table{border-collapse:collapse;margin-top:8px}"
    "td,th{border:1px solid #ccc;padding:3px 10px;text-align:right}";

}  // namespace

std::string analyzeHtml(const AnalyzeRecord& record) {
    std::string html = std::string(
                           "<!DOCTYPE html>\n<html lang=\"en\"><head><meta "
                           "charset=\"utf-8\"><title>Analysis of ") +
                       escaped(record.file) + std::string("</title><style>") + std::string(style) +
                       "</style></head><body>\n";
    html += std::string("<h1>") + escaped(std::string(record.game)) + std::string(" system ") +
            escaped(record.file) + std::string("</h1>\n<p>") + std::to_string(record.lineCount) +
            std::string(" lines, highest number ") + std::to_string(record.highestNumber) +
            std::string(", ") + std::to_string(record.skippedRecords) + " skipped records.</p>\n";
    // There is no early return here: the loop below simply adds nothing, and the page still gets
    // its closing tags.
    if (record.passes.empty()) {
        html += "<p>The file holds no valid line: nothing to analyse.</p>\n";
    }
    for (const AnalysisPassResult& pass : record.passes) {
        html += passSection(record, pass);
    }
    if (!record.numbers.empty()) {
        std::vector<Bar> spread;
        // numberCounts is read with the index of numbers, so it must have an entry for each
        // number, in the same order.
        for (std::size_t i = 0; i < record.numbers.size(); ++i) {
            spread.push_back(Bar{std::to_string(record.numbers[i]),
                                 static_cast<double>(record.numberCounts[i]),
                                 std::to_string(record.numberCounts[i])});
        }
        html += std::string("<section><h2>How often each number is played</h2>") +
                barChart("Lines holding each number", spread) + "</section>\n";
    }
    html += "</body></html>\n";
    return html;
}

}  // namespace sysproof
