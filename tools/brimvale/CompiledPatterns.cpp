#include "CompiledPatterns.h"

#include <glib.h>
#include <hyphen.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

namespace brimvale {

namespace {

// The format names itself and the layout of the structures it mirrors: a copy from another
// build of libhyphen or of this program is not read.
constexpr char Magic[] = "brimvale-hyphen-automaton-1";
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

class Writer {
  public:
    template <class T> void Put(T value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void PutText(const char* text) {
        if (!text) {
            Put<int32_t>(-1);
            return;
        }
        const auto length = static_cast<int32_t>(std::strlen(text));
        Put(length);
        bytes.append(text, static_cast<size_t>(length));
    }
    void PutBytes(const char* data, size_t length) { bytes.append(data, length); }
    const std::string& Bytes() const { return bytes; }

  private:
    std::string bytes;
};

// Reads with bounds: every read past the end or of a value out of range makes the whole copy
// invalid instead of reading on.
class Reader {
  public:
    explicit Reader(const std::string& bytes) : data(bytes.data()), left(bytes.size()) {}
    template <class T> bool Get(T& value) {
        if (left < sizeof value) return false;
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        left -= sizeof value;
        return true;
    }
    bool GetBytes(char* out, size_t length) {
        if (left < length) return false;
        std::memcpy(out, data, length);
        data += length;
        left -= length;
        return true;
    }
    bool AtEnd() const { return left == 0; }

  private:
    const char* data;
    size_t left;
};

// The length of libhyphen's list of forbidden sequences: nohyphenl + 1 texts, each ending in 0.
size_t NoHyphenBytes(const HyphenDict& level) {
    if (!level.nohyphen) return 0;
    size_t length = 0;
    for (int k = 0; k <= level.nohyphenl; ++k)
        length += std::strlen(level.nohyphen + length) + 1;
    return length;
}

} // namespace

struct CompiledPatterns::Storage {
    HyphenDict Level{};
    std::vector<HyphenState> States;
    std::vector<char> Text; // matches, replacements and the forbidden sequences, each ending in 0
    std::vector<HyphenTrans> Transitions;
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
    out.Put(Layout);
    out.Put(stamp);
    int32_t levelCount = 0;
    for (const HyphenDict* level = dictionary; level; level = level->nextlevel)
        ++levelCount;
    out.Put(levelCount);
    for (const HyphenDict* level = dictionary; level; level = level->nextlevel) {
        int64_t textBytes = static_cast<int64_t>(NoHyphenBytes(*level));
        int64_t transitions = 0;
        for (int s = 0; s < level->num_states; ++s) {
            const HyphenState& state = level->states[s];
            if (state.match) textBytes += static_cast<int64_t>(std::strlen(state.match)) + 1;
            if (state.repl) textBytes += static_cast<int64_t>(std::strlen(state.repl)) + 1;
            transitions += state.num_trans;
        }
        out.Put(textBytes);
        out.Put(transitions);
        out.Put(level->lhmin);
        out.Put(level->rhmin);
        out.Put(level->clhmin);
        out.Put(level->crhmin);
        out.Put<int32_t>(level->nohyphen ? level->nohyphenl : -1);
        const size_t noHyphenBytes = NoHyphenBytes(*level);
        out.Put(static_cast<int64_t>(noHyphenBytes));
        out.PutBytes(level->nohyphen, noHyphenBytes);
        out.PutBytes(level->cset, sizeof level->cset);
        out.Put<int32_t>(level->utf8);
        out.Put<int32_t>(level->num_states);
        for (int s = 0; s < level->num_states; ++s) {
            const HyphenState& state = level->states[s];
            out.PutText(state.match);
            out.PutText(state.repl);
            out.Put(state.replindex);
            out.Put(state.replcut);
            out.Put<int32_t>(state.fallback_state);
            out.Put<int32_t>(state.num_trans);
            for (int t = 0; t < state.num_trans; ++t) {
                out.Put(state.trans[t].ch);
                out.Put<int32_t>(state.trans[t].new_state);
            }
        }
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
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Reader in(bytes);

    char magic[sizeof Magic] = {};
    uint32_t layout = 0;
    FileStamp stamp, current = StampOf(dictionaryFile);
    int32_t levelCount = 0;
    if (!in.GetBytes(magic, sizeof magic) || std::memcmp(magic, Magic, sizeof Magic) != 0) return nullptr;
    if (!in.Get(layout) || layout != Layout || !in.Get(stamp)) return nullptr;
    if (current.Size < 0 || stamp.Size != current.Size || stamp.Seconds != current.Seconds ||
        stamp.Nanoseconds != current.Nanoseconds)
        return nullptr;
    if (!in.Get(levelCount) || levelCount < 1 || levelCount > MaxLevels) return nullptr;

    std::unique_ptr<CompiledPatterns> patterns(new CompiledPatterns);
    for (int32_t l = 0; l < levelCount; ++l) {
        auto storage = std::make_unique<Storage>();
        HyphenDict& level = storage->Level;
        int64_t textBytes = 0, transitions = 0, noHyphenBytes = 0;
        int32_t noHyphenCount = 0, utf8 = 0, stateCount = 0;
        if (!in.Get(textBytes) || !in.Get(transitions) || textBytes < 0 || transitions < 0 ||
            static_cast<uint64_t>(textBytes) > bytes.size() ||
            static_cast<uint64_t>(transitions) > bytes.size())
            return nullptr;
        storage->Text.reserve(static_cast<size_t>(textBytes));
        storage->Transitions.reserve(static_cast<size_t>(transitions));
        // Appends `length` bytes and a 0 to the text without moving what is there already.
        auto takeText = [&](int64_t length) -> char* {
            if (length < 0 || static_cast<int64_t>(storage->Text.size()) + length + 1 > textBytes)
                return nullptr;
            const size_t start = storage->Text.size();
            storage->Text.resize(start + static_cast<size_t>(length) + 1, 0);
            if (!in.GetBytes(storage->Text.data() + start, static_cast<size_t>(length))) return nullptr;
            return storage->Text.data() + start;
        };

        if (!in.Get(level.lhmin) || !in.Get(level.rhmin) || !in.Get(level.clhmin) || !in.Get(level.crhmin) ||
            !in.Get(noHyphenCount) || !in.Get(noHyphenBytes))
            return nullptr;
        if (noHyphenCount >= 0) {
            // Stored with its inner zeros; the last one is the one takeText adds.
            if (noHyphenBytes < 1 || noHyphenBytes > textBytes) return nullptr;
            level.nohyphen = takeText(noHyphenBytes - 1);
            if (!level.nohyphen || !in.GetBytes(&storage->Text.back(), 1) || storage->Text.back() != 0)
                return nullptr;
            int32_t zeros = 0;
            for (int64_t k = 0; k < noHyphenBytes; ++k)
                zeros += level.nohyphen[k] == 0;
            if (zeros != noHyphenCount + 1) return nullptr;
            level.nohyphenl = noHyphenCount;
        } else if (noHyphenBytes != 0) {
            return nullptr;
        }
        if (!in.GetBytes(level.cset, sizeof level.cset) || !in.Get(utf8) || !in.Get(stateCount))
            return nullptr;
        level.cset[sizeof level.cset - 1] = 0;
        level.utf8 = utf8;
        if (stateCount < 1 || stateCount > MaxStates) return nullptr;
        level.num_states = stateCount;
        storage->States.resize(static_cast<size_t>(stateCount));
        for (HyphenState& state : storage->States) {
            int32_t length = 0;
            if (!in.Get(length)) return nullptr;
            if (length >= 0 && !(state.match = takeText(length))) return nullptr;
            if (!in.Get(length)) return nullptr;
            if (length >= 0 && !(state.repl = takeText(length))) return nullptr;
            int32_t fallback = 0, transitionCount = 0;
            if (!in.Get(state.replindex) || !in.Get(state.replcut) || !in.Get(fallback) ||
                !in.Get(transitionCount))
                return nullptr;
            if (fallback < -1 || fallback >= stateCount || transitionCount < 0 ||
                static_cast<int64_t>(storage->Transitions.size()) + transitionCount > transitions)
                return nullptr;
            state.fallback_state = fallback;
            state.num_trans = transitionCount;
            const size_t first = storage->Transitions.size();
            for (int32_t t = 0; t < transitionCount; ++t) {
                HyphenTrans transition{};
                int32_t target = 0;
                if (!in.Get(transition.ch) || !in.Get(target) || target < 0 || target >= stateCount)
                    return nullptr;
                transition.new_state = target;
                storage->Transitions.push_back(transition);
            }
            state.trans = transitionCount ? storage->Transitions.data() + first : nullptr;
        }
        level.states = storage->States.data();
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
