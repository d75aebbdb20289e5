// The placeholder table object: a grid whose cells all come from one template, in which "#1"
// stands for the row variable and "#2" for the column variable; a second template hides cells.
#pragma once

#include "objects/FontObject.h"
#include "objects/TableCount.h"

#include <array>
#include <memory>
#include <string>

namespace brimvale {

class pTabObject : public FontObject {
  public:
    // Rows and columns a table can hold; every count is kept within 0..MaxCount.
    static constexpr int32_t MaxCount = MaxTableCount;

    // A new 30 × 30 mm table with one row and one column, aligned as new text objects are.
    pTabObject(double x, double y);
    explicit pTabObject(TTextReader& reader);

    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@VarTabelle"; }
    void Assign(const ObjectRec& source) override;
    std::unique_ptr<ObjectRec> Clone() const override;
    // Every cell's value in its share of the width, aligned by TableAlignment and clipped to the
    // cell; no grid lines.
    double Draw(Ausgabe& output, double dx, double dy) override;
    // The placeholders of every cell's text and condition, one character on one line each, with
    // alternatives stripped and without host expressions whatever the caller asks; the object's
    // own condition is not collected.
    void CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                             bool stripAlternatives) override;

    enum class CellPart { Content, Condition };
    // The cell's template with "#1" and "#2" replaced by its row and column variables (row r and
    // column c from 1; each variable first takes the other one in place of its own "#2"/"#1").
    std::u16string CellSource(int32_t row, int32_t column, CellPart part) const;
    // What the cell shows: "X" in the designer; while printing or previewing the expanded content,
    // or the empty text when the expanded condition, trimmed, is not exactly "1".
    std::u16string CellValue(int32_t row, int32_t column) const;
    // The first complaint of CheckText about the templates of column 1, row 1 and the diagonal
    // (content before condition), or the empty text when they are all valid.
    std::u16string CheckTemplates() const;

    GridCount RowCount;
    GridCount ColCount;
    // 0 left, 1 right, 2 centred, 3 "bündig" (drawn like left); replaces FontObject's Alignment.
    int32_t TableAlignment = 0;
    std::u16string CellText;
    std::u16string CellCondition; // empty: every cell is shown
    // RowVars[r - 1] is the variable of row r ("#1"), ColVars[c - 1] that of column c ("#2").
    std::array<std::u16string, MaxCount> RowVars;
    std::array<std::u16string, MaxCount> ColVars;
    // Relative widths of the columns; 0 or less means an equal share.
    std::array<double, MaxCount> ColWidths{};
};

} // namespace brimvale
