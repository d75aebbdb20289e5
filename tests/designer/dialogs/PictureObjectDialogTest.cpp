/*
 * Tests the picture dialog. Sizes in millimetres come from the image's pixels and the PointOutput,
 * and when Proportional is checked, changing one size edit recalculates the other. A new image is
 * loaded through the Ui's file chooser and stays in the dialog until Confirm. Saving writes the
 * image's bytes, a failed save shows an error, and Cancel keeps the old image. The fixture writes
 * a 100x75 PNG and a 200x100 PNG into a temp folder and builds the PictureObject from the first.
 */
#include "designer/TPictureObjectDialog.h"

#include "designer/dialogs/DialogTesting.h"
#include "objects/ObjectRecordTesting.h"
#include "objects/PictureObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace brimvale {
namespace {

using testing::EncodedPicture;
using testing::TempFolder;

// The filter the load chooser must receive, given as pairs of display text and patterns separated
// by "|".
const std::u16string OpenFilter =
    u"Alle Bilddateien (*.png,*.jpg,*.bmp,*.wmf,*.emf)|*.png;*.bmp;*.wmf;*.emf;*.jpg|PNG-Datei (*.png)|*.png|"
    u"Bitmap (*.bmp)|*.bmp|Metafile (*.wmf,*.emf)|*.wmf;*.emf|JPeg (*.jpg)|*.jpg";

class PictureObjectDialogTest : public testing::DialogTest {
  protected:
    // Members are initialised in declaration order, so wide is written to disk before picture is
    // built from it. Reordering the member declarations would load a file that does not exist yet.
    PictureObjectDialogTest()
        : wide(folder.Write("wide.png", EncodedPicture(100, 75, "png"))),
          large(folder.Write("large.png", EncodedPicture(200, 100, "png"))), picture(output, wide, 10, 20) {}

    // Reads the whole file as raw bytes, so a saved copy can be compared with its source.
    std::vector<uint8_t> FileBytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempFolder folder;
    testing::PointOutput output;
    std::string wide, large;
    PictureObject picture;
};

TEST_F(PictureObjectDialogTest, ShowsTheGeometryWithItsCaptionsHintsAndButtons) {
    TPictureObjectDialog dialog(picture, output);
    EXPECT_EQ(dialog.Caption(), u"Eigenschaften der Grafik");
    EXPECT_EQ(dialog.Field("xPos").Text, u"10.0");
    // At the default scale, 100x75 pixels become 35.3 by 26.5 mm, about 0.3528 mm per pixel in
    // each direction, which keeps the ratio of 0.75.
    EXPECT_EQ(dialog.Field("Breite").Text, u"35.3");
    EXPECT_EQ(dialog.Field("Hoehe").Text, u"26.5");
    EXPECT_EQ(dialog.Field("Breite").Label, u"Größe:");
    EXPECT_EQ(dialog.Field("xPos").Hint, u"Geben Sie hier den Abstand vom linken Blattrand an.");
    EXPECT_EQ(dialog.Field("Proportional").Label, u"Seitenverhältnis beibehalten");
    EXPECT_TRUE(dialog.Field("Proportional").Checked);
    EXPECT_EQ(dialog.Field("NeueGrafik").Kind, FieldKind::Button);
    EXPECT_EQ(dialog.Field("NeueGrafik").Label, u"&Bild laden");
    EXPECT_EQ(dialog.Field("BildSpeichern").Label, u"Bild &speichern");
    EXPECT_EQ(dialog.Field("Bedingung").Activation, FieldActivation::DoubleClick);
}

struct ProportionCase {
    bool Proportional;
    const char* Left;
    std::u16string Typed;
    const char* Other;
    std::u16string Expected;
};

TEST_F(PictureObjectDialogTest, LeavingASizeEditKeepsThePictureRatioWhenAsked) {
    // With Proportional checked, the height is the width times 0.75: 40 gives 30.0, "8,0" gives
    // 6.0, and a height of 30 gives a width of 40.0. A width of 0 or an unparsable one leaves the
    // other edit at 26.5, and unchecked nothing is recalculated.
    const ProportionCase cases[] = {
        {true, "Breite", u"40", "Hoehe", u"30.0"},    {true, "Hoehe", u"30", "Breite", u"40.0"},
        {true, "Breite", u"8,0", "Hoehe", u"6.0"},    {true, "Breite", u"0", "Hoehe", u"26.5"},
        {true, "Breite", u"breit", "Hoehe", u"26.5"}, {false, "Breite", u"40", "Hoehe", u"26.5"},
    };
    for (const auto& c : cases) {
        TPictureObjectDialog dialog(picture, output);
        dialog.Field("Proportional").Checked = c.Proportional;
        dialog.Field(c.Left).Text = c.Typed;
        dialog.Changed(c.Left);
        EXPECT_EQ(dialog.Field(c.Other).Text, c.Expected)
            << c.Left << " " << ::testing::PrintToString(c.Typed);
    }
}

TEST_F(PictureObjectDialogTest, ANewPictureKeepsTheMillimetresPerPixelAndReplacesTheOldOnOk) {
    picture.Width = 70.6; // two device units per pixel across, one down
    // 70.6 mm over 100 pixels gives 0.706 mm per pixel across, and the height still gives 0.353.
    // For the 200x100 image that yields 200 × 0.706 = 141.2 and 100 × 0.353 = 35.3.
    TPictureObjectDialog dialog(picture, output);
    ui->FileAnswers.push_back(large);
    dialog.Clicked("NeueGrafik");
    ASSERT_EQ(ui->FileRequests.size(), 1u);
    EXPECT_EQ(ui->FileRequests[0].Mode, FileChooserMode::Open);
    EXPECT_EQ(ui->FileRequests[0].Caption, u"Grafik auswählen");
    EXPECT_EQ(ui->FileRequests[0].Filter, OpenFilter);
    EXPECT_EQ(dialog.Field("Breite").Text, u"141.2");
    EXPECT_EQ(dialog.Field("Hoehe").Text, u"35.3");
    // Until Confirm the object still holds the old 100-pixel image.
    EXPECT_EQ(picture.Bild->GetWidth(), 100);

    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(picture.Bild->GetWidth(), 200);
    EXPECT_DOUBLE_EQ(picture.Width, 141.2);
    // 0.5 is the new image's pixel height divided by its width, 100/200.
    EXPECT_DOUBLE_EQ(picture.AspectRatio, 0.5);
}

TEST_F(PictureObjectDialogTest, ACancelledOrUnreadableChoiceLeavesPictureAndSizes) {
    TPictureObjectDialog dialog(picture, output);
    ui->FileAnswers.push_back(std::nullopt);
    // The first click finds the chooser cancelled, and the second gets six bytes that are no
    // image. Neither replaces the picture, neither changes the sizes, and neither shows an error
    // box.
    ui->FileAnswers.push_back(folder.Write("broken.png", {1, 2, 3, 4, 5, 6}));
    dialog.Clicked("NeueGrafik");
    dialog.Clicked("NeueGrafik");
    EXPECT_EQ(dialog.Field("Breite").Text, u"35.3");
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    ASSERT_TRUE(picture.Bild);
    EXPECT_EQ(picture.Bild->GetWidth(), 100);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PictureObjectDialogTest, SavingWritesThePictureBytesWithTheFilterOfItsKind) {
    TPictureObjectDialog dialog(picture, output);
    const std::string target = folder.File("saved.png");
    ui->FileAnswers.push_back(target);
    dialog.Clicked("BildSpeichern");
    ASSERT_EQ(ui->FileRequests.size(), 1u);
    EXPECT_EQ(ui->FileRequests[0].Mode, FileChooserMode::Save);
    EXPECT_EQ(ui->FileRequests[0].Caption, u"Dateinamen auswählen");
    // The save filter follows the kind of the stored picture, PNG here.
    EXPECT_EQ(ui->FileRequests[0].Filter, u"PNG (*.png)|*.png");
    EXPECT_EQ(FileBytes(target), FileBytes(wide));
}

TEST_F(PictureObjectDialogTest, ASaveThatFailsShowsWhy) {
    TPictureObjectDialog dialog(picture, output);
    // The directory does not exist, so writing fails, and the error text names the path.
    ui->FileAnswers.push_back(folder.File("missing/saved.png"));
    dialog.Clicked("BildSpeichern");
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(u"missing/saved.png"), std::u16string::npos);
}

TEST_F(PictureObjectDialogTest, WithoutProportionsTheRatioIsDropped) {
    TPictureObjectDialog dialog(picture, output);
    dialog.Field("Proportional").Checked = false;
    dialog.Field("Breite").Text = u"50";
    dialog.Field("Bedingung").Text = u"A = \"b\"";
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_FALSE(picture.Proportional);
    // Without proportions the ratio is set to -1.
    EXPECT_DOUBLE_EQ(picture.AspectRatio, -1);
    EXPECT_DOUBLE_EQ(picture.Width, 50);
    EXPECT_EQ(picture.Condition, u"A = \"b\"");
}

TEST_F(PictureObjectDialogTest, CancelKeepsTheOldPicture) {
    ui->FileAnswers.push_back(large);
    // The answer loads the large image into the dialog and then cancels. The object keeps its
    // 100-pixel image and its width of about 35.28 mm.
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Clicked("NeueGrafik");
        return false;
    });
    EXPECT_FALSE(picture.EditProperties(output));
    EXPECT_EQ(picture.Bild->GetWidth(), 100);
    EXPECT_NEAR(picture.Width, 35.28, 0.01);
}

} // namespace
} // namespace brimvale
