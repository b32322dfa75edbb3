#include "ui/fltk/fltk_main_window.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>
#include <FL/fl_ask.H>

#include "core/control_ids.h"
#include "ui/fltk/bmp_image.h"
#include "ui/fltk/control_widgets.h"
#include "ui/fltk/system_file_chooser.h"

#include <memory>
#include <vector>

namespace sysproof {
namespace {

PixelRect windowRect(const WindowSpec& spec, DialogBaseUnits units) {
    // As a dialog template maps it: the size on its own, the position from the screen's
    // corner, so the client area is exactly the mapped width and height.
    return PixelRect{mulDivRounded(spec.rect.x, units.x, 4), mulDivRounded(spec.rect.y, units.y, 8),
                     mulDivRounded(spec.rect.width, units.x, 4),
                     mulDivRounded(spec.rect.height, units.y, 8)};
}

}  // namespace

FltkMainWindow::FltkMainWindow(const WindowLayout& layout, CommandSink& commands,
                               const WindowMetrics& metrics, const WindowPictures& pictures)
    : layout_(layout), commands_(commands), metrics_(metrics) {
    const std::string title(layout.window.caption);
    window_ =
        std::make_unique<MainWindowWidget>(windowRect(layout.window, metrics.units), title.c_str());
    window_->callback(&FltkMainWindow::windowCloseRequested, this);
    gate_ = std::make_unique<InputGate>(*window_);

    // Creation order is the layout's ascending identifiers: FLTK draws children in that
    // order and moves the focus through them in it, as Windows does with its z and tab
    // order.
    window_->begin();
    for (const ControlSpec& spec : layout.controls) {
        Control* slot = find(spec.id);
        if (slot == nullptr) {
            continue;
        }
        slot->spec = &spec;
        slot->text = std::string(spec.caption);
        slot->widget = createWidget(spec, pictures);
    }
    window_->end();
    applyIcon(pictures);

    // "Test data" waits for a file with at least one valid line.
    enableControl(control::testData, false);
}

FltkMainWindow::~FltkMainWindow() {
    gate_.reset();
    if (window_) {
        window_->hide();
    }
}

Fl_Widget* FltkMainWindow::createWidget(const ControlSpec& spec, const WindowPictures& pictures) {
    const PixelRect rect = mapDialogRect(spec.rect, metrics_.units);
    const ScreenFont& font = fontOf(metrics_.fonts, spec.font);
    switch (spec.kind) {
        case ControlKind::PushButton: {
            auto* button = new CommandButton(rect, spec.caption, font,
                                             [this](Fl_Widget* w) { window_->noteFocus(w); });
            // FLTK keeps a callback's argument in the same slot as its user data, so the
            // button's identifier is found from the widget when it is pressed.
            button->callback(&FltkMainWindow::buttonPressed, this);
            return button;
        }
        case ControlKind::Label:
            return new StaticText(rect, spec.caption, font, false);
        case ControlKind::CentredLabel:
            return new StaticText(rect, spec.caption, font, true);
        case ControlKind::Frame:
            // A group box takes its caption space from the font it is given: dialogFont.
            return new GroupFrame(rect, metrics_.units.y);
        case ControlKind::Line:
            return new EtchedLine(rect);
        case ControlKind::Picture:
            return new PictureBox(rect, decodeBmp24(pictures.banner));
    }
    return nullptr;
}

void FltkMainWindow::applyIcon(const WindowPictures& pictures) {
    const std::optional<RgbPixels> icon = decodeBmp24(pictures.icon);
    if (!icon) {
        return;
    }
    // A desktop picks the size it shows (16 in a title bar, 48 or more in a switcher);
    // offered only the one drawn size, it would scale it roughly itself. FLTK copies the
    // images, so the decoded pixels may go when this returns.
    const Fl_RGB_Image image(icon->rgb.data(), icon->width, icon->height, 3);
    std::vector<std::unique_ptr<Fl_RGB_Image>> sizes;
    std::vector<const Fl_RGB_Image*> offered;
    for (const int size : iconSizes) {
        if (size == icon->width && size == icon->height) {
            offered.push_back(&image);
        } else {
            sizes.push_back(resampled(image, size, size));
            offered.push_back(sizes.back().get());
        }
    }
    window_->icons(offered.data(), static_cast<int>(offered.size()));
}

FltkMainWindow::Control* FltkMainWindow::find(int controlId) {
    if (controlId < firstControlId || controlId > lastControlId) {
        return nullptr;
    }
    return &controls_[static_cast<std::size_t>(controlId - firstControlId)];
}

const FltkMainWindow::Control* FltkMainWindow::find(int controlId) const {
    return const_cast<FltkMainWindow*>(this)->find(controlId);
}

Fl_Widget* FltkMainWindow::control(int controlId) const {
    const Control* slot = find(controlId);
    return slot != nullptr ? slot->widget : nullptr;
}

std::string FltkMainWindow::controlText(int controlId) const {
    const Control* slot = find(controlId);
    return slot != nullptr && slot->widget != nullptr ? slot->text : std::string();
}

void FltkMainWindow::setControlText(int controlId, std::string_view text) {
    Control* slot = find(controlId);
    if (slot == nullptr || slot->widget == nullptr) {
        return;
    }
    slot->text = std::string(text);
    ++revision_;
    switch (slot->spec->kind) {
        case ControlKind::Label:
        case ControlKind::CentredLabel:
            slot->widget->copy_label(slot->text.c_str());
            break;
        case ControlKind::PushButton:
            static_cast<CommandButton*>(slot->widget)->setCaption(slot->text);
            break;
        case ControlKind::Frame:
        case ControlKind::Line:
        case ControlKind::Picture:
            // These show no text; the text is kept so it reads back as written.
            break;
    }
}

void FltkMainWindow::enableControl(int controlId, bool enabled) {
    Fl_Widget* widget = control(controlId);
    if (widget == nullptr) {
        return;
    }
    ++revision_;
    if (enabled) {
        widget->activate();
    } else {
        widget->deactivate();
    }
}

void FltkMainWindow::enableWindow(bool enabled) {
    ++revision_;
    if (!enabled) {
        gate_->close();
        return;
    }
    // Input that arrived while the window was busy is handled now, with the gate still
    // closed, so a click made during a check is not carried out after it. That also
    // draws what changed meanwhile.
    Fl::check();
    gate_->open();
    Fl::flush();
}

std::string FltkMainWindow::chooseSystemFile() {
    return askForExistingFile(systemFileRequest(), window_.get());
}

void FltkMainWindow::showMessage(const std::string& message) {
    ++revision_;
    if (divertedMessages_) {
        divertedMessages_(message);
        return;
    }
    const std::string title(layout_.window.caption);
    fl_message_title(title.c_str());
    fl_message_hotspot(0);
    fl_message("%s", message.c_str());
}

void FltkMainWindow::closeMainWindow() {
    ++revision_;
    window_->hide();
}

void FltkMainWindow::show() {
    window_->show();
}

bool FltkMainWindow::isOpen() const {
    return window_->shown() != 0;
}

void FltkMainWindow::runUntilClosed(const std::function<void()>& afterEvents) {
    while (isOpen()) {
        Fl::wait();
        if (afterEvents) {
            afterEvents();
        }
    }
}

void FltkMainWindow::buttonPressed(Fl_Widget* widget, void* data) {
    auto* self = static_cast<FltkMainWindow*>(data);
    for (const Control& slot : self->controls_) {
        if (slot.widget == widget) {
            self->commands_.command(slot.spec->id);
            return;
        }
    }
}

void FltkMainWindow::windowCloseRequested(Fl_Widget*, void* data) {
    // FLTK calls a window's callback both for the window manager's close button and
    // for the Esc key. Only the first is a close command; Esc leaves the window open.
    if (Fl::event() == FL_CLOSE) {
        static_cast<FltkMainWindow*>(data)->commands_.command(control::theEnd);
    }
}

}  // namespace sysproof
