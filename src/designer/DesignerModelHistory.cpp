// Undo and redo of the designer model: the form's states as the file writer puts them, recorded
// whenever an entry point that can edit returns.
#include "designer/DesignerModel.h"

#include "designer/CanvasInteraction.h"
#include "designer/SnapshotDifference.h"
#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "objects/GroupObject.h"
#include "print/PageDrawing.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace brimvale {

namespace {

struct ObjectGeometry {
    ObjectRec* Object;
    double X, Y, Width, Height;

    bool Kept() const {
        return Object->X == X && Object->Y == Y && Object->Width == Width && Object->Height == Height;
    }
    // Puts this geometry back and keeps the object's in its place.
    void Swap() {
        std::swap(Object->X, X);
        std::swap(Object->Y, Y);
        std::swap(Object->Width, Width);
        std::swap(Object->Height, Height);
    }
};

void CollectGeometry(ObjectRec& object, std::vector<ObjectGeometry>& into) {
    into.push_back({&object, object.X, object.Y, object.Width, object.Height});
    if (auto* group = dynamic_cast<GroupObject*>(&object))
        for (const auto& member : group->Mitglieder)
            CollectGeometry(*member, into);
}

} // namespace

DesignerModel::EditRecorder::EditRecorder(DesignerModel& model)
    : model(model), exceptionsAtStart(std::uncaught_exceptions()) {}

DesignerModel::EditRecorder::~EditRecorder() {
    // An entry point left by an error is recorded by the next one, which sees the same form.
    if (std::uncaught_exceptions() > exceptionsAtStart) return;
    try {
        model.RecordEdit();
    } catch (...) {
        // Destructors never throw; a step that could not be written joins the next one.
    }
}

void DesignerModel::RecordEdit() {
    const DesignerState& state = Designer();
    if (Objects().FillMode || state.Moving || state.Resizing) return;
    ZeugnisFormular& document = CurrentDocument();
    history.Record(FormSnapshot::Take(document, history.Current()));
    if (document.Unchanged) history.MarkSaved();
    UpdateHistoryEntries();
}

void DesignerModel::TakeIntoHistory() {
    if (Objects().FillMode || !history.Current()) return;
    history.Resync(FormSnapshot::Take(CurrentDocument(), history.Current()));
}

void DesignerModel::ForgetHistory() {
    history.Reset(FormSnapshot::Take(CurrentDocument()));
    if (CurrentDocument().Unchanged) history.MarkSaved();
    UpdateHistoryEntries();
}

void DesignerModel::ObjectsReplaced() {
    const EditRecorder recorder(*this);
    Redraw();
}

void DesignerModel::DrawShownPage(CairoAusgabe& canvas, const BoundsRect* area) {
    const int shown = Designer().CurrentPage;
    ZeugnisFormular& document = CurrentDocument();
    ObjektListe& page = document.Page(shown);
    // The geometry of every object of the page before drawing, each object with its members.
    std::vector<std::vector<ObjectGeometry>> before;
    const bool watched = history.Current() && !Objects().FillMode;
    if (watched)
        for (const auto& object : page)
            CollectGeometry(*object, before.emplace_back());

    DrawPage(document, canvas, shown, drawnExtents, area);

    if (!watched || before.size() != page.Count()) return;
    for (size_t i = 0; i < before.size(); ++i) {
        std::vector<ObjectGeometry>& geometry = before[i];
        if (std::all_of(geometry.begin(), geometry.end(), [](const ObjectGeometry& g) { return g.Kept(); }))
            continue;
        SnapshotPiece grown = FormSnapshot::Record(page[i]);
        for (ObjectGeometry& g : geometry)
            g.Swap();
        SnapshotPiece drawnFrom = FormSnapshot::Record(page[i]);
        for (ObjectGeometry& g : geometry)
            g.Swap();
        history.ReplaceRecord(static_cast<size_t>(shown - 1), i, drawnFrom, std::move(grown));
    }
}

void DesignerModel::UpdateHistoryEntries() {
    const bool undo = history.CanUndo(), redo = history.CanRedo();
    view.SetEntryEnabled(MenuCommand::Rueckgaengig1, undo);
    view.SetEntryEnabled(MenuCommand::RueckgaengigButton, undo);
    view.SetEntryEnabled(MenuCommand::Wiederherstellen1, redo);
    view.SetEntryEnabled(MenuCommand::WiederherstellenButton, redo);
}

void DesignerModel::Undo() {
    StepThroughHistory(HistoryDirection::Back);
}

void DesignerModel::Redo() {
    StepThroughHistory(HistoryDirection::Forward);
}

void DesignerModel::StepThroughHistory(HistoryDirection direction) {
    if (Objects().FillMode) return;
    // What the form holds beyond the last step (a change the host made) is a step of its own,
    // so that undo takes back exactly one thing.
    RecordEdit();
    const FormSnapshot* current = history.Current();
    if (!current) return;
    const FormSnapshot from = *current;
    const std::optional<FormSnapshot> to =
        direction == HistoryDirection::Back ? history.Undo() : history.Redo();
    if (to) ShowHistoryState(from, *to);
}

void DesignerModel::ShowHistoryState(const FormSnapshot& from, const FormSnapshot& to) {
    DesignerState& state = Designer();
    HideActiveEditor();
    // Every object is made anew from the state's records; nothing may point at the old ones.
    state.ActiveObject = nullptr;
    state.Moving = state.Resizing = false;
    interaction->Reset();
    ZeugnisFormular& document = CurrentDocument();
    to.RestoreInto(document);
    TakeIntoHistory();
    document.Unchanged = history.AtSavedState();

    const EditedPlace place = FindEditedPlace(from, to);
    if (place.Page > 0) state.CurrentPage = place.Page;
    state.CurrentPage = std::clamp(state.CurrentPage, 1, static_cast<int>(document.PageCount));
    if (ObjektListe* page = ShownPage())
        for (size_t index : place.Objects)
            if (index < page->Count()) {
                ObjectRec& object = (*page)[index];
                object.SetSelected(true);
                state.ActiveObject = &object;
            }
    UpdateHistoryEntries();
    UpdateCanvasSize();
    Redraw();
}

} // namespace brimvale
