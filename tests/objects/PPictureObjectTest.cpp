/*
 * Checks the placeholder picture object, whose picture comes from a named value rather than from
 * its record. A record holds the placeholder, the proportional flag and the base lines, and
 * reading it loads no picture. RefreshFromData looks the placeholder up in the parameter store and
 * loads the file that value names. Cloning copies the loaded picture, and assigning from an object
 * without one leaves an empty picture.
 */
#include "objects/PPictureObject.h"

#include "calls/Library.h"
#include "document/ParameterStore.h"
#include "objects/ObjectRecordTesting.h"
#include "text/Unicode.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

using testing::Bytes;
using testing::EncodedPicture;
using testing::Lines;
using testing::ReadRecord;
using testing::SaveRecord;
using testing::TempFolder;

class PPictureObjectTest : public ::testing::Test {
  protected:
    Library library;
    TempFolder folder;
};

TEST_F(PPictureObjectTest, NewPlaceholderPictureIsATwentyMillimetreSquare) {
    PPictureObject object(3, 4);
    EXPECT_EQ(object.X, 3);
    EXPECT_EQ(object.Y, 4);
    EXPECT_EQ(object.Width, 20);
    EXPECT_EQ(object.Height, 20);
    EXPECT_TRUE(object.Proportional);
    EXPECT_EQ(object.Platzhalter, u"");
    ASSERT_NE(object.Bild, nullptr);
    EXPECT_TRUE(object.Bild->IsEmpty());
    EXPECT_EQ(object.FileTag(), "@PPicture");
    // -1 stands for no aspect ratio, since no picture size is known yet.
    EXPECT_EQ(object.AspectRatio, -1.0);
}

// The record's lines are the placeholder, the proportional flag, X, Y, width, height, condition
// and colour; the layout is the same in versions 1 and 11.
TEST_F(PPictureObjectTest, RecordReadsWithoutPictureAndSavesToTheSameBytes) {
    const std::string record =
        Lines({"Foto|~|kein-foto.png", "FALSE", "150.0", "30.0", "35.0", "45.0", "<Foto><>", "0"});
    for (int32_t version : {1, 11}) {
        auto [object, next] = ReadRecord<PPictureObject>(version, record + Lines({"@Next"}));
        EXPECT_EQ(next, "@Next");
        EXPECT_EQ(object->Platzhalter, u"Foto|~|kein-foto.png");
        EXPECT_FALSE(object->Proportional);
        EXPECT_EQ(object->X, 150);
        EXPECT_EQ(object->Height, 45);
        EXPECT_EQ(object->Condition, u"<Foto><>");
        // Reading leaves the picture null until RefreshFromData fills it.
        EXPECT_EQ(object->Bild, nullptr);
        EXPECT_EQ(SaveRecord(*object), record);
    }
}

TEST_F(PPictureObjectTest, RefreshFromDataLoadsThePictureThePlaceholderNames) {
    const std::vector<uint8_t> jpeg = EncodedPicture(40, 30, "jpeg");
    const std::string path = folder.Write("schueler.jpg", jpeg);
    PPictureObject object(0, 0);
    object.Platzhalter = u"Foto";

    Parameters().SetParameter(u"Foto", Utf8ToUtf16(path));
    object.RefreshFromData();
    ASSERT_NE(object.Bild, nullptr);
    EXPECT_EQ(object.Bild->Kind(), KindJpeg);
    EXPECT_EQ(object.Bild->GetWidth(), 40);
    // The JPEG bytes are kept exactly as the file held them.
    EXPECT_EQ(*object.Bild->JpegBytes(), jpeg);

    // A name that names no file is an empty picture, not an error.
    Parameters().SetParameter(u"Foto", Utf8ToUtf16(folder.File("fehlt.jpg")));
    object.RefreshFromData();
    ASSERT_NE(object.Bild, nullptr);
    EXPECT_TRUE(object.Bild->IsEmpty());

    // A file that cannot be decoded leaves no picture at all, whichever loader its name chooses.
    for (const std::string name : {"kaputt.gif", "kaputt.jpg", "kaputt.png"}) {
        Parameters().SetParameter(u"Foto", Utf8ToUtf16(folder.Write(name, Bytes("GIF89a broken"))));
        object.RefreshFromData();
        EXPECT_EQ(object.Bild, nullptr) << name;
    }

    // The picture follows the value's alternatives like any placeholder.
    object.Platzhalter = u"Foto|~|" + Utf8ToUtf16(path);
    // With the value empty, the file name after "|~|" is used, so the JPEG loads again.
    Parameters().SetParameter(u"Foto", u"");
    object.RefreshFromData();
    ASSERT_NE(object.Bild, nullptr);
    EXPECT_EQ(object.Bild->Kind(), KindJpeg);
}

TEST_F(PPictureObjectTest, CloneCopiesTheLoadedPicture) {
    PPictureObject object(5, 6);
    object.Platzhalter = u"Foto";
    object.Proportional = false;
    object.Bild->LoadPng(EncodedPicture(6, 3, "png"));

    std::unique_ptr<ObjectRec> clone = object.Clone();
    auto* copy = dynamic_cast<PPictureObject*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(SaveRecord(*copy), SaveRecord(object));
    ASSERT_NE(copy->Bild, object.Bild);
    // Clearing the original must not touch the copy, which shows the picture was copied rather
    // than shared.
    object.Bild->Clear();
    EXPECT_EQ(copy->Bild->GetWidth(), 6);

    PPictureObject withoutPicture(0, 0);
    withoutPicture.Bild.reset();
    // Assign from an object whose picture is null still leaves the copy with an empty picture, not
    // a null one.
    copy->Assign(withoutPicture);
    ASSERT_NE(copy->Bild, nullptr);
    EXPECT_TRUE(copy->Bild->IsEmpty());
}

} // namespace
} // namespace brimvale
