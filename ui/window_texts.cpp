/*
 * Turns a check's record into the texts the window's controls hold. The small functions each
 * format one label; windowTexts starts from the layout's captions and overwrites them in the order
 * a real check would, so a later write to the same control wins.
 */
#include "ui/window_texts.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/shown_name.h"
#include "ui/control_ids.h"
#include "ui/digit_mask.h"
#include "ui/estimate_label.h"
#include "ui/result_grid.h"

namespace sysproof {

std::string shownLineCount(std::int32_t lineCount) {
    // Zero has its own mask in emptyLineCount, so windowTexts picks between the two by whether any
    // line was stored.
    return formatMasked(lineCount, masks::runningLineCount);
}

std::string emptyLineCount() {
    return formatMasked(0, masks::initialLineCount);
}

std::string shownHighestNumber(std::int32_t highestNumber) {
    return formatMasked(highestNumber, masks::highestNumber);
}

std::string estimateText(const CheckRecord& record) {
    // Without a system the estimate is not formatted at all and the label is blank.
    return record.hasSystem() ? formatWorkEstimate(record.estimate) : std::string();
}

std::vector<std::pair<int, std::string>> windowTexts(const WindowLayout& layout, const Game& game,
                                                     const CheckRecord& record) {
    std::vector<std::pair<int, std::string>> texts;
    texts.reserve(layout.controls.size());
    for (const ControlSpec& spec : layout.controls) {
        texts.emplace_back(spec.id, std::string(spec.caption));
    }
    // The order is needed for the binary search in set as well as for the result. It stays valid
    // because set replaces only texts, never identifiers, and adds no entries.
    std::sort(texts.begin(), texts.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto set = [&texts](int controlId, std::string text) {
        const auto it =
            std::lower_bound(texts.begin(), texts.end(), controlId,
                             [](const auto& entry, int id) { return entry.first < id; });
        // An identifier the layout does not contain is dropped silently, so a layout may leave out
        // controls that are written below.
        if (it != texts.end() && it->first == controlId) {
            it->second = std::move(text);
        }
    };

    // What the read leaves, in the order the window is given it: the grid cleared as the
    // read starts, then the counts, the path and the estimate.
    for (CellText& cell : clearedGridTexts()) {
        set(cell.controlId, std::move(cell.text));
    }
    set(control::lineCount,
        record.lineCount > 0 ? shownLineCount(record.lineCount) : emptyLineCount());
    set(control::highestNumber, shownHighestNumber(record.highestNumber));
    set(control::filePath, shownName(record.file));
    set(control::estimate, estimateText(record));
    // The index in record.passes serves as the pass number. Cells of passes the record does not
    // hold keep the text from clearedGridTexts, so a check with two recorded passes fills in
    // passes 0 and 1 only.
    for (std::size_t pass = 0; pass < record.passes.size(); ++pass) {
        for (CellText& cell : passCellTexts(game, static_cast<int>(pass), record.passes[pass])) {
            set(cell.controlId, std::move(cell.text));
        }
    }
    return texts;
}

}  // namespace sysproof
