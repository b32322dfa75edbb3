/*
 * Draws the window's controls with FLTK and prepares their pictures and captions. The static
 * widgets turn off their own box and visible focus, so each draw() paints just its text, frame or
 * image over what lies beneath. Pictures are resampled once at construction, so drawing merely
 * copies pixels. Button captions pass through the '@' escaping both at construction and on later
 * changes.
 */
#include "ui/fltk/control_widgets.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <string>

namespace sysproof::fltk {

std::unique_ptr<Fl_RGB_Image> resampled(const Fl_RGB_Image& image, int width, int height) {
    // The scaling method is one setting for all of FLTK, so it is put back after the copy;
    // otherwise later image copies elsewhere would turn bilinear too.
    const Fl_RGB_Scaling previous = Fl_Image::RGB_scaling();
    Fl_Image::RGB_scaling(FL_RGB_SCALING_BILINEAR);
    Fl_Image* copy = const_cast<Fl_RGB_Image&>(image).copy(width, height);
    Fl_Image::RGB_scaling(previous);
    return std::unique_ptr<Fl_RGB_Image>(static_cast<Fl_RGB_Image*>(copy));
}

StaticText::StaticText(const PixelRect& rect, std::string_view text, const ScreenFont& font,
                       bool centred)
    : Fl_Widget(rect.x, rect.y, rect.width, rect.height), centred_(centred) {
    box(FL_NO_BOX);
    labelfont(font.face);
    labelsize(font.size);
    clear_visible_focus();
    // The view need not end in a null character, and copy_label keeps its own copy, so the
    // temporary string may go.
    copy_label(std::string(text).c_str());
}

void StaticText::draw() {
    const char* text = label();
    if (text == nullptr || *text == '\0') {
        return;
    }
    fl_font(labelfont(), labelsize());
    fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
    // FLTK centres horizontally when neither side is given, so centring means leaving out
    // FL_ALIGN_LEFT.
    const Fl_Align align = FL_ALIGN_TOP | FL_ALIGN_WRAP | (centred_ ? 0 : FL_ALIGN_LEFT);
    fl_push_clip(x(), y(), w(), h());
    // Texts here are paths and numbers, never FLTK symbols, so '@' stays a plain character.
    fl_draw(text, x(), y(), w(), h(), align, nullptr, 0);
    fl_pop_clip();
}

GroupFrame::GroupFrame(const PixelRect& rect, int captionHeight)
    : Fl_Widget(rect.x, rect.y, rect.width, rect.height), topInset_(captionHeight / 2) {
    box(FL_NO_BOX);
    clear_visible_focus();
}

void GroupFrame::draw() {
    // The height shrinks by the same inset, which keeps the bottom edge in place: a caption height
    // of 13 moves the top down 6 pixels and takes 6 off the height.
    fl_draw_box(FL_ENGRAVED_FRAME, x(), y() + topInset_, w(), h() - topInset_, color());
}

EtchedLine::EtchedLine(const PixelRect& rect) : Fl_Widget(rect.x, rect.y, rect.width, rect.height) {
    box(FL_NO_BOX);
    clear_visible_focus();
}

void EtchedLine::draw() {
    fl_draw_box(FL_ENGRAVED_FRAME, x(), y(), w(), h(), color());
}

PictureBox::PictureBox(const PixelRect& rect, std::optional<RgbPixels> pixels)
    : Fl_Widget(rect.x, rect.y, rect.width, rect.height), pixels_(std::move(pixels)) {
    box(FL_NO_BOX);
    clear_visible_focus();
    if (!pixels_) {
        return;
    }
    image_ =
        std::make_unique<Fl_RGB_Image>(pixels_->rgb.data(), pixels_->width, pixels_->height, 3);
    // An empty rectangle gives no size to resample to, so the picture then keeps its own size, as
    // it does when the sizes already match.
    if (rect.width > 0 && rect.height > 0 &&
        (rect.width != pixels_->width || rect.height != pixels_->height)) {
        shown_ = resampled(*image_, rect.width, rect.height);
    }
}

void PictureBox::draw() {
    if (const Fl_RGB_Image* image = shownImage()) {
        const_cast<Fl_RGB_Image*>(image)->draw(x(), y());
    }
}

CommandButton::CommandButton(const PixelRect& rect, std::string_view caption,
                             const ScreenFont& font, std::function<void(Fl_Widget*)> onFocus)
    : Fl_Button(rect.x, rect.y, rect.width, rect.height), onFocus_(std::move(onFocus)) {
    labelfont(font.face);
    labelsize(font.size);
    setCaption(caption);
}

void CommandButton::setCaption(std::string_view caption) {
    copy_label(escapeLabelSymbols(caption).c_str());
}

int CommandButton::handle(int event) {
    // The base class decides first, so the window hears only of focus the button accepted.
    const int taken = Fl_Button::handle(event);
    if (event == FL_FOCUS && taken && onFocus_) {
        onFocus_(this);
    }
    return taken;
}

std::string escapeLabelSymbols(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        escaped += c;
        if (c == '@') {
            escaped += '@';
        }
    }
    return escaped;
}

}  // namespace sysproof::fltk
