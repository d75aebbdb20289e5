#include "objects/PictureObject.h"

#include "drawing/Ausgabe.h"
#include "host/HostState.h"
#include "host/Log.h"
#include "text/MemoryStream.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <glib.h>

#include <exception>

namespace brimvale {

namespace {

constexpr std::u16string_view LoadErrorPrefix = u"Fehler beim Laden des Formulares: ";
// Fewer bytes than this cannot be a picture of any of the three kinds.
constexpr size_t MinimumPictureBytes = 5;

std::u16string KindTag(PictureKind kind) {
    switch (kind) {
    case KindPng:
        return u"$PNG";
    case KindJpeg:
        return u"$JPG";
    case KindEmf:
        return u"$WMF";
    default:
        return u"";
    }
}

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// One line of a block decoded by itself and appended to `bytes`. Decoding stops at the line's
// first character outside the alphabet, so a fill character or a stray one ends it and what
// stands before still counts; a single letter left over carries no whole byte.
void AppendDecodedLine(std::string_view line, std::vector<uint8_t>& bytes) {
    size_t letters = 0;
    while (letters < line.size() && IsBase64Letter(line[letters]))
        ++letters;
    if (letters % 4 == 1) --letters;
    if (letters == 0) return;
    std::string group(line.substr(0, letters));
    group.append((4 - letters % 4) % 4, '=');
    const size_t start = bytes.size();
    bytes.resize(start + group.size() / 4 * 3 + 3);
    gint state = 0;
    guint save = 0;
    const gsize written =
        g_base64_decode_step(group.data(), group.size(), bytes.data() + start, &state, &save);
    bytes.resize(start + written);
}

std::string PictureFolderName(std::u16string_view name) {
    std::string folder = ModuleState<HostState>::Installed() ? Host().WorkDir : std::string();
    // Forms written on other systems name the folder with backslashes; here the separator is "/".
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder + "/pic/" + Utf16ToUtf8(name);
}

} // namespace

PictureObject::PictureObject() {
    Width = 0;
    Height = 0;
}

PictureObject::PictureObject(const Ausgabe& output, const std::string& fileName, double x, double y)
    : Bild(std::make_unique<BildDaten>()) {
    X = x;
    Y = y;
    try {
        Bild->LoadFromFile(fileName);
    } catch (const std::exception&) {
        // A picture that cannot be loaded is an empty picture; the designer drops the object.
        Bild->Clear();
    }
    Width = output.DevToMm(Bild->GetWidth());
    Height = output.DevToMm(Bild->GetHeight());
    UpdateAspectRatio();
}

PictureObject::PictureObject(TTextReader& reader) {
    std::u16string kind = reader.ReadString();
    std::string fileName;
    if (!kind.empty() && kind[0] == u'#')
        fileName = PictureFolderName(std::u16string_view(kind).substr(1));
    else if (!kind.empty() && kind[0] != u'$')
        fileName = Utf16ToUtf8(kind);
    Proportional = reader.ReadBool();
    ReadBase(reader);
    Bild = std::make_unique<BildDaten>();
    AspectRatio = -1.0;
    if (!kind.empty() && kind[0] == u'$') {
        std::optional<std::vector<uint8_t>> bytes = ReadBase64Block(reader);
        const bool knownKind = kind == u"$PNG" || kind == u"$JPG" || kind == u"$WMF";
        try {
            if (knownKind && !bytes) BildDaten::ThrowTooLarge();
            if (knownKind && bytes->size() >= MinimumPictureBytes) {
                if (kind == u"$PNG")
                    Bild->LoadPng(std::move(*bytes));
                else if (kind == u"$JPG")
                    Bild->LoadJpeg(std::move(*bytes));
                else if (kind == u"$WMF")
                    Bild->LoadEmf(std::move(*bytes));
            }
        } catch (const std::exception& error) {
            const std::u16string message = std::u16string(LoadErrorPrefix) + Utf8ToUtf16(error.what());
            LogLine(message);
            CurrentUi().ShowMessage(MessageKind::Error, message);
            Bild->Clear();
        }
    } else if (!fileName.empty()) {
        try {
            Bild->LoadFromFile(fileName);
        } catch (const std::exception&) {
            Bild->Clear();
        }
    }
    UpdateAspectRatio();
}

PictureObject::~PictureObject() = default;

void PictureObject::UpdateAspectRatio() {
    AspectRatio = -1.0;
    if (Proportional && Bild && Bild->GetWidth() > 0)
        AspectRatio = static_cast<double>(Bild->GetHeight()) / Bild->GetWidth();
}

void PictureObject::Save(TTextWriter& writer) const {
    const PictureKind kind = Bild ? Bild->Kind() : KindNone;
    const std::u16string tag = KindTag(kind);
    writer.WriteString(tag);
    writer.WriteBool(Proportional);
    ObjectRec::Save(writer);
    if (tag.empty()) return;
    MemoryStream bytes;
    Bild->SaveToStream(bytes);
    WriteBase64Block(writer, bytes.Data());
}

void PictureObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const PictureObject*>(&source)) {
        Proportional = other->Proportional;
        auto picture = std::make_unique<BildDaten>();
        if (other->Bild) picture->Assign(*other->Bild);
        Bild = std::move(picture);
    }
    ObjectRec::Assign(source);
}

double PictureObject::Draw(Ausgabe& output, double dx, double dy) {
    if (IsPrintable())
        output.DrawImage(Bild.get(), output.MmToDev(X) + dx, output.MmToDev(Y) + dy,
                         output.MmToDev(X + Width) + dx - 1, output.MmToDev(Y + Height) + dy - 1);
    ObjectRec::Draw(output, dx, dy);
    return Height;
}

std::unique_ptr<ObjectRec> PictureObject::Clone() const {
    auto copy = std::make_unique<PictureObject>();
    copy->Assign(*this);
    return copy;
}

std::optional<std::vector<uint8_t>> PictureObject::ReadBase64Block(TTextReader& reader, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    bool tooLarge = false;
    for (;;) {
        const std::string line = reader.ReadRawString();
        if (line.empty()) break;
        if (tooLarge) continue;
        AppendDecodedLine(line, bytes);
        if (bytes.size() > maxBytes) {
            tooLarge = true;
            bytes = {};
        }
    }
    if (tooLarge) return std::nullopt;
    return bytes;
}

void PictureObject::WriteBase64Block(TTextWriter& writer, const std::vector<uint8_t>& bytes) {
    if (!bytes.empty()) {
        const std::unique_ptr<gchar, decltype(&g_free)> encoded(g_base64_encode(bytes.data(), bytes.size()),
                                                                &g_free);
        const std::string_view text(encoded.get());
        for (size_t start = 0; start < text.size(); start += Base64LineLength)
            writer.WriteLine(text.substr(start, Base64LineLength));
    }
    writer.WriteLine("");
}

} // namespace brimvale
