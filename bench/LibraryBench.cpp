// Timings of the library's own work, each beside the floor it is compared with, in one process:
// the macro interpreter against Lua 5.4 on the same program, the pattern hyphenation against
// libhyphen on the same word list, a form's load and save against GLib's Base64 of its picture.
#include "calls/Library.h"
#include "document/ZeugnisFormular.h"
#include "host/HostBridge.h"
#include "macro/BasicProgramm.h"
#include "macro/MacroCompiler.h"
#include "objects/Hyphenation.h"
#include "text/PatternTable.h"
#include "text/Unicode.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <glib.h>
#include <hyphen.h>
#include <lua.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace brimvale;

// Returns the environment variable's value, or the fallback when the variable is unset or set to
// an empty string.
std::string Setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Reads the whole file as raw bytes and throws when it cannot be opened, so a missing form stops
// the benchmark's setup instead of yielding an empty text.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The library with its module state, made once: the benchmarks share it.
Library& TheLibrary() {
    // Built on the first call; each benchmark that needs it calls this before its timed loop, so
    // the library's construction falls outside the measured part.
    static Library library;
    return library;
}

// --- the macro loop ----------------------------------------------------------------------------

// Arithmetic, "mod", an array of 1000 elements and a text grown by one character every 1000
// passes; both languages get the same program.
std::u16string MacroProgram(int64_t passes) {
    // The pass count is spliced in as decimal text and the loop runs from 1 through it inclusive;
    // with 1,000,000 passes, k is 0 at i = 1000, 2000, … 1,000,000, so t ends up 1000 characters
    // long.
    return u"var a, i, k, s, t; s := 0; t := '';"
           u"for i := 0 to 999 do a[i] := 0;"
           u"for i := 1 to " +
           Utf8ToUtf16(std::to_string(passes)) +
           u" do begin"
           u"  k := i mod 1000;"
           u"  a[k] := (a[k] + i * 3) mod 65536;"
           u"  s := (s + i * 7 - k) mod 1000003;"
           u"  if k = 0 then t := t & 'x';"
           u" end;";
}

std::string LuaProgram(int64_t passes) {
    // Returns s and the length of t so the caller can read s from the stack; every value stays a
    // non-negative integer (i * 7 is never below k), so Lua's % gives the same results as the
    // macro's mod.
    return "local a = {}; local s, t = 0, ''\n"
           "for i = 0, 999 do a[i] = 0 end\n"
           "for i = 1, " +
           std::to_string(passes) +
           " do\n"
           "  local k = i % 1000\n"
           "  a[k] = (a[k] + i * 3) % 65536\n"
           "  s = (s + i * 7 - k) % 1000003\n"
           "  if k == 0 then t = t .. 'x' end\n"
           "end\n"
           "return s, #t\n";
}

void MacroLoop(benchmark::State& state) {
    TheLibrary();
    // Compilation happens before the timed loop, so only Run is measured for the macro.
    auto program = CompileProgram(MacroProgram(state.range(0)));
    if (!program) {
        state.SkipWithError(("macro does not compile: " + Utf16ToUtf8(LastCompileMessage())).c_str());
        return;
    }
    for (auto _ : state)
        program->Run();
    // The counter becomes -1 when the lookup finds nothing, which makes a checksum that differs
    // from the Lua run's easy to see.
    const BasVar* sum = program->FindVariable(u"S");
    state.counters["s"] = sum ? sum->Value.ToReal() : -1;
}

void LuaLoop(benchmark::State& state) {
    std::unique_ptr<lua_State, decltype(&lua_close)> lua(luaL_newstate(), &lua_close);
    luaL_openlibs(lua.get());
    const std::string source = LuaProgram(state.range(0));
    double sum = 0;
    for (auto _ : state) {
        // Unlike the macro, the Lua source is loaded and compiled inside the timed loop on every
        // iteration; on failure the error message is the top stack value.
        if (luaL_loadstring(lua.get(), source.c_str()) != LUA_OK || lua_pcall(lua.get(), 0, 2, 0) != LUA_OK) {
            state.SkipWithError(lua_tostring(lua.get(), -1));
            return;
        }
        // The call asked for two results, so s is at -2 and the length of t at -1; both are popped
        // to leave the stack empty for the next iteration.
        sum = lua_tonumber(lua.get(), -2);
        lua_pop(lua.get(), 2);
    }
    state.counters["s"] = sum;
}

// --- hyphenation -------------------------------------------------------------------------------

struct WordList {
    std::vector<std::u16string> Utf16;
    // Same words in the same order as Utf16, one byte per character.
    std::vector<std::string> Latin1Lower; // what libhyphen's German patterns read
};

const WordList& Words() {
    // Read once per process; a file that cannot be opened gives an empty list, because the failed
    // stream just ends the loop.
    static const WordList words = [] {
        WordList list;
        std::ifstream file(Setting("BRIMVALE_BENCH_WORDS", "/usr/share/dict/ngerman"));
        std::string line;
        while (std::getline(file, line)) {
            if (line.empty()) continue;
            std::u16string word = Utf8ToUtf16(line);
            std::string latin1;
            bool fits = true;
            for (char16_t unit : word) {
                // Each UTF-16 unit is lowered on its own, so a surrogate half (above 0xFF) marks
                // the word as not fitting and it is left out of both lists, keeping them parallel.
                gunichar lower = g_unichar_tolower(unit);
                if (lower > 0xFF) fits = false;
                // For code points up to 0xFF the Latin-1 byte equals the code point, e.g. 'Ä'
                // lowers to U+00E4, stored as byte 0xE4.
                latin1 += static_cast<char>(lower);
            }
            if (!fits) continue;
            list.Utf16.push_back(std::move(word));
            list.Latin1Lower.push_back(std::move(latin1));
        }
        return list;
    }();
    return words;
}

std::string PatternFile() {
    return Setting("BRIMVALE_BENCH_PATTERNS", "pattern.dat");
}

void LibraryHyphenation(benchmark::State& state) {
    TheLibrary();
    const WordList& words = Words();
    PatternTable patterns;
    // The patterns load before the timed loop; PatternLoad times the loading on its own.
    patterns.LoadPatterns(PatternFile());
    if (patterns.Count() == 0) {
        state.SkipWithError("no patterns");
        return;
    }
    size_t breaks = 0;
    for (auto _ : state)
        for (const std::u16string& word : words.Utf16)
            breaks += PatternBreaks(patterns, word).size();
    // breaks is summed over every iteration and then divided by their number, giving the break
    // count of one pass over the list.
    state.counters["breaks"] = static_cast<double>(breaks) / static_cast<double>(state.iterations());
    // An iteration-invariant rate multiplies the word count by the iterations and divides by the
    // time; inverting it reports the time per word.
    state.counters["per_word"] =
        benchmark::Counter(static_cast<double>(words.Utf16.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void LibhyphenHyphenation(benchmark::State& state) {
    const WordList& words = Words();
    // Static, so the dictionary is loaded once per process and kept; a failed load stays null and
    // every later run skips too.
    static HyphenDict* dictionary =
        hnj_hyphen_load(Setting("BRIMVALE_BENCH_DICTIONARY", "/usr/share/hyphen/hyph_de_DE.dic").c_str());
    if (!dictionary) {
        state.SkipWithError("no dictionary");
        return;
    }
    std::vector<char> hyphens;
    size_t breaks = 0;
    for (auto _ : state) {
        for (const std::string& word : words.Latin1Lower) {
            // Reset for each word with five spare bytes beyond its length, as libhyphen writes
            // past the last character.
            hyphens.assign(word.size() + 5, '0');
            char** replacements = nullptr;
            int* positions = nullptr;
            int* cuts = nullptr;
            hnj_hyphen_hyphenate3(dictionary, word.c_str(), static_cast<int>(word.size()), hyphens.data(),
                                  nullptr, &replacements, &positions, &cuts, 2, 2, 2, 2);
            // An odd digit at position k marks a break after character k; the last position is not
            // counted, since a break after the final character is no break.
            for (size_t k = 0; k + 1 < word.size(); ++k)
                breaks += hyphens[k] & 1;
            // The replacement arrays are only allocated for non-standard breaks; each holds one
            // entry per character position.
            if (replacements) {
                for (size_t k = 0; k < word.size(); ++k)
                    free(replacements[k]);
                free(replacements);
                free(positions);
                free(cuts);
            }
        }
    }
    state.counters["breaks"] = static_cast<double>(breaks) / static_cast<double>(state.iterations());
    state.counters["per_word"] =
        benchmark::Counter(static_cast<double>(words.Latin1Lower.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PatternLoad(benchmark::State& state) {
    // The same table is reloaded on each iteration, and the counter reports its count after the
    // last load.
    PatternTable patterns;
    for (auto _ : state)
        patterns.LoadPatterns(PatternFile());
    state.counters["patterns"] = static_cast<double>(patterns.Count());
}

// --- a form with a big picture -----------------------------------------------------------------

// A PNG of noise (it does not compress) of about 7.5 MB.
std::string NoisePng() {
    const int width = 1600, height = 1200;
    // RGB24 keeps each pixel in 32 bits with the top byte unused, hence the mask on the random
    // value below.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    // Cairo needs a flush before its pixels are written directly and a mark_dirty after.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // A fixed seed gives the same picture, and so the same form size, on every run.
    std::mt19937 random(13);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = random() & 0xFFFFFF;
    cairo_surface_mark_dirty(surface);
    std::string png;
    // The capture-free lambda converts to cairo's write function; each chunk of PNG bytes is
    // appended to the string passed as closure.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* bytes, unsigned int length) {
            static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(surface);
    return png;
}

struct BigForm {
    std::string Base64; // the picture as the form file holds it, without line breaks
    Bytes File;
};

// The form of every object type with its small picture replaced by the big one.
const BigForm& TheBigForm() {
    static const BigForm form = [] {
        BigForm big;
        const std::string png = NoisePng();
        gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size());
        big.Base64 = encoded;
        g_free(encoded);
        std::string lines;
        // The form file keeps the Base64 in lines of 76 characters, each ended by CRLF; a
        // 100-character text becomes a line of 76 and one of 24.
        for (size_t at = 0; at < big.Base64.size(); at += 76)
            lines += big.Base64.substr(at, 76) + "\r\n";
        std::string text = ReadFile(Setting("BRIMVALE_BENCH_FORM", "form-v11.zez"));
        const std::string marker = "@Picture\r\n";
        // Each search starts where the last one found its text; a missing step yields npos, which
        // carries through to the throw.
        size_t picture = text.find(marker);
        size_t dataStart = picture == std::string::npos ? picture : text.find("\r\n0\r\n", picture);
        size_t dataEnd = dataStart == std::string::npos ? dataStart : text.find("\r\n\r\n", dataStart + 5);
        if (dataEnd == std::string::npos) throw std::runtime_error("the form has no picture to replace");
        // The replaced span starts after "\r\n0\r\n" and includes the first CRLF of the blank
        // line; the new lines end in CRLF themselves, so the remaining "\r\n" keeps the blank
        // line. For "\r\n0\r\nAAAA\r\nBB\r\n\r\n" the span is "AAAA\r\nBB\r\n".
        text.replace(dataStart + 5, dataEnd + 2 - (dataStart + 5), lines);
        big.File.assign(text.begin(), text.end());
        return big;
    }();
    return form;
}

void LoadSave(benchmark::State& state) {
    TheLibrary();
    const BigForm& form = TheBigForm();
    size_t saved = 0;
    for (auto _ : state) {
        // Each iteration loads and saves the whole form; the saved size reported is the last one.
        CurrentDocument().LoadFromBytes(form.File);
        saved = CurrentDocument().SaveToBytes().size();
    }
    state.counters["form_bytes"] = static_cast<double>(form.File.size());
    state.counters["saved_bytes"] = static_cast<double>(saved);
}

void Base64DecodeEncode(benchmark::State& state) {
    const BigForm& form = TheBigForm();
    size_t encodedLength = 0;
    for (auto _ : state) {
        gsize length = 0;
        // The floor decodes the unwrapped Base64 and encodes it again, the least a load and a save
        // of the picture must do.
        guchar* decoded = g_base64_decode(form.Base64.c_str(), &length);
        gchar* encoded = g_base64_encode(decoded, length);
        encodedLength = std::char_traits<char>::length(encoded);
        g_free(encoded);
        g_free(decoded);
    }
    state.counters["base64_bytes"] = static_cast<double>(encodedLength);
}

} // namespace

// One iteration per argument, so the reported time is one run of the whole program.
BENCHMARK(MacroLoop)->Arg(1'000'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LuaLoop)->Arg(1'000'000)->Arg(5'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LibraryHyphenation)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LibhyphenHyphenation)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PatternLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(LoadSave)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Base64DecodeEncode)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
