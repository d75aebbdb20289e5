// In-place editors without widgets for the input field tests: the canvas records what each editor
// was opened with, and an editor's text (a grid's cells) is whatever the test types into it.
#pragma once

#include "objects/EditorParent.h"

#include <memory>
#include <string>
#include <vector>

namespace brimvale::testing {

// What the canvas knows of its editors: the setups they were opened with and how many are open.
struct EditorRecord {
    std::vector<FieldEditorSetup> Opened;
    int Open = 0;
    int TextReplaced = 0; // SetText calls
};

class FakeFieldEditor : public FieldEditor {
  public:
    FakeFieldEditor(std::shared_ptr<EditorRecord> record, const FieldEditorSetup& setup)
        : Typed(setup.Text), Cells(setup.Cells), Columns(setup.Columns), record(std::move(record)) {
        ++this->record->Open;
    }
    ~FakeFieldEditor() override { --record->Open; }

    std::u16string Text() const override { return Typed; }
    void SetText(const std::u16string& text) override {
        Typed = text;
        ++record->TextReplaced;
    }

    std::u16string CellText(int row, int column) const override {
        if (Cells.empty()) return FieldEditor::CellText(row, column);
        if (row < 0 || column < 0 || column >= Columns) return {};
        const size_t k = static_cast<size_t>(row * Columns + column);
        return k < Cells.size() ? Cells[k] : std::u16string();
    }
    // Types into a grid's cell (row and column from 0).
    void Type(int row, int column, std::u16string text) {
        Cells.at(static_cast<size_t>(row * Columns + column)) = std::move(text);
    }

    std::u16string Typed;
    std::vector<std::u16string> Cells; // a grid's cells row by row
    int Columns = 1;

  private:
    std::shared_ptr<EditorRecord> record;
};

class FakeEditorParent : public EditorParent {
  public:
    std::unique_ptr<FieldEditor> OpenFieldEditor(const FieldEditorSetup& setup) override {
        Record->Opened.push_back(setup);
        auto editor = std::make_unique<FakeFieldEditor>(Record, setup);
        Last = editor.get();
        return editor;
    }

    std::shared_ptr<EditorRecord> Record = std::make_shared<EditorRecord>();
    FakeFieldEditor* Last = nullptr; // the editor opened last; valid while its field keeps it
};

} // namespace brimvale::testing
