#include "CompiledPatterns.h"

#include <glib.h>
#include <hyphen.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string_view>

namespace brimvale {

namespace {

// The format names itself and the layout of the structures it mirrors: a copy from another
// build of libhyphen or of this program is not read.
constexpr char Magic[] = "brimvale-hyphen-automaton-2";
constexpr uint32_t Layout = sizeof(HyphenDict) << 16 | sizeof(HyphenState) << 8 | sizeof(HyphenTrans);
// No German level comes near these; a count above them is damage.
constexpr int32_t MaxStates = 1 << 26;
constexpr int32_t MaxLevels = 8;

struct FileStamp {
    int64_t Size = -1, Seconds = 0, Nanoseconds = 0;
};

FileStamp StampOf(const std::string& path) {
    struct stat info {};
    FileStamp stamp;
    if (stat(path.c_str(), &info) != 0) return stamp;
    stamp.Size = info.st_size;
    stamp.Seconds = info.st_mtim.tv_sec;
    stamp.Nanoseconds = info.st_mtim.tv_nsec;
    return stamp;
}

// A level is stored as three tables, so that reading it back is one pass over each: its texts
// (every match, replacement and the forbidden sequences, each ending in 0), its states with
// offsets instead of pointers, and its transitions exactly as libhyphen keeps them, used in
// place.
struct LevelHeader {
    int8_t LeftMin, RightMin, CompoundLeftMin, CompoundRightMin;
    int32_t NoHyphenCount; // -1: no forbidden sequences
    int32_t NoHyphen;      // offset into the texts
    int32_t Utf8;
    char CharacterSet[MAX_NAME];
    int32_t StateCount;
    int64_t TextBytes;   // a multiple of Alignment
    int64_t Transitions; // count
};

struct StateRecord {
    int32_t Match, Replacement; // offsets into the texts, -1 for none
    int32_t Fallback;
    int32_t FirstTransition, TransitionCount;
    int8_t ReplacementIndex, ReplacementCut;
    int8_t Unused[2];
};

constexpr size_t Alignment = 8;

class Writer {
  public:
    template <class T> void Put(const T& value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void PutBytes(const char* data, size_t length) { bytes.append(data, length); }
    void Align() { bytes.append((Alignment - bytes.size() % Alignment) % Alignment, '\0'); }
    const std::string& Bytes() const { return bytes; }

  private:
    std::string bytes;
};

// Takes pieces of the copy with bounds: a piece past the end, or out of line for its type,
// makes the whole copy invalid.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : start(bytes.data()), size(bytes.size()) {}
    template <class T> bool Get(T& value) {
        if (size - at < sizeof value) return false;
        std::memcpy(&value, start + at, sizeof value);
        at += sizeof value;
        return true;
    }
    // `count` values of T in place; null when they do not fit or are not aligned.
    template <class T> const T* Table(int64_t count) {
        if (count < 0 || at % alignof(T) != 0 || static_cast<uint64_t>(count) > (size - at) / sizeof(T))
            return nullptr;
        const T* table = reinterpret_cast<const T*>(start + at);
        at += static_cast<size_t>(count) * sizeof(T);
        return table;
    }
    bool Align() {
        const size_t padding = (Alignment - at % Alignment) % Alignment;
        if (size - at < padding) return false;
        at += padding;
        return true;
    }
    bool AtEnd() const { return at == size; }

  private:
    const char* start;
    size_t size;
    size_t at = 0;
};

// The length of libhyphen's list of forbidden sequences: nohyphenl + 1 texts, each ending in 0.
size_t NoHyphenBytes(const HyphenDict& level) {
    if (!level.nohyphen) return 0;
    size_t length = 0;
    for (int k = 0; k <= level.nohyphenl; ++k)
        length += std::strlen(level.nohyphen + length) + 1;
    return length;
}

// Memory for the states: mapped and filled by the kernel in one call, as a read of the
// copy's states would touch every page of it once anyway.
class StateTable {
  public:
    explicit StateTable(size_t count) : size(count * sizeof(HyphenState)) {
        void* memory =
            mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        states = memory == MAP_FAILED ? nullptr : static_cast<HyphenState*>(memory);
    }
    ~StateTable() {
        if (states) munmap(states, size);
    }
    StateTable(const StateTable&) = delete;
    StateTable& operator=(const StateTable&) = delete;
    HyphenState* States() const { return states; }

  private:
    size_t size;
    HyphenState* states = nullptr;
};

} // namespace

// A file mapped for reading; empty when it cannot be.
class CompiledPatterns::Mapping {
  public:
    explicit Mapping(const std::string& path) {
        const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        struct stat info {};
        if (fstat(descriptor, &info) == 0 && info.st_size > 0) {
            void* memory = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ,
                                MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
            if (memory != MAP_FAILED) {
                data = static_cast<const char*>(memory);
                size = static_cast<size_t>(info.st_size);
            }
        }
        close(descriptor);
    }
    ~Mapping() {
        if (data) munmap(const_cast<char*>(data), size);
    }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    std::string_view Bytes() const { return data ? std::string_view(data, size) : std::string_view(); }

  private:
    const char* data = nullptr;
    size_t size = 0;
};

struct CompiledPatterns::Storage {
    explicit Storage(size_t stateCount) : Table(stateCount) {}
    HyphenDict Level{};
    StateTable Table;
};

CompiledPatterns::~CompiledPatterns() {
    if (fromLibhyphen && dictionary) hnj_hyphen_free(dictionary);
}

std::unique_ptr<CompiledPatterns> CompiledPatterns::FromDictionary(const std::string& dictionary) {
    HyphenDict* loaded = hnj_hyphen_load(dictionary.c_str());
    if (!loaded) return nullptr;
    std::unique_ptr<CompiledPatterns> patterns(new CompiledPatterns);
    patterns->dictionary = loaded;
    patterns->fromLibhyphen = true;
    return patterns;
}

bool CompiledPatterns::Write(const std::string& path, const std::string& dictionaryFile) const {
    const FileStamp stamp = StampOf(dictionaryFile);
    if (stamp.Size < 0) return false;
    Writer out;
    out.PutBytes(Magic, sizeof Magic);
    out.Align();
    out.Put(Layout);
    out.Put<uint32_t>(0);
    out.Put(stamp);
    int32_t levelCount = 0;
    for (const HyphenDict* level = dictionary; level; level = level->nextlevel)
        ++levelCount;
    out.Put(levelCount);
    out.Put<int32_t>(0);
    for (const HyphenDict* level = dictionary; level; level = level->nextlevel) {
        std::string texts;
        auto addText = [&texts](const char* text, size_t length) {
            const auto offset = static_cast<int32_t>(texts.size());
            texts.append(text, length);
            texts += '\0';
            return offset;
        };
        LevelHeader header{};
        header.LeftMin = level->lhmin;
        header.RightMin = level->rhmin;
        header.CompoundLeftMin = level->clhmin;
        header.CompoundRightMin = level->crhmin;
        header.NoHyphenCount = level->nohyphen ? level->nohyphenl : -1;
        // The last 0 of the list is the one addText adds.
        header.NoHyphen = level->nohyphen ? addText(level->nohyphen, NoHyphenBytes(*level) - 1) : -1;
        header.Utf8 = level->utf8;
        std::memcpy(header.CharacterSet, level->cset, sizeof header.CharacterSet);
        header.StateCount = level->num_states;

        std::vector<StateRecord> states(static_cast<size_t>(level->num_states));
        std::vector<HyphenTrans> transitions;
        for (int s = 0; s < level->num_states; ++s) {
            const HyphenState& state = level->states[s];
            StateRecord& record = states[static_cast<size_t>(s)];
            record.Match = state.match ? addText(state.match, std::strlen(state.match)) : -1;
            record.Replacement = state.repl ? addText(state.repl, std::strlen(state.repl)) : -1;
            record.Fallback = state.fallback_state;
            record.FirstTransition = static_cast<int32_t>(transitions.size());
            record.TransitionCount = state.num_trans;
            record.ReplacementIndex = state.replindex;
            record.ReplacementCut = state.replcut;
            for (int t = 0; t < state.num_trans; ++t) {
                HyphenTrans transition;
                std::memset(&transition, 0, sizeof transition); // no stray bytes in the padding
                transition.ch = state.trans[t].ch;
                transition.new_state = state.trans[t].new_state;
                transitions.push_back(transition);
            }
        }
        texts.append((Alignment - texts.size() % Alignment) % Alignment, '\0');
        header.TextBytes = static_cast<int64_t>(texts.size());
        header.Transitions = static_cast<int64_t>(transitions.size());
        out.Put(header);
        out.Align();
        out.PutBytes(texts.data(), texts.size());
        out.PutBytes(reinterpret_cast<const char*>(states.data()), states.size() * sizeof(StateRecord));
        out.Align();
        out.PutBytes(reinterpret_cast<const char*>(transitions.data()),
                     transitions.size() * sizeof(HyphenTrans));
        out.Align();
    }

    const std::string temporary = path + ".new." + std::to_string(getpid());
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(out.Bytes().data(), static_cast<std::streamsize>(out.Bytes().size()));
        file.close();
        if (!file) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::unique_ptr<CompiledPatterns> CompiledPatterns::Read(const std::string& path,
                                                         const std::string& dictionaryFile) {
    std::unique_ptr<CompiledPatterns> patterns(new CompiledPatterns);
    // Mapped, not read: the pages come from the file cache in one go, and the transitions are
    // used where they lie (a mapping is aligned for them).
    patterns->copy = std::make_unique<Mapping>(path);
    const std::string_view bytes = patterns->copy->Bytes();
    if (bytes.empty()) return nullptr;
    Reader in(bytes);

    char magic[sizeof Magic] = {};
    uint32_t layout = 0, unused = 0;
    FileStamp stamp, current = StampOf(dictionaryFile);
    int32_t levelCount = 0, unusedCount = 0;
    for (char& c : magic)
        if (!in.Get(c)) return nullptr;
    if (std::memcmp(magic, Magic, sizeof Magic) != 0 || !in.Align()) return nullptr;
    if (!in.Get(layout) || layout != Layout || !in.Get(unused) || !in.Get(stamp)) return nullptr;
    if (current.Size < 0 || stamp.Size != current.Size || stamp.Seconds != current.Seconds ||
        stamp.Nanoseconds != current.Nanoseconds)
        return nullptr;
    if (!in.Get(levelCount) || levelCount < 1 || levelCount > MaxLevels || !in.Get(unusedCount))
        return nullptr;

    for (int32_t l = 0; l < levelCount; ++l) {
        LevelHeader header{};
        if (!in.Get(header) || !in.Align()) return nullptr;
        if (header.StateCount < 1 || header.StateCount > MaxStates || header.TextBytes < 0 ||
            header.Transitions < 0)
            return nullptr;
        const char* texts = in.Table<char>(header.TextBytes);
        const StateRecord* records = in.Table<StateRecord>(header.StateCount);
        if (!texts || !records || !in.Align()) return nullptr;
        const HyphenTrans* transitions = in.Table<HyphenTrans>(header.Transitions);
        if (!transitions || !in.Align()) return nullptr;
        // Every text ends before the table does, so no text reaches past it.
        if (header.TextBytes > 0 && texts[header.TextBytes - 1] != '\0') return nullptr;
        auto text = [&](int32_t offset, const char*& out) {
            if (offset == -1) return true;
            if (offset < 0 || offset >= header.TextBytes) return false;
            out = texts + offset;
            return true;
        };

        auto storage = std::make_unique<Storage>(static_cast<size_t>(header.StateCount));
        if (!storage->Table.States()) return nullptr;
        HyphenDict& level = storage->Level;
        level.lhmin = header.LeftMin;
        level.rhmin = header.RightMin;
        level.clhmin = header.CompoundLeftMin;
        level.crhmin = header.CompoundRightMin;
        if (header.NoHyphenCount >= 0) {
            const char* list = nullptr;
            if (!text(header.NoHyphen, list) || !list) return nullptr;
            // nohyphenl + 1 texts, all inside the table.
            const char* end = texts + header.TextBytes;
            const char* at = list;
            for (int32_t k = 0; k <= header.NoHyphenCount; ++k) {
                if (at >= end) return nullptr;
                at += std::strlen(at) + 1;
            }
            level.nohyphen = const_cast<char*>(list);
            level.nohyphenl = header.NoHyphenCount;
        } else if (header.NoHyphen != -1) {
            return nullptr;
        }
        std::memcpy(level.cset, header.CharacterSet, sizeof level.cset);
        level.cset[sizeof level.cset - 1] = 0;
        level.utf8 = header.Utf8;
        level.num_states = header.StateCount;

        for (int64_t t = 0; t < header.Transitions; ++t)
            if (transitions[t].new_state < 0 || transitions[t].new_state >= header.StateCount) return nullptr;
        for (int32_t s = 0; s < header.StateCount; ++s) {
            const StateRecord& record = records[s];
            HyphenState& state = storage->Table.States()[s];
            const char* match = nullptr;
            const char* replacement = nullptr;
            if (!text(record.Match, match) || !text(record.Replacement, replacement)) return nullptr;
            if (record.Fallback < -1 || record.Fallback >= header.StateCount || record.TransitionCount < 0 ||
                record.FirstTransition < 0 || record.FirstTransition > header.Transitions ||
                record.TransitionCount > header.Transitions - record.FirstTransition)
                return nullptr;
            // libhyphen only reads through these pointers.
            state.match = const_cast<char*>(match);
            state.repl = const_cast<char*>(replacement);
            state.replindex = record.ReplacementIndex;
            state.replcut = record.ReplacementCut;
            state.fallback_state = record.Fallback;
            state.num_trans = record.TransitionCount;
            state.trans = record.TransitionCount
                              ? const_cast<HyphenTrans*>(transitions + record.FirstTransition)
                              : nullptr;
        }
        level.states = storage->Table.States();
        if (!patterns->levels.empty()) patterns->levels.back()->Level.nextlevel = &level;
        patterns->levels.push_back(std::move(storage));
    }
    if (!in.AtEnd()) return nullptr;
    patterns->dictionary = &patterns->levels.front()->Level;
    return patterns;
}

CompiledPatterns::Breaks CompiledPatterns::Hyphenate(const std::string& word) const {
    Breaks breaks;
    std::vector<char> hyphens(word.size() + 5, '0');
    char** replacements = nullptr;
    int* positions = nullptr;
    int* cuts = nullptr;
    breaks.Failed =
        hnj_hyphen_hyphenate3(dictionary, word.c_str(), static_cast<int>(word.size()), hyphens.data(),
                              nullptr, &replacements, &positions, &cuts, 2, 2, 2, 2) != 0;
    breaks.Hyphens.assign(hyphens.data(), word.size());
    breaks.Replacements.resize(word.size());
    if (replacements) {
        for (size_t k = 0; k < word.size(); ++k) {
            if (replacements[k]) breaks.Replacements[k] = replacements[k];
            free(replacements[k]);
        }
        free(replacements);
        free(positions);
        free(cuts);
    }
    return breaks;
}

std::string CompiledPatterns::DefaultCacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (cache && *cache == '/') return std::string(cache) + "/brimvale";
    const char* home = std::getenv("HOME");
    if (home && *home == '/') return std::string(home) + "/.cache/brimvale";
    return {};
}

std::string CompiledPatterns::CopyPath(const std::string& cacheFolder, const std::string& dictionary) {
    // The name tells dictionaries apart; Read checks that the copy belongs to the file as it is.
    const size_t slash = dictionary.find_last_of('/');
    const std::string name = slash == std::string::npos ? dictionary : dictionary.substr(slash + 1);
    return cacheFolder + "/" + name + "-" + std::to_string(std::hash<std::string>{}(dictionary)) +
           ".automaton";
}

std::unique_ptr<CompiledPatterns> CompiledPatterns::Load(const std::string& dictionary,
                                                         const std::string& cacheFolder) {
    if (cacheFolder.empty()) return FromDictionary(dictionary);
    const std::string copy = CopyPath(cacheFolder, dictionary);
    if (auto patterns = Read(copy, dictionary)) return patterns;
    auto patterns = FromDictionary(dictionary);
    if (patterns) {
        // A copy that cannot be written costs the next process the same load again, nothing more.
        if (g_mkdir_with_parents(cacheFolder.c_str(), 0755) == 0) patterns->Write(copy, dictionary);
    }
    return patterns;
}

} // namespace brimvale
