/*
 * Tests how text lines, line objects and pictures draw into a RecordingOutput. Each test compares
 * the logged calls with strings built the same way. Dev converts millimetres into the device units
 * that appear in the log; LineCall and TextCall format the expected Line and Text entries. The
 * fixture switches the global OutputMode to printing, and individual tests switch it to designer
 * or preview where behaviour differs.
 */
#include "objects/LineObject.h"
#include "objects/ObjectRecordTesting.h"
#include "objects/PPictureObject.h"
#include "objects/PictureObject.h"
#include "objects/StringObject.h"
#include "print/PrintFixture.h"

#include <cmath>

namespace brimvale {
namespace {

using testing::Fixed2;
using testing::RecordingOutput;
using Lines = std::vector<std::string>;

// Millimetres to device units at 72 per inch, for example Dev(10) = 28.35. The expectations assume
// RecordingOutput uses this scale at zoom 1.
double Dev(double mm) {
    return mm / 25.4 * 72;
}

// Formatted exactly as RecordingOutput logs a Line call, so expected and logged strings compare
// equal.
std::string LineCall(int32_t color, double x1, double y1, double x2, double y2, double pen) {
    return "Line " + std::to_string(color) + " " + Fixed2(x1) + " " + Fixed2(y1) + " " + Fixed2(x2) + " " +
           Fixed2(y2) + " pen " + Fixed2(pen);
}

// Formatted like RecordingOutput's log of an unclipped Text call; the colour defaults to 0.
std::string TextCall(const std::string& text, double x, double y, int32_t color = 0) {
    return "Text \"" + text + "\" " + Fixed2(x) + " " + Fixed2(y) + " color " + std::to_string(color);
}

class DrawingTest : public testing::PrintFixture {
  protected:
    // Printing mode is set before every test; tests that need the editing view or the preview
    // change it themselves.
    DrawingTest() { Objects().OutputMode = OutputPrinting; }

    // A 50 x 10 mm text line at (10, 20) in Arial 12 that shows nothing when it is empty.
    std::unique_ptr<StringObject> Field(std::u16string content) {
        auto field = std::make_unique<StringObject>(std::move(content), 10, 20);
        field->Width = 50;
        field->Height = 10;
        // No cancellation by default, so each test opts into the strike mode it checks.
        field->StrikeMode = StrikeNone;
        return field;
    }

    // The log is cleared first so the result holds only this drawing; the object is drawn without
    // offset.
    Lines Draw(ObjectRec& object) {
        output.Log->clear();
        object.Draw(output, 0, 0);
        return *output.Log;
    }

    RecordingOutput output;
    const double left = Dev(10), top = Dev(20);
    // The midpoint between the top and the box's last device unit: (56.69 + (28.35 + 56.69 − 1)) /
    // 2 ≈ 70.37.
    const double middle = (top + (Dev(10) + top - 1)) * 0.5;
};

// The unset parameter leaves the field empty, so the empty text is still drawn and then crossed
// out across the full 50 mm with a 0.2 mm pen.
TEST_F(DrawingTest, AnEmptyFieldIsCancelledWithALineAcrossTheWholeBox) {
    auto field = Field(u"<Bemerkung>");
    field->StrikeMode = StrikeLine;
    EXPECT_EQ(Draw(*field),
              (Lines{TextCall("", left, top), LineCall(0, left, middle, left + Dev(50), middle, Dev(0.2))}));
}

// The line is 20 mm long, centred in 50 mm: offset = (141.73 − 56.69) / 2 ≈ 42.52 device units.
TEST_F(DrawingTest, ACentredCancellationLineOfItsOwnLength) {
    auto field = Field(u"");
    field->StrikeMode = StrikeLine;
    field->Alignment = AlignCenter;
    field->StrikeLength = 20;
    const double offset = (Dev(50) - Dev(20)) * 0.5;
    EXPECT_EQ(Draw(*field),
              (Lines{TextCall("", left + (Dev(50) - 1) * 0.5, top),
                     LineCall(0, left + offset, middle, left + offset + Dev(20), middle, Dev(0.2))}));
}

// A negative StrikeWidth suppresses the line, and a field with content is never cancelled.
TEST_F(DrawingTest, NoCancellationLineWithoutAWidthOrForAFilledField) {
    auto field = Field(u"");
    field->StrikeMode = StrikeLine;
    field->StrikeWidth = -1;
    EXPECT_EQ(Draw(*field), (Lines{TextCall("", left, top)}));
    field->Content = u"x";
    field->StrikeWidth = 0.2;
    EXPECT_EQ(Draw(*field), (Lines{TextCall("x", left, top)}));
}

// An unknown placeholder in the replacement text leaves an empty text, and no line is added.
TEST_F(DrawingTest, TheReplacementTextHasItsPlaceholdersFilled) {
    Parameters().SetParameter(u"Grund", u"krank");
    auto field = Field(u"<Note>");
    field->StrikeMode = StrikeReplacementText;
    field->ReplacementText = u"entfällt: <Grund>";
    EXPECT_EQ(Draw(*field), (Lines{TextCall("entfällt: krank", left, top)}));
    field->ReplacementText = u"<Leer>";
    EXPECT_EQ(Draw(*field), (Lines{TextCall("", left, top)}));
}

// Tab, newline and CR each become one blank, and the result is trimmed at both ends.
TEST_F(DrawingTest, ControlCharactersBecomeBlanksAndTheTextIsTrimmed) {
    auto field = Field(u"\t Max\nMuster\r ");
    EXPECT_EQ(Draw(*field), (Lines{TextCall("Max Muster", left, top)}));
}

TEST_F(DrawingTest, RightAlignmentEndsTheMeasuredTextAtTheBoxEdge) {
    auto field = Field(u"abcd"); // 24 points + the one-point margin
    field->Alignment = AlignRight;
    EXPECT_EQ(Draw(*field), (Lines{TextCall("abcd", left + Dev(50) - 25, top)}));
}

// Character i is placed at left + Dev(5 i), so the last of 30 chars sits at 145 mm. Printing
// widens the box to 30 × 5 = 150 mm, unless ClipOverlong keeps it at 100 mm and clips the text.
TEST_F(DrawingTest, ACharacterPitchPrintsEachCharacterInItsCellAndWidensThePrintedBox) {
    auto field = Field(std::u16string(30, u'x'));
    field->Width = 100;
    field->CharPitch = 5;
    const Lines drawn = Draw(*field);
    ASSERT_EQ(drawn.size(), 30u);
    EXPECT_EQ(drawn[0], TextCall("x", left, top));
    EXPECT_EQ(drawn[29], TextCall("x", left + Dev(29 * 5.0), top));
    EXPECT_NEAR(field->Width, 150, 1e-9);

    auto clipped = Field(std::u16string(30, u'x'));
    clipped->Width = 100;
    clipped->CharPitch = 5;
    clipped->ClipOverlong = true;
    const Lines cut = Draw(*clipped);
    EXPECT_EQ(clipped->Width, 100);
    EXPECT_EQ(cut[0].rfind("Text clip \"x\"", 0), 0u) << cut[0];
}

// 30 × 6 = 180 points plus the one-point margin, about 63.85 mm.
TEST_F(DrawingTest, APrintedTextLongerThanItsBoxWidensIt) {
    auto field = Field(u"<Name>");
    Parameters().SetParameter(u"Name", std::u16string(30, u'M')); // 180 points
    Draw(*field);
    EXPECT_NEAR(field->Width, (180.0 + 1) / 72 * 25.4, 1e-9);
}

// The editing view shows the raw template clipped to the 50 mm width and raises only the height:
// 1.2 × 30 + 1 = 37 points.
TEST_F(DrawingTest, TheEditingViewShowsTheTypedTextClippedAndOnlyGrowsInHeight) {
    Objects().OutputMode = OutputDesigner;
    auto field = Field(u"<Name> und sehr viel mehr Text");
    field->FontSize = 30; // 37 points high with the margin
    const Lines drawn = Draw(*field);
    EXPECT_EQ(field->Width, 50);
    EXPECT_NEAR(field->Height, 37.0 / 72 * 25.4, 1e-9);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], "Text clip \"<Name> und sehr viel mehr Text\" " + Fixed2(left) + " " + Fixed2(top) +
                            " color 0 box " + Fixed2(left) + " " + Fixed2(top) + " " +
                            Fixed2(left + Dev(50) - 1) + " " + Fixed2(top + Dev(field->Height) - 1));
}

// A version 4 record whose geometry matches Field's box; its empty text is cancelled with a line
// as the default.
TEST_F(DrawingTest, AnOldRecordWithAnEmptyTextIsCancelledWithALine) {
    auto read = testing::ReadRecord<StringObject>(
        4, testing::Lines({"", "Arial", "12.0", "0", "0", "10.0", "20.0", "50.0", "10.0", "", "0"}));
    EXPECT_EQ(Draw(*read.Object),
              (Lines{TextCall("", left, top), LineCall(0, left, middle, left + Dev(50), middle, Dev(0.2))}));
}

// The condition's name is unset, so the condition fails and nothing is drawn.
TEST_F(DrawingTest, AHiddenFieldDrawsNothing) {
    auto field = Field(u"x");
    field->Condition = u"Klasse = \"5a\"";
    EXPECT_EQ(Draw(*field), Lines{});
}

// Line objects.
class LineDrawingTest : public DrawingTest {
  protected:
    // Line objects at (10, 20) mm with the given box size.
    std::unique_ptr<LineObject> MakeLine(double width, double height) {
        auto line = std::make_unique<LineObject>(10, 20);
        line->Width = width;
        line->Height = height;
        return line;
    }
};

// The box height is raised from 1.1 to 1.2, and the line runs through the middle at 0.6 mm with
// pen Dev(1.0).
TEST_F(LineDrawingTest, AHorizontalLineRunsThroughTheMiddleAndKeepsRoomAroundIt) {
    auto line = MakeLine(40, 1.1);
    line->Dicke = 1.0;
    const Lines drawn = Draw(*line);
    EXPECT_DOUBLE_EQ(line->Height, 1.2);
    EXPECT_EQ(drawn, (Lines{LineCall(0, left, top + Dev(0.6), left + Dev(40), top + Dev(0.6), Dev(1.0))}));
}

// When Dicke exceeds the box height, the whole box is filled instead of drawing a line.
TEST_F(LineDrawingTest, ALineThickerThanItsBoxIsABar) {
    auto line = MakeLine(40, 1);
    line->Dicke = 2;
    EXPECT_EQ(Draw(*line), (Lines{"Fill 0 " + Fixed2(left) + " " + Fixed2(top) + " " +
                                  Fixed2(left + Dev(40)) + " " + Fixed2(top + Dev(1))}));
}

// Lines fall at 0, 8, …, 32 mm; the next one at 40 lies on the bottom edge and is not drawn.
TEST_F(LineDrawingTest, ALineFieldDrawsALineAtEverySpacing) {
    auto line = MakeLine(30, 40);
    line->Wiederholung = true;
    line->Wdh = 8;
    Lines expected;
    for (double s : {0.0, 8.0, 16.0, 24.0, 32.0})
        expected.push_back(LineCall(0, left, top + Dev(s), left + Dev(30), top + Dev(s), Dev(0.2)));
    EXPECT_EQ(Draw(*line), expected);
}

// Dev(39.8) ≈ 112.82, so lines at 0 to 112 give 113 calls.
TEST_F(LineDrawingTest, ALineFieldWithoutSpacingAdvancesOneDeviceUnitPerLine) {
    auto line = MakeLine(30, 40);
    line->Wiederholung = true;
    line->Wdh = 0;
    const Lines drawn = Draw(*line);
    // Lines at 0, 1, 2, ... points while the line still fits: up to 39.8 mm.
    EXPECT_EQ(drawn.size(), static_cast<size_t>(std::floor(Dev(39.8))) + 1);
    EXPECT_EQ(drawn[1], LineCall(0, left, top + 1, left + Dev(30), top + 1, Dev(0.2)));
}

// The same 8.5 mm extent with spacing 8 gives one line when vertical but two when horizontal.
TEST_F(LineDrawingTest, AVerticalFieldLeavesOutALineEndingAtTheEdgeWhereAHorizontalOneDrawsIt) {
    auto vertical = MakeLine(8.5, 30);
    vertical->Waagerecht = false;
    vertical->Wiederholung = true;
    vertical->Wdh = 8;
    vertical->Dicke = 0.5;
    EXPECT_EQ(Draw(*vertical).size(), 1u);

    auto horizontal = MakeLine(30, 8.5);
    horizontal->Wiederholung = true;
    horizontal->Wdh = 8;
    horizontal->Dicke = 0.5;
    EXPECT_EQ(Draw(*horizontal).size(), 2u);
}

// A vertical line runs at half the width, Dev(2), over the full height with no one-unit reduction.
TEST_F(LineDrawingTest, AVerticalLineRunsThroughTheMiddleFromTopToBottom) {
    auto line = MakeLine(4, 30);
    line->Waagerecht = false;
    EXPECT_EQ(Draw(*line), (Lines{LineCall(0, left + Dev(2), top, left + Dev(2), top + Dev(30), Dev(0.2))}));
}

// The frame's right and bottom edges end one device unit inside the box.
TEST_F(LineDrawingTest, AFrameReplacesTheSingleLine) {
    auto line = MakeLine(40, 10);
    line->Rahmen = true;
    line->Color = 255;
    EXPECT_EQ(Draw(*line),
              (Lines{"Rect 255 " + Fixed2(left) + " " + Fixed2(top) + " " + Fixed2(left + Dev(40) - 1) + " " +
                     Fixed2(top + Dev(10) - 1) + " pen " + Fixed2(Dev(0.2))}));
}

// The square is drawn as a Rect, and the two diagonals end two device units short of its far
// edges.
TEST_F(LineDrawingTest, ATickedBoxIsASquareWithACross) {
    auto box = MakeLine(5, 5);
    box->IsCheckbox = true;
    box->CheckBoxValue = true;
    const double w = Dev(5), pen = Dev(0.2);
    EXPECT_EQ(Draw(*box), (Lines{"Rect 0 " + Fixed2(left) + " " + Fixed2(top) + " " + Fixed2(left + w - 1) +
                                     " " + Fixed2(top + w - 1) + " pen " + Fixed2(pen),
                                 LineCall(0, left, top, left + w - 2, top + w - 2, pen),
                                 LineCall(0, left, top + w - 2, left + w - 2, top, pen)}));
}

// A guide line draws nothing when printing or previewing; in the editing view it is drawn in
// colour 16776960 through the middle.
TEST_F(LineDrawingTest, AGuideLineShowsOnlyWhileEditing) {
    auto guide = MakeLine(40, 2);
    guide->Hilfslinie = true;
    EXPECT_EQ(Draw(*guide), Lines{});
    Objects().OutputMode = OutputPreview;
    EXPECT_EQ(Draw(*guide), Lines{});
    Objects().OutputMode = OutputDesigner;
    EXPECT_EQ(Draw(*guide),
              (Lines{LineCall(16776960, left, top + Dev(1), left + Dev(40), top + Dev(1), Dev(0.2))}));
}

// Pictures.
class PictureDrawingTest : public DrawingTest {
  protected:
    // Each picture test writes its encoded image files into its own temporary folder.
    testing::TempFolder folder;
};

// A 100 × 50 image fills a 30 × 30 mm box unscaled to its shape, ending at Dev(40) − 1 and Dev(50)
// − 1.
TEST_F(PictureDrawingTest, AnEmbeddedPictureIsStretchedToItsBox) {
    PictureObject picture(output, folder.Write("p.png", testing::EncodedPicture(100, 50, "png")), 10, 20);
    picture.Width = 30;
    picture.Height = 30;
    const Lines drawn = Draw(picture);
    EXPECT_EQ(drawn, (Lines{"DrawImage " + picture.Bild->HashKey() + " " + Fixed2(left) + " " + Fixed2(top) +
                            " " + Fixed2(Dev(40) - 1) + " " + Fixed2(Dev(50) - 1)}));
}

// The parameter holds the path to the image file, and RefreshFromData loads it. The expected box
// is Dev(20) wide; keeping proportions, the 2:1 image is nearbyint(28.35) = 28 units high, while
// without them it stretches to a square.
TEST_F(PictureDrawingTest, APlaceholderPictureKeepsItsProportionsWhenAskedTo) {
    Parameters().SetParameter(u"Foto",
                              Utf8ToUtf16(folder.Write("f.png", testing::EncodedPicture(200, 100, "png"))));
    PPictureObject picture(10, 20);
    picture.Platzhalter = u"Foto";
    picture.RefreshFromData();
    // The hash key identifies the loaded picture in the logged DrawImage line.
    const std::string key = picture.Bild->HashKey();
    const double w = Dev(20);
    EXPECT_EQ(Draw(picture), (Lines{"DrawImage " + key + " " + Fixed2(left) + " " + Fixed2(top) + " " +
                                    Fixed2(left + w - 1) + " " + Fixed2(top + std::nearbyint(w * 0.5) - 1)}));
    picture.Proportional = false;
    EXPECT_EQ(Draw(picture), (Lines{"DrawImage " + key + " " + Fixed2(left) + " " + Fixed2(top) + " " +
                                    Fixed2(left + w - 1) + " " + Fixed2(top + w - 1)}));
}

// A placeholder whose parameter is not set leaves no picture, so nothing is drawn.
TEST_F(PictureDrawingTest, APlaceholderPictureThatNamesNothingDrawsNothing) {
    PPictureObject picture(10, 20);
    picture.Platzhalter = u"Fehlt";
    picture.RefreshFromData();
    EXPECT_EQ(Draw(picture), Lines{});
}

} // namespace
} // namespace brimvale
