/*
 * Turns the state of a main window into tab-separated text and keeps a file in step with it.
 * describeWindow builds the whole text in memory, one appendLine call per record. update compares
 * the window's revision with the last one written, and on a change writes a side file and renames
 * it over the real one.
 */
#include "ui/fltk/window_dump.h"

#include <cstdio>
#include <string_view>

#include "ui/fltk/main_window.h"

namespace sysproof::fltk {
namespace {

// The backslash itself is escaped so that a literal backslash followed by t stays distinct from an
// escaped tab.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
}

void appendLine(std::string& out, std::string_view name, bool enabled, int x, int y, int w, int h,
                std::string_view text) {
    out += name;
    for (int value : {enabled ? 1 : 0, x, y, w, h}) {
        out += '\t';
        out += std::to_string(value);
    }
    out += '\t';
    appendEscaped(out, text);
    out += '\n';
}

}  // namespace

std::string describeWindow(const MainWindow& window) {
    const MainWindowWidget& top = window.window();
    std::string out;
    appendLine(out, "window", window.windowEnabled(), top.x(), top.y(), top.w(), top.h(),
               top.label() != nullptr ? top.label() : "");
    for (const ControlSpec& spec : window.layout().controls) {
        const Fl_Widget* widget = window.control(spec.id);
        if (widget == nullptr) {
            continue;
        }
        // FLTK positions a control relative to its window, so a window at 100 and a control at 15
        // give 115.
        appendLine(out, std::to_string(spec.id), widget->active() != 0, top.x() + widget->x(),
                   top.y() + widget->y(), widget->w(), widget->h(), window.controlText(spec.id));
    }
    return out;
}

void WindowDumpFile::update(const MainWindow& window) {
    if (written_ && window.revision() == writtenRevision_) {
        return;
    }
    const std::string temporary = path_ + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    const std::string text = describeWindow(window);
    const bool complete = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first so that the file is closed even after a short write. On failure the
    // remembered revision stays as it was, and the next update tries again.
    if (std::fclose(file) == 0 && complete && std::rename(temporary.c_str(), path_.c_str()) == 0) {
        written_ = true;
        writtenRevision_ = window.revision();
    }
}

}  // namespace sysproof::fltk
