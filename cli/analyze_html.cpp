/*
 * Builds the page as one string from a finished record, which nothing here changes. Section
 * functions return whole fragments, several of them an empty string when they have nothing to
 * show, so analyzeHtml joins them in reading order without further tests. Wording and percentages
 * come from the figures helpers; charts are filled in as a Chart, measured once by scaleOf and
 * then cut by chartSvg into rows that chartRowSvg draws. Names and messages stay raw until the
 * place where they join the markup and are escaped there, once: escaping earlier as well would
 * show the entities themselves. The optional parts of the record are tested in analyzeHtml before
 * the sections that dereference them are called.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "cli/analyze_figures.h"
#include "cli/analyze_record.h"
#include "cli/draws_output.h"
#include "core/shown_name.h"
#include "platform/desktop.h"
#include "session/wheel_file_text.h"
#include "ui/draw_messages.h"

// One self-contained page a player keeps: what was read wrong first, the verdicts, the
// odds of a real draw, the charts drawn as inline SVG, the holes, the wheel's lines and
// when and by what it was made. Nothing is fetched from anywhere: no script, no font, no
// picture. Printed, each pass starts a page and no chart is cut.

namespace sysproof {

namespace {

// The page is declared UTF-8: bytes that are none are shown as \xNN, never put raw.
std::string escaped(std::string_view text) {
    std::string out;
    // Working byte by byte is enough: in valid UTF-8 each byte of a longer character is 0x80 or
    // above, so none of them can match a case below.
    for (const char c : validUtf8Text(text)) {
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
            // The result also lands inside double-quoted attributes, such as aria-label and
            // download, which a raw quote would end early. The single quote is left as it is, so
            // attributes here have to use double quotes.
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The file's own name, after the last of the system's separators: on Linux "\\" is a
// letter of a name like any other.
std::string fileName(const std::string& path) {
    const std::size_t slash = path.find_last_of(platform::pathSeparators());
    // A path without a separator is a name already. One that ends in a separator gives an empty
    // name, for which filledWheel has a fallback.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One bar with its texts unescaped; svgText escapes them when the bar is drawn.
struct Bar {
    std::string label;  // under the bar
    double value = 0;   // its height, against the chart's top
    std::string note;   // above the bar
};

// What a chart shows, without any pixel sizes, which scaleOf works out. Entry b of line belongs to
// bar b; if line is shorter, the later bars simply get no point.
struct Chart {
    std::string title;
    std::string xTitle;
    std::string yTitle;
    std::vector<Bar> bars;
    std::string barsName;      // the legend's words for the bars; "" for no legend
    std::vector<double> line;  // a second series over the same labels, or empty
    std::string lineName;
    double top = 0;       // the value at the top; 0: the largest value
    // Not derived from top, so whoever fills the chart keeps the two in step: "100%" with 100, or
    // the largest count as text when top stays 0.
    std::string topText;  // the label of the top tick
};

std::string number(int value) {
    return std::to_string(value);
}

// By the page's style x is the middle of the text, unless extra names a class that anchors it
// otherwise: a tick ends at x, a legend starts there. extra goes in as raw markup, so it needs its
// leading space and must not carry text from the record.
std::string svgText(int x, int y, const std::string& text, const std::string& extra = "") {
    return std::string("<text x=\"") + number(x) + "\" y=\"" + number(y) + "\"" + extra + ">" +
           escaped(text) + "</text>";
}

// The widest a chart's row may be: the page's column is 1,100 px, so the page fits a
// window of 1,200 px whatever the number of bars.
constexpr int chartRowWidth = 1060;

// What every row of a chart shares: the sizes of its bars and the value at the top.
struct ChartScale {
    int barWidth = 0;
    // Stands before the first bar as well as after each one; barWidth + gap is the pitch from bar
    // to bar.
    int gap = 0;
    // Stays 0 when every bar is zero and the chart gives no top; heightOf tests for that before it
    // divides.
    double largest = 0;
};

// A text of 11 px takes about 7 px a character: a bar's pitch leaves room for the
// widest of the notes above the bars and the labels below them, so no two touch.
ChartScale scaleOf(const Chart& chart) {
    ChartScale scale;
    // Bar width and least gap change together: up to 20 bars the pitch is at least 40 + 12 = 52
    // px, beyond that 18 + 4 = 22 px.
    const bool narrow = chart.bars.size() > 20;
    scale.barWidth = narrow ? 18 : 40;
    std::size_t widestText = 0;
    for (const Bar& bar : chart.bars) {
        widestText = std::max({widestText, bar.note.size(), bar.label.size()});
    }
    // With wide bars a note of 6 characters asks for 7 * 6 + 6 = 48 px, so the pitch stays 52.
    // With narrow bars a note of 3 characters asks for 27 px, more than 22, and the gap grows from
    // 4 to 9.
    const int pitch =
        std::max(scale.barWidth + (narrow ? 4 : 12), 7 * static_cast<int>(widestText) + 6);
    scale.gap = pitch - scale.barWidth;
    scale.largest = chart.top;
    // Only the bars are looked at. A line that rises above them would leave the plot, so a chart
    // with a line sets its own top, as the one in passSection does.
    if (scale.largest <= 0) {
        for (const Bar& bar : chart.bars) {
            scale.largest = std::max(scale.largest, bar.value);
        }
    }
    return scale;
}

// Bars [first, last) of the chart as one SVG, on the chart's common scale; the legend
// in the first row only.
std::string chartRowSvg(const Chart& chart, const ChartScale& scale, std::size_t first,
                        std::size_t last) {
    // The margins around the plot are filled by fixed offsets further down: the legend and the
    // note over a full bar above it, the ticks and the turned title to the left, the labels at
    // base + 16 and the axis title at base + 38 below. Changing one margin means checking those
    // offsets.
    constexpr int height = 160;
    constexpr int top = 34;
    constexpr int left = 52;
    constexpr int bottom = 44;
    const int barWidth = scale.barWidth;
    const int gap = scale.gap;
    // A row of few bars still gets 300 px for its legend and titles: two bars at a pitch of 52
    // with a gap of 12 would come to only 52 + 104 + 12 = 168.
    const int width =
        std::max<int>(300, left + static_cast<int>(last - first) * (barWidth + gap) + gap);
    // Rounds to the nearest pixel. On a top of 100, a share of 0.2 comes to 0.32 px and gives a
    // height of 0, so only the note above the bar tells that it is not nothing.
    const auto heightOf = [&](double value) {
        return scale.largest > 0 ? static_cast<int>(height * value / scale.largest + 0.5) : 0;
    };
    // In SVG y grows downward: base is the foot of the bars, and a bar of height h starts at base
    // - h.
    const int base = top + height;
    std::string svg = std::string("<svg width=\"") + number(width) + "\" height=\"" +
                      number(base + bottom) + "\" role=\"img\" aria-label=\"" +
                      escaped(chart.title) + "\">";
    // Axes, the top tick and the axes' titles.
    svg += std::string("<line x1=\"") + number(left) + "\" y1=\"" + number(base) + "\" x2=\"" +
           number(width) + "\" y2=\"" + number(base) + "\" class=\"axis\"/>";
    svg += std::string("<line x1=\"") + number(left) + "\" y1=\"" + number(top) + "\" x2=\"" +
           number(left) + "\" y2=\"" + number(base) + "\" class=\"axis\"/>";
    svg += std::string("<line x1=\"") + number(left - 4) + "\" y1=\"" + number(top) + "\" x2=\"" +
           number(width) + "\" y2=\"" + number(top) + "\" class=\"grid\"/>";
    svg += svgText(left - 6, top + 4, chart.topText, " class=\"tick\"");
    svg += svgText(left - 6, base + 4, "0", " class=\"tick\"");
    svg += svgText(left + (width - left) / 2, base + 38, chart.xTitle, " class=\"title\"");
    // Written out instead of using svgText because the turn needs its centre: rotate repeats the
    // text's own x and y, and if the two differed the title would swing away from the axis.
    svg += std::string("<text x=\"14\" y=\"") + number(top + height / 2) +
           "\" class=\"title\" transform=\"rotate(-90 14 " + number(top + height / 2) + ")\">" +
           escaped(chart.yTitle) + "</text>";
    // Collects the points of this row only, so a line over several rows is drawn as separate
    // pieces. Without a line series it stays empty and no polyline is written.
    std::string points;
    for (std::size_t b = first; b < last; ++b) {
        // The place counts from the row's first bar, while b indexes the whole chart; using b
        // alone would push the later rows off to the right.
        const int x = left + gap + static_cast<int>(b - first) * (barWidth + gap);
        const int h = heightOf(chart.bars[b].value);
        const int y = base - h;
        svg += std::string("<rect x=\"") + number(x) + "\" y=\"" + number(y) + "\" width=\"" +
               number(barWidth) + "\" height=\"" + number(h) + "\"/>";
        svg += svgText(x + barWidth / 2, y - 5, chart.bars[b].note, " class=\"note\"");
        svg += svgText(x + barWidth / 2, base + 16, chart.bars[b].label);
        if (b < chart.line.size()) {
            const int ly = base - heightOf(chart.line[b]);
            points += (points.empty() ? "" : " ") + number(x + barWidth / 2) + "," + number(ly);
            svg += std::string("<circle cx=\"") + number(x + barWidth / 2) + "\" cy=\"" +
                   number(ly) + "\" r=\"3\" class=\"series\"/>";
        }
    }
    if (!points.empty()) {
        svg += std::string("<polyline points=\"") + points + "\" class=\"series\"/>";
    }
    if (!chart.barsName.empty() && first == 0) {
        svg += std::string("<rect x=\"") + number(left + 8) +
               "\" y=\"6\" width=\"12\" height=\"10\"/>";
        svg += svgText(left + 24, 15, chart.barsName, " class=\"legend\"");
        if (!chart.lineName.empty()) {
            // The second legend entry starts after the first one's words, taken at 8 px a
            // character: for "exactly" that is 52 + 24 + 56 + 16 = 148.
            const int x = left + 24 + 8 * static_cast<int>(chart.barsName.size()) + 16;
            svg += std::string("<line x1=\"") + number(x) + "\" y1=\"11\" x2=\"" + number(x + 14) +
                   "\" y2=\"11\" class=\"series\"/>";
            svg += svgText(x + 18, 15, chart.lineName, " class=\"legend\"");
        }
    }
    svg += "</svg>";
    return svg;
}

// One figure; bars beyond what a row of chartRowWidth holds wrap onto further rows of
// even length, on one scale, so that a wheel of 90 numbers reads as two rows of 45.
std::string chartSvg(const Chart& chart) {
    // Has to equal the left margin in chartRowSvg, since the number of bars that fit is worked out
    // from it.
    constexpr int left = 52;
    const ChartScale scale = scaleOf(chart);
    const std::size_t pitch = static_cast<std::size_t>(scale.barWidth + scale.gap);
    // A row takes left + n * pitch + gap pixels. At a pitch of 22 with a gap of 4 that leaves
    // (1060 - 52 - 4) / 22 = 45 bars. The floor of 1 keeps the division below valid when a single
    // pitch is wider than the row.
    const std::size_t fitting = std::max<std::size_t>(
        1, static_cast<std::size_t>(chartRowWidth - left - scale.gap) / pitch);
    const std::size_t bars = chart.bars.size();
    // Both divisions round up: 49 bars with 45 fitting make 2 rows of at most 25, so 25 and 24
    // instead of 45 and 4. With at least one bar perRow is at least 1, which the loop below needs
    // in order to advance.
    const std::size_t rows = std::max<std::size_t>(1, (bars + fitting - 1) / fitting);
    const std::size_t perRow = (bars + rows - 1) / rows;
    std::string figure =
        std::string("<figure><figcaption>") + escaped(chart.title) + "</figcaption>";
    // Without bars perRow is 0 and the loop never runs; this draws the empty axes instead of
    // leaving a caption with no picture.
    if (bars == 0) {
        figure += chartRowSvg(chart, scale, 0, 0);
    }
    for (std::size_t first = 0; first < bars; first += perRow) {
        figure += chartRowSvg(chart, scale, first, std::min(bars, first + perRow));
    }
    return figure + "</figure>\n";
}

std::string warningBox(const AnalyzeRecord& record) {
    const std::vector<std::string> warnings = figures::readWarnings(record);
    // Nothing at all may be returned here, not even an empty box, because the heading itself says
    // the file was misread.
    if (warnings.empty()) {
        return "";
    }
    std::string html =
        "<div class=\"warnings\" role=\"alert\"><h2>The file was not read as it was "
        "meant</h2><ul>";
    for (const std::string& warning : warnings) {
        html += std::string("<li>") + escaped(warning) + "</li>";
    }
    return html + "</ul></div>\n";
}

// Meant for a record whose odds are complete; analyzeHtml prints a sentence in its place when they
// are not. Every row is measured against the same odds.draws.
std::string oddsSection(const AnalyzeRecord& record) {
    const DrawOdds& odds = record.odds;
    const auto row = [&](const std::string& what, std::uint64_t draws, const std::string& perDraw) {
        return std::string("<tr><td>") + escaped(what) + "</td><td>" +
               escaped(figures::oneIn(draws, odds.draws)) + "</td><td>" +
               escaped(figures::share(draws, odds.draws, 2)) + "</td><td>" +
               figures::grouped(draws) + "</td><td>" + perDraw + "</td></tr>";
    };
    std::string html =
        std::string("<section class=\"odds\"><h2>In a real draw</h2>\n<p>Every one of the ") +
        figures::grouped(odds.draws) + " draws of " + std::to_string(record.pickSize) +
        " numbers out of " + std::to_string(record.poolSize) +
        ", counted exactly.</p>\n<table><tr><th>on one line</th><th>odds</th>"
        "<th>share of the draws</th><th>draws</th><th>lines per draw</th></tr>";
    html += row(std::string("some prize: at least ") + std::to_string(record.prizeFloor),
                odds.prizeDraws, "");
    // The last column is the mean number of winning lines: 30,000 line wins over 2,000,000 draws
    // show as 0.015. It can exceed the share of the draws, since one draw may have several lines
    // at the level.
    for (const LevelOdds& level : odds.levels) {
        html += row(std::string("exactly ") + std::to_string(level.level), level.draws,
                    figures::mean(odds.draws > 0 ? static_cast<double>(level.lineWins) /
                                                       static_cast<double>(odds.draws)
                                                 : 0.0,
                                  3));
    }
    return html + "</table></section>\n";
}

// A game with a bonus, a second pool or tiers of its own: the odds of each tier over every
// draw of the game, then what one line surely wins for each count of the wheel's main and
// extra numbers drawn, down to the verdicts' floor.
std::string tiersSection(const AnalyzeRecord& record) {
    // Requires record.tiers to be set; analyzeHtml tests it before the call.
    const TierAnalysis& tiers = *record.tiers;
    const auto row = [&](const std::string& what, std::uint64_t draws) {
        return "<tr><td>" + escaped(what) + "</td><td>" +
               escaped(figures::oneIn(draws, tiers.draws)) + "</td><td>" +
               escaped(figures::share(draws, tiers.draws, 2)) + "</td><td>" +
               figures::grouped(draws) + "</td></tr>";
    };
    std::string html =
        std::string(
            "<section class=\"tiers\"><h2>Prize tiers in a real draw</h2>\n<p>Every one "
            "of the ") +
        figures::grouped(tiers.draws) + " draws of " + escaped(std::string(record.game)) +
        ", counted exactly; a draw counts in the best tier any line wins.</p>\n"
        "<table><tr><th>prize tier</th><th>odds</th><th>share of the draws</th>"
        "<th>draws</th></tr>";
    html += row("some prize", tiers.prizeDraws);
    // tierDraws and tierLabels run in parallel, so there must be a label for each tier counted.
    for (std::size_t t = 0; t < tiers.tierDraws.size(); ++t) {
        html += row(record.tierLabels[t], tiers.tierDraws[t]);
    }
    html +=
        "</table>\n<h3>What one line surely wins</h3>\n<table><tr><th>drawn</th>"
        "<th>one line surely wins</th></tr>";
    for (const TierCell& cell : tiers.cells) {
        // The floor looks at the main numbers alone: with a tierFloor of 3, a cell of 2 main
        // numbers is passed over however many extras it has.
        if (cell.mainDrawn >= record.tierFloor) {
            html += "<tr><td>" + escaped(figures::tierCellWhen(record, cell)) + "</td><td>" +
                    escaped(figures::tierCellWins(record, cell)) + "</td></tr>";
        }
    }
    return html + "</table></section>\n";
}

// The best tier of every draw in the file's order: a row per tier, best at the top, and
// "no prize" at the bottom; a column per draw, or per run of draws where there are more
// than the chart is wide, marked in every row one of its draws reached.
std::string drawsTimelineSvg(const DrawRecord& record) {
    const DrawResults& results = record.results;
    constexpr int plotWidth = 840;
    constexpr int rowHeight = 18;
    constexpr int top = 8;
    constexpr int left = 80;
    constexpr int bottom = 40;
    // One row more than there are tiers, the last being "no prize". With 8 tiers that makes 9
    // rows, and the axis lies at 8 + 9 * 18 = 170.
    const int rows = static_cast<int>(record.tierLabels.size()) + 1;
    const int draws = results.drawCount;
    // At most one column per pixel of the plot, so a long history stays within the same width and
    // a column is never thinner than a pixel.
    const int columns = std::min(draws, plotWidth);
    const int base = top + rows * rowHeight;
    std::string svg =
        std::string("<svg width=\"") + number(left + plotWidth + 10) + "\" height=\"" +
        number(base + bottom) +
        "\" role=\"img\" aria-label=\"The best prize of each draw\" class=\"timeline\">";
    for (int row = 0; row < rows; ++row) {
        const std::string label = row + 1 < rows ? record.tierLabels[static_cast<std::size_t>(row)]
                                                 : std::string("no prize");
        const int y = top + row * rowHeight;
        svg += std::string("<line x1=\"") + number(left) + "\" y1=\"" + number(y + rowHeight) +
               "\" x2=\"" + number(left + plotWidth) + "\" y2=\"" + number(y + rowHeight) +
               "\" class=\"grid\"/>";
        svg += svgText(left - 6, y + rowHeight - 5, label, " class=\"tick\"");
    }
    for (int c = 0; c < columns; ++c) {
        // Each run ends where the next begins, so every draw falls in exactly one column. With
        // 2,000 draws in 840 columns the first three take draws 0 to 1, 2 to 3 and 4 to 6. The
        // product is formed in 64 bits because a long history times the column number can pass 32.
        const auto firstDraw =
            static_cast<std::int32_t>(static_cast<std::int64_t>(c) * draws / columns);
        const auto endDraw =
            static_cast<std::int32_t>(static_cast<std::int64_t>(c + 1) * draws / columns);
        const int x = left + c * plotWidth / columns;
        // The width is the difference of two rounded edges, which leaves neither gaps nor
        // overlaps: 100 draws over 840 px give columns of 8, 8 and then 9 px.
        const int width = std::max(1, (c + 1) * plotWidth / columns - c * plotWidth / columns);
        std::vector<bool> reached(static_cast<std::size_t>(rows), false);
        for (std::int32_t d = firstDraw; d < endDraw; ++d) {
            // A negative best tier means the draw won nothing, and it goes to the last row. A draw
            // marks one row only, but a column of several draws may mark several.
            const int best = results.bestTier[static_cast<std::size_t>(d)];
            reached[static_cast<std::size_t>(best < 0 ? rows - 1 : best)] = true;
        }
        for (int row = 0; row < rows; ++row) {
            // The row without a prize gets its grey from an inline style, because the page's rule
            // for svg rect would override a plain fill attribute.
            if (reached[static_cast<std::size_t>(row)]) {
                svg += std::string("<rect x=\"") + number(x) + "\" y=\"" +
                       number(top + row * rowHeight + 3) + "\" width=\"" + number(width) +
                       "\" height=\"" + number(rowHeight - 6) + "\"" +
                       (row + 1 == rows ? " style=\"fill:#c8c8c8\"" : "") + "/>";
            }
        }
    }
    // Names a draw by its label in the file, or by its place counted from 1 when the label is
    // empty.
    const auto placeText = [&](std::int32_t d) {
        const std::string label = drawLabelText(record.history.label(d));
        return label.empty() ? "draw " + std::to_string(d + 1) : label;
    };
    svg += std::string("<line x1=\"") + number(left) + "\" y1=\"" + number(base) + "\" x2=\"" +
           number(left + plotWidth) + "\" y2=\"" + number(base) + "\" class=\"axis\"/>";
    // With no draws there is no first or last one to name. columns is 0 then too, so the loop
    // above has not run and nothing was divided by it.
    if (draws > 0) {
        svg += svgText(left, base + 16, placeText(0), " class=\"legend\"");
        svg += svgText(left + plotWidth, base + 16, placeText(draws - 1), " class=\"tick\"");
    }
    // The number is rounded up, since runs differ in length by one: 2,000 draws over 840 columns
    // read "3 or fewer to a column". The words are left out when each draw has a column to itself.
    svg += svgText(
        left + plotWidth / 2, base + 34,
        "the draws in the order of the file" +
            std::string(columns < draws ? ", " + std::to_string((draws + columns - 1) / columns) +
                                              " or fewer to a column"
                                        : ""),
        " class=\"title\"");
    return svg + "</svg>";
}

std::string drawsSection(const DrawRecord& record) {
    const DrawResults& results = record.results;
    // The whole against which each share in the table below is taken; share copes with a total of
    // 0.
    const auto total = static_cast<std::uint64_t>(results.drawCount);
    std::string html =
        std::string("<section class=\"draws\"><h2>In the draws already seen</h2>\n<p>") +
        figures::draws(total) + " of " + escaped(drawFormText(record.shape())) +
        " from <span class=\"path\">" + escaped(shownName(record.file)) + "</span>.</p>\n";
    if (const std::string skipped = skippedDrawsMessage(record.skipped, record.shape());
        !skipped.empty()) {
        html += "<p>" + escaped(skipped) + "</p>\n";
    }
    html += "<figure><figcaption>The best prize of each draw on any line</figcaption>" +
            drawsTimelineSvg(record) + "</figure>\n";
    html += "<table><tr><th>prize</th><th>draws</th><th>share of the draws</th></tr>";
    // The share is escaped too, because it can start with a sign that HTML reads as markup, as in
    // "<0.01%".
    const auto row = [&](const std::string& tier, std::uint64_t draws) {
        return "<tr><td>" + escaped(tier) + "</td><td>" + figures::grouped(draws) + "</td><td>" +
               escaped(figures::share(draws, total, 2)) + "</td></tr>";
    };
    for (std::size_t t = 0; t < record.tierLabels.size(); ++t) {
        html += row(record.tierLabels[t], static_cast<std::uint64_t>(results.drawsPerTier[t]));
    }
    html += row("no prize", static_cast<std::uint64_t>(results.drawsWithoutPrize)) + "</table>\n";
    html += "<p>Longest run without a prize: " + escaped(longestDryRunText(record)) + ".</p>\n";
    // A negative mostWinningLine means there is no such line, and then the note about ties would
    // have nothing to refer to.
    html += "<p>Won most often: " + escaped(mostWinningLineText(record)) +
            (results.mostWinningLine >= 0 ? " (on a tie, the first of them in the wheel)" : "") +
            ".</p>\n</section>\n";
    return html;
}

// Writes one pass's holes. pass.holes counts them all while firstHoles may stop sooner, so the
// sentence gives the full count and says how many are listed when the two differ.
std::string holesTable(const AnalyzeRecord& record, const AnalysisPassResult& pass) {
    std::string html = std::string("<p>Holes (sets whose best line holds fewer than ") +
                       std::to_string(record.holeLevel) + "): " + std::to_string(pass.holes);
    if (pass.holes == 0) {
        return html + ".</p>\n";
    }
    const bool all = pass.holes == static_cast<std::int64_t>(pass.firstHoles.size());
    html += all ? ".</p>\n"
                : std::string(", the first ") + std::to_string(pass.firstHoles.size()) +
                      " of them below.</p>\n";
    html += "<table class=\"holes\"><tr><th>hole</th><th>numbers</th></tr>";
    // Holes are numbered from 1 in the order of firstHoles; their text is only digits and commas
    // and needs no escaping.
    for (std::size_t h = 0; h < pass.firstHoles.size(); ++h) {
        html += std::string("<tr><td>") + std::to_string(h + 1) + "</td><td>" +
                figures::holeText(pass.firstHoles[h]) + "</td></tr>";
    }
    return html + "</table>\n";
}

// The sets that break a failed claim, every one up to the page's limit.
std::string claimSets(const AnalyzeRecord& record) {
    // Reads record.claim without a test, which analyzeHtml makes first. A count of 0 leaves
    // nothing to list, and the verdict above then stands alone.
    const ClaimBreakers& breakers = record.claimBreakers;
    if (breakers.count == 0) {
        return "";
    }
    const bool all = breakers.count == static_cast<std::int64_t>(breakers.first.size());
    // Names the size of the sets as the claim does: "3+1" for a tier claim on 3 main numbers and 1
    // extra, otherwise just the count drawn.
    const std::string drawn = record.claim->tier
                                  ? std::to_string(record.claim->tier->mainDrawn) + "+" +
                                        std::to_string(record.claim->tier->extrasDrawn)
                                  : std::to_string(record.claim->drawn);
    const std::string lacks =
        record.claim->tier ? "wins " + record.claim->tier->label + " or better"
                           : "holds " + std::to_string(record.claim->hits) + " of their numbers";
    std::string html = "<p class=\"breakers\">" + figures::counted(breakers.count, "set", "sets") +
                       " of " + drawn + " break it: no line " + escaped(lacks) +
                       (all ? std::string(".")
                            : ", the first " + std::to_string(breakers.first.size()) + " below.") +
                       "</p>\n<table class=\"breakers\"><tr><th>set</th><th>numbers</th></tr>";
    for (std::size_t s = 0; s < breakers.first.size(); ++s) {
        html += "<tr><td>" + std::to_string(s + 1) + "</td><td>" +
                figures::claimSetText(breakers, breakers.first[s]) + "</td></tr>";
    }
    return html + "</table>\n";
}

// Everything but the characters a URL carries as they are (and the commas of the lines,
// which a data URL keeps after its first), as %XX.
std::string percentEncoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Only a starting size: an encoded byte takes three characters, so a text full of them still
    // makes the string grow.
    out.reserve(text.size() * 2);
    for (const char c : text) {
        // Needed where char is signed: a byte such as 0xC3 would be negative there, and its upper
        // half would index before the start of the table.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
            c == ',') {
            out += c;
        } else {
            out += '%';
            // The upper four bits come first: a line feed, 0x0A, becomes %0A.
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

// The caller vouches that numbers points at count values or more; a count of 0 gives an empty
// text.
std::string lineText(const std::int32_t* numbers, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += std::string(i == 0 ? "" : ", ") + std::to_string(numbers[i]);
    }
    return text;
}

// The lines a quick fill added, numbered on from the file's, and a link that saves the
// whole filled wheel as a system file: the text is written here, whole, into the link
// itself, so saving it runs nothing and asks nothing of the network.
std::string filledWheel(const AnalyzeRecord& record, const QuickFill& fill) {
    // Keeps a zero line size away from the division below and shows no empty list when the fill
    // added nothing.
    if (fill.lineSize <= 0 || fill.linesAdded <= 0) {
        return "";
    }
    const auto k = static_cast<std::size_t>(fill.lineSize);
    const std::size_t total = fill.wheel.size() / k;
    const auto added = static_cast<std::size_t>(fill.linesAdded);
    // The added lines are taken from the end of the wheel. With 20 lines of which 3 were added,
    // first is 17 and the list starts at number 18. The test keeps the unsigned difference from
    // wrapping around.
    const std::size_t first = total >= added ? total - added : 0;
    std::string html = "<ol class=\"lines added\" start=\"" + std::to_string(first + 1) + "\">";
    for (std::size_t r = first; r < total; ++r) {
        html += "<li>" + lineText(fill.wheel.data() + r * k, fill.lineSize) + "</li>";
    }
    html += "</ol>\n";
    std::string stem = fileName(record.file);
    // Cuts the last extension only, so "my.wheel.txt" becomes "my.wheel". A dot in first place is
    // not taken for one, and ".txt" stays whole.
    if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) {
        stem.resize(dot);
    }
    if (stem.empty()) {
        stem = "wheel";
    }
    // For "wheel49.txt" filled to 3 if 6 this gives "wheel49-filled-3if6.txt".
    const std::string name =
        stem + "-filled-" + std::to_string(fill.hits) + "if" + std::to_string(fill.size) + ".txt";
    // The name is escaped as an attribute, while the encoded text needs no escaping: it holds only
    // letters, digits, the percent sign and a few marks that mean nothing to HTML. Encoding also
    // keeps the line ends, and a # would otherwise cut the URL short.
    html += "<p class=\"save\"><a download=\"" + escaped(name) +
            "\" href=\"data:text/plain;charset=utf-8," +
            percentEncoded(wheelFileText(fill.wheel, fill.lineSize)) +
            "\">Save the filled wheel</a> (" +
            figures::counted(static_cast<std::int64_t>(total), "line", "lines") +
            ", numbered, CR LF) as <code>" + escaped(name) +
            "</code>: the programs read it as it is.</p>\n";
    return html;
}

// What a quick --fill of the hole level added to close this pass's holes; nothing for a
// pass without holes.
std::string quickFillLine(const AnalyzeRecord& record, const AnalysisPassResult& pass) {
    // Fills are matched to the pass by size, and the first match returns. A pass with no fill of
    // its size falls through to the empty string.
    for (const QuickFill& fill : record.quickFills) {
        if (fill.size != pass.size) {
            continue;
        }
        // Markup already, made of numbers and fixed words, so it must not go through escaped.
        const std::string command = std::string("<code>--fill ") + std::to_string(fill.hits) + "/" +
                                    std::to_string(fill.size) + "</code>";
        // No line count exists for a fill that did not run, so the page names the command alone
        // and offers no file to save.
        if (!fill.ran) {
            return "<p class=\"fill\">" + command +
                   " adds the lines that close them (too many sets for a quick run while the "
                   "page is made).</p>\n";
        }
        return "<p class=\"fill\">A quick run of " + command + " (one thread, seed 1) added " +
               figures::counted(fill.linesAdded, "line", "lines") +
               " to close them: " + std::to_string(fill.hits) + " if " + std::to_string(fill.size) +
               " then holds.</p>\n" + filledWheel(record, fill);
    }
    return "";
}

// Puts together all the page says of one pass: the guarantee, its verdicts, two charts, the prize
// table, the holes and the quick fill.
std::string passSection(const AnalyzeRecord& record, const AnalysisPassResult& pass) {
    const std::string j = std::to_string(pass.size);
    const auto subsets = static_cast<std::uint64_t>(pass.subsets);
    std::string html = std::string("<section class=\"pass\"><h2>") + j +
                       std::string(" good numbers</h2>\n<p class=\"guarantee\">") +
                       escaped(figures::guaranteeSentence(record, pass)) + "</p>\n<p>";
    // Starts at 1 since holding none is no claim. With a guarantee of 3 and best hits running up
    // to 6, levels 1 to 3 read PASSED and 4 to 6 FAILED.
    for (int t = 1; t < static_cast<int>(pass.bestHit.size()); ++t) {
        const bool passed = t <= pass.guarantee();
        html += std::string("<span class=\"") + std::string(passed ? "passed" : "failed") +
                std::string("\">") + std::to_string(t) + std::string(" if ") + j +
                std::string(passed ? " PASSED" : " FAILED") + "</span> ";
    }
    html += std::string("</p>\n<p>") + figures::counted(pass.subsets, "set", "sets") + " of " + j +
            " of " + escaped(figures::numbersPhrase(record)) + ": every way " + j +
            " drawn numbers can fall among them.</p>\n";

    html += "<div class=\"charts\">";
    Chart best;
    best.title = std::string("Numbers on the best line, ") + figures::whenPhrase(record, pass.size);
    best.xTitle = "numbers on the best line";
    best.yTitle = "share of the sets";
    best.barsName = "exactly";
    best.lineName = "at least";
    // A fixed top lets the charts of different passes be compared by eye, and leaves room for the
    // line, which the bars alone would not.
    best.top = 100;
    best.topText = "100%";
    for (std::size_t i = 0; i < pass.bestHit.size(); ++i) {
        const auto exactly = static_cast<std::uint64_t>(pass.bestHit[i]);
        best.bars.push_back(Bar{std::to_string(i), figures::percentOf(exactly, subsets),
                                figures::share(exactly, subsets, 1)});
        best.line.push_back(
            figures::percentOf(figures::reaching(pass, static_cast<int>(i)), subsets));
    }
    html += chartSvg(best);
    // The bars can add up to more than 100%: a set with one line at 3 and another at 4 counts in
    // both. With no barsName there is no legend.
    Chart prizes;
    prizes.title = "At least one line with exactly each prize level";
    prizes.xTitle = "numbers on one line";
    prizes.yTitle = "share of the sets";
    prizes.top = 100;
    prizes.topText = "100%";
    // Lowest level first, as the chart beside it runs.
    for (auto wins = pass.wins.rbegin(); wins != pass.wins.rend(); ++wins) {
        const std::uint64_t with = figures::withPrize(pass, *wins);
        prizes.bars.push_back(Bar{std::to_string(wins->level), figures::percentOf(with, subsets),
                                  figures::share(with, subsets, 1)});
    }
    html += chartSvg(prizes);
    html +=
        "</div>\n<table><tr><th>prize level</th><th>at least one such line</th><th>such lines "
        "on average</th></tr>";
    // Follows the order of pass.wins, highest level first, the reverse of the chart above.
    for (const WinDistribution& wins : pass.wins) {
        html += std::string("<tr><td>exactly ") + std::to_string(wins.level) +
                std::string("</td><td>") +
                figures::share(figures::withPrize(pass, wins), subsets, 2) +
                std::string("</td><td>") + figures::mean(figures::meanPrizes(pass, wins), 3) +
                "</td></tr>";
    }
    // The fill comes straight after the holes, because its sentence calls them just "them".
    html += std::string("</table>\n") + holesTable(record, pass) + quickFillLine(record, pass) +
            "</section>\n";
    return html;
}

std::string linesSection(const AnalyzeRecord& record) {
    // firstLines is one flat run of pickSize numbers per line, so 56 numbers at a pick of 7 are 8
    // lines. It may hold fewer lines than lineCount.
    const std::size_t listed = record.firstLines.size() / static_cast<std::size_t>(record.pickSize);
    std::string html = std::string("<section><details><summary>The ") +
                       figures::counted(record.lineCount, "line", "lines") +
                       " of the wheel</summary><ol class=\"lines\">";
    for (std::size_t r = 0; r < listed; ++r) {
        html += "<li>";
        for (int i = 0; i < record.pickSize; ++i) {
            html += std::string(i == 0 ? "" : ", ") +
                    std::to_string(record.firstLines[r * static_cast<std::size_t>(record.pickSize) +
                                                     static_cast<std::size_t>(i)]);
        }
        html += "</li>";
    }
    html += "</ol>";
    // States how many lines the list leaves out, so a shortened list is not taken for the whole
    // wheel.
    if (static_cast<std::size_t>(record.lineCount) > listed) {
        html += std::string("<p>The first ") + std::to_string(listed) + " are listed; " +
                figures::counted(record.lineCount - static_cast<std::int64_t>(listed), "line",
                                 "lines") +
                " more are in the file.</p>";
    }
    return html + "</details></section>\n";
}

// The drawing code leans on these rules: svg text is centred unless tick or legend says otherwise,
// and svg rect colours the bars. scaleOf reckons with the 11 px text and chartRowWidth with the
// 1100 px column, so those values change together. It goes into the page unescaped.
constexpr std::string_view style =
    "body{font-family:sans-serif;margin:24px;color:#222;background:#fff;max-width:1100px}"
    "h1{font-size:22px;margin-bottom:2px}h2{font-size:18px;margin-top:28px}"
    ".path{color:#555;font-size:13px;margin-top:0;word-break:break-all}"
    ".summary{font-size:17px;font-weight:bold}"
    ".warnings{border:4px solid #d92d20;background:#fef3f2;padding:4px 16px;margin:12px 0}"
    ".warnings h2{color:#b42318;margin-top:8px;font-size:16px}"
    ".claim{font-size:20px;font-weight:bold}"
    ".guarantee{font-size:16px;font-weight:bold}"
    ".passed{color:#1a7f37;margin-right:8px}.failed{color:#b42318;margin-right:8px}"
    ".charts{display:flex;flex-wrap:wrap;gap:24px}"
    "figure{margin:0}figcaption{font-size:13px;color:#555;max-width:420px}"
    "figure svg{display:block}"
    "svg rect{fill:#3a6ea5}svg text{font-size:11px;text-anchor:middle;fill:#222}"
    "svg .tick{text-anchor:end}svg .title{font-size:12px;fill:#555}"
    "svg .legend{text-anchor:start}"
    "svg .axis{stroke:#888}svg .grid{stroke:#ddd}"
    "svg .series{fill:none;stroke:#d9822b;stroke-width:2}svg circle.series{fill:#d9822b}"
    "table{border-collapse:collapse;margin-top:8px}"
    "td,th{border:1px solid #ccc;padding:3px 10px;text-align:right}"
    "td:first-child,th:first-child{text-align:left}"
    ".lines{columns:3;font-family:monospace}"
    ".lines.added{columns:2}"
    "footer{margin-top:32px;color:#555;font-size:12px}"
    "@media print{body{margin:0;max-width:none}section.pass{break-before:page}"
    "figure,svg,table,.warnings,tr{break-inside:avoid}.charts{display:block}"
    "figure{margin-bottom:12px}}";

}  // namespace

std::string analyzeHtml(const AnalyzeRecord& record) {
    const std::string name = shownName(fileName(record.file));
    std::string html = std::string(
                           "<!DOCTYPE html>\n<html lang=\"en\"><head><meta "
                           "charset=\"utf-8\"><title>") +
                       escaped(name) + std::string("</title><style>") + std::string(style) +
                       "</style></head><body>\n";
    html += std::string("<header><h1>") + escaped(name) + " &middot; " +
            escaped(std::string(record.game)) + " wheel</h1>\n<p class=\"path\">" +
            escaped(shownName(record.file)) + "</p>\n";
    html += warningBox(record);
    // A claim is judged only when a pass ran. Without one there is nothing behind either PASSED or
    // FAILED, so the verdict is left out.
    if (record.claim && !record.passes.empty()) {
        html += std::string("<p class=\"claim ") + (record.claimHolds() ? "passed" : "failed") +
                "\">" + escaped(figures::claimVerdict(record)) + "</p>\n" + claimSets(record);
    }
    if (!record.passes.empty()) {
        html +=
            std::string("<p class=\"summary\">") + escaped(figures::summaryLine(record)) + "</p>\n";
    }
    html += std::string("<p>") + figures::counted(record.lineCount, "line", "lines") +
            ", highest number " + std::to_string(record.highestNumber) + ", " +
            figures::counted(record.skippedRecords, "skipped record", "skipped records") +
            ".</p>\n</header>\n";
    // No passes is taken to mean no valid line. The odds, tiers and draws are then skipped
    // together, since each of them describes a wheel.
    if (record.passes.empty()) {
        html += "<p>The file holds no valid line: nothing to analyze.</p>\n";
    } else {
        html += record.oddsComplete
                    ? oddsSection(record)
                    : "<p>" + escaped(figures::oddsLeftOutSentence(record)) + "</p>\n";
        // These tests are what allows tiersSection and drawsSection to dereference their optional
        // parts.
        html += record.tiers ? tiersSection(record) : std::string();
        html += record.draws ? drawsSection(*record.draws) : std::string();
    }
    for (const AnalysisPassResult& pass : record.passes) {
        html += passSection(record, pass);
    }
    // The lines are listed under the same test as the chart, so a wheel without numbers shows
    // neither.
    if (!record.numbers.empty()) {
        Chart spread;
        spread.title = "Lines holding each number";
        spread.xTitle = "number";
        spread.yTitle = "lines";
        std::int64_t most = 0;
        // numbers and numberCounts run in parallel, one count for each number.
        for (std::size_t i = 0; i < record.numbers.size(); ++i) {
            spread.bars.push_back(Bar{std::to_string(record.numbers[i]),
                                      static_cast<double>(record.numberCounts[i]),
                                      std::to_string(record.numberCounts[i])});
            // Finds the same maximum that scaleOf will, since top is left at 0, so the label of
            // the top tick fits the bars. With counts 3, 5 and 4 the tick reads 5 and the first
            // bar is 160 * 3 / 5 = 96 px high.
            most = std::max(most, record.numberCounts[i]);
        }
        spread.topText = std::to_string(most);
        html += std::string("<section><h2>How often each number is played</h2>") +
                chartSvg(spread) + "</section>\n";
        html += linesSection(record);
    }
    html += std::string("<footer>Made ") + escaped(record.madeAt) + " by " +
            escaped(std::string(record.programName)) + " " + escaped(std::string(record.version)) +
            " (" + escaped(std::string(record.game)) + ").</footer>\n";
    html += "</body></html>\n";
    return html;
}

}  // namespace sysproof
