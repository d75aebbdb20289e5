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
constexpr char Magic[] = "brimvale-hyphen-automaton-3";
constexpr const char* FormatVersion = "3";
constexpr uint32_t Layout = sizeof(HyphenDict) << 16 | sizeof(HyphenState) << 8 | sizeof(HyphenTrans);
// The address the copy is laid out for: its states hold the pointers libhyphen follows as they
// are when the file is mapped there, so a process that gets that address uses the states where
// they lie and reads the few pages its words need, instead of rewriting megabytes of states
// first. A process that cannot have it (the address is taken) moves the pointers in a copy.
// The address lies in the middle of the user half of the address space, far from where
// programs, their heap, libraries and the sanitizers' shadow memory are placed.
constexpr uintptr_t PreferredBase = 0x3a5e00000000;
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

// A level is stored as three tables: its texts (every match, replacement and the forbidden
// sequences, each ending in 0), its states and its transitions, both exactly as libhyphen keeps
// them, with the states' pointers set for a copy mapped at PreferredBase.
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

// A file mapped for reading, at PreferredBase when that address is free; empty when it cannot be
// mapped at all.
class CompiledPatterns::Mapping {
  public:
    explicit Mapping(const std::string& path) {
        const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        struct stat info {};
        if (fstat(descriptor, &info) == 0 && info.st_size > 0) {
            const size_t length = static_cast<size_t>(info.st_size);
            // A kernel that does not know the flag takes the address as a hint and may map
            // elsewhere; the reader compares the address it got.
            void* memory = mmap(reinterpret_cast<void*>(PreferredBase), length, PROT_READ,
                                MAP_PRIVATE | MAP_FIXED_NOREPLACE | MAP_POPULATE, descriptor, 0);
            if (memory == MAP_FAILED)
                memory = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
            if (memory != MAP_FAILED) {
                data = static_cast<const char*>(memory);
                size = length;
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
    HyphenDict Level{};
    // The states with their pointers moved, when the copy is not mapped at PreferredBase.
    std::unique_ptr<StateTable> Table;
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

        // Where the texts, states and transitions will lie in the file, for the states' pointers.
        const size_t headerEnd = out.Bytes().size() + sizeof header;
        const size_t textsAt = headerEnd + (Alignment - headerEnd % Alignment) % Alignment;
        std::vector<HyphenState> states(static_cast<size_t>(level->num_states));
        std::vector<HyphenTrans> transitions;
        std::vector<std::pair<int32_t, int32_t>> textOffsets; // match, replacement; -1 for none
        for (int s = 0; s < level->num_states; ++s) {
            const HyphenState& state = level->states[s];
            textOffsets.emplace_back(state.match ? addText(state.match, std::strlen(state.match)) : -1,
                                     state.repl ? addText(state.repl, std::strlen(state.repl)) : -1);
        }
        texts.append((Alignment - texts.size() % Alignment) % Alignment, '\0');
        const size_t statesAt = textsAt + texts.size();
        const size_t transitionsAt =
            statesAt + states.size() * sizeof(HyphenState) +
            (Alignment - states.size() * sizeof(HyphenState) % Alignment) % Alignment;
        auto at = [](size_t offset) { return reinterpret_cast<char*>(PreferredBase + offset); };
        for (int s = 0; s < level->num_states; ++s) {
            const HyphenState& state = level->states[s];
            HyphenState& stored = states[static_cast<size_t>(s)];
            std::memset(&stored, 0, sizeof stored); // no stray bytes in the padding
            const auto [match, replacement] = textOffsets[static_cast<size_t>(s)];
            stored.match = match < 0 ? nullptr : at(textsAt + static_cast<size_t>(match));
            stored.repl = replacement < 0 ? nullptr : at(textsAt + static_cast<size_t>(replacement));
            stored.replindex = state.replindex;
            stored.replcut = state.replcut;
            stored.fallback_state = state.fallback_state;
            stored.num_trans = state.num_trans;
            stored.trans = state.num_trans > 0
                               ? reinterpret_cast<HyphenTrans*>(
                                     at(transitionsAt + transitions.size() * sizeof(HyphenTrans)))
                               : nullptr;
            for (int t = 0; t < state.num_trans; ++t) {
                HyphenTrans transition;
                std::memset(&transition, 0, sizeof transition);
                transition.ch = state.trans[t].ch;
                transition.new_state = state.trans[t].new_state;
                transitions.push_back(transition);
            }
        }
        header.TextBytes = static_cast<int64_t>(texts.size());
        header.Transitions = static_cast<int64_t>(transitions.size());
        out.Put(header);
        out.Align();
        out.PutBytes(texts.data(), texts.size());
        out.PutBytes(reinterpret_cast<const char*>(states.data()), states.size() * sizeof(HyphenState));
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
        const HyphenState* stored = in.Table<HyphenState>(header.StateCount);
        if (!texts || !stored || !in.Align()) return nullptr;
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

        auto storage = std::make_unique<Storage>();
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

        // The states' pointers are addresses in a copy mapped at PreferredBase; `moved` is how far
        // this mapping lies from there. Each pointer must reach into its own table of this level.
        const uintptr_t start = reinterpret_cast<uintptr_t>(bytes.data());
        const uintptr_t moved = start - PreferredBase;
        const uintptr_t textsAt = reinterpret_cast<uintptr_t>(texts) - start;
        const uintptr_t transitionsAt = reinterpret_cast<uintptr_t>(transitions) - start;
        auto textOffset = [&](const char* pointer, uintptr_t& offset) {
            if (!pointer) return true;
            offset = reinterpret_cast<uintptr_t>(pointer) - PreferredBase - textsAt;
            return offset < static_cast<uint64_t>(header.TextBytes);
        };
        if (moved != 0) {
            storage->Table = std::make_unique<StateTable>(static_cast<size_t>(header.StateCount));
            if (!storage->Table->States()) return nullptr;
        }
        for (int32_t s = 0; s < header.StateCount; ++s) {
            const HyphenState& state = stored[s];
            uintptr_t match = 0, replacement = 0, firstTransition = 0;
            if (!textOffset(state.match, match) || !textOffset(state.repl, replacement)) return nullptr;
            if (state.fallback_state < -1 || state.fallback_state >= header.StateCount ||
                state.num_trans < 0 || (state.num_trans > 0) != (state.trans != nullptr))
                return nullptr;
            if (state.trans) {
                const uintptr_t byteOffset =
                    reinterpret_cast<uintptr_t>(state.trans) - PreferredBase - transitionsAt;
                if (byteOffset % sizeof(HyphenTrans) != 0) return nullptr;
                firstTransition = byteOffset / sizeof(HyphenTrans);
                if (firstTransition > static_cast<uint64_t>(header.Transitions) ||
                    static_cast<uint64_t>(state.num_trans) >
                        static_cast<uint64_t>(header.Transitions) - firstTransition)
                    return nullptr;
            }
            if (moved == 0) continue;
            // libhyphen only reads through these pointers.
            HyphenState& copy = storage->Table->States()[s];
            copy = state;
            copy.match = state.match ? const_cast<char*>(texts + match) : nullptr;
            copy.repl = state.repl ? const_cast<char*>(texts + replacement) : nullptr;
            copy.trans = state.trans ? const_cast<HyphenTrans*>(transitions + firstTransition) : nullptr;
        }
        level.states = moved == 0 ? const_cast<HyphenState*>(stored) : storage->Table->States();
        if (!patterns->levels.empty()) patterns->levels.back()->Level.nextlevel = &level;
        patterns->levels.push_back(std::move(storage));
    }
    if (!in.AtEnd()) return nullptr;
    patterns->dictionary = &patterns->levels.front()->Level;
    patterns->inPlace = !patterns->levels.front()->Table;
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
    // The format's version is part of the name, so programs of other versions sharing the folder
    // keep their copies instead of replacing each other's on every run.
    return cacheFolder + "/" + name + "-" + std::to_string(std::hash<std::string>{}(dictionary)) + "-" +
           FormatVersion + ".automaton";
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
