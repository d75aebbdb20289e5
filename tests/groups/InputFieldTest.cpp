/*
 * Tests input fields that edit their text in an editor opened on a FakeEditorParent canvas. Both
 * single-line and multi-line fields are covered, unbound or bound to a host value ("!" names) or a
 * data field ("@" names). The fixture's host records each "Set" as NAME=VALUE and accepts or
 * refuses it as acceptSet says, while answers given for "Get" stand for the value the host reads
 * back. The tests call CommitEditorText directly and then follow an editor through ShowEditor,
 * TakeEditorText, HideEditor, drawing, saving, destruction and cloning. They also check its
 * placement at a zoom and the room a bound field reports to CollectPlaceholders.
 */
#include "calls/Library.h"
#include "document/DumpHashItem.h"
#include "document/ObjectModule.h"
#include "document/ParameterStore.h"
#include "groups/FakeFieldEditor.h"
#include "host/Exchange.h"
#include "objects/InputBinding.h"
#include "objects/InputStringObject.h"
#include "objects/InputTextObject.h"
#include "objects/ObjectRecordTesting.h"
#include "support/FakeHost.h"
#include "text/StringHash.h"
#include "textblock/RecordingAusgabe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace brimvale {
namespace {

using testing::FakeEditorParent;
using testing::RecordingAusgabe;
using testing::SaveRecord;

// The host logs this line when a "Set" is refused. Logged looks for it to tell refused commits
// from accepted ones.
constexpr const char* RefusedMessage =
    "Brimvale: MessageBox(error): Die Daten konnten nicht gespeichert werden!";

class InputFieldTest : public ::testing::Test {
  protected:
    InputFieldTest() {
        // Registers Klasse under Schüler with the template S.Klasse. The
        // DataFieldGoesToItsTemplate case shows that an "@Klasse" commit is set and read back
        // under S.Klasse.
        Parameters().AddField(u"Schüler", 1, u"Klasse", u"S.Klasse");
        // The host keeps what it is given under "Set" and reads "Note" back normalised.
        host.Fallback = [this](const testing::Request& request) {
            // Requests that Answer does not cover reach this fallback, and everything but "Set"
            // fails here. In the "!Frei" case, with no answer for Frei, the typed text is kept.
            if (request.Command == "Set") {
                // The request's argument carries the name, and the value to store comes from
                // Exchange().MacroDataText.
                stored.push_back(request.Argument + "=" + Utf16ToUtf8(Exchange().MacroDataText));
                return acceptSet;
            }
            return false;
        };
    }

    // Matches a whole log line exactly, not a part of one.
    bool Logged(const std::string& line) const {
        return std::find(host.Log.begin(), host.Log.end(), line) != host.Log.end();
    }

    Library library;
    testing::FakeHost host;
    RecordingAusgabe output;
    FakeEditorParent canvas;
    std::vector<std::string> stored; // "NAME=VALUE" of every "Set"
    // When false, every "Set" is refused, so commits of changed values fail.
    bool acceptSet = true;
};

// The commit of an editor's text: what the field holds afterwards and what the host saw.
struct CommitCase {
    const char* Name;
    std::u16string Feldname;
    std::u16string Content, Typed;
    bool HostAccepts;
    std::u16string Committed;
    std::vector<std::string> Stored;
    // Committed is what CommitEditorText returns, Stored the "Set" requests the host must see, and
    // Refused whether the refusal message was logged.
    bool Refused;
};

class EditorCommit : public InputFieldTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(EditorCommit, SendsAChangedValueOfABoundFieldToTheHost) {
    const CommitCase& c = GetParam();
    // Both bound names read back a value that differs from what is typed, so a commit can be told
    // apart from the typed text.
    host.Answer("Get", "Note", "1,0");
    host.Answer("Get", "S.Klasse", "5A");
    acceptSet = c.HostAccepts;
    EXPECT_EQ(CommitEditorText(c.Feldname, c.Content, c.Typed), c.Committed);
    EXPECT_EQ(stored, c.Stored);
    EXPECT_EQ(Logged(RefusedMessage), c.Refused);
}

// For example, "!Note" with "1" typed sends Note=1 and returns the host's reading "1,0". "@Klasse"
// sends 5b to S.Klasse and returns "5A". A refused "x" returns the previous "2". Unchanged text
// sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Bindings, EditorCommit,
    ::testing::Values(
        CommitCase{"UnboundKeepsTheTypedText", u"", u"Eingabe", u"abc", true, u"abc", {}, false},
        CommitCase{"PlainNameIsUnbound", u"Note", u"Eingabe", u"abc", true, u"abc", {}, false},
        CommitCase{"UnknownDataFieldIsUnbound", u"@Unbekannt", u"x", u"abc", true, u"abc", {}, false},
        CommitCase{"HostValueTakesTheHostsReading", u"!Note", u"", u"1", true, u"1,0", {"Note=1"}, false},
        CommitCase{
            "DataFieldGoesToItsTemplate", u"@Klasse", u"5a", u"5b", true, u"5A", {"S.Klasse=5b"}, false},
        CommitCase{"UnchangedTextIsNotSent", u"!Note", u"1", u"1", true, u"1", {}, false},
        CommitCase{"RefusedValueKeepsThePreviousText", u"!Note", u"2", u"x", false, u"2", {"Note=x"}, true},
        CommitCase{"AnUnreadableStoredValueKeepsTheTypedText",
                   u"!Frei",
                   u"",
                   u"abc",
                   true,
                   u"abc",
                   {"Frei=abc"},
                   false}),
    [](const ::testing::TestParamInfo<CommitCase>& info) { return std::string(info.param.Name); });

TEST_F(InputFieldTest, TypingIntoAnUnboundFieldAndLeavingItKeepsAndSavesTheText) {
    InputStringObject field(u"Eingabe", u"", 10, 20);
    field.ShowEditor(&canvas, output, 0, 0);
    ASSERT_NE(canvas.Last, nullptr);
    // The editor opens with the field's stored content.
    EXPECT_EQ(canvas.Last->Typed, u"Eingabe");
    canvas.Last->Typed = u"abc";
    // HideEditor reports true only when it closed an editor, which is why the second call gives
    // false.
    EXPECT_TRUE(field.HideEditor());
    EXPECT_EQ(field.Content, u"abc");
    EXPECT_EQ(canvas.Record->Open, 0);
    EXPECT_FALSE(field.HideEditor());
    // The saved record starts with the committed content between CRLF pairs.
    EXPECT_EQ(SaveRecord(field).substr(0, 7), "\r\nabc\r\n");
    // An unbound field never asks the host for anything.
    EXPECT_TRUE(host.Requests.empty());
}

TEST_F(InputFieldTest, ABoundFieldShowsTheHostsNormalisedValueAfterLeavingIt) {
    host.Answer("Get", "Note", "1,0");
    InputStringObject field(u"", u"!Note", 10, 20);
    field.ShowEditor(&canvas, output, 0, 0);
    // The editor starts with the host's current value.
    EXPECT_EQ(canvas.Last->Typed, u"1,0");
    canvas.Last->Typed = u"1";
    // TakeEditorText commits without closing. The host's normalised reading is written back into
    // both the editor and the field.
    field.TakeEditorText();
    EXPECT_EQ(canvas.Last->Typed, u"1,0");
    EXPECT_EQ(field.Content, u"1,0");
    EXPECT_EQ(stored, std::vector<std::string>{"Note=1"});
}

TEST_F(InputFieldTest, ARefusedValuePutsThePreviousTextBackIntoTheEditorAndTheEditContinues) {
    host.Answer("Get", "Note", "2");
    acceptSet = false;
    InputTextObject field(u"", u"!Note", 10, 20);
    field.ShowEditor(&canvas, output, 0, 0);
    canvas.Last->Typed = u"sehr gut";
    field.TakeEditorText();
    EXPECT_TRUE(Logged(RefusedMessage));
    // The refused value is replaced in the editor by the last accepted text, and the editor stays
    // open so the user can keep editing.
    EXPECT_EQ(canvas.Last->Typed, u"2");
    EXPECT_EQ(field.Content, u"2");
    EXPECT_EQ(canvas.Record->Open, 1);
}

struct EditorPlacementCase {
    const char* Name;
    bool MultiLine;
    double Zoom;
    int Gx, Gy;
    int Left, Top, Width, Height;
    double FontSize;
};

class EditorPlacement : public InputFieldTest, public ::testing::WithParamInterface<EditorPlacementCase> {};

TEST_P(EditorPlacement, TheEditorCoversTheFieldAtTheZoomWithItsFont) {
    const EditorPlacementCase& c = GetParam();
    output.Zoom = c.Zoom;
    std::unique_ptr<ObjectRec> field;
    if (c.MultiLine)
        field = std::make_unique<InputTextObject>(u"Text", u"", 10, 20);
    else
        field = std::make_unique<InputStringObject>(u"Text", u"", 10, 20);
    // Both field types are FontObjects, so one cast sets geometry and font for either.
    auto& font = static_cast<FontObject&>(*field);
    font.Width = 50;
    font.Height = 5;
    font.FontName = u"Courier";
    font.FontSize = 11;
    font.FontStyle = StyleBold;
    field->ShowEditor(&canvas, output, c.Gx, c.Gy);
    // Showing again while an editor is open must not open a second one, so only one setup is
    // recorded.
    field->ShowEditor(&canvas, output, c.Gx, c.Gy);
    ASSERT_EQ(canvas.Record->Opened.size(), 1u);
    const FieldEditorSetup& setup = canvas.Record->Opened[0];
    EXPECT_EQ(setup.Kind, c.MultiLine ? FieldEditorKind::MultiLine : FieldEditorKind::SingleLine);
    EXPECT_EQ(setup.Text, u"Text");
    // Worked at zoom 2 in a group at 7, 9: left 56.69 + 7 = 63.69 gives 64, and top 113.39 + 9
    // gives 122. Width 283.46 + 6 gives 289 and height 28.35 + 6 gives 34, so the editor covers
    // the field plus 6 px each way, rounded.
    EXPECT_EQ(setup.Left, c.Left);
    EXPECT_EQ(setup.Top, c.Top);
    EXPECT_EQ(setup.Width, c.Width);
    EXPECT_EQ(setup.Height, c.Height);
    EXPECT_EQ(setup.Font.Name, u"Courier");
    // The font size is scaled by the zoom and rounded: 11 × 0.5 = 5.5 gives 6.
    EXPECT_DOUBLE_EQ(setup.Font.Size, c.FontSize);
    EXPECT_EQ(setup.Font.Style, StyleBold);
}

// 10 mm = 28.35 px, 20 mm = 56.69 px, 50 mm = 141.73 px, 5 mm = 14.17 px at zoom 1.
INSTANTIATE_TEST_SUITE_P(
    Zooms, EditorPlacement,
    ::testing::Values(EditorPlacementCase{"LineOnThePage", false, 1.0, 0, 0, 28, 57, 148, 20, 11},
                      EditorPlacementCase{"TextInAGroupAtDoubleSize", true, 2.0, 7, 9, 64, 122, 289, 34, 22},
                      EditorPlacementCase{"LineAtHalfSize", false, 0.5, 0, 0, 14, 28, 77, 13, 6}),
    [](const ::testing::TestParamInfo<EditorPlacementCase>& info) { return std::string(info.param.Name); });

TEST_F(InputFieldTest, WithoutACanvasNoEditorOpens) {
    InputStringObject field(u"Text", u"!Note", 0, 0);
    field.ShowEditor(nullptr, output, 0, 0);
    // No editor opens without a canvas, and the bound value is not even fetched.
    EXPECT_FALSE(field.Editor);
    EXPECT_TRUE(host.Requests.empty());
}

// An input line takes the editor's text at every drawing, an input text only when it is left
// or printed.
struct DesignerEditorCase {
    const char* Name;
    bool MultiLine;
    std::u16string Content;
};

class DesignerEditor : public InputFieldTest, public ::testing::WithParamInterface<DesignerEditorCase> {};

TEST_P(DesignerEditor, InTheDesignerAnOpenEditorShowsTheFieldInsteadOfItsDrawing) {
    const DesignerEditorCase& c = GetParam();
    std::unique_ptr<ObjectRec> field;
    if (c.MultiLine)
        field = std::make_unique<InputTextObject>(u"alt", u"", 10, 20);
    else
        field = std::make_unique<InputStringObject>(u"alt", u"", 10, 20);
    field->ShowEditor(&canvas, output, 0, 0);
    canvas.Last->Typed = u"neu";
    // While its editor is open the field draws nothing and still answers its stored height.
    EXPECT_DOUBLE_EQ(field->Draw(output, 0, 0), field->Height);
    EXPECT_TRUE(output.Calls.empty());
    EXPECT_EQ(c.MultiLine ? static_cast<InputTextObject&>(*field).Content
                          : static_cast<InputStringObject&>(*field).Content,
              c.Content);
}

INSTANTIATE_TEST_SUITE_P(Types, DesignerEditor,
                         ::testing::Values(DesignerEditorCase{"InputLine", false, u"neu"},
                                           DesignerEditorCase{"InputText", true, u"alt"}),
                         [](const ::testing::TestParamInfo<DesignerEditorCase>& info) {
                             return std::string(info.param.Name);
                         });

struct PrintedEditorCase {
    const char* Name;
    bool MultiLine;
};

class PrintedEditor : public InputFieldTest, public ::testing::WithParamInterface<PrintedEditorCase> {};

TEST_P(PrintedEditor, PrintingCommitsAnOpenEditorAndPrintsItsText) {
    Objects().OutputMode = OutputPrinting;
    std::unique_ptr<ObjectRec> field;
    if (GetParam().MultiLine)
        field = std::make_unique<InputTextObject>(u"alt", u"!Note", 10, 20);
    else
        field = std::make_unique<InputStringObject>(u"alt", u"!Note", 10, 20);
    // "alt" is the reading when the editor opens. The answer then changes to "neu", so the reading
    // after the commit matches the typed text and is what gets printed.
    host.Answer("Get", "Note", "alt");
    field->ShowEditor(&canvas, output, 0, 0);
    canvas.Last->Typed = u"neu";
    host.Answer("Get", "Note", "neu");
    // In printing mode Draw commits the open editor first: one "Set", then the committed text is
    // printed.
    field->Draw(output, 0, 0);
    EXPECT_EQ(stored, std::vector<std::string>{"Note=neu"});
    const auto texts = output.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"neu"), texts.end());
}

INSTANTIATE_TEST_SUITE_P(Types, PrintedEditor,
                         ::testing::Values(PrintedEditorCase{"InputLine", false},
                                           PrintedEditorCase{"InputText", true}),
                         [](const ::testing::TestParamInfo<PrintedEditorCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(InputFieldTest, SavingWhileAnEditorIsOpenWritesTheEditorsText) {
    InputTextObject text(u"alt", u"", 0, 0);
    text.ShowEditor(&canvas, output, 0, 0);
    canvas.Last->Typed = u"erste\r\nzweite";
    // The typed text with its CRLF line break is written as it stands, ahead of the rest of the
    // record.
    EXPECT_EQ(SaveRecord(text).substr(0, 18), "\r\nerste\r\nzweite\r\n@");
    InputStringObject line(u"alt", u"", 0, 0);
    line.ShowEditor(&canvas, output, 0, 0);
    canvas.Last->Typed = u"neu";
    EXPECT_EQ(SaveRecord(line).substr(0, 7), "\r\nneu\r\n");
    // Saving reads from both editors but closes neither.
    EXPECT_EQ(canvas.Record->Open, 2);
}

TEST_F(InputFieldTest, DestroyingAFieldCommitsAndClosesItsEditor) {
    auto field = std::make_unique<InputStringObject>(u"", u"!Note", 0, 0);
    field->ShowEditor(&canvas, output, 0, 0);
    canvas.Last->Typed = u"3";
    // Destroying the field commits the typed "3" to the host as well as closing the editor.
    field.reset();
    EXPECT_EQ(canvas.Record->Open, 0);
    EXPECT_EQ(stored, std::vector<std::string>{"Note=3"});
}

TEST_F(InputFieldTest, ACloneHasNoEditor) {
    InputStringObject field(u"alt", u"", 0, 0);
    field.ShowEditor(&canvas, output, 0, 0);
    auto clone = field.Clone();
    EXPECT_FALSE(static_cast<InputStringObject&>(*clone).Editor);
    // The clone has nothing to close, and the original's editor stays open.
    EXPECT_FALSE(clone->HideEditor());
    EXPECT_EQ(canvas.Record->Open, 1);
}

// The room a field offers: "8" in the recording output's font is 0.5 x size points wide.
struct RoomCase {
    const char* Name;
    bool MultiLine;
    std::u16string Feldname;
    bool IncludeHostExpressions;
    double LineSpacing;
    bool Collected;
    int32_t Characters, Lines;
};

class FieldRoom : public InputFieldTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(FieldRoom, CollectsTheFieldNameWithTheRoomTheFieldHas) {
    const RoomCase& c = GetParam();
    std::unique_ptr<ObjectRec> field;
    if (c.MultiLine) {
        auto text = std::make_unique<InputTextObject>(u"", c.Feldname, 0, 0);
        text->LineSpacing = c.LineSpacing;
        field = std::move(text);
    } else {
        field = std::make_unique<InputStringObject>(u"", c.Feldname, 0, 0);
    }
    auto& font = static_cast<FontObject&>(*field);
    font.Width = 40;
    font.Height = 30;
    font.FontSize = 11.34; // "8" is 5.67 points wide
    StringHash collection;
    field->CollectPlaceholders(output, collection, c.IncludeHostExpressions, false);
    // The entry is keyed by the field name without its first character.
    const auto* entry = collection.FindAs<DumpHashItem>(c.Feldname.substr(1));
    // Per the cases, "@" names are always collected, "!" names only with IncludeHostExpressions,
    // and names without a prefix never.
    ASSERT_EQ(entry != nullptr, c.Collected);
    if (!entry) return;
    // Limit1 counts whole characters: 40 mm is 113.39 points, and 113.39 / 5.67 = 19.998 gives 19.
    EXPECT_EQ(entry->Limit1, c.Characters);
    // Limit2 is 1 for a line. With automatic spacing it is 85.04 / 13.61 = 6.25, which gives 6.
    // With spacing 4 it is 30 / 4 = 7.5, which gives 7.
    EXPECT_EQ(entry->Limit2, c.Lines);
}

// 30 mm are 85.04 points; "Mj" is 1.2 x 11.34 = 13.61 points high.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldRoom,
    ::testing::Values(RoomCase{"LineBoundToADataField", false, u"@Klasse", false, -1, true, 19, 1},
                      RoomCase{"LineBoundToAHostValue", false, u"!Note", true, -1, true, 19, 1},
                      RoomCase{"HostValueLeftOut", false, u"!Note", false, -1, false, 0, 0},
                      RoomCase{"UnboundLeftOut", false, u"Note", true, -1, false, 0, 0},
                      RoomCase{"TextWithLineSpacing", true, u"@Bemerkung", false, 4, true, 19, 7},
                      RoomCase{"TextWithAutomaticSpacing", true, u"@Bemerkung", false, -1, true, 19, 6}),
    [](const ::testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace brimvale
