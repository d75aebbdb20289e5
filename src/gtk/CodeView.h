// The source editor widget of the code fields: line numbers, a fixed-pitch font, and a mark on
// the line and character where the code went wrong.
#pragma once

// The C headers first, as a whole: the C++ binding includes single ones, which the C library
// warns about.
#include <gtksourceview/gtksource.h>
#include <gtksourceviewmm.h>

#include <cstdint>
#include <string>

namespace brimvale {

class CodeView : public Gsv::View {
  public:
    CodeView();

    void SetText(const std::u16string& text);
    std::u16string Text() const;
    // Line and column from 1, clamped to the text; the view scrolls there.
    void PlaceCaret(int32_t line, int32_t column);
    // Marks the whole line and the character at the column (both from 1) and puts the caret
    // there; ClearError removes the marks.
    void MarkError(int32_t line, int32_t column);
    void ClearError();

  private:
    Gtk::TextIter IterAt(int32_t line, int32_t column) const;

    Glib::RefPtr<Gsv::Buffer> buffer;
    Glib::RefPtr<Gtk::TextTag> errorLine;
    Glib::RefPtr<Gtk::TextTag> errorCharacter;
};

} // namespace brimvale
