#pragma once

// The main window's texts as renderings of a check's record. The window's controller
// and read listener set them as the check goes on; windowTexts gives every control's
// text once the check has ended, which is what the headless check prints as the
// window's labels, so both come from the same code.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "session/check_record.h"
#include "ui/layout.h"

namespace sysproof {

// The line count while and after a read that stored lines.
std::string shownLineCount(std::int32_t lineCount);
// The line count when a read starts, and after one that stored none.
std::string emptyLineCount();
std::string shownHighestNumber(std::int32_t highestNumber);
// The estimate label after a read: "" without a valid line.
std::string estimateText(const CheckRecord& record);

// Every control of the layout with the text it holds after the record's read and
// passes, in ascending identifier order.
std::vector<std::pair<int, std::string>> windowTexts(const WindowLayout& layout, const Game& game,
                                                     const CheckRecord& record);

}  // namespace sysproof
