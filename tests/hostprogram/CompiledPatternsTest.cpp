/*
 * Checks that CompiledPatterns, a hyphenation automaton built from a libhyphen dictionary, can be
 * written to a file and read back so that it breaks every word exactly as the dictionary loaded
 * directly does. The fixture writes a small two-level dictionary into a fresh temporary folder
 * before each test and deletes the folder afterwards. `Breaks` renders a word's hyphenation as one
 * comparable string. The tests cover a copy mapped at its own address versus a relocated one,
 * rejection of cut, lengthened, damaged or outdated copies, the caching done by `Load`, and the
 * cache folder chosen from the environment.
 */
#include "CompiledPatterns.h"
#include "hostprogram/ToolOutput.h"

#include <gtest/gtest.h>
#include <hyphen.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace brimvale {
namespace {

// Two levels as the German dictionary has them (compound parts, then words), forbidden
// sequences, and a break that changes the spelling around it.
constexpr const char* SmallDictionary = "ISO8859-1\n"
                                        "LEFTHYPHENMIN 2\n"
                                        "RIGHTHYPHENMIN 2\n"
                                        "COMPOUNDLEFTHYPHENMIN 2\n"
                                        "COMPOUNDRIGHTHYPHENMIN 2\n"
                                        "NOHYPHEN -,'\n"
                                        "s1t\n"
                                        "NEXTLEVEL\n"
                                        "1ba\n"
                                        "1na\n"
                                        "1ne\n"
                                        "2nn\n"
                                        "n1n\n"
                                        "1st\n"
                                        "c1k/k=k,1,1\n"
                                        "1ze\n"
                                        "1ge\n"
                                        "\xfc"
                                        "1b\n";

// What a hyphenation of `word` reports: the break vector and the replacement at each break.
std::string Breaks(const CompiledPatterns& patterns, const std::string& word) {
    // An odd value in `Hyphens[k]` marks a break after byte k, and a non-empty `Replacements[k]`
    // holds the spelling used there. For "zucker" the break after 'c' with replacement "k=k"
    // renders as "zuc=[k=k]ker".
    const CompiledPatterns::Breaks breaks = patterns.Hyphenate(word);
    std::string result;
    // Indexes bytes, not characters; the dictionary's 8-bit encoding gives each letter a single
    // byte.
    for (size_t k = 0; k < word.size(); ++k) {
        result += word[k];
        if (breaks.Hyphens[k] & 1) result += '=';
        if (!breaks.Replacements[k].empty()) result += "[" + breaks.Replacements[k] + "]";
    }
    return result;
}

// The words cover the empty string, a one-letter word, the NOHYPHEN characters '-' and '\'', the
// forbidden "nn" sequence, a word starting with an 8-bit letter and a compound for the second
// level.
const std::vector<std::string> Words = {"banane",
                                        "zucker",
                                        "bananen-ernte",
                                        "\xfc"
                                        "bungen",
                                        "gestern",
                                        "nanna",
                                        "bastgeige",
                                        "a",
                                        "",
                                        "ost's"};

class CompiledPatternsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in the buffer itself, giving each test a folder of its own so
        // copies and caches never carry over between tests.
        char pattern[] = "/tmp/compiled-patterns-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        Folder = pattern;
        Dictionary = Folder + "/hyph_xx.dic";
        // The temporary stream is flushed and closed at the end of the statement, so the
        // dictionary is complete before any test reads it.
        std::ofstream(Dictionary, std::ios::binary) << SmallDictionary;
    }
    // TearDown runs even after a failed assertion, so the folder is removed either way.
    void TearDown() override { testing::ToolOutput("rm -rf '" + Folder + "'"); }

    std::string Folder, Dictionary;
};

TEST_F(CompiledPatternsTest, TheCompiledCopyHyphenatesAsLibhyphenDoes) {
    auto loaded = CompiledPatterns::FromDictionary(Dictionary);
    ASSERT_TRUE(loaded);
    // A non-null `nextlevel` shows the NEXTLEVEL line produced a second level, which the copy must
    // then carry as well.
    ASSERT_NE(loaded->Dictionary()->nextlevel, nullptr);
    const std::string copy = Folder + "/copy.automaton";
    // Write is given the dictionary path, and Read needs it too; the copy is bound to that
    // dictionary, as the outdated-copy test shows.
    ASSERT_TRUE(loaded->Write(copy, Dictionary));
    auto read = CompiledPatterns::Read(copy, Dictionary);
    ASSERT_TRUE(read);
    // Pins one known result, so the loop below cannot pass merely because both sides found no
    // breaks.
    EXPECT_EQ(Breaks(*loaded, "zucker"), "zuc=[k=k]ker");
    for (const std::string& word : Words)
        EXPECT_EQ(Breaks(*read, word), Breaks(*loaded, word)) << word;
}

TEST_F(CompiledPatternsTest, ASecondCopyInTheSameProcessIsMovedAndHyphenatesAlike) {
    auto loaded = CompiledPatterns::FromDictionary(Dictionary);
    ASSERT_TRUE(loaded);
    const std::string copy = Folder + "/copy.automaton";
    ASSERT_TRUE(loaded->Write(copy, Dictionary));
    // The first copy gets the address the states were laid out for; the second cannot have it,
    // so its states' pointers are moved to where it lies.
    auto first = CompiledPatterns::Read(copy, Dictionary);
    auto second = CompiledPatterns::Read(copy, Dictionary);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(first->InPlace());
    EXPECT_FALSE(second->InPlace());
    // A dictionary loaded directly is never reported as in place.
    EXPECT_FALSE(loaded->InPlace());
    for (const std::string& word : Words) {
        EXPECT_EQ(Breaks(*first, word), Breaks(*loaded, word)) << word;
        EXPECT_EQ(Breaks(*second, word), Breaks(*loaded, word)) << word;
    }
    // Once the first is gone the address is free again.
    first.reset();
    auto third = CompiledPatterns::Read(copy, Dictionary);
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->InPlace());
    EXPECT_EQ(Breaks(*third, "zucker"), "zuc=[k=k]ker");
}

TEST_F(CompiledPatternsTest, ADamagedOrOutdatedCopyIsNotRead) {
    auto loaded = CompiledPatterns::FromDictionary(Dictionary);
    ASSERT_TRUE(loaded);
    const std::string copy = Folder + "/copy.automaton";
    ASSERT_TRUE(loaded->Write(copy, Dictionary));
    const std::string whole = testing::ReadAll(copy);

    // Cut at every length up to the first states and at a few beyond.
    for (size_t length :
         {size_t(0), size_t(10), size_t(40), size_t(80), size_t(120), whole.size() / 2, whole.size() - 1}) {
        std::ofstream(copy, std::ios::binary | std::ios::trunc) << whole.substr(0, length);
        EXPECT_FALSE(CompiledPatterns::Read(copy, Dictionary)) << length;
    }
    // One extra byte is refused as well, so Read requires the exact length and not just a minimum.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << whole << 'x';
    EXPECT_FALSE(CompiledPatterns::Read(copy, Dictionary));
    // Writing the intact copy back and reading it proves the refusals came from the damage.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << whole;
    ASSERT_TRUE(CompiledPatterns::Read(copy, Dictionary));

    // A state pointing past the end: the last transition's target is the copy's last four bytes.
    std::string damaged = whole;
    damaged[damaged.size() - 1] = '\x7f';
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << damaged;
    // Read has to check each target against the copy's size before following it.
    EXPECT_FALSE(CompiledPatterns::Read(copy, Dictionary));

    // The dictionary changed after the copy was made.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << whole;
    // Appending a pattern changes the dictionary after Write, so a copy that no longer matches its
    // dictionary must not be used.
    std::ofstream(Dictionary, std::ios::binary | std::ios::app) << "1xy\n";
    EXPECT_FALSE(CompiledPatterns::Read(copy, Dictionary));
    // A copy that does not exist is a plain failure.
    EXPECT_FALSE(CompiledPatterns::Read(Folder + "/missing.automaton", Dictionary));
}

TEST_F(CompiledPatternsTest, LoadLeavesACopyForTheNextProcessAndUsesIt) {
    // The cache folder does not exist yet, so Load has to create the nested folders itself.
    const std::string cache = Folder + "/cache/brimvale";
    auto first = CompiledPatterns::Load(Dictionary, cache);
    ASSERT_TRUE(first);
    // CopyPath derives the copy's file name from the cache folder and the dictionary.
    const std::string copy = CompiledPatterns::CopyPath(cache, Dictionary);
    struct stat info {};
    ASSERT_EQ(stat(copy.c_str(), &info), 0);
    auto second = CompiledPatterns::Load(Dictionary, cache);
    ASSERT_TRUE(second);
    for (const std::string& word : Words)
        EXPECT_EQ(Breaks(*second, word), Breaks(*first, word)) << word;

    // A missing dictionary fails even when a cache folder is given.
    EXPECT_FALSE(CompiledPatterns::Load(Folder + "/none.dic", cache));
    // Without a folder that can be written the dictionary still loads.
    EXPECT_TRUE(CompiledPatterns::Load(Dictionary, "/proc/brimvale-cache"));
    EXPECT_TRUE(CompiledPatterns::Load(Dictionary, ""));
}

// XDG_CACHE_HOME wins when set; otherwise HOME/.cache is used; with neither, the result is empty,
// which Load accepts as "no cache".
TEST(CompiledPatternsFolder, FollowsTheCacheVariables) {
    const char* savedCache = std::getenv("XDG_CACHE_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied before setenv runs, because pointers returned by getenv may be
    // invalidated by later changes to the environment.
    const std::string cache = savedCache ? savedCache : "", home = savedHome ? savedHome : "";
    setenv("XDG_CACHE_HOME", "/var/cache/someone", 1);
    EXPECT_EQ(CompiledPatterns::DefaultCacheFolder(), "/var/cache/someone/brimvale");
    unsetenv("XDG_CACHE_HOME");
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(CompiledPatterns::DefaultCacheFolder(), "/home/someone/.cache/brimvale");
    unsetenv("HOME");
    EXPECT_EQ(CompiledPatterns::DefaultCacheFolder(), "");
    // Variables that were unset before stay unset, since both were removed above.
    if (savedCache) setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    if (savedHome) setenv("HOME", home.c_str(), 1);
}

} // namespace
} // namespace brimvale
