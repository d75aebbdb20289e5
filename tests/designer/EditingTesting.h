// What the tests of the designer's editing commands share: a library with a recording Ui and a
// fake host, the current document with its first page shown, and small labelled text lines.
#pragma once

#include "calls/Library.h"
#include "designer/DesignerClipboard.h"
#include "designer/EditingCommands.h"
#include "document/ZeugnisFormular.h"
#include "objects/StringObject.h"
#include "support/FakeHost.h"
#include "support/RecordingUi.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brimvale::testing {

struct Geometry {
    double X, Y, Width, Height;
    bool operator==(const Geometry&) const = default;
};

inline Geometry GeometryOf(const ObjectRec& object) {
    return {object.X, object.Y, object.Width, object.Height};
}

inline std::ostream& operator<<(std::ostream& out, const Geometry& g) {
    return out << "(" << g.X << ", " << g.Y << ", " << g.Width << " x " << g.Height << ")";
}

class EditingTest : public ::testing::Test {
  protected:
    EditingTest() {
        auto owned = std::make_unique<RecordingUi>();
        ui = owned.get();
        ModuleState<UiState>::Get().Current = std::move(owned);
    }

    // A text line labelled `label` with the geometry given, on `page` of the form.
    ObjectRec& Add(const std::u16string& label, Geometry g, int page = 1) {
        auto object = std::make_unique<StringObject>(label, g.X, g.Y);
        object->Width = g.Width;
        object->Height = g.Height;
        return form.Page(page).Add(std::move(object));
    }
    // Selected as a click selects: the geometry of this moment is the one undo brings back.
    ObjectRec& AddSelected(const std::u16string& label, Geometry g, int page = 1) {
        ObjectRec& object = Add(label, g, page);
        object.SetSelected(true);
        return object;
    }

    static std::u16string Label(const ObjectRec& object) {
        auto* text = dynamic_cast<const StringObject*>(&object);
        return text ? text->Content : u"?";
    }
    // The labels of a list in drawing order, joined: "ABC".
    static std::u16string Labels(const ObjektListe& list) {
        std::u16string labels;
        for (const auto& object : list)
            labels += Label(*object);
        return labels;
    }
    // The labels of the selected objects of a list, in drawing order.
    static std::u16string SelectedLabels(const ObjektListe& list) {
        std::u16string labels;
        for (const auto& object : list)
            if (object->IsSelected()) labels += Label(*object);
        return labels;
    }

    Library library;
    FakeHost host;
    RecordingUi* ui = nullptr;
    ZeugnisFormular& form = CurrentDocument();
    ObjectRec* active = nullptr;
    DesignerClipboard clipboard{ClipboardDocument()};
    EditContext context{form, 1, active, clipboard, false};
};

} // namespace brimvale::testing
