/*
 * A picture whose file name comes from a placeholder's current value. The placeholder and the
 * proportional flag are stored in the file; the picture itself is not. RefreshFromData loads the
 * picture anew, and Draw shows it only when it is present and not empty. Assign and Clone copy the
 * loaded picture too.
 */
#include "objects/PPictureObject.h"

#include "document/Placeholders.h"
#include "drawing/Ausgabe.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"
#include "text/Unicode.h"

#include <cmath>
#include <exception>

namespace brimvale {

PPictureObject::PPictureObject(double x, double y) : Bild(std::make_unique<BildDaten>()) {
    X = x;
    Y = y;
    Width = 20;
    Height = 20;
}

// Bild stays null here, so nothing is drawn until RefreshFromData succeeds.
PPictureObject::PPictureObject(TTextReader& reader) {
    Platzhalter = reader.ReadString();
    Proportional = reader.ReadBool();
    ReadBase(reader);
}

PPictureObject::~PPictureObject() = default;

void PPictureObject::Save(TTextWriter& writer) const {
    writer.WriteString(Platzhalter);
    writer.WriteBool(Proportional);
    ObjectRec::Save(writer);
}

void PPictureObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const PPictureObject*>(&source)) {
        Proportional = other->Proportional;
        Platzhalter = other->Platzhalter;
        auto picture = std::make_unique<BildDaten>();
        if (other->Bild) picture->Assign(*other->Bild);
        Bild = std::move(picture);
    }
    ObjectRec::Assign(source);
}

std::unique_ptr<ObjectRec> PPictureObject::Clone() const {
    auto copy = std::make_unique<PPictureObject>(0, 0);
    copy->Assign(*this);
    return copy;
}

void PPictureObject::RefreshFromData() {
    // The resolved value is converted to UTF-8 to serve as the file name.
    const std::string name = Utf16ToUtf8(ResolvePlaceholder(Platzhalter));
    auto picture = std::make_unique<BildDaten>();
    try {
        picture->LoadFromFile(name);
    } catch (const std::exception&) {
        // A failed load leaves Bild null rather than keeping the previous picture.
        picture.reset();
    }
    Bild = std::move(picture);
}

double PPictureObject::Draw(Ausgabe& output, double dx, double dy) {
    if (IsPrintable() && Bild && !Bild->IsEmpty()) {
        const double x0 = output.MmToDev(X);
        const double y0 = output.MmToDev(Y);
        double width = output.MmToDev(Width);
        double height = output.MmToDev(Height);
        const int32_t pixelWidth = Bild->GetWidth();
        const int32_t pixelHeight = Bild->GetHeight();
        // Example: a 100 x 100 box and a 200 x 100 pixel picture give ratio 0.5. Since 100 > 50,
        // height becomes 50 and width stays 100. Otherwise the width shrinks to fit the height.
        if (Proportional && pixelWidth > 0 && pixelHeight > 0) {
            const double ratio = static_cast<double>(pixelHeight) / pixelWidth;
            // Whole device units, halves to even.
            if (height > std::nearbyint(width * ratio))
                height = std::nearbyint(width * ratio);
            else
                width = std::nearbyint(height / ratio);
        }
        // The bottom-right corner is inclusive, hence the -1.
        output.DrawImage(Bild.get(), x0 + dx, y0 + dy, x0 + dx + width - 1, y0 + dy + height - 1);
    }
    ObjectRec::Draw(output, dx, dy);
    // The box height is reported even when nothing was drawn.
    return Height;
}

} // namespace brimvale
