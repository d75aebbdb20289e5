// The code editor's controller: the text it gives back, its panels, the check and the rule that
// code which does not compile is not kept.
#include "designer/TEditSource.h"

#include "designer/DialogEditing.h"
#include "document/ZeugnisFormular.h"
#include "macro/MacroCompiler.h"

namespace brimvale {
namespace {

using testing::Editing;
using testing::Type;

// Every test gets a fresh fixture, and its `ui` records the messages, dialogs, questions and file
// requests that the editor sends to the user, so the tests read what was shown from there.
class EditSource : public testing::DialogTest {
  protected:
    // The editor with the check offered and `text` in it.
    static std::unique_ptr<TEditSource> Checking(std::u16string text) {
        // The editor is handed out on the heap so that one test can hold several at once, as the
        // column test does with its two editors.
        auto editor = std::make_unique<TEditSource>();
        editor->SetText(std::move(text));
        editor->SetCheck(true);
        return editor;
    }

    // The test fails unless exactly one message was posted and it is of kind Info. The early
    // return on an empty list keeps the failure from indexing past the end and gives back an empty
    // text.
    std::u16string OnlyMessage() const {
        EXPECT_EQ(ui->Messages.size(), 1u);
        if (ui->Messages.empty()) return {};
        EXPECT_EQ(ui->Messages[0].Kind, MessageKind::Info);
        return ui->Messages[0].Text;
    }
};

// Only trailing blanks, tabs and line ends are cut, and the leading blanks of the first line stay.
// For example "  a := 1;\r\n\t \n\n" comes back as "  a := 1;", and a text made only of a blank
// and a line end comes back empty.
TEST_F(EditSource, GetTextDropsTrailingBlanksAndLineEnds) {
    TEditSource editor;
    EXPECT_EQ(editor.Caption(), u"Bearbeitung des Programmcodes");
    editor.SetText(u"  a := 1;\r\n\t \n\n");
    EXPECT_EQ(editor.GetText(), u"  a := 1;");
    editor.SetText(u" \r\n");
    EXPECT_EQ(editor.GetText(), u"");
}

// Pruefen1 stays hidden until SetCheck(true). A help text of only blanks and line ends counts as
// no help and hides its panel, and an empty error text hides the error panel again after it was
// shown.
TEST_F(EditSource, CheckCommandAndPanelsAreShownOnlyWhenTheyHaveSomethingToDo) {
    TEditSource editor;
    EXPECT_FALSE(editor.Field("Pruefen1").Visible);
    EXPECT_EQ(editor.Field("Pruefen1").Label, u"Über&prüfen");
    editor.SetCheck(true);
    EXPECT_TRUE(editor.Field("Pruefen1").Visible);
    editor.SetHelpText(u" \n ");
    EXPECT_FALSE(editor.Field("HelpText").Visible);
    editor.SetHelpText(u"Hilfe");
    EXPECT_TRUE(editor.Field("HelpText").Visible);
    EXPECT_EQ(editor.Field("HelpText").Text, u"Hilfe");
    editor.SetErrorText(u"Fehler in Zeile 2");
    EXPECT_TRUE(editor.Field("ErrorText").Visible);
    editor.SetErrorText(u"");
    EXPECT_FALSE(editor.Field("ErrorText").Visible);
    EXPECT_EQ(editor.Field("Quelltext").Kind, FieldKind::Code);
}

// Confirm gives back the name of the field that keeps the focus when it refuses the text, and
// nullopt when it accepts it. The one message shown is the compiler's own text, which starts with
// "line:2," for a fault on the second line, and ErrorPosition carries that line.
TEST_F(EditSource, CodeThatDoesNotCompileIsNotSavedWhileTheCheckIsOn) {
    auto editor = Checking(u"var a;\na := ;");
    EXPECT_EQ(editor->Confirm(), std::optional<std::string>("Quelltext"));
    EXPECT_EQ(OnlyMessage(), LastCompileMessage());
    EXPECT_EQ(LastCompileMessage().substr(0, 7), u"line:2,");
    ASSERT_TRUE(editor->ErrorPosition());
    EXPECT_EQ(editor->ErrorPosition()->Line, 2);

    // Once the text compiles, Confirm accepts it and also clears the error position left by the
    // refused attempt.
    editor->SetText(u"var a;\na := 1;");
    EXPECT_EQ(editor->Confirm(), std::nullopt);
    EXPECT_FALSE(editor->ErrorPosition());
}

// With the check off, Confirm does not compile: the text is accepted even though it is no program,
// and nothing is posted.
TEST_F(EditSource, WithoutTheCheckAnyTextIsSaved) {
    TEditSource editor;
    editor.SetText(u"das ist kein Programm (");
    EXPECT_EQ(editor.Confirm(), std::nullopt);
    EXPECT_TRUE(ui->Messages.empty());
}

TEST_F(EditSource, AnEmptyTextIsSavedAtOnceAlsoWithTheCheck) {
    // Both the truly empty text and one of only blanks and line ends are accepted before any
    // compile. The message list is checked once after the loop, so neither pass may post anything.
    for (const char16_t* text : {u"", u"  \r\n\n"}) {
        auto editor = Checking(text);
        EXPECT_EQ(editor->Confirm(), std::nullopt);
    }
    EXPECT_TRUE(ui->Messages.empty());
}

// The compiler counts bytes of UTF-8; the editor places the mark by characters.
TEST_F(EditSource, TheErrorColumnCountsCharactersNotBytes) {
    // The two texts differ only in 'xx' against 'ää'. Each ä takes two bytes in UTF-8, so a byte
    // count would put the second error two columns further right. Equal columns show that the
    // editor converts the column to characters.
    auto ascii = Checking(u"var a;\na := 'xx' + ;");
    // A refused Confirm returns the field name, so a filled optional here means the compile failed
    // and an error position was set.
    ASSERT_TRUE(ascii->Confirm());
    auto umlauts = Checking(u"var a;\na := 'ää' + ;");
    ASSERT_TRUE(umlauts->Confirm());
    ASSERT_TRUE(ascii->ErrorPosition() && umlauts->ErrorPosition());
    EXPECT_EQ(umlauts->ErrorPosition()->Line, 2);
    EXPECT_EQ(umlauts->ErrorPosition()->Column, ascii->ErrorPosition()->Column);
    // The error lies well into the line, so the equal columns cannot come from a position at the
    // start of the line, where bytes and characters always agree.
    EXPECT_GT(ascii->ErrorPosition()->Column, 10);
}

// For code that compiles, the check runs it and opens one result dialog. The errors and hints
// lists are not cleared between the two cases, yet the second case expects no errors after the
// first case reported one, so each run's report replaces the earlier lists.
TEST_F(EditSource, TheCheckShowsWhatTheRunReported) {
    struct Case {
        std::u16string code;
        std::vector<std::u16string> errors, hints;
    };
    for (const Case& c : {Case{u"fehler 'x';", {u"x"}, {}}, Case{u"hinweis 'y';", {}, {u"y"}}}) {
        ui->Dialogs.clear();
        auto editor = Checking(c.code);
        editor->Clicked("Pruefen1");
        ASSERT_EQ(ui->Dialogs, (std::vector<std::u16string>{u"Ergebnis der Programmausführung"}));
        EXPECT_EQ(ui->MacroErrors, c.errors);
        EXPECT_EQ(ui->MacroHints, c.hints);
    }
    // Results that go to the result dialog post no Info message.
    EXPECT_TRUE(ui->Messages.empty());
}

// A run that reports neither errors nor hints gives the Info message instead of the result dialog.
TEST_F(EditSource, TheCheckOfCleanCodeSaysSo) {
    Checking(u"var a; a := 1;")->Clicked("Pruefen1");
    EXPECT_EQ(OnlyMessage(), u"Das Programm ist fehlerfrei.");
    EXPECT_TRUE(ui->Dialogs.empty());
}

// When the code does not compile, the check shows the compile message rather than running
// anything, and it marks the error position just as Confirm does.
TEST_F(EditSource, TheCheckOfCodeThatDoesNotCompileShowsTheCompileMessage) {
    auto editor = Checking(u"a := ;");
    editor->Clicked("Pruefen1");
    EXPECT_EQ(OnlyMessage(), LastCompileMessage());
    EXPECT_TRUE(editor->ErrorPosition());
}

// The queued answers are used in order: the first question gets false, the second gets true.
// ConfirmDiscard returns the answer it got, and it asks the same question each time.
TEST_F(EditSource, DiscardingAsksFirst) {
    TEditSource editor;
    ui->QuestionAnswers = {false, true};
    EXPECT_FALSE(editor.ConfirmDiscard());
    EXPECT_TRUE(editor.ConfirmDiscard());
    EXPECT_EQ(ui->Questions,
              (std::vector<std::u16string>{u"Änderungen verwerfen?", u"Änderungen verwerfen?"}));
}

// EditMacroSource opens the editor with the check offered and the form's source in it. Cancel
// leaves both the source and the Unchanged flag as they were.
TEST_F(EditSource, TheCodeCommandReplacesTheMacroOnlyOnOk) {
    ZeugnisFormular& form = CurrentDocument();
    form.MacroSource = u"var a;";
    form.Unchanged = true;
    dialogs->Answers.push_back([](DialogController& d) {
        EXPECT_TRUE(d.Field("Pruefen1").Visible);
        EXPECT_EQ(d.Field("Quelltext").Text, u"var a;");
        Type(d, "Quelltext", u"var b;\n\n");
        return false;
    });
    EXPECT_FALSE(EditMacroSource(form));
    EXPECT_EQ(form.MacroSource, u"var a;");
    EXPECT_TRUE(form.Unchanged);

    // Compiling first gives the form a program, so the test can see it dropped once the source
    // changes.
    form.RunCheck(); // compiles the old macro
    ASSERT_TRUE(form.Program);
    dialogs->Answers.push_back([](DialogController& d) {
        Type(d, "Quelltext", u"var b;\n\n");
        return true;
    });
    // On OK, the stored source is trimmed as GetText trims it ("var b;\n\n" becomes "var b;"), the
    // form counts as changed, and the compiled program of the old source is discarded.
    EXPECT_TRUE(EditMacroSource(form));
    EXPECT_EQ(form.MacroSource, u"var b;");
    EXPECT_FALSE(form.Unchanged);
    EXPECT_FALSE(form.Program);
}

// OK on code that does not compile is refused: the presenter records one refusal naming the code
// field, EditMacroSource returns false, and the form's source stays empty.
TEST_F(EditSource, TheCodeCommandKeepsTheEditorOpenOnCodeThatDoesNotCompile) {
    ZeugnisFormular& form = CurrentDocument();
    dialogs->Answers.push_back([](DialogController& d) {
        Type(d, "Quelltext", u"a := ;");
        return true;
    });
    EXPECT_FALSE(EditMacroSource(form));
    EXPECT_EQ(dialogs->Refusals, (std::vector<std::string>{"Quelltext"}));
    EXPECT_EQ(form.MacroSource, u"");
}

TEST_F(EditSource, PlainTextEditingSetsOnlyWhatIsGiven) {
    PlainTextEdit request;
    request.Text = u"Zeile 1\nZeile 2 \n";
    request.Help = u"Hilfe";
    request.Error = u"Falsch";
    request.Line = 2;
    request.Column = 3;
    dialogs->Answers.push_back([](DialogController& d) {
        // A reference dynamic_cast throws std::bad_cast if the dialog shown is not a TEditSource,
        // which makes the test fail.
        auto& editor = dynamic_cast<TEditSource&>(d);
        EXPECT_EQ(editor.Caption(), u"Bearbeitung des Programmcodes");
        EXPECT_FALSE(editor.Check());
        EXPECT_FALSE(d.Field("Pruefen1").Visible);
        EXPECT_TRUE(d.Field("HelpText").Visible);
        EXPECT_TRUE(d.Field("ErrorText").Visible);
        EXPECT_EQ(editor.CaretLine(), 2);
        EXPECT_EQ(editor.CaretColumn(), 3);
        EXPECT_TRUE(editor.ErrorPosition());
        return true;
    });
    // The text returned on OK is trimmed at its end: "Zeile 1\nZeile 2 \n" comes back as "Zeile
    // 1\nZeile 2".
    EXPECT_EQ(EditPlainText(request), std::optional<std::u16string>(u"Zeile 1\nZeile 2"));

    // A caption given in the request replaces the editor's own caption. With no line given the
    // caret line is 0 and no error position is set, and Cancel makes EditPlainText return nullopt.
    PlainTextEdit captioned;
    captioned.Text = u"x";
    captioned.Caption = u"Bemerkung";
    dialogs->Answers.push_back([](DialogController& d) {
        EXPECT_EQ(d.Caption(), u"Bemerkung");
        auto& editor = dynamic_cast<TEditSource&>(d);
        EXPECT_EQ(editor.CaretLine(), 0);
        EXPECT_FALSE(editor.ErrorPosition());
        return false;
    });
    EXPECT_EQ(EditPlainText(captioned), std::nullopt);
}

} // namespace
} // namespace brimvale
