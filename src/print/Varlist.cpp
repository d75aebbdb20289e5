/*
 * Builds the placeholder list for the host from one StringHash: each page's object placeholders,
 * two entries per page giving its content corners in tenths of a millimetre shifted by the form
 * offset, the page count, the paper size and the query placeholders. The entries are taken in
 * bucket order and written as text into memory, which becomes the Entries string; the group list
 * comes from the same entries.
 */
#include "print/Varlist.h"

#include "document/ParameterStore.h"
#include "document/ZeugnisFormular.h"
#include "drawing/OutputModule.h"
#include "host/Exchange.h"
#include "print/PlaceholderCollection.h"
#include "text/MemoryStream.h"
#include "text/TextWriter.h"
#include "text/Unicode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace brimvale {

namespace {

std::u16string Decimal(int64_t value) {
    return Utf8ToUtf16(std::to_string(value));
}

// Tenths of a millimetre, rounded half to even; values beyond 32 bits are held at the bounds.
int32_t Tenths(double mm) {
    // Half to even holds under the default rounding mode: 0.25 mm gives 2.5, then 2, and 0.75 mm
    // gives 8. NaN becomes 0 and infinities the int32 bounds.
    const double tenths = std::nearbyint(mm * 10);
    if (std::isnan(tenths)) return 0;
    return static_cast<int32_t>(std::clamp(tenths, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// Where the objects of a page lie, within the paper; an empty page gives its top-left corner.
BoundsRect PageContent(const ZeugnisFormular& document, const ObjektListe* page) {
    // Starts inverted (left at the page width, right at 0) for the objects to widen. An empty page
    // ends with right 0 below left, so left drops to 0; an object at 300 to 320 mm on a 210 mm
    // page ends as 210 to 210.
    BoundsRect content{document.PageWidth, document.PageHeight, 0, 0};
    if (page)
        for (size_t i = page->Count(); i-- > 0;)
            (*page)[i].ExtendBounds(content);
    content.Left = std::max(content.Left, 0.0);
    content.Right = std::min(content.Right, document.PageWidth);
    content.Top = std::max(content.Top, 0.0);
    content.Bottom = std::min(content.Bottom, document.PageHeight);
    if (content.Right < content.Left) content.Left = content.Right;
    if (content.Bottom < content.Top) content.Top = content.Bottom;
    return content;
}

std::u16string GroupList(const std::vector<const DumpHashItem*>& entries) {
    std::set<int32_t> groups;
    for (const DumpHashItem* entry : entries) {
        // Keys starting with "!" are left out, as are group numbers below 1; the set sorts and
        // merges repeats, so groups 3, 1, 3 give "|1|3|" and none give "|".
        if (!entry->Key.empty() && entry->Key.front() == u'!') continue;
        const int32_t group = Parameters().FieldGroupNo(entry->Key);
        if (group >= 1) groups.insert(group);
    }
    std::u16string list = u"|";
    for (int32_t group : groups)
        list += Decimal(group) + u"|";
    return list;
}

} // namespace

Varlist BuildVarlist(ZeugnisFormular& document, Ausgabe& measure, bool stripAlternatives) {
    StringHash collection;
    for (int p = 1; p <= document.PageCount; ++p) {
        const ObjektListe* page = document.PageIfAny(p);
        if (page) CollectPagePlaceholders(*page, measure, collection, false, stripAlternatives);
        const BoundsRect content = PageContent(document, page);
        const std::u16string number = Decimal(p);
        AddPlaceholder(collection, u"@pMin" + number, u"", Tenths(content.Left + document.OffsetX),
                       Tenths(content.Top + document.OffsetY));
        AddPlaceholder(collection, u"@pMax" + number, u"", Tenths(content.Right + document.OffsetX),
                       Tenths(content.Bottom + document.OffsetY));
    }
    AddPlaceholder(collection, u"@pNum", u"", document.PageCount, document.PageCount);
    AddPlaceholder(collection, u"@Paper", u"", Tenths(document.PageWidth), Tenths(document.PageHeight));
    CollectQueryPlaceholders(document, collection, false, stripAlternatives);

    const std::vector<const DumpHashItem*> entries = InBucketOrder(collection);
    MemoryStream buffer;
    {
        TTextWriter writer(buffer);
        for (const DumpHashItem* entry : entries) {
            writer.WriteString(entry->Key);
            writer.WriteInt(entry->Limit1);
            writer.WriteInt(entry->Limit2);
        }
        writer.Flush();
    }
    const auto& bytes = buffer.Data();
    return {GroupList(entries),
            Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))};
}

void SaveVarlist(ZeugnisFormular& document, int32_t id, bool stripAlternatives) {
    const Varlist list = BuildVarlist(document, MeasureOutput(), stripAlternatives);
    host::PHGroups(id, list.Groups, list.Entries);
}

void SaveFormToHost(ZeugnisFormular& document, int32_t id) {
    // The form goes to the host before its list, and this path always strips alternatives.
    document.SaveToHost(id);
    SaveVarlist(document, id, true);
}

} // namespace brimvale
