/*
 * Builds a dialog template from a window layout and reads it back word by word, so a field that is
 * missing, added or out of order shifts the later reads and fails their checks. The first test
 * walks a whole template to its last word; the second skips to the style to check one bit.
 */
#include "ui/win32/dialog_template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/lottery_profile.h"
#include "ui/layout.h"

namespace sysproof::win32 {
namespace {

// Reads a DLGTEMPLATEEX back, field by field, as Windows does.
class TemplateReader {
  public:
    explicit TemplateReader(std::vector<std::uint16_t> words) : words_(std::move(words)) {}

    // Past the end it yields 0xDEAD without advancing, so a short template fails a comparison
    // instead of reading outside the vector.
    std::uint16_t word() { return pos_ < words_.size() ? words_[pos_++] : 0xDEAD; }
    std::uint32_t dword() {
        // Read in a statement of its own because the operands of | have no fixed order. 0x80C000D4
        // is stored as 0x00D4, then 0x80C0.
        const std::uint32_t low = word();
        return low | (static_cast<std::uint32_t>(word()) << 16);
    }
    std::string text() {
        std::string result;
        for (std::uint16_t c = word(); c != 0 && c != 0xDEAD; c = word()) {
            result += static_cast<char>(c);
        }
        return result;
    }
    bool atEnd() const { return pos_ == words_.size(); }

  private:
    std::vector<std::uint16_t> words_;
    std::size_t pos_ = 0;
};

TEST(DialogTemplate, DescribesTheMainWindowWithoutControls) {
    const WindowSpec& window = mainWindowLayout<Lotto7of39>().window;
    const std::vector<std::uint16_t> words = buildDialogTemplate(window);
    TemplateReader reader(words);
    EXPECT_EQ(reader.word(), 1u) << "dlgVer";
    EXPECT_EQ(reader.word(), 0xFFFFu) << "signature of the extended template";
    EXPECT_EQ(reader.dword(), 0u) << "helpID";
    EXPECT_EQ(reader.dword(), 0u) << "exStyle";
    EXPECT_EQ(reader.dword(), 0x80C000D4u) << "style";
    EXPECT_EQ(reader.word(), 0u) << "no controls in the template";
    EXPECT_EQ(reader.word(), 32u);
    EXPECT_EQ(reader.word(), 6u);
    EXPECT_EQ(reader.word(), 609u);
    EXPECT_EQ(reader.word(), 406u);
    EXPECT_EQ(reader.word(), 0u) << "no menu";
    EXPECT_EQ(reader.word(), 0u) << "the predefined dialog class";
    EXPECT_EQ(reader.text(), " ") << "a single blank as title";
    // The font fields follow only because the style contains DS_SETFONT (0x40).
    EXPECT_EQ(reader.word(), 8u) << "points";
    EXPECT_EQ(reader.word(), 400u) << "weight";
    EXPECT_EQ(reader.word(), 0u) << "not italic, character set 0";
    EXPECT_EQ(reader.text(), "MS Sans Serif");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(words.data()) % 4, 0u) << "DWORD aligned";
}

TEST(DialogTemplate, NeverCreatesTheDialogVisible) {
    WindowSpec window = mainWindowLayout<Lotto6of60>().window;
    window.style |= 0x10000000;  // WS_VISIBLE
    // Had the bit passed through, the style would read 0x90C000D4.
    TemplateReader reader(buildDialogTemplate(window));
    reader.word();
    reader.word();
    reader.dword();
    reader.dword();
    EXPECT_EQ(reader.dword(), 0x80C000D4u);
}

}  // namespace
}  // namespace sysproof::win32
