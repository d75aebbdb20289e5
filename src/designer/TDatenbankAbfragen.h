// The dialog of a form's database definitions: the selection query, the query variables and the
// sub-queries, with the check of every statement against the host's database.
#pragma once

#include "designer/DialogController.h"

namespace brimvale {

class ZeugnisFormular;

class TDatenbankAbfragen : public DialogController {
  public:
    // The grids show one row per definition, one empty row when there is none.
    explicit TDatenbankAbfragen(ZeugnisFormular& form);

    std::u16string Caption() const override { return u"Datenbankabfragen"; }
    // Takes the trimmed selection query and every grid row with a cell that is not empty.
    std::optional<std::string> Confirm() override;
    // A double click on a grid cell adds an empty row to that grid while it has fewer than 20.
    void Clicked(std::string_view name) override;

    static constexpr size_t QueryColumns = 2;    // Variable, Definition
    static constexpr size_t SubQueryColumns = 3; // Ein, Aus, Definition

  private:
    void AddRow(const std::string& grid);
    size_t RowCount(const std::string& grid) const;

    ZeugnisFormular& form;
};

// Shows every statement that the host's database refuses and every sub-query whose input names
// nothing defined before it, each in its own message; true when there was none.
bool CheckDatabaseDefinitions(const ZeugnisFormular& form);

// The designer's "Datenbank" command: the dialog again and again until the check passes, then
// the definitions are evaluated. Cancel puts back the definitions the command started with and
// ends the command, so a database that refuses everything never keeps the user in the dialog.
void RunDatenbankAbfragen(ZeugnisFormular& form);

} // namespace brimvale
