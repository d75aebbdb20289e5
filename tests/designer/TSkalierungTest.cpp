// The scaling dialog: uniform and separate factors, and entries that are no percentages.
#include "designer/TSkalierung.h"

#include "designer/DialogEditing.h"
#include "document/ZeugnisFormular.h"
#include "objects/LineObject.h"

namespace brimvale {
namespace {

using testing::Editing;
using testing::Type;

// Each test starts with one line object at (40, 60), 100 × 20 on page 1, and with the form marked
// unchanged, so a test can see both the scaled geometry and whether the form was marked changed.
class Skalierung : public testing::DialogTest {
  protected:
    Skalierung() {
        auto line = std::make_unique<LineObject>(40, 60);
        line->Width = 100;
        line->Height = 20;
        // The page takes ownership of the line, and `object` keeps a pointer to it so the tests
        // can read its geometry after the dialog has scaled it.
        object = &form.Page(1).Add(std::move(line));
        form.Unchanged = true;
    }

    // Queues an answer that runs `edit` and presses OK, then shows the dialog for the fixture's
    // form.
    bool Scale(std::function<void(DialogController&)> edit) {
        dialogs->Answers.push_back(Editing(std::move(edit)));
        return ShowSkalierung(form);
    }

    ZeugnisFormular& form = CurrentDocument();
    ObjectRec* object = nullptr;
};

TEST_F(Skalierung, StartsWithUniformScalingAndTheVerticalFieldDisabled) {
    // Uniform scaling starts ticked, so the vertical field is disabled and shows "--" in place of
    // a number.
    TSkalierung dialog(form);
    EXPECT_EQ(dialog.Caption(), u"Vergrößern/Verkleinern des Formulares");
    EXPECT_EQ(dialog.Field("hScale").Text, u"100");
    EXPECT_EQ(dialog.Field("hScale").Label, u"horizontale Skalierung:");
    EXPECT_EQ(dialog.Field("vScale").Text, u"--");
    EXPECT_EQ(dialog.Field("vScale").Label, u"vertikale Skalierung:");
    EXPECT_FALSE(dialog.Field("vScale").Enabled);
    EXPECT_TRUE(dialog.Field("gleichmaessig").Checked);
    EXPECT_EQ(dialog.Field("gleichmaessig").Label, u"Gleichmäßige Skalierung");
    // Each percentage edit is followed by its unit on the same row.
    for (const char* unit : {"hEinheit", "vEinheit"}) {
        EXPECT_EQ(dialog.Field(unit).Kind, FieldKind::Label);
        EXPECT_TRUE(dialog.Field(unit).Label.empty());
        EXPECT_EQ(dialog.Field(unit).Text, u"%");
    }
}

TEST_F(Skalierung, UnticklingTakesTheHorizontalValueAndTickingShowsDashesAgain) {
    TSkalierung dialog(form);
    Type(dialog, "hScale", u"75");
    // Setting Checked alone does not update the dialog; Changed has to follow, as the toolkit
    // would report it. Unticking copies the horizontal 75 into the vertical field and enables it.
    dialog.Field("gleichmaessig").Checked = false;
    dialog.Changed("gleichmaessig");
    EXPECT_EQ(dialog.Field("vScale").Text, u"75");
    EXPECT_TRUE(dialog.Field("vScale").Enabled);
    dialog.Field("gleichmaessig").Checked = true;
    dialog.Changed("gleichmaessig");
    EXPECT_EQ(dialog.Field("vScale").Text, u"--");
    EXPECT_FALSE(dialog.Field("vScale").Enabled);
}

// Positions scale as well as sizes: (40, 60) becomes (20, 30), and 100 × 20 becomes 50 × 10.
TEST_F(Skalierung, UniformFiftyHalvesEveryPositionAndSize) {
    ASSERT_TRUE(Scale([](DialogController& d) { Type(d, "hScale", u"50"); }));
    EXPECT_EQ(object->X, 20);
    EXPECT_EQ(object->Y, 30);
    EXPECT_EQ(object->Width, 50);
    EXPECT_EQ(object->Height, 10);
    EXPECT_FALSE(form.Unchanged);
}

// With 100 % horizontally and 200 % vertically, X and Width stay the same while Y goes from 60 to
// 120 and Height from 20 to 40.
TEST_F(Skalierung, SeparateFactorsScaleEachDirection) {
    ASSERT_TRUE(Scale([](DialogController& d) {
        d.Field("gleichmaessig").Checked = false;
        d.Changed("gleichmaessig");
        Type(d, "hScale", u"100");
        Type(d, "vScale", u"200");
    }));
    EXPECT_EQ(object->X, 40);
    EXPECT_EQ(object->Width, 100);
    EXPECT_EQ(object->Y, 120);
    EXPECT_EQ(object->Height, 40);
}

// A percentage that is no positive number leaves its direction as it is.
TEST_F(Skalierung, EntriesThatAreNoPositivePercentagesCountAsHundred) {
    // Each entry is typed into the vertical field, while the horizontal field gets "150,0" (read
    // with a decimal comma as 150 %). "--" is the placeholder the dialog itself shows. Height
    // staying at 20 shows that the entry counted as 100.
    for (const char16_t* typed : {u"abc", u"", u"0", u"-50", u"--"}) {
        // A std::u16string cannot be printed in the trace, so the entry's length is traced
        // instead.
        SCOPED_TRACE(std::u16string(typed).size());
        ASSERT_TRUE(Scale([&](DialogController& d) {
            d.Field("gleichmaessig").Checked = false;
            d.Changed("gleichmaessig");
            Type(d, "hScale", u"150,0");
            Type(d, "vScale", typed);
        }));
        EXPECT_EQ(object->Height, 20);
        // The horizontal 150 % turned X into 60 and Width into 150, so both are reset for the next
        // entry; Y and Height were not changed.
        object->X = 40;
        object->Width = 100;
    }
}

// OK with factors that scale nothing leaves the form unmodified, so closing asks nothing; any
// factor other than 100 in either direction is a change.
TEST_F(Skalierung, MarksTheFormModifiedOnlyWhenAFactorIsNotHundred) {
    struct Case {
        const char16_t* h;
        const char16_t* v; // nullptr: uniform
        bool modified;
    };
    // Entries that are no positive number count as 100, so "abc", "" and "0" in uniform mode, and
    // "xyz" with "-5" separately, scale nothing and leave the form unchanged. A factor of 101 or
    // 99 in either direction, or 200 in uniform mode, marks it changed.
    for (const Case& c :
         {Case{u"100", nullptr, false}, Case{u"abc", nullptr, false}, Case{u"", nullptr, false},
          Case{u"0", nullptr, false}, Case{u"100,0", u"100", false}, Case{u"xyz", u"-5", false},
          Case{u"100", u"101", true}, Case{u"99", u"100", true}, Case{u"200", nullptr, true}}) {
        // The trace number packs the horizontal length times 100 plus the vertical length, with 99
        // standing for uniform mode.
        SCOPED_TRACE(std::u16string(c.h).size() * 100 + (c.v ? std::u16string(c.v).size() : 99));
        form.Unchanged = true;
        ASSERT_TRUE(Scale([&](DialogController& d) {
            if (c.v) {
                d.Field("gleichmaessig").Checked = false;
                d.Changed("gleichmaessig");
            }
            Type(d, "hScale", c.h);
            if (c.v) Type(d, "vScale", c.v);
        }));
        EXPECT_EQ(form.Unchanged, !c.modified);
        // The sizes are checked only where nothing may change, and all four values are reset after
        // every case so the next one starts from (40, 60), 100 × 20.
        if (!c.modified) {
            EXPECT_EQ(object->Width, 100);
            EXPECT_EQ(object->Height, 20);
        }
        object->X = 40;
        object->Y = 60;
        object->Width = 100;
        object->Height = 20;
    }
}

// Cancel after typing 50 leaves the width at 100 and the form unchanged.
TEST_F(Skalierung, CancelScalesNothing) {
    dialogs->Answers.push_back([](DialogController& d) {
        Type(d, "hScale", u"50");
        return false;
    });
    EXPECT_FALSE(ShowSkalierung(form));
    EXPECT_EQ(object->Width, 100);
    EXPECT_TRUE(form.Unchanged);
}

} // namespace
} // namespace brimvale
