/*
 * Tests of the file types the designer offers and of adding a default extension to a chosen path.
 * DesignerFileTypes(true), for plan forms, offers only "kvf"; DesignerFileTypes(false) offers both
 * form types with "zez" as the default. An extension is appended only when the file name has none:
 * a dot in a directory or at the start of the name does not count, and empty paths or paths ending
 * in a separator stay as they are.
 */
#include "designer/FormFileTypes.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

TEST(FormFileTypesTest, PlanFormsHaveTheirOwnType) {
    EXPECT_EQ(DesignerFileTypes(true).Filter, u"KV-Formulare|*.kvf");
    EXPECT_EQ(DesignerFileTypes(true).DefaultExtension, u"kvf");
    EXPECT_EQ(DesignerFileTypes(false).Filter,
              u"Alle Formulare|*.zez;*.stf|Zeugnis (*.zez)|*.zez|Formular (*.stf)|*.stf");
    EXPECT_EQ(DesignerFileTypes(false).DefaultExtension, u"zez");
}

struct ExtensionCase {
    std::string Chosen;
    std::string Expected;
};

class DefaultExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(DefaultExtension, IsAddedOnlyToFileNamesWithoutOne) {
    EXPECT_EQ(WithDefaultExtension(GetParam().Chosen, DesignerFileTypes(false)), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(FormFileTypesTest, DefaultExtension,
                         ::testing::Values(ExtensionCase{"/tmp/teil", "/tmp/teil.zez"},
                                           ExtensionCase{"/tmp/teil.zez", "/tmp/teil.zez"},
                                           ExtensionCase{"/tmp/teil.stf", "/tmp/teil.stf"},
                                           ExtensionCase{"/tmp/alt.v2/teil", "/tmp/alt.v2/teil.zez"},
                                           ExtensionCase{"/tmp/.teil", "/tmp/.teil.zez"},
                                           ExtensionCase{"teil", "teil.zez"}, ExtensionCase{"/tmp/", "/tmp/"},
                                           ExtensionCase{"", ""}));

// An empty extension returns the path unchanged, and an existing extension is kept even when it
// differs from the one given.
TEST(FormFileTypesTest, NoExtensionLeavesThePathAsChosen) {
    EXPECT_EQ(WithExtension("/tmp/teil", u""), "/tmp/teil");
    EXPECT_EQ(WithExtension("/tmp/teil", u"png"), "/tmp/teil.png");
    EXPECT_EQ(WithExtension("/tmp/teil.jpg", u"png"), "/tmp/teil.jpg");
}

} // namespace
} // namespace brimvale
