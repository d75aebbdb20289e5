// Helpers for the object type tests: form records as text, reading one record of a given file
// version, saving an object, pictures made on the fly, and a folder for picture files.
#pragma once

#include "document/ObjectModule.h"
#include "document/ObjectRec.h"
#include "drawing/Ausgabe.h"
#include "text/MemoryStream.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brimvale::testing {

// The lines, each ended by CR LF as the writer ends them.
inline std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

template <class T> struct ReadResult {
    std::unique_ptr<T> Object;
    // The line after the record: shows where the record's reader stopped.
    std::string NextLine;
};

// Reads one record (the lines after its tag) as a form of `version` would hold it.
template <class T> ReadResult<T> ReadRecord(int32_t version, std::string_view bytes) {
    Objects().FileVersion = version;
    MemoryStream stream(bytes);
    TTextReader reader(stream, version);
    auto object = std::make_unique<T>(reader);
    return {std::move(object), reader.ReadLine()};
}

inline std::string SaveRecord(const ObjectRec& object) {
    MemoryStream stream;
    {
        TTextWriter writer(stream);
        object.Save(writer);
    }
    return std::string(stream.Data().begin(), stream.Data().end());
}

// A picture of one colour in the given format ("png", "jpeg", "bmp").
inline std::vector<uint8_t> EncodedPicture(int width, int height, const char* type) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    gdk_pixbuf_fill(pixbuf, 0x3366aaff);
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    const bool saved = gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, type, &error, nullptr);
    g_object_unref(pixbuf);
    EXPECT_TRUE(saved) << (error ? error->message : "");
    g_clear_error(&error);
    std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(buffer), reinterpret_cast<uint8_t*>(buffer) + size);
    g_free(buffer);
    return bytes;
}

inline std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// A fresh folder under the test's temporary directory, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "brimvale-objects-XXXXXX";
        if (mkdtemp(pattern.data())) path = pattern;
        EXPECT_FALSE(path.empty());
    }
    ~TempFolder() {
        std::error_code ignored;
        // A test may have taken away the right to change the folder.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(File(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return File(name);
    }
    const std::string& Path() const { return path; }
    // The names of the entries, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::string path;
};

// An output that draws nothing; objects only use its unit conversions (72 dpi).
class PointOutput : public Ausgabe {
  public:
    void Text(bool, const std::u16string&, double, double, const FontInfo&, double, double, double,
              double) override {}
    void TextAusmessen(const std::u16string&, double& width, double& height, const FontInfo&) override {
        width = 0;
        height = 0;
    }
    void Rect(int32_t, double, double, double, double, double) override {}
    void Line(int32_t, double, double, double, double, double) override {}
    void Fill(int32_t, double, double, double, double) override {}
    void DrawImage(const BildDaten*, double, double, double, double) override {}
};

} // namespace brimvale::testing
