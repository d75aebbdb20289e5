#include "objects/StringObject.h"

#include "document/ObjectModule.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

namespace brimvale {

namespace {

// File versions that added lines to the record.
constexpr int32_t VersionStrikeWidth = 5; // DB2000
constexpr int32_t VersionStrikeMode = 6;  // DB2001
constexpr int32_t VersionCharPitch = 8;   // DB2001b

std::u16string ControlsToBlanks(std::u16string text) {
    for (char16_t& unit : text)
        if (unit < 32) unit = u' ';
    return text;
}

} // namespace

StringObject::StringObject(std::u16string text, double x, double y) : Content(std::move(text)) {
    X = x;
    Y = y;
    Width = 10;
    Height = 5;
    Alignment = Objects().DefaultAlignment;
}

StringObject::StringObject(TTextReader& reader) {
    const int32_t version = Objects().FileVersion;
    Content = reader.ReadString();
    StrikeWidth = version >= VersionStrikeWidth ? reader.ReadNumber() : 0.2;
    if (version >= VersionStrikeMode) {
        StrikeMode = reader.ReadInt();
        StrikeWidth = reader.ReadNumber();
        StrikeLength = reader.ReadNumber();
        ReplacementText = reader.ReadString();
        ClipOverlong = reader.ReadBool();
    } else {
        // Older forms always cancelled an empty field with a line.
        StrikeMode = StrikeLine;
        StrikeLength = -1;
        ReplacementText.clear();
        ClipOverlong = false;
    }
    CharPitch = version >= VersionCharPitch ? reader.ReadNumber() : 0;
    ReadFontObject(reader);
}

void StringObject::Save(TTextWriter& writer) const {
    writer.WriteString(ControlsToBlanks(Content));
    // The first width line is what files of the version before the strike mode read.
    writer.WriteNumber(static_cast<float>(StrikeWidth), 1);
    writer.WriteInt(StrikeMode);
    writer.WriteNumber(static_cast<float>(StrikeWidth), 1);
    writer.WriteNumber(static_cast<float>(StrikeLength), 1);
    writer.WriteString(ReplacementText);
    writer.WriteBool(ClipOverlong);
    writer.WriteNumber(static_cast<float>(CharPitch), 1);
    FontObject::Save(writer);
}

void StringObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const StringObject*>(&source)) {
        Content = other->Content;
        StrikeWidth = other->StrikeWidth;
        StrikeLength = other->StrikeLength;
        ReplacementText = other->ReplacementText;
        StrikeMode = other->StrikeMode;
        CharPitch = other->CharPitch;
        ClipOverlong = other->ClipOverlong;
    }
    FontObject::Assign(source);
}

std::unique_ptr<ObjectRec> StringObject::Clone() const {
    auto copy = std::make_unique<StringObject>(u"", 0, 0);
    copy->Assign(*this);
    return copy;
}

void StringObject::Scale(double fx, double fy) {
    FontObject::Scale(fx, fy);
    StrikeWidth *= fy;
}

} // namespace brimvale
