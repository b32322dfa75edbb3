#include "ui/fltk/main_window.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>

#include "ui/control_ids.h"
#include "ui/fltk/bmp_image.h"
#include "ui/fltk/control_widgets.h"
#include "ui/fltk/message_box.h"
#include "ui/fltk/open_file_dialog.h"

#include <memory>
#include <vector>

namespace sysproof::fltk {
namespace {

PixelRect windowRect(const WindowSpec& spec, DialogBaseUnits units) {
    // As a dialog template maps it: the size on its own, the position from the screen's
    // corner, so the client area is exactly the mapped width and height.
    return PixelRect{mulDivRounded(spec.rect.x, units.x, 4), mulDivRounded(spec.rect.y, units.y, 8),
                     mulDivRounded(spec.rect.width, units.x, 4),
                     mulDivRounded(spec.rect.height, units.y, 8)};
}

}  // namespace

MainWindow::MainWindow(const WindowLayout& layout, CommandSink& commands,
                       const WindowMetrics& metrics, const WindowPictures& pictures)
    : layout_(layout), commands_(commands), metrics_(metrics) {
    const std::string title(layout.window.caption);
    window_ =
        std::make_unique<MainWindowWidget>(windowRect(layout.window, metrics.units), title.c_str());
    window_->callback(&MainWindow::windowCloseRequested, this);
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

MainWindow::~MainWindow() {
    gate_.reset();
    if (window_) {
        window_->hide();
    }
}

Fl_Widget* MainWindow::createWidget(const ControlSpec& spec, const WindowPictures& pictures) {
    const PixelRect rect = mapDialogRect(spec.rect, metrics_.units);
    const ScreenFont& font = fontOf(metrics_.fonts, spec.font);
    switch (spec.kind) {
        case ControlKind::PushButton: {
            auto* button = new CommandButton(rect, spec.caption, font,
                                             [this](Fl_Widget* w) { window_->noteFocus(w); });
            // FLTK keeps a callback's argument in the same slot as its user data, so the
            // button's identifier is found from the widget when it is pressed.
            button->callback(&MainWindow::buttonPressed, this);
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

void MainWindow::applyIcon(const WindowPictures& pictures) {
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

MainWindow::Control* MainWindow::find(int controlId) {
    if (controlId < control::first || controlId > control::last) {
        return nullptr;
    }
    return &controls_[static_cast<std::size_t>(controlId - control::first)];
}

const MainWindow::Control* MainWindow::find(int controlId) const {
    return const_cast<MainWindow*>(this)->find(controlId);
}

Fl_Widget* MainWindow::control(int controlId) const {
    const Control* slot = find(controlId);
    return slot != nullptr ? slot->widget : nullptr;
}

std::string MainWindow::controlText(int controlId) const {
    const Control* slot = find(controlId);
    return slot != nullptr && slot->widget != nullptr ? slot->text : std::string();
}

void MainWindow::setControlText(int controlId, std::string_view text) {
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

void MainWindow::enableControl(int controlId, bool enabled) {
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

void MainWindow::enableWindow(bool enabled) {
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

std::string MainWindow::chooseSystemFile() {
    return askForExistingFile(systemFileRequest(), window_.get());
}

void MainWindow::showMessage(const std::string& message) {
    ++revision_;
    if (divertedMessages_) {
        divertedMessages_(message);
        return;
    }
    runMessageBox(MessageBoxRequest{std::string(layout_.window.caption),
                                    message,
                                    {"OK"},
                                    window_.get(),
                                    metrics_.dotsPerInch,
                                    "!"});
}

bool MainWindow::offerAction(const std::string& message, std::string_view action) {
    ++revision_;
    if (divertedMessages_) {
        divertedMessages_(message);
        return false;
    }
    // OK last: Enter and Esc leave the box without starting anything.
    return runMessageBox(MessageBoxRequest{std::string(layout_.window.caption),
                                           message,
                                           {std::string(action), "OK"},
                                           window_.get(),
                                           metrics_.dotsPerInch,
                                           "i"}) == 0;
}

void MainWindow::closeMainWindow() {
    ++revision_;
    window_->hide();
}

void MainWindow::show() {
    window_->show();
}

bool MainWindow::isOpen() const {
    return window_->shown() != 0;
}

void MainWindow::runUntilClosed(const std::function<void()>& afterEvents) {
    while (isOpen()) {
        Fl::wait();
        if (afterEvents) {
            afterEvents();
        }
    }
}

void MainWindow::buttonPressed(Fl_Widget* widget, void* data) {
    auto* self = static_cast<MainWindow*>(data);
    for (const Control& slot : self->controls_) {
        if (slot.widget == widget) {
            self->commands_.command(slot.spec->id);
            return;
        }
    }
}

void MainWindow::windowCloseRequested(Fl_Widget*, void* data) {
    // FLTK calls a window's callback both for the window manager's close button and
    // for the Esc key. Only the first is a close command; Esc leaves the window open.
    if (Fl::event() == FL_CLOSE) {
        static_cast<MainWindow*>(data)->commands_.command(control::theEnd);
    }
}

}  // namespace sysproof::fltk
