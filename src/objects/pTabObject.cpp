/*
 * Implements the placeholder table: reading and writing its counts, templates, row and column
 * variables and column widths, copying, checking and drawing. CellSource is the single place where
 * a cell's template gets the row and column variables substituted. CellValue, Draw, CheckTemplates
 * and CollectPlaceholders all build on it. Draw splits the width among the columns by their
 * relative widths and the height equally among the rows, then draws each cell's value clipped to
 * its cell.
 */
#include "objects/pTabObject.h"

#include "document/ObjectModule.h"
#include "document/Placeholders.h"
#include "text/TextReader.h"
#include "text/TextRules.h"
#include "text/TextWriter.h"

#include <algorithm>
#include <cmath>

namespace brimvale {

namespace {

// The next search starts behind the inserted text, so text that a replacement brings in is not
// replaced again; e.g. "a#1b#1" with "#1" → "x" gives "axbx".
std::u16string ReplaceAll(std::u16string text, std::u16string_view what, std::u16string_view with) {
    for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

} // namespace

// X, Y, Width and Height are in mm; Draw converts them with MmToDev.
pTabObject::pTabObject(double x, double y) {
    X = x;
    Y = y;
    Width = 30;
    Height = 30;
    TableAlignment = Objects().DefaultAlignment;
}

// The read order must match Save: counts, cell text, condition, alignment, row variables, column
// variables, column widths, then the font part.
pTabObject::pTabObject(TTextReader& reader) {
    const int32_t declaredRows = reader.ReadInt();
    const int32_t declaredColumns = reader.ReadInt();
    CellText = reader.ReadText();
    CellCondition = reader.ReadText();
    TableAlignment = reader.ReadInt();
    // Every line the declared counts announce is read, so that a count out of range does not
    // make the reader lose its place; only what fits is kept.
    for (int32_t r = 0; r < declaredRows && !reader.AtEnd(); ++r) {
        std::u16string line = reader.ReadString();
        if (r < MaxCount) RowVars[static_cast<size_t>(r)] = std::move(line);
    }
    for (int32_t c = 0; c < declaredColumns && !reader.AtEnd(); ++c) {
        std::u16string line = reader.ReadString();
        if (c < MaxCount) ColVars[static_cast<size_t>(c)] = std::move(line);
    }
    for (int32_t c = 0; c < declaredColumns && !reader.AtEnd(); ++c) {
        const double width = reader.ReadNumber();
        if (c < MaxCount) ColWidths[static_cast<size_t>(c)] = width;
    }
    ReadFontObject(reader);
    RowCount = declaredRows;
    ColCount = declaredColumns;
}

// The write order is the one the reading constructor expects; each variable is written through
// ControlsToBlanks and each width is narrowed to single precision.
void pTabObject::Save(TTextWriter& writer) const {
    const int32_t rows = RowCount;
    const int32_t columns = ColCount;
    writer.WriteInt(rows);
    writer.WriteInt(columns);
    writer.WriteText(CellText);
    writer.WriteText(CellCondition);
    writer.WriteInt(TableAlignment);
    for (int32_t r = 0; r < rows; ++r)
        writer.WriteString(ControlsToBlanks(RowVars[static_cast<size_t>(r)]));
    for (int32_t c = 0; c < columns; ++c)
        writer.WriteString(ControlsToBlanks(ColVars[static_cast<size_t>(c)]));
    for (int32_t c = 0; c < columns; ++c)
        writer.WriteNumber(static_cast<float>(ColWidths[static_cast<size_t>(c)]), 1);
    FontObject::Save(writer);
}

// A source of another kind leaves the table fields as they are and only passes through
// FontObject::Assign.
void pTabObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const pTabObject*>(&source)) {
        RowCount = other->RowCount;
        ColCount = other->ColCount;
        CellText = other->CellText;
        CellCondition = other->CellCondition;
        TableAlignment = other->TableAlignment;
        RowVars = other->RowVars;
        ColVars = other->ColVars;
        ColWidths = other->ColWidths;
    }
    FontObject::Assign(source);
}

std::unique_ptr<ObjectRec> pTabObject::Clone() const {
    // The position given here only serves construction; Assign then copies this table's fields
    // onto the copy.
    auto copy = std::make_unique<pTabObject>(0, 0);
    copy->Assign(*this);
    return copy;
}

std::u16string pTabObject::CellSource(int32_t row, int32_t column, CellPart part) const {
    // Out-of-range indices are clamped: a row of 0 or less uses the first variable, one above
    // MaxCount the last.
    const std::u16string& rowVar = RowVars[static_cast<size_t>(std::clamp(row, int32_t{1}, MaxCount) - 1)];
    const std::u16string& colVar = ColVars[static_cast<size_t>(std::clamp(column, int32_t{1}, MaxCount) - 1)];
    const std::u16string rowText = ReplaceAll(rowVar, u"#2", colVar);
    const std::u16string colText = ReplaceAll(colVar, u"#1", rowVar);
    const std::u16string& source = part == CellPart::Condition ? CellCondition : CellText;
    // E.g. row variable "A#2", column variable "B", template "[#1]/[#2]": rowText is "AB", colText
    // "B", and the result is "[AB]/[B]".
    return ReplaceAll(ReplaceAll(source, u"#1", rowText), u"#2", colText);
}

std::u16string pTabObject::CellValue(int32_t row, int32_t column) const {
    const uint8_t mode = Objects().OutputMode;
    // Any output mode other than printing or preview, such as the designer, shows the placeholder
    // "X" without expanding anything.
    if (mode != OutputPrinting && mode != OutputPreview) return u"X";
    if (!CellCondition.empty()) {
        const std::u16string condition = ExpandText(CellSource(row, column, CellPart::Condition));
        // Only a condition that expands to exactly "1" after trimming shows the cell; any other
        // result, including an empty one, hides it.
        if (TrimControls(condition) != u"1") return {};
    }
    return ExpandText(CellSource(row, column, CellPart::Content));
}

std::u16string pTabObject::CheckTemplates() const {
    auto check = [this](int32_t row, int32_t column) {
        std::u16string message = CheckText(CellSource(row, column, CellPart::Content));
        if (message.empty()) message = CheckText(CellSource(row, column, CellPart::Condition));
        return message;
    };
    // Together with the next two loops this checks the cells (r,1), (1,c) and (k,k), so each row
    // and each column variable is used in at least one check; cell (1,1) is checked three times.
    for (int32_t r = 1; r <= RowCount; ++r)
        if (std::u16string message = check(r, 1); !message.empty()) return message;
    for (int32_t c = 1; c <= ColCount; ++c)
        if (std::u16string message = check(1, c); !message.empty()) return message;
    const int32_t diagonal = std::min<int32_t>(RowCount, ColCount);
    for (int32_t k = 1; k <= diagonal; ++k)
        if (std::u16string message = check(k, k); !message.empty()) return message;
    return {};
}

double pTabObject::Draw(Ausgabe& output, double dx, double dy) {
    // A table that is not printable draws nothing and reports its own height.
    if (!IsPrintable()) return Height;
    // The frame and the result come from FontObject::Draw; the cells are drawn over it.
    const double result = FontObject::Draw(output, dx, dy);
    // A table without rows or without columns is its frame alone.
    if (RowCount == 0 || ColCount == 0) return result;
    const double x = output.MmToDev(X) + dx;
    const double y = output.MmToDev(Y) + dy;
    const FontInfo font = GetFontInfo();
    // The shares are single precision, as the widths are stored; a width that is no positive
    // finite number takes an equal share.
    const float equalShare = 100.0f / static_cast<float>(static_cast<int32_t>(ColCount));
    std::array<float, MaxCount> shares{};
    float total = 0;
    for (int32_t c = 0; c < ColCount; ++c) {
        const float width = static_cast<float>(ColWidths[static_cast<size_t>(c)]);
        shares[static_cast<size_t>(c)] = width > 0 && std::isfinite(width) ? width : equalShare;
        total += shares[static_cast<size_t>(c)];
    }
    // Every row gets the same height, Height divided by RowCount, converted to device units.
    const double h = output.MmToDev(Height / RowCount);
    for (int32_t r = 1; r <= RowCount; ++r) {
        const double top = y + (r - 1) * h;
        double cx = x;
        for (int32_t c = 1; c <= ColCount; ++c) {
            const double wc = output.MmToDev(Width * shares[static_cast<size_t>(c - 1)] / total);
            const std::u16string value = CellValue(r, c);
            double offset = 0;
            if (TableAlignment == AlignRight || TableAlignment == AlignCenter) {
                double width = 0, height = 0;
                output.TextAusmessen(value, width, height, font);
                // Left and "bündig" keep offset 0; right puts the text's end at the cell's right
                // edge, centred splits the leftover width in half, e.g. 30 free units give an
                // offset of 15.
                offset = TableAlignment == AlignRight ? wc - width : (wc - width) * 0.5;
            }
            // The clip rectangle is the cell, cx to cx + wc and top to top + h.
            output.Text(true, value, cx + offset, top, font, cx, top, cx + wc, top + h);
            cx += wc;
        }
    }
    return result;
}

void pTabObject::CollectPlaceholders(Ausgabe&, StringHash& collection, bool, bool) {
    for (int32_t c = 1; c <= ColCount; ++c)
        for (int32_t r = 1; r <= RowCount; ++r) {
            // Content and condition of every cell are collected with fixed arguments, whatever the
            // caller passed.
            CollectTextPlaceholders(collection, CellSource(r, c, CellPart::Content), 1, 1, false, true);
            CollectTextPlaceholders(collection, CellSource(r, c, CellPart::Condition), 1, 1, false, true);
        }
}

} // namespace brimvale
