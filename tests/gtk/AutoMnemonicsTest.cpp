// Mnemonics given to the captions of a dialog that name none.
#include "gtk/AutoMnemonics.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

TEST(AutoMnemonics, GivesEachCaptionAFreeLetter) {
    struct Case {
        std::vector<std::u16string> Captions;
        std::u16string Reserved;
        std::vector<std::u16string> Expected;
    };
    const Case cases[] = {
        // First letters where free; a taken one moves the mnemonic to the caption's next letter.
        {{u"Position:", u"Größe:", u"Schrift:"}, u"ao", {u"&Position:", u"&Größe:", u"&Schrift:"}},
        {{u"Position:", u"Platzhalter:"}, u"ao", {u"&Position:", u"P&latzhalter:"}},
        // Reserved letters (the buttons' Alt+A and Alt+O) are never given out, in any case.
        {{u"Ausrichtung:", u"Objekte"}, u"ao", {u"A&usrichtung:", u"O&bjekte"}},
        // A caption's own mnemonic stays, and its letter is kept from the others, even from
        // captions before it.
        {{u"Vorlage:", u"Objekte dynamisch &vergrößern"},
         u"",
         {u"V&orlage:", u"Objekte dynamisch &vergrößern"}},
        // Umlauts are letters; digits, blanks and plain ampersands are not.
        {{u"Ü", u"12 Ü&&ä"}, u"", {u"&Ü", u"12 Ü&&&ä"}},
        // Empty captions and captions without a free letter stay as they are.
        {{u"", u"ab", u"ba"}, u"", {u"", u"&ab", u"&ba"}},
        {{u"ab", u"ab", u"ab"}, u"", {u"&ab", u"a&b", u"ab"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithMnemonics(c.Captions, c.Reserved), c.Expected);
}

} // namespace
} // namespace brimvale
