/*
 * Checks barcode drawing in three ways: through BarcodeObject::Draw, the free DrawBarcodeSymbol
 * and PrintBarcode, all into a RecordingAusgabe. Each result is judged only from the recorded Fill
 * rectangles: their joint bounding box, their colours, and the smallest fill height taken as one
 * module. The fixture keeps a Library alive for each test and puts the shared object module into
 * printing mode in SetUp. Refused content and unknown kinds are caught as BrimvaleError and their
 * messages compared, and a refused symbol must leave Calls empty.
 */
#include "calls/BarcodeCalls.h"
#include "calls/Library.h"
#include "document/ObjectModule.h"
#include "document/ParameterStore.h"
#include "host/Errors.h"
#include "objects/BarcodeObject.h"
#include "textblock/RecordingAusgabe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace brimvale {
namespace {

using testing::DrawCall;
using testing::RecordingAusgabe;

// The sides start inverted, Left and Top at the largest double and Right and Bottom at the lowest,
// so the first fill's min/max sets all four sides; with no fills they stay inverted.
struct Bounds {
    double Left = std::numeric_limits<double>::max(), Top = std::numeric_limits<double>::max();
    double Right = std::numeric_limits<double>::lowest(), Bottom = std::numeric_limits<double>::lowest();
};

// Joins every Fill call into one box, taking X1/Y1 of each fill as its left/top and X2/Y2 as its
// right/bottom; other call kinds are ignored.
Bounds FillBounds(const RecordingAusgabe& output) {
    Bounds bounds;
    for (const DrawCall& fill : output.Of("Fill")) {
        bounds.Left = std::min(bounds.Left, fill.X1);
        bounds.Top = std::min(bounds.Top, fill.Y1);
        bounds.Right = std::max(bounds.Right, fill.X2);
        bounds.Bottom = std::max(bounds.Bottom, fill.Y2);
    }
    return bounds;
}

void ExpectBounds(const RecordingAusgabe& output, double left, double top, double right, double bottom) {
    // Asserted first so that an empty output stops here instead of comparing the inverted starting
    // bounds against real numbers.
    ASSERT_FALSE(output.Of("Fill").empty());
    const Bounds bounds = FillBounds(output);
    EXPECT_NEAR(bounds.Left, left, 1e-6);
    EXPECT_NEAR(bounds.Top, top, 1e-6);
    EXPECT_NEAR(bounds.Right, right, 1e-6);
    EXPECT_NEAR(bounds.Bottom, bottom, 1e-6);
}

class BarcodeTest : public ::testing::Test {
  protected:
    // Objects() is reached without an instance, so the mode is set again before every test rather
    // than left from a previous one.
    void SetUp() override { Objects().OutputMode = OutputPrinting; }

    Library library;
    RecordingAusgabe output;
};

TEST_F(BarcodeTest, ANewBarcodeIsAQrCodeOf123456FillingItsSquare) {
    // The two arguments are the position in millimetres; the size defaults to a 20 x 20 mm square.
    BarcodeObject barcode(10, 20);
    EXPECT_EQ(barcode.Width, 20);
    EXPECT_EQ(barcode.Height, 20);
    EXPECT_EQ(barcode.CodeArt, BarcodeQrM);
    EXPECT_EQ(barcode.Inhalt, u"123456");
    barcode.Draw(output, 5, 7);
    // Traced: drawn at offset (5, 7), the symbol starts at MmToDev(10) + 5 across and MmToDev(20)
    // + 7 down, and spans MmToDev(20) each way.
    const double x = output.MmToDev(10) + 5, y = output.MmToDev(20) + 7, side = output.MmToDev(20);
    ExpectBounds(output, x, y, x + side, y + side);
    for (const DrawCall& fill : output.Of("Fill"))
        EXPECT_EQ(fill.Color, 0);
}

// The height of the smallest dark rectangle: one module of the symbol.
double ModuleHeight(const RecordingAusgabe& output) {
    // Starts at the largest double so the first fill always replaces it; with no fills the largest
    // double is returned.
    double smallest = std::numeric_limits<double>::max();
    for (const DrawCall& fill : output.Of("Fill"))
        smallest = std::min(smallest, fill.Y2 - fill.Y1);
    return smallest;
}

TEST_F(BarcodeTest, EveryQrLevelFillsTheRectangleAndTheHighestNeedsMoreModules) {
    std::vector<double> modules;
    for (int32_t kind : {BarcodeQrL, BarcodeQrM, BarcodeQrQ, BarcodeQrH}) {
        SCOPED_TRACE(kind);
        // Cleared per level so the bounds and module height belong to this level only.
        output.Calls.clear();
        // 40 x 20 mm: the square symbol is stretched to the rectangle.
        DrawBarcodeSymbol(output, kind, u"Zeugnis 2024/25 \u00FC", 255, 10, 20, 113.4, 56.7);
        // The fills must cover exactly 10..123.4 by 20..76.7, the rectangle given in device units,
        // for every level.
        ExpectBounds(output, 10, 20, 123.4, 76.7);
        for (const DrawCall& fill : output.Of("Fill"))
            EXPECT_EQ(fill.Color, 255);
        modules.push_back(ModuleHeight(output));
    }
    // Level L fits this text into the smallest symbol of 21 modules, level H does not.
    EXPECT_NEAR(modules.front(), 56.7 / 21, 1e-9);
    // A larger symbol of level H packs more modules into the same height, so its smallest fill is
    // lower than level L's.
    EXPECT_LT(modules.back(), modules.front());
}

TEST_F(BarcodeTest, ATextTooLongForTheQrLevelLeavesTheRectangleEmpty) {
    // 4000 characters exceed what level H can hold: no exception, and no partial symbol.
    EXPECT_NO_THROW(DrawBarcodeSymbol(output, BarcodeQrH, std::u16string(4000, u'x'), 0, 0, 0, 100, 100));
    EXPECT_TRUE(output.Calls.empty());
}

TEST_F(BarcodeTest, OneDimensionalCodesAreExactlyAsWideAndHighAsTheRectangle) {
    struct Case {
        int32_t Kind;
        std::u16string Text;
    };
    const Case cases[] = {
        {BarcodeCode39, u"1"},
        {BarcodeCode39, u"SCHUELER 4711 ABC"},
        {BarcodeCode128, u"Klasse 7b"},
        {BarcodeEan13, u"4006381333931"},
    };
    // The width is given in device units through MmToDev, while the height of 50 is passed as
    // device units directly.
    const double width = output.MmToDev(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        output.Calls.clear();
        // No quiet zone is added: the outermost bars must touch both sides of the rectangle
        // exactly.
        DrawBarcodeSymbol(output, c.Kind, c.Text, 0, 30, 40, width, 50);
        ExpectBounds(output, 30, 40, 30 + width, 90);
        for (const DrawCall& fill : output.Of("Fill")) {
            // Every bar of a one-dimensional code runs the full height of the rectangle, from 40
            // to 90.
            EXPECT_NEAR(fill.Y1, 40, 1e-9);
            EXPECT_NEAR(fill.Y2, 90, 1e-9);
            EXPECT_GT(fill.X2, fill.X1);
        }
    }
}

TEST_F(BarcodeTest, Ean13FillsShortContentWithLeadingZeros) {
    // "123" must give the same bars as the thirteen-digit string with ten leading zeros; only the
    // X edges are compared.
    DrawBarcodeSymbol(output, BarcodeEan13, u"123", 0, 0, 0, 95, 30);
    RecordingAusgabe padded;
    DrawBarcodeSymbol(padded, BarcodeEan13, u"0000000000123", 0, 0, 0, 95, 30);
    ASSERT_EQ(output.Calls.size(), padded.Calls.size());
    for (size_t i = 0; i < output.Calls.size(); ++i) {
        EXPECT_DOUBLE_EQ(output.Calls[i].X1, padded.Calls[i].X1);
        EXPECT_DOUBLE_EQ(output.Calls[i].X2, padded.Calls[i].X2);
    }
    // 95 modules into 95 points: the start guard is bar, space, bar of one module each.
    ASSERT_GE(output.Calls.size(), 2u);
    EXPECT_DOUBLE_EQ(output.Calls[0].X1, 0);
    EXPECT_DOUBLE_EQ(output.Calls[0].X2, 1);
    EXPECT_DOUBLE_EQ(output.Calls[1].X1, 2);
}

TEST_F(BarcodeTest, ContentTheEncoderRefusesRaisesItsMessage) {
    struct Case {
        int32_t Kind;
        std::u16string Text;
        std::string MessagePart;
    };
    const Case cases[] = {
        {BarcodeEan13, u"12a", "Invalid character"},
        {BarcodeEan13, u"0000000000124", "check digit"},
        {BarcodeCode39, u"a\u00E4", "Invalid character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.MessagePart);
        output.Calls.clear();
        try {
            DrawBarcodeSymbol(output, c.Kind, c.Text, 0, 0, 0, 100, 50);
            // ADD_FAILURE rather than FAIL, so the remaining cases still run when one is accepted.
            ADD_FAILURE() << "no error";
        } catch (const BrimvaleError& error) {
            EXPECT_NE(error.Message().find(c.MessagePart), std::string::npos) << error.Message();
        }
        // A refused content draws nothing, not even part of a symbol.
        EXPECT_TRUE(output.Calls.empty());
    }
}

TEST_F(BarcodeTest, AnUnknownKindIsAnError) {
    // -1 and 7 both lie outside the known kinds; the German message must match character for
    // character.
    for (int32_t kind : {-1, 7}) {
        try {
            DrawBarcodeSymbol(output, kind, u"123", 0, 0, 0, 100, 50);
            ADD_FAILURE() << "no error for " << kind;
        } catch (const BrimvaleError& error) {
            EXPECT_EQ(error.Message(), "Unbekannte Barcode-Art: " + std::to_string(kind));
        }
    }
}

TEST_F(BarcodeTest, TheObjectPrintsItsExpandedContentInItsColourAndNothingForAnEmptyValue) {
    // Parameters() is shared state; "<SchuelerId>" in the content expands to this value before
    // encoding.
    Parameters().SetParameter(u"SchuelerId", u"4711");
    BarcodeObject barcode(0, 0);
    barcode.CodeArt = BarcodeCode128;
    barcode.Inhalt = u"<SchuelerId>";
    barcode.Width = 60;
    barcode.Color = 255;
    barcode.Draw(output, 0, 0);
    ASSERT_FALSE(output.Of("Fill").empty());
    for (const DrawCall& fill : output.Of("Fill"))
        EXPECT_EQ(fill.Color, 255);
    RecordingAusgabe direct;
    // Same symbol drawn directly: the content after expansion, 60 mm wide and the default 20 mm
    // high, at the same origin; equal call counts show the object encoded "4711".
    DrawBarcodeSymbol(direct, BarcodeCode128, u"4711", 255, 0, 0, direct.MmToDev(60), direct.MmToDev(20));
    EXPECT_EQ(output.Calls.size(), direct.Calls.size());

    output.Calls.clear();
    barcode.Inhalt = u"<Leer>";
    // The expanded content leaves nothing to encode, and the object then draws no symbol and
    // raises no encoder error.
    barcode.Draw(output, 0, 0);
    EXPECT_TRUE(output.Calls.empty());
}

TEST_F(BarcodeTest, AnObjectWhoseConditionFailsDrawsNothing) {
    Parameters().SetParameter(u"Klasse", u"5a");
    BarcodeObject barcode(0, 0);
    barcode.Condition = u"Klasse = \"6b\"";
    // The condition compares Klasse, set to "5a", with "6b" and fails; Draw still returns the
    // object's height, though nothing is recorded.
    EXPECT_EQ(barcode.Draw(output, 0, 0), barcode.Height);
    EXPECT_TRUE(output.Calls.empty());
}

TEST_F(BarcodeTest, PlaceholdersOfTheContentAreCollectedWithoutLimits) {
    BarcodeObject barcode(0, 0);
    barcode.Inhalt = u"<Name>-<Id>";
    StringHash collection;
    barcode.CollectPlaceholders(output, collection, false, false);
    // Two distinct placeholders in one content give two entries.
    ASSERT_EQ(collection.size(), 2u);
}

TEST_F(BarcodeTest, PrintBarcodeDrawsInBlackInMillimetresAndNothingWithoutAJob) {
    // PrintBarcode takes millimetres: position (10, 20) and size 50 x 15, so the symbol ends at 60
    // and 35 mm, converted to device units.
    PrintBarcode(&output, BarcodeCode39, u"123", 10, 20, 50, 15);
    ExpectBounds(output, output.MmToDev(10), output.MmToDev(20), output.MmToDev(60), output.MmToDev(35));
    for (const DrawCall& fill : output.Of("Fill"))
        EXPECT_EQ(fill.Color, 0);
    // A null output is accepted and does nothing.
    EXPECT_NO_THROW(PrintBarcode(nullptr, BarcodeQrM, u"123", 10, 20, 50, 15));
}

} // namespace
} // namespace brimvale
