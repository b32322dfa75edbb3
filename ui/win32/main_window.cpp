/*
 * Creates the dialog from a layout, pumps its messages until it is destroyed, and releases the
 * resources it used. The constructor works in a fixed order: dialog, caption, icons, controls,
 * then the fonts that differ from the template's; if the dialog fails, the rest is skipped. Later
 * calls find a control by its identifier through GetDlgItem, so no control handles are stored. The
 * message procedure is given a pointer to state_, so this object has to outlive the window.
 */
#include "ui/win32/main_window.h"

#include <iterator>
#include <string>

#include "platform/win32/wide_text.h"
#include "ui/control_ids.h"
#include "ui/win32/dialog_template.h"

namespace sysproof::win32 {

namespace {

// The layout's texts and the file's name are UTF-8 views; the wide API wants
// zero-terminated UTF-16, which shows every name as typed.
std::wstring terminated(std::string_view text) {
    return platform::widened(text);
}

// The result points into layout.fonts and is valid only as long as the layout is. With nullptr,
// applyOwnFonts leaves the control in the dialog's font.
const FontSpec* fontSpecFor(const WindowLayout& layout, FontRole role) {
    for (const FontSpec& font : layout.fonts) {
        if (font.role == role) {
            return &font;
        }
    }
    return nullptr;
}

// Loaded without LR_SHARED, so the icon belongs to the caller; the destructor destroys it.
HICON loadIcon(HINSTANCE instance, int size) {
    return static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(iconResource), IMAGE_ICON, size, size, 0));
}

}  // namespace

MainWindow::MainWindow(const WindowLayout& layout, CommandSink& commands, FileChooser chooseFile,
                       MessageShower showMessage)
    : chooseFile_(std::move(chooseFile)),
      showMessage_(std::move(showMessage)),
      caption_(layout.window.caption) {
    // Must be set before the dialog is created: WM_INITDIALOG arrives while
    // CreateDialogIndirectParamW is still running and carries the address of state_.
    state_.commands = &commands;
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    const std::vector<std::uint16_t> dialogTemplate = buildDialogTemplate(layout.window);
    handle_ = CreateDialogIndirectParamW(
        instance, reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()), nullptr,
        mainDialogProcedure, reinterpret_cast<LPARAM>(&state_));
    if (handle_ == nullptr) {
        return;
    }
    SetWindowTextW(handle_, terminated(layout.window.caption).c_str());
    setIcons(instance);
    // Controls come before fonts, because applyOwnFonts looks each one up by identifier.
    addControls(layout, instance);
    applyOwnFonts(layout);
    EnableWindow(GetDlgItem(handle_, control::testData), FALSE);
}

MainWindow::~MainWindow() {
    if (exists()) {
        DestroyWindow(handle_);
    }
    // Only now that no control uses them any more.
    fonts_.deleteAll();
    // WM_SETICON does not hand the icon over to the window, so both are destroyed here, after the
    // window that showed them. A null handle means the load failed or was never reached.
    if (bigIcon_ != nullptr) {
        DestroyIcon(bigIcon_);
    }
    if (smallIcon_ != nullptr) {
        DestroyIcon(smallIcon_);
    }
    if (picture_ != nullptr) {
        DeleteObject(picture_);
    }
}

bool MainWindow::exists() const {
    // handle_ is not cleared when the window is destroyed by its own message handling, so a null
    // test alone would not notice; IsWindow does.
    return handle_ != nullptr && IsWindow(handle_) != 0;
}

void MainWindow::setIcons(HINSTANCE instance) {
    bigIcon_ = loadIcon(instance, 32);
    if (bigIcon_ != nullptr) {
        SendMessageA(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
    }
    smallIcon_ = loadIcon(instance, 16);
    if (smallIcon_ != nullptr) {
        SendMessageA(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
    }
}

void MainWindow::addControls(const WindowLayout& layout, HINSTANCE instance) {
    // Windows made with CreateWindowExW do not inherit the dialog's font, so it is fetched once
    // and sent to each control. The dialog owns it; nothing here deletes it.
    const auto dialogFont =
        reinterpret_cast<WPARAM>(reinterpret_cast<HFONT>(SendMessageA(handle_, WM_GETFONT, 0, 0)));
    for (const ControlSpec& entry : layout.controls) {
        RECT rect{entry.rect.x, entry.rect.y, entry.rect.x + entry.rect.width,
                  entry.rect.y + entry.rect.height};
        // Turns dialog units into pixels, using the dialog's font. It maps edges, not sizes, so
        // the size is taken as a difference afterwards: with base units 6 pixels wide, x 10 and
        // width 50 give edges 10 and 60, which become 15 and 90, a width of 75.
        MapDialogRect(handle_, &rect);
        const HWND control = CreateWindowExW(
            0, terminated(controlClassName(entry.kind)).c_str(), terminated(entry.caption).c_str(),
            controlStyle(entry.kind), rect.left, rect.top, rect.right - rect.left,
            rect.bottom - rect.top, handle_,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(entry.id)), instance, nullptr);
        if (control == nullptr) {
            continue;  // the window goes on without it
        }
        SendMessageA(control, WM_SETFONT, dialogFont, TRUE);
        if (entry.kind == ControlKind::Picture) {
            showPicture(control, instance);
        }
    }
}

void MainWindow::showPicture(HWND control, HINSTANCE instance) {
    // At its natural size: the control resizes itself to the bitmap.
    picture_ = static_cast<HBITMAP>(LoadImageA(instance, MAKEINTRESOURCEA(pictureResource),
                                               IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
    // The control only displays the bitmap; picture_ keeps ownership until the destructor has
    // destroyed the window.
    if (picture_ != nullptr) {
        SendMessageA(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_));
    }
}

// A second pass over controls that already have the dialog's font, so whatever is skipped here
// still has a usable one. fonts_ owns the fonts it returns.
void MainWindow::applyOwnFonts(const WindowLayout& layout) {
    for (const ControlSpec& entry : layout.controls) {
        if (entry.font == FontRole::Dialog) {
            continue;
        }
        const HWND control = GetDlgItem(handle_, entry.id);
        const FontSpec* font = fontSpecFor(layout, entry.font);
        // No control means its creation failed in addControls; no font means the layout does not
        // describe that role.
        if (control == nullptr || font == nullptr) {
            continue;
        }
        const HFONT created = fonts_.fontFor(*font, control);
        if (created != nullptr) {
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(created), TRUE);
        }
    }
}

void MainWindow::show() {
    ShowWindow(handle_, SW_SHOW);
}

void MainWindow::runModal() {
    MSG message;
    // Checked again after every message, since handling one may destroy the window. If the dialog
    // was never created, the loop does not start.
    while (exists()) {
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) == 0) {
            Sleep(1);
            continue;
        }
        // The dialog's own keyboard handling moves the focus between the buttons.
        if (IsDialogMessageW(handle_, &message) == 0) {
            // Only for messages IsDialogMessageW did not process. It translates and dispatches the
            // others itself, so sending them on would handle them twice.
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void MainWindow::setControlText(int controlId, std::string_view text) {
    const HWND control = GetDlgItem(handle_, controlId);
    // The reader updates labels for every line it stores; short texts need no heap.
    wchar_t shortText[256];
    // When this reports false, the text takes the route through a heap string below.
    if (platform::widenedInto(text, shortText, std::size(shortText))) {
        SetWindowTextW(control, shortText);
        return;
    }
    SetWindowTextW(control, terminated(text).c_str());
}

void MainWindow::enableControl(int controlId, bool enabled) {
    EnableWindow(GetDlgItem(handle_, controlId), enabled ? TRUE : FALSE);
}

void MainWindow::enableWindow(bool enabled) {
    // A disabled dialog also blocks input to its children but leaves their own enabled state
    // alone, so a button disabled through enableControl is still disabled afterwards.
    EnableWindow(handle_, enabled ? TRUE : FALSE);
}

std::string MainWindow::chooseSystemFile() {
    if (chooseFile_) {
        return chooseFile_();
    }
    // Created on first use, because its constructor allocates the whole path buffer, and then kept
    // for later choices.
    if (!openFileDialog_) {
        openFileDialog_ = std::make_unique<OpenFileDialog>();
    }
    return openFileDialog_->choose();
}

void MainWindow::showMessage(const std::string& message) {
    if (showMessage_) {
        showMessage_(message);
        return;
    }
    // Owned by the window, so it stays in front of it and the window waits for it.
    MessageBoxW(handle_, terminated(message).c_str(), terminated(caption_).c_str(),
                MB_OK | MB_ICONWARNING);
}

bool MainWindow::offerAction(const std::string& message, std::string_view action) {
    // With a message receiver set, the message is delivered but no question is asked, so the
    // action counts as declined.
    if (showMessage_) {
        showMessage_(message);
        return false;
    }
    // A message box has no buttons of its own captions: the action is asked as a
    // question, and "No" is the default so Enter starts nothing.
    const std::string question = message + "\n\n" + std::string(action) + " now?";
    // Only IDYES accepts; a box that could not be shown returns 0 and so declines.
    return MessageBoxA(handle_, question.c_str(), caption_.c_str(),
                       MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDYES;
}

void MainWindow::closeMainWindow() {
    // The qualifier is needed: a plain closeMainWindow would find this member, which takes no
    // argument.
    win32::closeMainWindow(handle_);
}

}  // namespace sysproof::win32
