// Window class and style bits of each kind of control. Every control is a visible child;
// only push buttons take part in the Tab cycle, so labels never steal the focus.

#include "ui/layout.h"

namespace sysproof {

std::string_view controlClassName(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
        case ControlKind::Frame:
            return "BUTTON";
        case ControlKind::Label:
        case ControlKind::CentredLabel:
        case ControlKind::Line:
        case ControlKind::Picture:
            return "STATIC";
    }
    return "STATIC";
}

std::uint32_t controlStyle(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
            return styleBits::child | styleBits::visible | styleBits::tabStop |
                   styleBits::pushButton;
        case ControlKind::Label:
            return styleBits::child | styleBits::visible | styleBits::leftText;
        case ControlKind::CentredLabel:
            return styleBits::child | styleBits::visible | styleBits::centredText;
        case ControlKind::Frame:
            return styleBits::child | styleBits::visible | styleBits::groupBox;
        case ControlKind::Line:
            return styleBits::child | styleBits::visible | styleBits::etchedFrame;
        case ControlKind::Picture:
            return styleBits::child | styleBits::visible | styleBits::bitmap;
    }
    return styleBits::child | styleBits::visible;
}

}  // namespace sysproof
