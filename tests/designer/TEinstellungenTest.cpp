// The settings dialog: what it shows, how it writes back, and what it refuses to take.
#include "designer/TEinstellungen.h"

#include "designer/DialogEditing.h"
#include "document/ParameterStore.h"
#include "document/ZeugnisFormular.h"
#include "host/HostState.h"
#include "print/PrintModule.h"
#include "text/DateFormat.h"

namespace brimvale {
namespace {

using testing::Editing;
using testing::Type;

// The tests edit the fixture's current document through `form`, which is the same object that
// ShowEinstellungen writes back to.
class Einstellungen : public testing::DialogTest {
  protected:
    // Shows the dialog, lets `edit` work on it and presses OK.
    bool Confirmed(std::function<void(DialogController&)> edit) {
        // The queued answer is used by the next dialog shown, so it has to be queued before
        // ShowEinstellungen is called.
        dialogs->Answers.push_back(Editing(std::move(edit)));
        return ShowEinstellungen(form);
    }

    ZeugnisFormular& form = CurrentDocument();
};

// Offsets and grid spacings are shown with one decimal (2.25 as "2.3", -1 as "-1.0", 5 as "5.0"),
// while the resolution is shown as a whole number. The printer offset comes from PrintState, not
// from the form. Index 1 picks A4 for the default page, and Landscape 1 picks the second
// orientation.
TEST_F(Einstellungen, ShowsTheFormAndLibraryValues) {
    form.OffsetX = 2.25;
    form.OffsetY = -1;
    form.GridX = 5;
    form.BackgroundFile = "hinter.png";
    form.BackgroundDpiX = 150;
    form.Landscape = 1;
    form.DoFieldResize = true;
    PrintState().PrinterOffsetX = 0.5;
    TEinstellungen dialog(form);
    EXPECT_EQ(dialog.Caption(), u"Einstellungen");
    EXPECT_EQ(dialog.Field("xOff").Text, u"2.3");
    EXPECT_EQ(dialog.Field("yOff").Text, u"-1.0");
    EXPECT_EQ(dialog.Field("xRaster").Text, u"5.0");
    EXPECT_EQ(dialog.Field("DruckerX").Text, u"0.5");
    EXPECT_EQ(dialog.Field("Hintergrunddatei").Text, u"hinter.png");
    EXPECT_EQ(dialog.Field("xDPI").Text, u"150");
    EXPECT_EQ(dialog.Field("Papierformat").Choices,
              (std::vector<std::u16string>{u"A3", u"A4", u"A5", u"A6"}));
    EXPECT_EQ(dialog.Field("Papierformat").Index, 1);
    EXPECT_EQ(dialog.Field("Ausrichtung").Choices,
              (std::vector<std::u16string>{u"Hochformat", u"Querformat"}));
    EXPECT_EQ(dialog.Field("Ausrichtung").Index, 1);
    EXPECT_EQ(dialog.Field("DatumsFormat").Text, u"d. mmmm yyyy");
    // The preview label shows today's date in the format that is shown, so it is compared with
    // FormatDate rather than with a fixed text.
    EXPECT_EQ(dialog.Field("DatumLabel").Text, FormatDate(Today(), u"d. mmmm yyyy"));
    EXPECT_TRUE(dialog.Field("chkDoFieldResize").Checked);
    EXPECT_EQ(dialog.Field("chkDoFieldResize").Label, u"Objekte dynamisch &vergrößern");
    EXPECT_EQ(dialog.Field("Hintergrunddatei").Hint,
              u"Mit einem Doppelclick auf dieses Feld erreichen Sie den Dateiauswahldialog.");
    // Outside plan mode the placeholder options are offered and the range choice is hidden; the
    // plan-mode test checks the opposite.
    EXPECT_TRUE(dialog.Field("PlatzhalterOptionen").Visible);
    EXPECT_FALSE(dialog.Field("BereichAuswahl").Visible);
}

// Spacings outside 1..100 mm are clamped; text that is no number keeps the old spacing.
TEST_F(Einstellungen, GridSpacingsAreClampedOrKept) {
    struct Case {
        std::u16string typed;
        double stored;
    };
    // 0 and -3 are raised to 1, 250 is lowered to 100, and "2,5" is read with a decimal comma as
    // 2.5. "abc" keeps the old spacing, which is why both spacings are reset to 7.5 before each
    // case.
    for (const Case& c :
         {Case{u"0", 1}, Case{u"250", 100}, Case{u"abc", 7.5}, Case{u"2,5", 2.5}, Case{u"-3", 1}}) {
        // The typed texts are all ASCII, so copying each code unit into a std::string gives a
        // readable trace.
        SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()));
        form.GridX = 7.5;
        form.GridY = 7.5;
        ASSERT_TRUE(Confirmed([&](DialogController& d) {
            Type(d, "xRaster", c.typed);
            Type(d, "yRaster", c.typed);
        }));
        EXPECT_EQ(form.GridX, c.stored);
        EXPECT_EQ(form.GridY, c.stored);
    }
}

// Index 2 is the third entry of the list, A5, which makes the page 148 × 210 mm and marks the form
// changed. A new dialog maps the stored format back to the same index.
TEST_F(Einstellungen, PaperFormatA5ChangesThePageAndIsShownAgain) {
    form.Unchanged = true;
    ASSERT_TRUE(Confirmed([](DialogController& d) { d.Field("Papierformat").Index = 2; }));
    EXPECT_EQ(form.PageWidth, 148);
    EXPECT_EQ(form.PageHeight, 210);
    EXPECT_FALSE(form.Unchanged);
    TEinstellungen again(form);
    EXPECT_EQ(again.Field("Papierformat").Index, 2);
}

// A letter-sized form is not turned into A4 by a dialog whose list does not offer its format.
TEST_F(Einstellungen, AFormatTheListDoesNotOfferIsKept) {
    // Format 4 gives a 215.9 mm wide page and has no entry in the four-item list, so the dialog
    // selects nothing (index -1). OK without a choice leaves the format, the width and the
    // Unchanged flag untouched.
    form.SetPageFormat(4, 0);
    form.Unchanged = true;
    TEinstellungen dialog(form);
    EXPECT_EQ(dialog.Field("Papierformat").Index, -1);
    ASSERT_TRUE(Confirmed([](DialogController&) {}));
    EXPECT_EQ(form.PaperFormat, 4);
    EXPECT_EQ(form.PageWidth, 215.9);
    EXPECT_TRUE(form.Unchanged);
}

// OK on the default A4 form with nothing edited writes the same format back without marking a
// change.
TEST_F(Einstellungen, UnchangedFormatLeavesTheFormUnchanged) {
    form.Unchanged = true;
    ASSERT_TRUE(Confirmed([](DialogController&) {}));
    EXPECT_TRUE(form.Unchanged);
    EXPECT_EQ(form.PageWidth, 210);
}

// The preview label is checked inside the edit, before OK, so it must update while the format is
// being typed. On OK the format goes into the parameters, and the Datum parameter is recomputed
// from today's date.
TEST_F(Einstellungen, DateFormatIsPreviewedWhileTypingAndAppliesToDatumOnOk) {
    const std::u16string expected = FormatDate(Today(), u"dd.mm.yyyy");
    ASSERT_TRUE(Confirmed([&](DialogController& d) {
        Type(d, "DatumsFormat", u"dd.mm.yyyy");
        EXPECT_EQ(d.Field("DatumLabel").Text, expected);
    }));
    EXPECT_EQ(Parameters().DatumsFormat, "dd.mm.yyyy");
    EXPECT_EQ(Parameters().GetParameter(u"Datum"), expected);
}

// "1,5" is read as 1.5. An offset that is no number ("x") becomes 0, unlike a grid spacing, which
// keeps its old value. A resolution that is not a whole number ("9.5") keeps the old 300, while 96
// is taken. Printer offsets go to PrintState, not to the form.
TEST_F(Einstellungen, NumbersOffsetsAndSwitchesAreWrittenBack) {
    form.BackgroundDpiY = 300;
    ASSERT_TRUE(Confirmed([](DialogController& d) {
        Type(d, "xOff", u"1,5");
        Type(d, "yOff", u"x");
        Type(d, "DruckerX", u"-2.5");
        Type(d, "DruckerY", u"3");
        Type(d, "xDPI", u"96");
        Type(d, "yDPI", u"9.5");
        Type(d, "Hintergrunddatei", u"bild.png");
        Type(d, "PlatzhalterOptionen", u"Opt");
        d.Field("RasterVerwenden").Checked = true;
        d.Field("RasterAnzeigen").Checked = true;
        d.Field("chkDoFieldResize").Checked = true;
    }));
    EXPECT_EQ(form.OffsetX, 1.5);
    EXPECT_EQ(form.OffsetY, 0);
    EXPECT_EQ(PrintState().PrinterOffsetX, -2.5);
    EXPECT_EQ(PrintState().PrinterOffsetY, 3);
    EXPECT_EQ(form.BackgroundDpiX, 96);
    EXPECT_EQ(form.BackgroundDpiY, 300);
    EXPECT_EQ(form.BackgroundFile, "bild.png");
    EXPECT_EQ(form.PlatzhalterOptionen, u"Opt");
    EXPECT_TRUE(form.SnapToGrid);
    EXPECT_TRUE(form.ShowGrid);
    EXPECT_TRUE(form.DoFieldResize);
}

// An answer that returns false cancels the dialog, so the typed offset, the date format and the
// paper choice all keep their defaults: 0, format 1 and "d. mmmm yyyy".
TEST_F(Einstellungen, CancelChangesNothing) {
    dialogs->Answers.push_back([](DialogController& d) {
        Type(d, "xOff", u"9");
        Type(d, "DatumsFormat", u"yyyy");
        d.Field("Papierformat").Index = 0;
        return false;
    });
    EXPECT_FALSE(ShowEinstellungen(form));
    EXPECT_EQ(form.OffsetX, 0);
    EXPECT_EQ(form.PaperFormat, 1);
    EXPECT_EQ(Parameters().DatumsFormat, "d. mmmm yyyy");
}

// In plan mode the placeholder-options text is replaced by a radio group, and the resize switch is
// hidden. The stored "2" selects the third choice, and choosing index 0 stores "0". A stored text
// that is not an index selects nothing (-1).
TEST_F(Einstellungen, PlanModeOffersTheRangeInsteadOfThePlaceholderOptions) {
    Host().PlanMode = true;
    form.PlatzhalterOptionen = u"2";
    TEinstellungen dialog(form);
    EXPECT_FALSE(dialog.Field("PlatzhalterOptionen").Visible);
    EXPECT_FALSE(dialog.Field("chkDoFieldResize").Visible);
    EXPECT_TRUE(dialog.Field("BereichAuswahl").Visible);
    EXPECT_EQ(dialog.Field("BereichAuswahl").Kind, FieldKind::Radio);
    EXPECT_EQ(dialog.Field("BereichAuswahl").Label, u"Bereich");
    EXPECT_EQ(dialog.Field("BereichAuswahl").Choices,
              (std::vector<std::u16string>{u"Klassen", u"Lehrer", u"Räume"}));
    EXPECT_EQ(dialog.Field("BereichAuswahl").Index, 2);

    ASSERT_TRUE(Confirmed([](DialogController& d) { d.Field("BereichAuswahl").Index = 0; }));
    EXPECT_EQ(form.PlatzhalterOptionen, u"0");

    form.PlatzhalterOptionen = u"Klassen";
    TEinstellungen invalid(form);
    EXPECT_EQ(invalid.Field("BereichAuswahl").Index, -1);
    // PlanMode is set back here so that the tests after this one see the dialog outside plan mode.
    Host().PlanMode = false;
}

TEST_F(Einstellungen, DoubleClickOnTheBackgroundFileOpensTheChooser) {
    // Only one file answer is queued, so the second request finds none and acts as a cancelled
    // chooser.
    ui->FileAnswers.push_back(std::string("/tmp/grund.png"));
    TEinstellungen dialog(form);
    // Clicked on the file field stands for the double click that the field's hint describes, and
    // it opens an Open chooser with the image filter.
    dialog.Clicked("Hintergrunddatei");
    ASSERT_EQ(ui->FileRequests.size(), 1u);
    EXPECT_EQ(ui->FileRequests[0].Mode, FileChooserMode::Open);
    EXPECT_EQ(ui->FileRequests[0].Caption, u"Auswahl der Hintergrundgrafik");
    EXPECT_EQ(ui->FileRequests[0].Filter,
              u"Alle Bilddateien (*.png,*.jpg,*.bmp,*.wmf)|*.png;*.bmp;*.wmf;*.jpg|PNG-Datei (*.png)|*.png|"
              u"Bitmap (*.bmp)|*.bmp|Metafile (*.wmf)|*.wmf|JPeg (*.jpg)|*.jpg");
    EXPECT_EQ(dialog.Field("Hintergrunddatei").Text, u"/tmp/grund.png");
    dialog.Clicked("Hintergrunddatei"); // cancelled: the name stays
    EXPECT_EQ(dialog.Field("Hintergrunddatei").Text, u"/tmp/grund.png");
}

} // namespace
} // namespace brimvale
