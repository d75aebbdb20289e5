// The values the library hands over with "Set", kept per record in the host's database: the
// requests as the library sends them, answered by the host's request handler, with stand-ins for
// the library's exchange calls and its parameter "PageDef".
#include "HostRequests.h"
#include "TextCodec.h"
#include "ToolOutput.h"

#include <monocall_host.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace brimvale {
namespace {

// What the stand-in library offers: the current record and the value it hands over; and what
// the host answered last.
std::string PageDef;
std::string Offered;
std::string Answered;

McObject* Managed(const std::string& utf8) {
    return TextCodec::ManagedString(TextCodec::Utf8ToUtf16(utf8));
}

McObject* GetParameter(McObject* name) {
    return Managed(TextCodec::Utf16ToUtf8(TextCodec::StringOf(name)) == "PageDef" ? PageDef : "");
}

McObject* GetMacroData() {
    return Managed(Offered);
}

void SetMacroResult(McObject* text) {
    Answered = TextCodec::Utf16ToUtf8(TextCodec::StringOf(text));
}

class HostValuesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Dir.Path.empty());
        RegisterMonoCall("Utils.Brimvale::GetParameter", reinterpret_cast<const void*>(&GetParameter));
        RegisterMonoCall("Utils.Brimvale::GetMacroData", reinterpret_cast<const void*>(&GetMacroData));
        RegisterMonoCall("Utils.Brimvale::SetMacroResult", reinterpret_cast<const void*>(&SetMacroResult));
    }
    void TearDown() override {
        mch_clear_calls();
        mch_release_all();
    }

    // A host as a user command sets it up: the database opened, values kept there.
    void Start(HostRequests& host) {
        host.Database().Open(Db);
        host.KeepValuesInDatabase();
    }
    static bool Set(HostRequests& host, const std::string& record, const std::string& name,
                    const std::string& value) {
        PageDef = record;
        Offered = value;
        return host.Handle("zez", "Set", name) != 0;
    }
    // The host's answer to "Get", or "(fails)".
    static std::string Get(HostRequests& host, const std::string& record, const std::string& name) {
        PageDef = record;
        Answered = "(none)";
        return host.Handle("zez", "Get", name) != 0 ? Answered : "(fails)";
    }

    testing::TemporaryFolder Dir{"brimvale-values"};
    std::string Db = Dir.Path + "/schule.sqlite";
};

TEST_F(HostValuesTest, AValueSetForOneRecordIsAnsweredForThatRecordOnly) {
    HostRequests host;
    Start(host);
    EXPECT_TRUE(Set(host, "7", "Bemerkung", "Ada arbeitet sehr sorgfältig."));
    EXPECT_TRUE(Set(host, "9", "Bemerkung", "Ben hilft anderen."));
    EXPECT_EQ(Get(host, "7", "Bemerkung"), "Ada arbeitet sehr sorgfältig.");
    EXPECT_EQ(Get(host, "9", "Bemerkung"), "Ben hilft anderen.");
    EXPECT_EQ(Get(host, "8", "Bemerkung"), "(fails)");
    // Typing again replaces the record's value.
    EXPECT_TRUE(Set(host, "7", "Bemerkung", "neu"));
    EXPECT_EQ(Get(host, "7", "Bemerkung"), "neu");
    EXPECT_EQ(Get(host, "9", "Bemerkung"), "Ben hilft anderen.");
}

TEST_F(HostValuesTest, AGivenValueIsTheDefaultOfRecordsWithoutTheirOwn) {
    HostRequests host;
    Start(host);
    host.SetValue("Bemerkung", u"keine");
    EXPECT_EQ(Get(host, "7", "Bemerkung"), "keine");
    EXPECT_TRUE(Set(host, "7", "Bemerkung", "eigene"));
    EXPECT_EQ(Get(host, "7", "Bemerkung"), "eigene");
    EXPECT_EQ(Get(host, "9", "Bemerkung"), "keine");
}

TEST_F(HostValuesTest, ValuesOutliveTheHostThatStoredThem) {
    {
        HostRequests host;
        Start(host);
        ASSERT_TRUE(Set(host, "7", "Bemerkung", "bleibt"));
    }
    HostRequests later;
    Start(later);
    EXPECT_EQ(Get(later, "7", "Bemerkung"), "bleibt");
    EXPECT_EQ(Get(later, "9", "Bemerkung"), "(fails)");
}

TEST_F(HostValuesTest, CheckKnowsNamesWithAValueOrADefault) {
    HostRequests host;
    Start(host);
    host.SetValue("Schulname", u"Lindenhof");
    ASSERT_TRUE(Set(host, "7", "Bemerkung", "x"));
    PageDef = "9"; // a name is valid whichever record is current
    EXPECT_NE(host.Handle("zez", "Check", "Bemerkung"), 0);
    EXPECT_NE(host.Handle("zez", "Check", "Schulname"), 0);
    EXPECT_EQ(host.Handle("zez", "Check", "Unbekannt"), 0);
}

TEST_F(HostValuesTest, WithoutTheDatabaseAValueIsKeptForTheRunOnly) {
    HostRequests host;
    host.Database().Open(Db);
    ASSERT_TRUE(Set(host, "7", "Bemerkung", "nur jetzt"));
    EXPECT_EQ(Get(host, "9", "Bemerkung"), "nur jetzt");
    EXPECT_FALSE(host.Values().HasTable());
}

TEST_F(HostValuesTest, AReadOnlyDatabaseRefusesTheValueAndKeepsWhatItHad) {
    {
        HostRequests host;
        Start(host);
        ASSERT_TRUE(Set(host, "7", "Bemerkung", "alt"));
    }
    // A database of a newer writing format than ours may be read but not written; unlike file
    // permissions this holds for every user.
    FILE* file = std::fopen(Db.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    std::fseek(file, 18, SEEK_SET);
    std::fputc(3, file);
    std::fclose(file);

    HostRequests host;
    Start(host);
    EXPECT_THROW(host.Values().PrepareWriting(), std::runtime_error);
    EXPECT_FALSE(Set(host, "7", "Bemerkung", "neu"));
    EXPECT_FALSE(Set(host, "9", "Bemerkung", "neu"));
    EXPECT_EQ(host.StoreFailure(),
              "cannot store the value of Bemerkung: attempt to write a readonly database");
    EXPECT_EQ(Get(host, "7", "Bemerkung"), "alt");
    EXPECT_EQ(Get(host, "9", "Bemerkung"), "(fails)");
}

} // namespace
} // namespace brimvale
