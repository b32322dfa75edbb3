#pragma once

// The FLTK widgets that stand in for the window's Windows controls: static text that
// wraps at word boundaries, group frames, etched lines, the picture and push buttons.

#include <FL/Fl_Button.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/Fl_Widget.H>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "ui/fltk/bmp_image.h"
#include "ui/fltk/dialog_units.h"
#include "ui/fltk/window_fonts.h"

namespace sysproof::fltk {

// A static control: left-aligned or centred text from its top edge, wrapped at word
// boundaries and clipped to its rectangle. It draws no background of its own, so a new
// text makes the window repaint what lies beneath it.
class StaticText : public Fl_Widget {
  public:
    StaticText(const PixelRect& rect, std::string_view text, const ScreenFont& font, bool centred);

  protected:
    void draw() override;

  private:
    bool centred_;
};

// A group box without a caption. Windows starts the frame half a line below the control's
// top, where the caption would sit, so the frame does the same.
class GroupFrame : public Fl_Widget {
  public:
    GroupFrame(const PixelRect& rect, int captionHeight);

  protected:
    void draw() override;

  private:
    int topInset_;
};

// An etched frame; 5 units thick it shows as an etched bar.
class EtchedLine : public Fl_Widget {
  public:
    explicit EtchedLine(const PixelRect& rect);

  protected:
    void draw() override;
};

// A copy of image at width x height, resampled bilinearly (never pixel-doubled).
std::unique_ptr<Fl_RGB_Image> resampled(const Fl_RGB_Image& image, int width, int height);

// A bitmap filling the control's rect; a control whose bitmap could not be loaded stays
// empty at its laid-out size.
class PictureBox : public Fl_Widget {
  public:
    // Fills rect: a picture of another size than rect (a display of more dots per inch
    // than 96) is resampled smoothly to it once, here.
    PictureBox(const PixelRect& rect, std::optional<RgbPixels> pixels);
    // What draw() puts on the screen: the picture at rect's size; null without one.
    const Fl_RGB_Image* shownImage() const {
        return shown_ != nullptr ? shown_.get() : image_.get();
    }

  protected:
    void draw() override;

  private:
    std::optional<RgbPixels> pixels_;  // the image below borrows these bytes
    std::unique_ptr<Fl_RGB_Image> image_;
    std::unique_ptr<Fl_RGB_Image> shown_;  // image_ resampled, when the sizes differ
};

// A push button that tells its window when it takes the keyboard focus, so the window can
// give the focus back to it after being deactivated.
class CommandButton : public Fl_Button {
  public:
    CommandButton(const PixelRect& rect, std::string_view caption, const ScreenFont& font,
                  std::function<void(Fl_Widget*)> onFocus);
    void setCaption(std::string_view caption);
    int handle(int event) override;

  private:
    std::function<void(Fl_Widget*)> onFocus_;
};

// FLTK reads '@' in a button caption as the start of a symbol; doubled it is a plain '@'.
std::string escapeLabelSymbols(std::string_view text);

}  // namespace sysproof::fltk
