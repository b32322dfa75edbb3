/*
 * Finds a control's text by linear scan, the first match winning.
 */
#include "ui/headless/check_record.h"

namespace sysproof {

const std::string& CheckRecord::label(int controlId) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    for (const auto& [id, text] : labels) {
        if (id == controlId) {
            return text;
        }
    }
    return none;
}

}  // namespace sysproof
