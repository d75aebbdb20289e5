/*
 * Checks the contract shared by all dialogs. Fields are looked up by name and unknown names throw,
 * and a new Library installs the headless presenter. With the headless presenter, ShowDialog takes
 * OK or Cancel answers from the recording Ui and runs Confirm again after each refusal until an
 * answer cancels or none is left. OneEditDialog counts its Confirm calls and records the text it
 * accepted.
 */
#include "designer/DialogController.h"
#include "designer/DialogState.h"
#include "designer/HeadlessDialogPresenter.h"

#include "calls/Library.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace brimvale {
namespace {

// A dialog of one edit that refuses the text "falsch" with a message.
class OneEditDialog : public DialogController {
  public:
    // "alt" is the pre-filled text that an OK without any edit confirms.
    OneEditDialog() { Add("Edit1", FieldKind::Text, u"&Wert:").Text = u"alt"; }
    std::u16string Caption() const override { return u"Probe"; }
    // Refusing returns the name of the field to focus, and std::nullopt accepts. Only an accepted
    // text reaches written.
    std::optional<std::string> Confirm() override {
        ++confirmations;
        if (Field("Edit1").Text == u"falsch") {
            CurrentUi().ShowMessage(MessageKind::Error, u"Falscher Wert");
            return "Edit1";
        }
        written = Field("Edit1").Text;
        return std::nullopt;
    }
    int confirmations = 0;
    std::u16string written;
};

class DialogContractTest : public ::testing::Test {
  protected:
    // The recording Ui is installed as the module-wide current Ui. Ownership moves to UiState, and
    // ui keeps a raw pointer for inspection.
    void SetUp() override {
        auto recording = std::make_unique<testing::RecordingUi>();
        ui = recording.get();
        ModuleState<UiState>::Get().Current = std::move(recording);
    }
    Library library;
    testing::RecordingUi* ui = nullptr;
};

TEST_F(DialogContractTest, FieldsAreFoundByNameAndUnknownNamesThrow) {
    OneEditDialog dialog;
    EXPECT_EQ(dialog.Field("Edit1").Label, u"&Wert:");
    EXPECT_EQ(dialog.Fields().size(), 1u);
    EXPECT_TRUE(dialog.HasField("Edit1"));
    EXPECT_FALSE(dialog.HasField("Edit2"));
    EXPECT_THROW(dialog.Field("Edit2"), std::out_of_range);
}

TEST_F(DialogContractTest, TheLibraryStartsWithTheHeadlessPresenter) {
    EXPECT_NE(dynamic_cast<HeadlessDialogPresenter*>(Dialogs().Presenter.get()), nullptr);
}

TEST_F(DialogContractTest, HeadlessOkConfirmsTheFieldsAsFilled) {
    OneEditDialog dialog;
    ui->DialogAnswers = {true};
    EXPECT_TRUE(ShowDialog(dialog));
    EXPECT_EQ(dialog.written, u"alt");
    EXPECT_EQ(ui->Dialogs, std::vector<std::u16string>{u"Probe"});
}

// Having no answer counts as Cancel, just like an explicit false, and in neither case does Confirm
// run.
TEST_F(DialogContractTest, HeadlessCancelOrNoAnswerChangesNothing) {
    OneEditDialog dialog;
    EXPECT_FALSE(ShowDialog(dialog));
    EXPECT_EQ(dialog.confirmations, 0);
    ui->DialogAnswers = {false};
    EXPECT_FALSE(ShowDialog(dialog));
    EXPECT_EQ(dialog.confirmations, 0);
}

// Each of the two OKs runs Confirm, which refuses and shows its message. The third answer cancels,
// so ShowDialog returns false and written stays empty.
TEST_F(DialogContractTest, AFailedValidationKeepsTheDialogOpenForTheNextAnswer) {
    OneEditDialog dialog;
    dialog.Field("Edit1").Text = u"falsch";
    ui->DialogAnswers = {true, true, false};
    EXPECT_FALSE(ShowDialog(dialog));
    EXPECT_EQ(dialog.confirmations, 2);
    ASSERT_EQ(ui->Messages.size(), 2u);
    EXPECT_EQ(ui->Messages[0].Text, u"Falscher Wert");
    EXPECT_TRUE(dialog.written.empty());
}

} // namespace
} // namespace brimvale
