// The placeholder table object: a grid whose cells all come from one template, in which "#1"
// stands for the row variable and "#2" for the column variable; a second template hides cells.
#pragma once

#include "objects/FontObject.h"

#include <array>
#include <memory>
#include <string>

namespace brimvale {

class pTabObject : public FontObject {
  public:
    // Rows and columns a table can hold; counts read from files are kept within 1..MaxCount.
    static constexpr int32_t MaxCount = 50;

    // A new 30 × 30 mm table with one row and one column, aligned as new text objects are.
    pTabObject(double x, double y);
    explicit pTabObject(TTextReader& reader);

    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@VarTabelle"; }
    void Assign(const ObjectRec& source) override;
    std::unique_ptr<ObjectRec> Clone() const override;
    // The placeholders of every cell's text and condition, one character on one line each, with
    // alternatives stripped and without host expressions whatever the caller asks; the object's
    // own condition is not collected.
    void CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                             bool stripAlternatives) override;

    enum class CellPart { Content, Condition };
    // The cell's template with "#1" and "#2" replaced by its row and column variables (row r and
    // column c from 1; each variable first takes the other one in place of its own "#2"/"#1").
    std::u16string CellSource(int32_t row, int32_t column, CellPart part) const;

    int32_t RowCount = 1;
    int32_t ColCount = 1;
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
