#include "objects/InputTabObject.h"

#include "document/ObjectModule.h"
#include "text/NumberFields.h"
#include "text/TextReader.h"
#include "text/TextRules.h"
#include "text/TextWriter.h"

#include <algorithm>
#include <map>
#include <utility>

namespace brimvale {

namespace {

constexpr std::string_view CellsEnd = "#";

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
    UnregisterNamedObject(this);
}

void InputTabObject::Save(TTextWriter& writer) const {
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
