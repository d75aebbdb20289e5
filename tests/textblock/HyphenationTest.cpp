/*
 * Tests for hyphenation: how PatternTable parses pattern lines, stores and finds them, and loads
 * them from files; how PatternBreaks applies a table to one word; how HostBreaks turns the host's
 * offset list into positions; and how the built pattern file compares with the libhyphen library
 * using the host's German dictionary. A break position is the number of characters before the
 * break plus one, so a break after "Sil" is 4. TemporaryFolder gives a test its own directory and
 * deletes it afterwards. One test changes the current directory, because constructing a Library
 * reads pattern.dat from there into the shared Hyphenation() table.
 */
#include "calls/Library.h"
#include "host/Errors.h"
#include "host/HostState.h"
#include "objects/Hyphenation.h"
#include "text/Unicode.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <hyphen.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace brimvale {
namespace {

namespace fs = std::filesystem;

// Lines that ParsePattern refuses are skipped silently; later lines with the same letters are
// inserted after earlier ones.
PatternTable TableOf(std::initializer_list<std::u16string_view> lines) {
    PatternTable table;
    for (std::u16string_view line : lines) {
        Pattern pattern;
        if (PatternTable::ParsePattern(line, pattern)) table.Insert(pattern);
    }
    return table;
}

// Creates a uniquely named directory under the system temporary path on construction and removes
// it, with everything written into it, on destruction.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string templ = (fs::temp_directory_path() / "brimvale-hyphen-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself, so the writable data() of the string
        // is passed.
        path = mkdtemp(templ.data());
    }
    ~TemporaryFolder() { fs::remove_all(path); }
    const fs::path& Path() const { return path; }
    fs::path Write(const std::string& name, const std::string& content) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed back; binary mode keeps "\r\n" bytes unchanged for the parser.
        std::ofstream(path / name, std::ios::binary) << content;
        return path / name;
    }

  private:
    fs::path path;
};

TEST(PatternTableTest, PatternLinesGiveLettersAndTheWeightsOfTheirGaps) {
    struct Case {
        std::u16string Line, Letters;
        // One weight per gap: before the first letter, between each pair, and after the last, so
        // Letters.size() + 1 entries; "ab1c" gives {0, 0, 1, 0}.
        std::vector<uint8_t> Digits;
    };
    const Case cases[] = {
        {u"ab1c", u"abc", {0, 0, 1, 0}},
        {u"  .\u00C42b3 \r", u".\u00E4b", {0, 0, 2, 3}}, // trimmed, lower case also for umlauts
        {u"8a12b", u"ab", {8, 2, 0}},                    // the last of several digits counts
        {u"ABC", u"abc", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Pattern pattern;
        ASSERT_TRUE(PatternTable::ParsePattern(c.Line, pattern));
        EXPECT_EQ(pattern.Letters, c.Letters);
        EXPECT_EQ(pattern.Digits, c.Digits);
    }
    Pattern pattern;
    // A line of blanks or of digits alone has no letters and yields no pattern.
    EXPECT_FALSE(PatternTable::ParsePattern(u"   ", pattern));
    EXPECT_FALSE(PatternTable::ParsePattern(u"123", pattern));
}

TEST(PatternTableTest, TheNewestOfEqualPatternsWinsAndArrangementsOfTheSameLettersStayApart) {
    // Both lines have the letters "ab": Find returns the later one's weights, yet Count still
    // reports two, so Count counts insertions, not distinct patterns.
    PatternTable table = TableOf({u"a1b", u"a3b"});
    ASSERT_NE(table.Find(u"ab"), nullptr);
    EXPECT_EQ(table.Find(u"ab")->Digits[1], 3);
    EXPECT_EQ(table.Find(u"ba"), nullptr);
    EXPECT_EQ(table.Count(), 2u);

    // Thousands of patterns made of the same letters, each with its own weights, as a large
    // pattern file holds them: every one is found with its own digits.
    std::u16string letters = u"\u00E4\u00E4bbcc\u00FC\u00FC";
    // next_permutation visits every arrangement only when it starts from the sorted order; eight
    // letters, each doubled, give 8! / 2^4 = 2520.
    std::sort(letters.begin(), letters.end());
    PatternTable many;
    std::vector<std::u16string> inserted;
    do {
        Pattern pattern;
        pattern.Letters = letters;
        pattern.Digits.assign(letters.size() + 1, 0);
        // Each arrangement gets a weight of 1 + i % 9 in gap i % 9; for i = 10 that is weight 2 in
        // gap 1, so neighbouring arrangements differ.
        pattern.Digits[inserted.size() % pattern.Digits.size()] =
            static_cast<uint8_t>(1 + inserted.size() % 9);
        many.Insert(pattern);
        inserted.push_back(letters);
    } while (std::next_permutation(letters.begin(), letters.end()));
    ASSERT_EQ(inserted.size(), 2520u);
    EXPECT_EQ(many.Count(), 2520u);
    for (size_t i = 0; i < inserted.size(); ++i) {
        const Pattern* found = many.Find(inserted[i]);
        ASSERT_NE(found, nullptr) << i;
        std::vector<uint8_t> digits(inserted[i].size() + 1, 0);
        // The expected weights are rebuilt from the index by the same rule, to catch any pattern
        // that returned another's digits.
        digits[i % digits.size()] = static_cast<uint8_t>(1 + i % 9);
        ASSERT_EQ(found->Digits, digits) << i;
    }
    EXPECT_EQ(many.Find(u"\u00E4\u00E4bbcc\u00FC"), nullptr);
    EXPECT_EQ(many.Find(u"\u00C4\u00E4bbcc\u00FC\u00FC"), nullptr); // exact: the word is lower-cased before
}

TEST(PatternTableTest, LoadingReplacesTheTableAndAMissingFileLeavesItEmpty) {
    TemporaryFolder folder;
    // The literal is split so that "1be" is not read as more hex digits of the escape before it;
    // the lines hold a blank line, blanks and a carriage return, and a two-byte letter.
    const fs::path file = folder.Write("pattern.dat", "ab1c\n\n  x2y \r\n\xC3\x9C"
                                                      "1be\n");
    PatternTable table = TableOf({u"q1q"});
    // Loading replaces the table, so "qq" from before is gone and only the three parsed lines
    // count.
    table.LoadPatterns(file.string());
    EXPECT_EQ(table.Count(), 3u);
    EXPECT_EQ(table.Find(u"qq"), nullptr);
    ASSERT_NE(table.Find(u"\u00FCbe"), nullptr);
    EXPECT_EQ(table.Find(u"xy")->Digits, (std::vector<uint8_t>{0, 2, 0}));

    // A file that cannot be opened leaves an empty table and raises nothing.
    table.LoadPatterns((folder.Path() / "missing.dat").string());
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(table.Find(u"abc"), nullptr);
}

TEST(PatternTableTest, TheBuiltPatternFileHoldsTheGermanPatterns) {
    PatternTable table;
    table.LoadPatterns(BRIMVALE_PATTERN_FILE);
    EXPECT_GT(table.Count(), 8000u);
    // Sil-ben-tren-nung: breaks after 3, 6 and 10 characters give positions 4, 7 and 11.
    EXPECT_EQ(PatternBreaks(table, u"Silbentrennung"), (std::vector<int>{4, 7, 11}));
}

// What loading a file must give: each line through ParsePattern, the newest of equal letters.
void ExpectLoadedAsParsedLineByLine(const std::string& content, const PatternTable& table) {
    // The map keeps the last parse per letters, which is the newest-wins rule; lines counts every
    // parsed line because Count counts each insertion.
    std::map<std::u16string, std::vector<uint8_t>> expected;
    size_t lines = 0;
    std::istringstream stream(content);
    // getline splits on "\n" only and leaves "\r" at the end of the line for ParsePattern to trim,
    // as the loader must.
    for (std::string line; std::getline(stream, line);) {
        Pattern pattern;
        // Odd bytes go through the same Utf8ToUtf16 conversion here, so the loader must convert
        // them the same way to pass.
        if (!PatternTable::ParsePattern(Utf8ToUtf16(line), pattern)) continue;
        expected[pattern.Letters] = pattern.Digits;
        ++lines;
    }
    EXPECT_EQ(table.Count(), lines);
    for (const auto& [letters, digits] : expected) {
        const Pattern* found = table.Find(letters);
        ASSERT_NE(found, nullptr) << Utf16ToUtf8(letters);
        EXPECT_EQ(found->Letters, letters);
        EXPECT_EQ(found->Digits, digits) << Utf16ToUtf8(letters);
    }
}

TEST(PatternTableTest, EveryLineOfTheBuiltFileLoadsAsItParses) {
    std::ifstream file(BRIMVALE_PATTERN_FILE, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Guards against a missing or tiny file making the line-by-line comparison pass on nothing.
    ASSERT_GT(content.size(), 10000u);
    PatternTable table;
    table.LoadPatterns(BRIMVALE_PATTERN_FILE);
    ExpectLoadedAsParsedLineByLine(content, table);
}

TEST(PatternTableTest, LinesBeyondPlainLettersLoadAsTheyParse) {
    // Three-byte letters, a capital umlaut, a byte that is no UTF-8, a lone continuation byte, a
    // cut sequence at the end of a line, a zero byte, and duplicates: the newest wins.
    const std::string content = std::string("\xE1\xBA\x9E"
                                            "1a\n"
                                            "\xC3\x84"
                                            "2b\n"
                                            "x\xFF"
                                            "1c\n"
                                            "\x80"
                                            "d1e\n"
                                            "f1g\xC3\n") +
                                std::string("h\0"
                                            "1i\r\n",
                                            6) +
                                "a1b\na3b\n";
    TemporaryFolder folder;
    PatternTable table;
    table.LoadPatterns(folder.Write("pattern.dat", content).string());
    ExpectLoadedAsParsedLineByLine(content, table);
    // "a3b" comes after "a1b", so gap 1 holds 3.
    EXPECT_EQ(table.Find(u"ab")->Digits, (std::vector<uint8_t>{0, 3, 0}));
    // The first line's three-byte letter is stored lower-cased, as U+00DF.
    EXPECT_NE(table.Find(u"\u00DFa"), nullptr);
}

TEST(PatternTableTest, PatternsAddedAfterALookupAreFoundToo) {
    PatternTable table = TableOf({u"a1b", u"c1d"});
    // A lookup that fails must not prevent inserting patterns afterwards.
    EXPECT_EQ(table.Find(u"ac"), nullptr);
    Pattern pattern;
    ASSERT_TRUE(PatternTable::ParsePattern(u"a3c", pattern));
    table.Insert(pattern);
    ASSERT_TRUE(PatternTable::ParsePattern(u"a5b", pattern));
    table.Insert(pattern);
    ASSERT_NE(table.Find(u"ac"), nullptr);
    EXPECT_EQ(table.Find(u"ac")->Digits[1], 3);
    // Inserting "a5b" again after lookups replaces the weights that "ab" had before.
    EXPECT_EQ(table.Find(u"ab")->Digits[1], 5);
    EXPECT_EQ(table.Find(u"cd")->Digits[1], 1);
    EXPECT_EQ(table.Find(u"a"), nullptr); // a prefix is no pattern
    EXPECT_EQ(table.Count(), 4u);
    table.Clear();
    EXPECT_EQ(table.Find(u"ab"), nullptr);
    // After Clear the root has no child for 'a'; 0 stands for no node.
    EXPECT_EQ(table.Child(PatternTable::Root, u'a'), 0u);
}

TEST(PatternTableTest, TheModuleStartReadsPatternDatOfTheCurrentDirectory) {
    TemporaryFolder folder;
    const fs::path previous = fs::current_path();
    {
        // Each Library lives in its own block, so the second one is constructed after pattern.dat
        // exists and reads it.
        fs::current_path(folder.Path());
        Library library;
        EXPECT_EQ(Hyphenation().Patterns.Count(), 0u);
    }
    folder.Write("pattern.dat", "n1t\nn1n\n");
    {
        Library library;
        EXPECT_EQ(Hyphenation().Patterns.Count(), 2u);
        // With n1t and n1n only, Silben|tren|nung breaks after 6 and 10 characters, positions 7
        // and 11.
        EXPECT_EQ(FindBreaks(u"Silbentrennung "), (std::vector<int>{7, 11}));
    }
    // The previous directory is restored before the folder's destructor deletes the current one.
    fs::current_path(previous);
}

TEST(PatternBreaksTest, TwoCharactersStayOnEachSideOfABreak) {
    const PatternTable table = TableOf({u"1x"});
    // The pattern allows breaks before each x, after 1, 3 and 5 characters; only after 3 are two
    // characters left on each side, giving position 4.
    EXPECT_EQ(PatternBreaks(table, u"axbxcx"), (std::vector<int>{4}));
    // In "axx" a break before either x leaves one character on one side.
    EXPECT_TRUE(PatternBreaks(table, u"axx").empty());
    EXPECT_TRUE(PatternBreaks(PatternTable(), u"axbxcx").empty());
}

TEST(PatternBreaksTest, CaseTrailingPunctuationAndLengthDoNotMisleadThePatterns) {
    const PatternTable table = TableOf({u"n1t", u"\u00FCbe1r"});
    // Upper case and trailing punctuation or blanks give the same breaks as the plain word.
    EXPECT_EQ(PatternBreaks(table, u"Silbentrennung"), (std::vector<int>{7}));
    EXPECT_EQ(PatternBreaks(table, u"SILBENTRENNUNG,\u201C "), (std::vector<int>{7}));
    EXPECT_EQ(PatternBreaks(table, u"\u00DCbergabe"), (std::vector<int>{4}));
    // An even weight wins over an odd one.
    EXPECT_TRUE(PatternBreaks(TableOf({u"n1t", u"en2t"}), u"Silbentrennung").empty());

    const PatternTable pairs = TableOf({u"a1a"});
    // A run of 253 letters is still broken, one of 254 is not, so the word length decides whether
    // patterns are applied.
    EXPECT_FALSE(PatternBreaks(pairs, std::u16string(253, u'a')).empty());
    EXPECT_TRUE(PatternBreaks(pairs, std::u16string(254, u'a')).empty());
}

TEST(HostBreaksTest, TheHostsOffsetsBecomePositionsAfterThatManyCharacters) {
    const std::u16string word = u"Zeugnisheft ";
    ASSERT_EQ(word.size(), 12u);
    // Empty entries are skipped, the result is sorted whatever the input order, and blanks around
    // a number are allowed.
    EXPECT_EQ(HostBreaks(word, u"3,6"), (std::vector<int>{4, 7}));
    EXPECT_EQ(HostBreaks(word, u"6,,3,"), (std::vector<int>{4, 7}));
    EXPECT_EQ(HostBreaks(word, u" 3 ,6"), (std::vector<int>{4, 7}));
    EXPECT_TRUE(HostBreaks(word, u"").empty());
    // Offsets that leave nothing before or after the break are no breaks.
    EXPECT_TRUE(HostBreaks(word, u"0,12,40,-2").empty());
    // The word comes with its trailing blank: a break after its last letter is no break either.
    EXPECT_EQ(HostBreaks(word, u"3,11"), (std::vector<int>{4}));
}

TEST(HostBreaksTest, AnEntryThatIsNoIntegerRaisesTheConversionError) {
    try {
        HostBreaks(u"Zeugnisheft", u"3,x");
        FAIL() << "no error";
    } catch (const BrimvaleError& error) {
        // The same conversion error as everywhere else an integer is read from text.
        EXPECT_EQ(error.Message(), "\"x\" is an invalid integer");
        // The class name reported to the host is EConvertError.
        EXPECT_EQ(error.ClassName(), "EConvertError");
    }
}

// The word patterns of the host's German dictionary, loaded by the host's hyphenation library,
// decide which breaks are allowed. The dictionary's compound-word level is left out: the
// library's single table holds the word patterns only.
class GermanWordsTest : public ::testing::Test {
  protected:
    // Copies the dictionary into a temporary file: first its charset line with trailing control
    // bytes and blanks removed, then its pattern lines; every NEXTLEVEL line restarts the copy, so
    // only the lines after the last one are kept.
    void SetUp() override {
        std::ifstream dictionary(BRIMVALE_HYPHEN_DICTIONARY, std::ios::binary);
        // An ASSERT in SetUp ends the test before the body runs.
        ASSERT_TRUE(dictionary) << BRIMVALE_HYPHEN_DICTIONARY;
        std::getline(dictionary, charset);
        while (!charset.empty() && static_cast<unsigned char>(charset.back()) <= ' ')
            charset.pop_back();
        std::string content = charset + "\n", line;
        while (std::getline(dictionary, line)) {
            if (line.rfind("NEXTLEVEL", 0) == 0)
                content = charset + "\n";
            else
                content += line + "\n";
        }
        const fs::path file = folder.Write("words.dic", content);
        dict = hnj_hyphen_load(file.c_str());
        ASSERT_NE(dict, nullptr);
        // The table under test, loaded from the build's pattern file, is compared word by word
        // with the library's answer.
        patterns.LoadPatterns(BRIMVALE_PATTERN_FILE);
    }
    void TearDown() override {
        if (dict) hnj_hyphen_free(dict);
    }

    // Asks libhyphen which breaks it allows. The word is lower-cased and converted to the
    // dictionary's charset, then hyphenated with at least two characters on each side. An odd
    // hyphens[i] allows a break after i + 1 characters, which is position i + 2 in this code's
    // counting.
    std::set<int> Allowed(const std::u16string& word) {
        const std::string utf8 = Utf16ToUtf8(LowerCaseLetters(word));
        gsize length = 0;
        gchar* encoded = g_convert(utf8.c_str(), -1, charset.c_str(), "UTF-8", nullptr, &length, nullptr);
        EXPECT_NE(encoded, nullptr);
        std::set<int> allowed;
        if (!encoded) return allowed;
        // Five spare entries beyond the word length give the library room past the last character.
        std::vector<char> hyphens(length + 5, 0);
        char** rep = nullptr;
        int* pos = nullptr;
        int* cut = nullptr;
        hnj_hyphen_hyphenate3(dict, encoded, static_cast<int>(length), hyphens.data(), nullptr, &rep, &pos,
                              &cut, 2, 2, 2, 2);
        for (gsize i = 0; i < length; ++i)
            if (hyphens[i] & 1) allowed.insert(static_cast<int>(i) + 2);
        // rep, pos and cut stay null unless the library sets them; rep then holds one entry per
        // input byte, each freed before the array.
        if (rep) {
            for (gsize i = 0; i < length; ++i)
                std::free(rep[i]);
            std::free(rep);
        }
        std::free(pos);
        std::free(cut);
        g_free(encoded);
        return allowed;
    }

    TemporaryFolder folder;
    std::string charset;
    HyphenDict* dict = nullptr;
    PatternTable patterns;
};

TEST_F(GermanWordsTest, LongGermanWordsBreakOnlyWhereThePatternsAllow) {
    std::ifstream list(BRIMVALE_WORD_LIST, std::ios::binary);
    ASSERT_TRUE(list);
    std::string line;
    size_t words = 0, found = 0, allowedCount = 0;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        ++words;
        const std::u16string word = Utf8ToUtf16(line);
        const std::set<int> allowed = Allowed(word);
        const std::vector<int> breaks = PatternBreaks(patterns, word);
        for (int position : breaks) {
            EXPECT_TRUE(allowed.count(position)) << line << " broken after " << position - 1 << " characters";
            // Two characters must stay before a break (position at least 3) and two after
            // (position at most size - 1).
            EXPECT_GE(position, 3) << line;
            EXPECT_LE(position, static_cast<int>(word.size()) - 1) << line;
        }
        found += breaks.size();
        allowedCount += allowed.size();
        // The same word as the layout hands it over, with its blank, capitalised or not.
        EXPECT_EQ(PatternBreaks(patterns, word + u" "), breaks) << line;
    }
    EXPECT_GE(words, 200u);
    // Blocking breaks the two evaluations disagree on loses only a few of the allowed ones.
    EXPECT_GE(found * 100, allowedCount * 95) << found << " of " << allowedCount;
}

} // namespace
} // namespace brimvale
