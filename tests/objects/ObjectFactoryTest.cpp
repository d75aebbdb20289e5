/*
 * Checks CreateObject, which picks the object type from a record's tag and reads the record that
 * follows. For every tag, a freshly made object is saved and read back through CreateObject. The
 * result must carry the same tag, stop just before the next tag, and save to the same bytes. Tags
 * are matched exactly, and an unknown tag yields null without consuming a line.
 */
#include "document/ObjectTypes.h"

#include "calls/Library.h"
#include "objects/BarcodeObject.h"
#include "objects/GroupObject.h"
#include "objects/InputStringObject.h"
#include "objects/InputTabObject.h"
#include "objects/InputTextObject.h"
#include "objects/LineObject.h"
#include "objects/ObjectRecordTesting.h"
#include "objects/PPictureObject.h"
#include "objects/PictureObject.h"
#include "objects/StringObject.h"
#include "objects/TabObject.h"
#include "objects/TextObject.h"
#include "objects/pTabObject.h"
#include "support/FakeHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace brimvale {
namespace {

using testing::SaveRecord;

class ObjectFactoryTest : public ::testing::Test {
  protected:
    Library library;
    testing::FakeHost host;
};

struct FactoryCase {
    const char* Tag;
    // Builds a new object on each call, so every test instance starts from its own object.
    std::function<std::unique_ptr<ObjectRec>()> Make;
};

class ObjectFactoryTags : public ObjectFactoryTest, public ::testing::WithParamInterface<FactoryCase> {};

TEST_P(ObjectFactoryTags, EachTagReadsARecordOfItsType) {
    const FactoryCase& c = GetParam();
    auto original = c.Make();
    // Guards the table itself: a row whose object had another tag would test nothing.
    ASSERT_EQ(original->FileTag(), c.Tag);
    const std::string record = SaveRecord(*original);
    Objects().FileVersion = 11;
    // "@Seite" after the record marks where reading must stop.
    MemoryStream stream(record + "@Seite\r\n");
    TTextReader reader(stream);
    auto read = CreateObject(c.Tag, reader);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->FileTag(), c.Tag);
    EXPECT_EQ(reader.ReadLine(), "@Seite");
    // Equal bytes mean the object read back holds every field that was saved.
    EXPECT_EQ(SaveRecord(*read), record);
}

// Test names are the tags without their leading "@", since a test name may not contain "@"; for
// example, "@String" becomes "String".
INSTANTIATE_TEST_SUITE_P(
    Tags, ObjectFactoryTags,
    ::testing::Values(
        FactoryCase{"@String", [] { return std::make_unique<StringObject>(u"Text", 1, 2); }},
        FactoryCase{"@Text", [] { return std::make_unique<TextObject>(u"Block", 1, 2); }},
        FactoryCase{"@Line", [] { return std::make_unique<LineObject>(1, 2); }},
        FactoryCase{"@Picture",
                    [] {
                        // A picture object starts without a size; a record always has one.
                        auto picture = std::make_unique<PictureObject>();
                        picture->Width = picture->Height = 10;
                        return picture;
                    }},
        FactoryCase{"@PPicture", [] { return std::make_unique<PPictureObject>(1, 2); }},
        FactoryCase{"@Group", [] { return std::make_unique<GroupObject>(1, 2, 3, 4); }},
        FactoryCase{"@Tabelle", [] { return std::make_unique<TabObject>(1, 2); }},
        FactoryCase{"@VarTabelle", [] { return std::make_unique<pTabObject>(1, 2); }},
        FactoryCase{"@InputString",
                    [] { return std::make_unique<InputStringObject>(u"Eingabe", u"!x", 1, 2); }},
        FactoryCase{"@InputText",
                    [] { return std::make_unique<InputTextObject>(u"Texteingabe", u"!y", 1, 2); }},
        FactoryCase{"@InputTabelle", [] { return std::make_unique<InputTabObject>(u"T", 1, 2); }},
        FactoryCase{"@Barcode", [] { return std::make_unique<BarcodeObject>(1, 2); }}),
    [](const ::testing::TestParamInfo<FactoryCase>& info) { return std::string(info.param.Tag + 1); });

TEST_F(ObjectFactoryTest, TagsAreComparedExactlyAndAnUnknownTagReadsNothing) {
    // Wrong case, a missing "@", a trailing blank, a known tag that is not an object, and an empty
    // tag all give null.
    for (const char* tag : {"@string", "@STRING", "String", "@String ", "@Seite", ""}) {
        MemoryStream stream(std::string("first line\r\n"));
        TTextReader reader(stream);
        EXPECT_EQ(CreateObject(tag, reader), nullptr) << tag;
        // The first line is still unread, so an unknown tag consumes nothing.
        EXPECT_EQ(reader.ReadLine(), "first line") << tag;
    }
}

} // namespace
} // namespace brimvale
