/*
 * Turns numbers held end to end into numbered rows of text, lineSize numbers to a row.
 */
#include "session/wheel_file_text.h"

namespace sysproof {

std::string wheelFileText(const std::vector<std::int32_t>& lines, int lineSize) {
    std::string text;
    const std::size_t k = static_cast<std::size_t>(lineSize);
    // With lineSize 3 and 7 numbers, start takes 0 and 3; the seventh number is left out.
    for (std::size_t start = 0, number = 1; start + k <= lines.size(); start += k, ++number) {
        text += std::to_string(number);
        for (std::size_t i = 0; i < k; ++i) {
            text += ',';
            text += std::to_string(lines[start + i]);
        }
        text += "\r\n";
    }
    return text;
}

}  // namespace sysproof
