// A libhyphen dictionary kept as the automaton its loader built: libhyphen needs seconds to build
// the German one, so the host keeps a compiled copy on disk and reads it back in milliseconds.
#pragma once

#include <memory>
#include <string>
#include <vector>

typedef struct _HyphenDict HyphenDict;

namespace brimvale {

class CompiledPatterns {
  public:
    CompiledPatterns(const CompiledPatterns&) = delete;
    CompiledPatterns& operator=(const CompiledPatterns&) = delete;
    ~CompiledPatterns();

    // The dictionary file through libhyphen; null when libhyphen cannot load it.
    static std::unique_ptr<CompiledPatterns> FromDictionary(const std::string& dictionary);
    // A compiled copy written by Write for `dictionary` as it is now (same size, same modification
    // time); null when the copy is missing, damaged or belongs to another state of the file.
    static std::unique_ptr<CompiledPatterns> Read(const std::string& path, const std::string& dictionary);
    // Writes the compiled copy (under a temporary name first, so a reader never sees half of it);
    // false when it cannot be written.
    bool Write(const std::string& path, const std::string& dictionary) const;

    // From the compiled copy in `cacheFolder` when it is valid, otherwise through libhyphen,
    // leaving a compiled copy there for the next process when the folder can be written. An
    // empty folder name skips the copy. Null when the dictionary cannot be loaded at all.
    static std::unique_ptr<CompiledPatterns> Load(const std::string& dictionary,
                                                  const std::string& cacheFolder);
    // $XDG_CACHE_HOME/brimvale, else $HOME/.cache/brimvale; empty when neither variable is set.
    static std::string DefaultCacheFolder();
    // The compiled copy's file in `cacheFolder` for `dictionary`.
    static std::string CopyPath(const std::string& cacheFolder, const std::string& dictionary);

    HyphenDict* Dictionary() const { return dictionary; }
    // True when the states are used where they lie in the mapped copy (the copy got the address
    // it was laid out for); false when they were moved into memory of their own, or loaded.
    bool InPlace() const { return inPlace; }

    // One word through the patterns, at least two letters on either side of a break and of a
    // compound's boundary.
    struct Breaks {
        bool Failed = false;
        std::string Hyphens;                   // one digit per letter: odd means a break after it
        std::vector<std::string> Replacements; // per letter: the spelling change of its break, if any
    };
    Breaks Hyphenate(const std::string& word) const;

  private:
    CompiledPatterns() = default;

    struct Storage; // the memory of a dictionary read from a compiled copy
    class Mapping;
    HyphenDict* dictionary = nullptr;
    bool fromLibhyphen = false;
    bool inPlace = false;
    std::vector<std::unique_ptr<Storage>> levels;
    std::unique_ptr<Mapping> copy; // the compiled copy, which the levels point into
};

} // namespace brimvale
