#include "objects/InputTabObject.h"

#include "document/ObjectModule.h"
#include "objects/EditorParent.h"
#include "objects/InputBinding.h"
#include "text/NumberFields.h"
#include "text/TextReader.h"
#include "text/TextRules.h"
#include "text/TextWriter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace brimvale {

namespace {

constexpr std::string_view CellsEnd = "#";

// The grid is a little larger than the table, for the frames of its cells.
constexpr double GridFrame = 4;

int Pixels(double value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

InputTabObject::InputTabObject(std::u16string name, double x, double y) : Feldname(std::move(name)) {
    X = x;
    Y = y;
    Width = 30;
    Height = 30;
    SpaltenBreiten[0] = 100;
    RegisterNamedObject(this);
}

InputTabObject::InputTabObject(TTextReader& reader) {
    Feldname = reader.ReadString();
    const int32_t declaredRows = reader.ReadInt();
    const int32_t declaredColumns = reader.ReadInt();
    // Every width line the declared count announces is read so the reader keeps its place.
    for (int32_t c = 0; c < declaredColumns && !reader.AtEnd(); ++c) {
        const double width = reader.ReadNumber();
        if (c < MaxColumns) SpaltenBreiten[static_cast<size_t>(c)] = width;
    }
    for (;;) {
        const std::string rowLine = reader.ReadLine();
        if (rowLine == CellsEnd || (reader.AtEnd() && rowLine.empty())) break;
        Zelle cell;
        if (!ParseIntField(std::string_view(rowLine), cell.Row)) cell.Row = 0;
        cell.Column = reader.ReadInt();
        const std::u16string text = reader.ReadString();
        // A triple cut short by the end of the data is no cell.
        if (reader.AtEnd() && text.empty()) break;
        cell.Text = TrimControls(text);
        // Cells keep the order of the file, so saving a loaded table writes them in the same
        // order again. A cell given twice shows its later text, and only once, so that it stays
        // the same through every later save and load.
        auto same = std::find_if(Zellen.begin(), Zellen.end(), [&](const Zelle& known) {
            return known.Row == cell.Row && known.Column == cell.Column;
        });
        if (same != Zellen.end())
            same->Text = std::move(cell.Text);
        else
            Zellen.push_back(std::move(cell));
    }
    ReadFontObject(reader);
    Zeilenzahl = declaredRows;
    SpaltenZahl = declaredColumns;
    RegisterNamedObject(this);
}

InputTabObject::~InputTabObject() {
    // Destructors never throw; a failure here loses only what was typed last.
    try {
        HideEditor();
    } catch (...) {
    }
    UnregisterNamedObject(this);
}

void InputTabObject::Save(TTextWriter& writer) const {
    // Saving is the moment the typed cells must not be lost; the objects themselves are never
    // const, only this interface is.
    const_cast<InputTabObject*>(this)->TakeEditorCells();
    const int32_t rows = Zeilenzahl;
    const int32_t columns = SpaltenZahl;
    writer.WriteString(Feldname);
    writer.WriteInt(rows);
    writer.WriteInt(columns);
    for (int32_t c = 0; c < columns; ++c)
        writer.WriteNumber(static_cast<float>(SpaltenBreiten[static_cast<size_t>(c)]), 1);
    for (const Zelle& cell : Zellen) {
        const std::u16string_view text = TrimControls(cell.Text);
        if (text.empty() || cell.Row > rows || cell.Column > columns) continue;
        writer.WriteInt(cell.Row);
        writer.WriteInt(cell.Column);
        writer.WriteString(text);
    }
    writer.WriteLine(CellsEnd);
    FontObject::Save(writer);
}

void InputTabObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const InputTabObject*>(&source); other && other != this) {
        Zeilenzahl = other->Zeilenzahl;
        SpaltenZahl = other->SpaltenZahl;
        Feldname = other->Feldname;
        SpaltenBreiten = other->SpaltenBreiten;
        // SetCell puts new entries at the front: going from the back keeps the source's order.
        for (auto cell = other->Zellen.rbegin(); cell != other->Zellen.rend(); ++cell)
            SetCell(cell->Row, cell->Column, cell->Text);
    }
    FontObject::Assign(source);
}

std::unique_ptr<ObjectRec> InputTabObject::Clone() const {
    auto copy = std::make_unique<InputTabObject>(u"", 0, 0);
    copy->Assign(*this);
    return copy;
}

double InputTabObject::Draw(Ausgabe& output, double dx, double dy) {
    if (Objects().OutputMode != OutputDesigner) TakeEditorCells();
    if (!IsPrintable()) return Height;
    const double result = FontObject::Draw(output, dx, dy);
    const bool designing = Objects().OutputMode == OutputDesigner;
    // A table may have thousands of lines: each cell's text is found once here, as GetCell finds
    // it (the first entry), rather than by a walk through every entry for every cell.
    std::map<std::pair<int32_t, int32_t>, std::u16string_view> texts;
    if (!designing)
        for (const Zelle& cell : Zellen)
            texts.emplace(std::make_pair(cell.Row, cell.Column), cell.Text);
    const double x0 = output.MmToDev(X) + dx;
    const double y0 = output.MmToDev(Y) + dy;
    const double rowHeight = Height / Zeilenzahl;
    const FontInfo font = GetFontInfo();
    for (int32_t i = 1; i <= Zeilenzahl; ++i) {
        const double yi = output.MmToDev((i - 1) * rowHeight) + y0;
        double xoff = 0;
        for (int32_t j = 1; j <= SpaltenZahl; ++j) {
            const double columnWidth = SpaltenBreiten[static_cast<size_t>(j - 1)] * Width / 100;
            std::u16string_view text = u"X";
            if (!designing) {
                const auto found = texts.find({i, j});
                text = found == texts.end() ? std::u16string_view() : TrimControls(found->second);
            }
            if (!text.empty()) {
                const double x = x0 + output.MmToDev(xoff);
                output.Text(false, std::u16string(text), x, yi, font, x, yi, x + output.MmToDev(columnWidth),
                            yi + output.MmToDev(rowHeight));
            }
            xoff += columnWidth;
        }
    }
    return result;
}

void InputTabObject::ShowEditor(EditorParent* parent, Ausgabe& output, int gx, int gy) {
    if (Editor || !parent) return;
    FieldEditorSetup setup = EditorSetup(*this, FieldEditorKind::Grid, u"", output, gx, gy, GridFrame);
    setup.Rows = Zeilenzahl;
    setup.Columns = SpaltenZahl;
    setup.RowHeight = Pixels(output.MmToDevZoom(Height / setup.Rows));
    for (int32_t c = 1; c <= setup.Columns; ++c)
        setup.ColumnWidths.push_back(
            Pixels(output.MmToDevZoom(Width * SpaltenBreiten[static_cast<size_t>(c - 1)] / 100)));
    // Every cell's text is looked up once, as GetCell finds it (the first entry), rather than by a
    // walk through every entry for every cell of a long table.
    setup.Cells.resize(static_cast<size_t>(setup.Rows) * static_cast<size_t>(setup.Columns));
    for (auto cell = Zellen.rbegin(); cell != Zellen.rend(); ++cell)
        if (cell->Row >= 1 && cell->Row <= setup.Rows && cell->Column >= 1 && cell->Column <= setup.Columns)
            setup.Cells[static_cast<size_t>(cell->Row - 1) * static_cast<size_t>(setup.Columns) +
                        static_cast<size_t>(cell->Column - 1)] = cell->Text;
    setup.Text = setup.Cells.front();
    editorRows = setup.Rows;
    editorColumns = setup.Columns;
    Editor = parent->OpenFieldEditor(setup);
}

bool InputTabObject::HideEditor() {
    if (!Editor) return false;
    TakeEditorCells();
    Editor.reset();
    return true;
}

void InputTabObject::TakeEditorCells() {
    if (!Editor) return;
    // SetCell for every cell of the grid, in one walk through the entries rather than one per cell:
    // printing a long table takes the grid over at each drawing.
    std::map<std::pair<int32_t, int32_t>, Zelle*> entries;
    for (Zelle& cell : Zellen)
        entries.emplace(std::make_pair(cell.Row, cell.Column), &cell);
    for (int32_t r = 1; r <= editorRows; ++r)
        for (int32_t c = 1; c <= editorColumns; ++c) {
            const std::u16string typed = Editor->CellText(r - 1, c - 1);
            const std::u16string_view text = TrimControls(typed);
            if (const auto found = entries.find({r, c}); found != entries.end())
                found->second->Text = text;
            else if (!text.empty())
                Zellen.push_front(Zelle{r, c, std::u16string(text)});
        }
}

std::u16string InputTabObject::GetCell(int32_t row, int32_t column) const {
    for (const Zelle& cell : Zellen)
        if (cell.Row == row && cell.Column == column) return cell.Text;
    return {};
}

void InputTabObject::SetCell(int32_t row, int32_t column, std::u16string_view text) {
    const std::u16string_view trimmed = TrimControls(text);
    for (Zelle& cell : Zellen) {
        if (cell.Row == row && cell.Column == column) {
            cell.Text = trimmed;
            return;
        }
    }
    if (!trimmed.empty()) Zellen.push_front(Zelle{row, column, std::u16string(trimmed)});
}

} // namespace brimvale
