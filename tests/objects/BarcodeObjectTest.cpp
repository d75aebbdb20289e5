/*
 * Checks that a barcode object reads its record from the file format and writes the same bytes
 * back, that a new barcode starts with fixed defaults, and that cloning keeps everything saved.
 * The record helpers parse and serialise through the object's own read and save methods. Each test
 * holds a library and a fake host.
 */
#include "objects/BarcodeObject.h"

#include "calls/Library.h"
#include "objects/ObjectRecordTesting.h"
#include "support/FakeHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace brimvale {
namespace {

using testing::Lines;
using testing::ReadRecord;
using testing::SaveRecord;

class BarcodeObjectTest : public ::testing::Test {
  protected:
    Library library;
    testing::FakeHost host;
};

TEST_F(BarcodeObjectTest, ReadsTheContentBlockAndKindAndSavesTheSameBytes) {
    // The content lines before "@" form the barcode text, joined with CRLF. Then follow the kind
    // ("4", Code 39), X, Y, width, height, the condition and the colour.
    const std::string record =
        Lines({"<Name>", "{SELECT 1}", "@", "4", "10.0", "20.0", "60.0", "15.0", "Druck=\"1\"", "255"});
    // The reader stops at the next record's tag, leaving "@Seite" as the first unread line.
    auto [barcode, next] = ReadRecord<BarcodeObject>(11, record + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(barcode->Inhalt, u"<Name>\r\n{SELECT 1}");
    EXPECT_EQ(barcode->CodeArt, BarcodeCode39);
    EXPECT_DOUBLE_EQ(barcode->Width, 60.0);
    EXPECT_EQ(barcode->Color, 255);
    EXPECT_EQ(SaveRecord(*barcode), record);
}

TEST_F(BarcodeObjectTest, AnEmptyContentRoundTrips) {
    // A record that starts with "@" has empty content, and an empty condition line survives the
    // round trip too.
    const std::string record = Lines({"@", "6", "0.0", "0.0", "20.0", "20.0", "", "0"});
    auto barcode = ReadRecord<BarcodeObject>(11, record).Object;
    EXPECT_EQ(barcode->Inhalt, u"");
    EXPECT_EQ(SaveRecord(*barcode), record);
}

TEST_F(BarcodeObjectTest, ANewBarcodeIsATwentyMillimetreQrCodeAndANamedObject) {
    auto barcode = std::make_unique<BarcodeObject>(5, 6);
    EXPECT_DOUBLE_EQ(barcode->X, 5);
    EXPECT_DOUBLE_EQ(barcode->Width, 20);
    EXPECT_DOUBLE_EQ(barcode->Height, 20);
    EXPECT_EQ(barcode->CodeArt, BarcodeQrM);
    EXPECT_EQ(barcode->Inhalt, u"123456");
    EXPECT_EQ(barcode->FileTag(), "@Barcode");
    EXPECT_EQ(barcode->GetName(), u"");
    // Locking follows the shared LockLines switch rather than a flag on the barcode.
    Objects().LockLines = true;
    EXPECT_TRUE(barcode->IsLocked());
    // Construction enters the barcode among the named objects and destruction removes it, so only
    // the address can be compared after the reset.
    const auto& named = Objects().NamedObjects;
    const ObjectRec* address = barcode.get();
    EXPECT_NE(std::find(named.begin(), named.end(), address), named.end());
    barcode.reset();
    EXPECT_EQ(std::find(named.begin(), named.end(), address), named.end());
}

TEST_F(BarcodeObjectTest, CloneCopiesContentKindAndGeometry) {
    BarcodeObject barcode(1, 2);
    barcode.Inhalt = u"Zeile 1\r\nZeile 2";
    barcode.CodeArt = BarcodeEan13;
    barcode.Condition = u"A=\"1\"";
    barcode.Color = 0xFF;
    // Comparing saved records covers content, kind, condition, colour and geometry at once.
    auto clone = barcode.Clone();
    EXPECT_EQ(SaveRecord(*clone), SaveRecord(barcode));
}

} // namespace
} // namespace brimvale
