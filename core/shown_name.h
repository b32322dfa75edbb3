#pragma once

// A name (a file's path, mostly) as words a person reads. A name is bytes: on Linux it
// may hold an escape sequence that would take over the terminal, a line break that
// would forge a line of the report, or bytes that are no UTF-8 at all, which a page or
// a JSON answer declared UTF-8 cannot hold. Each such byte is shown as \xNN, so the
// name stays whole and readable and nothing is printed raw.

#include <string>
#include <string_view>

namespace sysproof {

// Every valid UTF-8 character as it is, every byte outside one as \xNN: the text is
// then valid UTF-8 (for the page and the JSON, which escape controls their own way).
std::string validUtf8Text(std::string_view bytes);

// As validUtf8Text, and the control characters besides (U+0000 to U+001F, U+007F as
// \xNN; U+0080 to U+009F, which some terminals obey too, as \u0080 to \u009F): for a
// terminal, a text report and a window.
std::string shownName(std::string_view bytes);

}  // namespace sysproof
