/*
 * A source view with its own buffer and two tags for error marks. SetText loads text outside the
 * undo history. IterAt turns a line and column counted from 1 into an iterator clamped to the
 * text, and PlaceCaret and MarkError both build on it. MarkError clears the old marks first, so at
 * most one error is marked at a time.
 */
#include "gtk/CodeView.h"

#include "gtk/GtkText.h"

#include <algorithm>

namespace brimvale {

CodeView::CodeView() : buffer(Gsv::Buffer::create()) {
    set_buffer(buffer);
    set_show_line_numbers(true);
    set_monospace(true);
    set_highlight_current_line(false);
    set_auto_indent(true);
    set_tab_width(4);
    set_wrap_mode(Gtk::WRAP_NONE);
    // A paragraph background colours the whole width of the line, not just its characters.
    errorLine = buffer->create_tag("error-line");
    errorLine->property_paragraph_background() = "#ffd0d0";
    errorCharacter = buffer->create_tag("error-character");
    errorCharacter->property_background() = "#e02020";
    errorCharacter->property_foreground() = "#ffffff";
    // Code may be long and wide; the view scrolls instead of growing the window.
    set_size_request(200, 120);
}

void CodeView::SetText(const std::u16string& text) {
    // Loading the text is no edit the user could undo.
    buffer->begin_not_undoable_action();
    buffer->set_text(ToGtk(text));
    buffer->end_not_undoable_action();
    buffer->place_cursor(buffer->begin());
}

std::u16string CodeView::Text() const {
    return FromGtk(buffer->get_text(true));
}

Gtk::TextIter CodeView::IterAt(int32_t line, int32_t column) const {
    // The line is clamped to the buffer: with 3 lines, 0 becomes 1 and 9 becomes 3; an empty
    // buffer still counts one line. The column is clamped to the line's length plus one, so column
    // 99 on "abc" lands after the 'c' (offset 3).
    const int lineIndex = std::clamp(line, 1, std::max(buffer->get_line_count(), 1)) - 1;
    Gtk::TextIter iter = buffer->get_iter_at_line(lineIndex);
    Gtk::TextIter end = iter;
    if (!end.ends_line()) end.forward_to_line_end();
    iter.set_line_offset(std::clamp(column, 1, end.get_line_offset() + 1) - 1);
    return iter;
}

void CodeView::PlaceCaret(int32_t line, int32_t column) {
    Gtk::TextIter at = IterAt(line, column);
    buffer->place_cursor(at);
    // 0.2 keeps the caret away from the edges of the view.
    scroll_to(buffer->get_insert(), 0.2);
}

void CodeView::MarkError(int32_t line, int32_t column) {
    ClearError();
    Gtk::TextIter at = IterAt(line, column);
    Gtk::TextIter lineStart = at;
    lineStart.set_line_offset(0);
    Gtk::TextIter lineEnd = lineStart;
    if (!lineEnd.ends_line()) lineEnd.forward_to_line_end();
    lineEnd.forward_char(); // the paragraph background needs the line end
    buffer->apply_tag(errorLine, lineStart, lineEnd);
    Gtk::TextIter next = at;
    // At a line end there is no character to mark, so only the line gets its tag.
    if (!at.ends_line()) {
        next.forward_char();
        buffer->apply_tag(errorCharacter, at, next);
    }
    PlaceCaret(line, column);
}

void CodeView::ClearError() {
    buffer->remove_tag(errorLine, buffer->begin(), buffer->end());
    buffer->remove_tag(errorCharacter, buffer->begin(), buffer->end());
}

} // namespace brimvale
