/*
 * A picture stored inside the form. Its record holds a kind tag, the proportional flag and the
 * base record, followed by a Base64 block when the tag starts with "$". Older records can instead
 * name a file: "#" plus a name in the work folder's pic folder, or a plain path. Those pictures
 * are loaded at read time. Save writes only the embedded form, and AspectRatio is recomputed after
 * every load.
 */
#include "objects/PictureObject.h"

#include "drawing/Ausgabe.h"
#include "host/HostState.h"
#include "host/Log.h"
#include "text/Base64Block.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <exception>

namespace brimvale {

namespace {

constexpr std::u16string_view LoadErrorPrefix = u"Fehler beim Laden des Formulares: ";
// Fewer bytes than this cannot be a picture of any of the three kinds.
constexpr size_t MinimumPictureBytes = 5;

// Unknown kinds give an empty tag, and Save then writes no Base64 block.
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

std::string PictureFolderName(std::u16string_view name) {
    // Without an installed host state the folder is empty, and the result becomes "/pic/" plus the
    // name.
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
    // Empty tags and "$" tags set no file name; any other non-empty tag is a file path.
    if (!kind.empty() && kind[0] == u'#')
        fileName = PictureFolderName(std::u16string_view(kind).substr(1));
    else if (!kind.empty() && kind[0] != u'$')
        fileName = Utf16ToUtf8(kind);
    Proportional = reader.ReadBool();
    ReadBase(reader);
    Bild = std::make_unique<BildDaten>();
    AspectRatio = -1.0;
    // The block is read for every "$" tag, known kind or not, so its lines are consumed and the
    // next record starts in the right place.
    if (!kind.empty() && kind[0] == u'$') {
        std::optional<std::vector<uint8_t>> bytes = ReadBase64Block(reader);
        const bool knownKind = kind == u"$PNG" || kind == u"$JPG" || kind == u"$WMF";
        try {
            // A missing result means the block was too large; the throw routes it into the error
            // report below.
            if (knownKind && !bytes) BildDaten::ThrowTooLarge();
            // Fewer than MinimumPictureBytes leaves the picture empty without any message.
            if (knownKind && bytes->size() >= MinimumPictureBytes) {
                if (kind == u"$PNG")
                    Bild->LoadPng(std::move(*bytes));
                else if (kind == u"$JPG")
                    Bild->LoadJpeg(std::move(*bytes));
                else if (kind == u"$WMF")
                    Bild->LoadEmf(std::move(*bytes));
            }
        } catch (const std::exception& error) {
            // Embedded load errors are logged and shown, and the object is kept with an empty
            // picture. File load errors below stay silent.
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
    // -1 marks "no ratio". Example: 300 x 150 pixels give 0.5.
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
    // Without saved bytes an empty block is still written, so the reader finds the line that ends
    // it.
    const std::vector<uint8_t>* bytes = Bild->SavedBytes();
    Base64Block::Write(writer, bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>(),
                       Base64LineLength);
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
    // The default object has no picture and no size until Assign fills it.
    auto copy = std::make_unique<PictureObject>();
    copy->Assign(*this);
    return copy;
}

std::optional<std::vector<uint8_t>> PictureObject::ReadBase64Block(TTextReader& reader, size_t maxBytes) {
    return Base64Block::Read(reader, maxBytes);
}

void PictureObject::WriteBase64Block(TTextWriter& writer, const std::vector<uint8_t>& bytes) {
    Base64Block::Write(writer, bytes, Base64LineLength);
}

} // namespace brimvale
