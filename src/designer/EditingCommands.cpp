#include "designer/EditingCommands.h"

#include "designer/DesignerClipboard.h"
#include "designer/FormFileTypes.h"
#include "designer/InputFieldConversion.h"
#include "document/ObjektListe.h"
#include "document/ZeugnisFormular.h"
#include "objects/GroupObject.h"
#include "ui/Ui.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brimvale {

namespace {

constexpr double DuplicateOffset = 2.0; // mm right of and below the original

ObjektListe* ShownPage(const EditContext& context) {
    if (context.Page < 1 || context.Page > context.Form.PageCount) return nullptr;
    return context.Form.PageIfAny(context.Page);
}

// A copy the designer just made is selected, and "Größenänderung zurücknehmen" brings it back to
// where it was made, not to the geometry its original had when that was selected.
void SelectAsMade(ObjectRec& object) {
    object.Selected = true;
    object.SavedX = object.X;
    object.SavedY = object.Y;
    object.SavedWidth = object.Width;
    object.SavedHeight = object.Height;
}

template <typename Apply> EditResult AlignToActive(EditContext& context, Apply apply) {
    const ObjectRec* reference = context.ActiveObject;
    if (!reference) return {};
    EditResult result{.Changed = true};
    if (ObjektListe* page = ShownPage(context)) {
        for (const auto& object : *page) {
            if (object.get() == reference || !object->IsSelected()) continue;
            apply(*reference, *object);
            result.Redraw = true;
        }
    }
    return result;
}

std::vector<const ObjectRec*> Order(const ObjektListe& page) {
    std::vector<const ObjectRec*> order;
    order.reserve(page.Count());
    for (const auto& object : page)
        order.push_back(object.get());
    return order;
}

EditResult Combined(EditResult first, EditResult second) {
    return {first.Changed || second.Changed, first.Redraw || second.Redraw};
}

} // namespace

EditResult LinksAusrichten(EditContext& context) {
    return AlignToActive(context, [](const ObjectRec& r, ObjectRec& o) { o.X = r.X; });
}

EditResult RechtsAusrichten(EditContext& context) {
    return AlignToActive(context, [](const ObjectRec& r, ObjectRec& o) { o.X = r.X + r.Width - o.Width; });
}

EditResult ObenAusrichten(EditContext& context) {
    return AlignToActive(context, [](const ObjectRec& r, ObjectRec& o) { o.Y = r.Y; });
}

EditResult UntenAusrichten(EditContext& context) {
    return AlignToActive(context, [](const ObjectRec& r, ObjectRec& o) { o.Y = r.Y + r.Height - o.Height; });
}

EditResult MitteAusrichten(EditContext& context) {
    return AlignToActive(context,
                         [](const ObjectRec& r, ObjectRec& o) { o.X = r.X + r.Width * 0.5 - o.Width * 0.5; });
}

EditResult VertikalAusrichten(EditContext& context) {
    return AlignToActive(
        context, [](const ObjectRec& r, ObjectRec& o) { o.Y = r.Y + r.Height * 0.5 - o.Height * 0.5; });
}

EditResult BreiteAusrichten(EditContext& context) {
    return AlignToActive(context, [](const ObjectRec& r, ObjectRec& o) {
        o.X = r.X;
        o.Width = r.Width;
    });
}

EditResult HoeheAusrichten(EditContext& context) {
    return AlignToActive(context, [](const ObjectRec& r, ObjectRec& o) {
        o.Y = r.Y;
        o.Height = r.Height;
    });
}

EditResult mnuLoeschenClick(EditContext& context) {
    // Objects can be selected without an active object (after "Duplizieren"); deleting them is
    // an edit all the same, or closing would not offer to save it.
    EditResult result{.Changed = context.ActiveObject != nullptr};
    context.ActiveObject = nullptr;
    if (ObjektListe* page = ShownPage(context)) {
        for (size_t i = page->Count(); i-- > 0;) {
            if (!(*page)[i].IsSelected()) continue;
            page->Delete(i);
            result.Changed = result.Redraw = true;
        }
    }
    return result;
}

EditResult KopierenClick(EditContext& context) {
    if (ObjektListe* page = ShownPage(context)) {
        context.Clipboard.Copy(context.Form, *page);
    } else {
        const ObjektListe nothing;
        context.Clipboard.Copy(context.Form, nothing);
    }
    return {};
}

EditResult Ausschneiden1Click(EditContext& context) {
    EditResult copied = KopierenClick(context);
    return Combined(copied, mnuLoeschenClick(context));
}

EditResult EinfuegenClick(EditContext& context) {
    context.ActiveObject = nullptr;
    ObjektListe* page = ShownPage(context);
    if (!page) return {};
    EditResult result;
    for (const auto& object : *page) {
        // The selection frames that go away must go from the page image too.
        result.Redraw = result.Redraw || object->IsSelected();
        object->SetSelected(false);
    }
    const ObjektListe& copies = context.Clipboard.Objects();
    for (size_t i = copies.Count(); i-- > 0;) {
        std::unique_ptr<ObjectRec> copy = copies[i].Clone();
        SelectAsMade(*copy);
        context.ActiveObject = &page->Add(std::move(copy));
        result.Changed = result.Redraw = true;
    }
    return result;
}

EditResult DuplizierenClick(EditContext& context) {
    EditResult result{.Changed = context.ActiveObject != nullptr};
    context.ActiveObject = nullptr;
    ObjektListe* page = ShownPage(context);
    if (!page) return result;
    // The copies go on top, above the index walked, so each original is visited once.
    for (size_t i = page->Count(); i-- > 0;) {
        const ObjectRec& original = (*page)[i];
        if (!original.IsSelected()) continue;
        std::unique_ptr<ObjectRec> copy = original.Clone();
        copy->X += DuplicateOffset;
        copy->Y += DuplicateOffset;
        SelectAsMade(*copy);
        page->Add(std::move(copy));
        result.Changed = result.Redraw = true;
    }
    return result;
}

EditResult ExportClick(EditContext& context) {
    const FormFileTypes types = DesignerFileTypes(context.PlanMode);
    // Asked before copying, so that a cancelled export leaves the clipboard as it was.
    std::optional<std::string> path =
        CurrentUi().ChooseFile(FileChooserMode::Save, u"Objekte exportieren als", types.Filter);
    if (!path) return {};
    KopierenClick(context);
    context.Clipboard.Export(WithDefaultExtension(*path, types));
    return {};
}

EditResult ImportierenClick(EditContext& context) {
    const FormFileTypes types = DesignerFileTypes(context.PlanMode);
    std::optional<std::string> path =
        CurrentUi().ChooseFile(FileChooserMode::Open, u"Objekte importieren aus", types.Filter);
    if (!path) return {};
    context.Clipboard.Import(*path);
    // A file that could not be read (the reader has said so) leaves the page as it was,
    // selection included.
    if (context.Clipboard.Objects().Empty()) return {};
    return EinfuegenClick(context);
}

EditResult GroupClick(EditContext& context) {
    ObjectRec* active = context.ActiveObject;
    if (!active) return {};
    EditResult result{.Changed = true};
    ObjektListe* page = ShownPage(context);
    if (!page) return result;
    BoundsRect bounds = active->GetBounds();
    size_t others = 0;
    for (const auto& object : *page) {
        if (object.get() == active || !object->IsSelected()) continue;
        object->ExtendBounds(bounds);
        ++others;
    }
    if (others == 0) return result;

    auto group = std::make_unique<GroupObject>(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
    for (size_t i = page->Count(); i-- > 0;) {
        if (!(*page)[i].IsSelected()) continue;
        std::unique_ptr<ObjectRec> member = page->Extract(i);
        member->X -= group->X;
        member->Y -= group->Y;
        member->SetSelected(false);
        group->Mitglieder.Insert(0, std::move(member));
    }
    group->FitToMembers();
    // Selected once it has its final size, so that undoing a later resize keeps that size.
    group->SetSelected(true);
    context.ActiveObject = &page->Add(std::move(group));
    result.Redraw = true;
    return result;
}

EditResult UnGroupClick(EditContext& context) {
    auto* group = dynamic_cast<GroupObject*>(context.ActiveObject);
    ObjektListe* page = ShownPage(context);
    // Only a group lying on the shown page can be dissolved into it.
    if (!group || !page || page->IndexOf(group) < 0) return {};
    context.ActiveObject = nullptr;
    group->Dissolve(*page, context.ActiveObject, DissolveDepth::OneLevel, DissolveSelection::SelectMembers);
    return {.Changed = true, .Redraw = true};
}

EditResult AlleMarkierenClick(EditContext& context) {
    ObjektListe* page = ShownPage(context);
    if (!page || page->Empty()) {
        context.ActiveObject = nullptr;
        return {.Redraw = true};
    }
    for (const auto& object : *page)
        object->SetSelected(true);
    context.ActiveObject = &(*page)[page->Count() - 1];
    return {.Redraw = true};
}

EditResult GroupAllClick(EditContext& context) {
    EditResult selected = AlleMarkierenClick(context);
    return Combined(selected, GroupClick(context));
}

EditResult NachVorneHolenClick(EditContext& context) {
    ObjektListe* page = ShownPage(context);
    if (!page) return {};
    const std::vector<const ObjectRec*> before = Order(*page);
    // Each moved object lands above the index walked, so none is moved twice.
    for (size_t i = page->Count(); i-- > 0;)
        if ((*page)[i].IsSelected()) page->Add(page->Extract(i));
    const bool moved = Order(*page) != before;
    return {.Changed = moved, .Redraw = moved};
}

EditResult NachHintenLegenClick(EditContext& context) {
    ObjektListe* page = ShownPage(context);
    if (!page) return {};
    const std::vector<const ObjectRec*> before = Order(*page);
    std::vector<const ObjectRec*> selected;
    for (size_t i = page->Count(); i-- > 0;)
        if ((*page)[i].IsSelected()) selected.push_back(&(*page)[i]);
    for (const ObjectRec* object : selected)
        page->Insert(0, page->Extract(object));
    const bool moved = Order(*page) != before;
    return {.Changed = moved, .Redraw = moved};
}

EditResult GroessenAenderungZurcknehmenClick(EditContext& context) {
    EditResult result{.Redraw = true};
    ObjektListe* page = ShownPage(context);
    if (!page) return result;
    for (const auto& object : *page) {
        const BoundsRect before = object->GetBounds();
        object->RestoreGeometry();
        const BoundsRect after = object->GetBounds();
        // Undoing a move is an edit like the move was: the form must be offered for saving.
        if (before.Left != after.Left || before.Top != after.Top || before.Right != after.Right ||
            before.Bottom != after.Bottom)
            result.Changed = true;
    }
    return result;
}

EditResult EingabefeldErstellen1Click(EditContext& context) {
    EditResult result{.Changed = context.ActiveObject != nullptr};
    context.ActiveObject = nullptr;
    ObjektListe* page = ShownPage(context);
    if (!page) return result;
    // The new objects go on top, above the index walked, so none is converted back.
    for (size_t i = page->Count(); i-- > 0;) {
        const ObjectRec& old = (*page)[i];
        if (!old.IsSelected()) continue;
        std::unique_ptr<ObjectRec> made = ConvertedInputField(old);
        if (!made) continue;
        page->Add(std::move(made));
        page->Delete(i);
        result.Changed = result.Redraw = true;
    }
    return result;
}

} // namespace brimvale
