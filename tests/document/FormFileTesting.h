// Helpers for the form file tests: a library with a fake host around the current document, the
// hand-made fixtures as bytes and typed access to loaded objects.
#pragma once

#include "calls/Library.h"
#include "document/ZeugnisFormular.h"
#include "support/FakeHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace brimvale::testing {

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

inline std::string FixturePath(const std::string& name) {
    return std::string(BRIMVALE_FIXTURES) + "/" + name;
}

inline Bytes AsBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

inline std::string AsText(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Object `index` of `list` as type T; a missing object or one of another type fails the test.
template <class T> T& ObjectAt(const ObjektListe& list, size_t index) {
    ObjectRec* object = list.At(index);
    if (!object) throw std::runtime_error("no object at " + std::to_string(index));
    auto* typed = dynamic_cast<T*>(object);
    if (!typed)
        throw std::runtime_error("object " + std::to_string(index) + " is a " + object->FileTag() +
                                 ", not the type " + typeid(T).name());
    return *typed;
}

// The record tags of a list, in list order.
inline std::vector<std::string> Tags(const ObjektListe* list) {
    std::vector<std::string> tags;
    if (list)
        for (const auto& object : *list)
            tags.push_back(object->FileTag());
    return tags;
}

class FormFileTest : public ::testing::Test {
  protected:
    Library library;
    FakeHost host;
    ZeugnisFormular& document = CurrentDocument();

    // Log lines written from now on.
    size_t Mark() const { return host.Log.size(); }
    std::vector<std::string> LogSince(size_t mark) const {
        return {host.Log.begin() + static_cast<long>(mark), host.Log.end()};
    }
    std::string Save() { return AsText(document.SaveToBytes()); }
    void Load(const std::string& bytes) { document.LoadFromBytes(AsBytes(bytes)); }
};

} // namespace brimvale::testing
