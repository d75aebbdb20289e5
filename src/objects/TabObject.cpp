#include "objects/TabObject.h"

#include "document/DumpHashItem.h"
#include "document/ObjectModule.h"
#include "document/Placeholders.h"
#include "document/QueryResult.h"
#include "host/Exchange.h"
#include "text/NumberFields.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"
#include "text/Unicode.h"

#include <algorithm>

namespace brimvale {

namespace {

constexpr int32_t VersionTableName = 9; // DB2002
constexpr int32_t TextTypeCode = 1;

std::u16string ControlsToBlanks(std::u16string text) {
    for (char16_t& unit : text)
        if (unit < 32) unit = u' ';
    return text;
}

// Reads as many condition lines as the record declares, keeping those that fit, so that a count
// out of range does not make the reader lose its place in the file.
void ReadConditions(TTextReader& reader, int32_t declared,
                    std::array<std::u16string, TabObject::MaxCount>& target) {
    for (int32_t i = 0; i < declared && !reader.AtEnd(); ++i) {
        std::u16string line = reader.ReadString();
        if (i < TabObject::MaxCount) target[static_cast<size_t>(i)] = std::move(line);
    }
}

int32_t ClampCount(int32_t count) {
    return std::clamp(count, int32_t{1}, TabObject::MaxCount);
}

// A derived text value as an SQL string literal: control characters and "|" go, quotes double.
std::u16string SqlStringLiteral(const std::u16string& value) {
    if (value.empty()) return u"null";
    std::u16string literal = u"'";
    for (char16_t unit : value) {
        if (unit < 32 || unit == u'|') continue;
        if (unit == u'\'') literal += u'\'';
        literal += unit;
    }
    literal += u'\'';
    return literal;
}

struct AutoField {
    std::u16string Field;
    int32_t Skip = 0;
};

// "klasse@2": the field klasse, skipping the first two values. A skip count that is not a
// number, or negative, skips nothing.
AutoField SplitAutoField(const std::u16string& text) {
    AutoField result;
    const size_t at = text.find(u'@');
    result.Field = text.substr(0, at);
    if (at != std::u16string::npos) {
        int32_t skip = 0;
        if (ParseIntField(std::u16string_view(text).substr(at + 1), skip) && skip > 0) result.Skip = skip;
    }
    return result;
}

bool DeriveConditions(const TabObject& table, const std::u16string& autoText, int32_t count,
                      std::array<std::u16string, TabObject::MaxCount>& conditions) {
    const int32_t used = ClampCount(count);
    for (int32_t i = 0; i < used; ++i)
        conditions[static_cast<size_t>(i)].clear();
    const AutoField autoField = SplitAutoField(autoText);
    std::u16string query = u"SELECT DISTINCT(" + autoField.Field + u") FROM " + table.Tabelle;
    if (!table.Abfrage.empty()) query += u" WHERE " + table.Abfrage;
    query += u" ORDER BY " + autoField.Field;
    const HostAnswer answer = host::Query(ExpandPlaceholders(query));
    if (!answer.Ok) return false;
    const QueryResult result = QueryResult::Parse(answer.Text);
    // An answer the parser cannot read is no table at all; one cut short gives the rows it holds.
    if (result.Status() == QueryResult::ParseStatus::BadHeader) return false;
    if (result.ColumnCount() < 1) return true;
    const bool quoted = result.ColumnType(0) == TextTypeCode;
    const int32_t rows = result.CompleteRows();
    for (int32_t i = 0; i < used && static_cast<int64_t>(autoField.Skip) + i < rows; ++i) {
        const std::u16string& value = result.Cell(autoField.Skip + i, 0);
        conditions[static_cast<size_t>(i)] = quoted ? SqlStringLiteral(value) : value;
    }
    return true;
}

} // namespace

TabObject::TabObject(double x, double y) {
    X = x;
    Y = y;
    Width = 30;
    Height = 30;
}

TabObject::TabObject(TTextReader& reader) {
    const int32_t declaredRows = reader.ReadInt();
    const int32_t declaredColumns = reader.ReadInt();
    Tabelle = reader.ReadString();
    Auswertung = reader.ReadString();
    Abfrage = reader.ReadString();
    AutoZeilen = reader.ReadString();
    AutoSpalten = reader.ReadString();
    ZeilenGesamtsumme = reader.ReadBool();
    SpaltenGesamtsumme = reader.ReadBool();
    ZeilenTitel = reader.ReadBool();
    SpaltenTitel = reader.ReadBool();
    if (Objects().FileVersion >= VersionTableName) TabellenName = reader.ReadString();
    if (AutoZeilen.empty()) ReadConditions(reader, declaredRows, Zeilen);
    if (AutoSpalten.empty()) ReadConditions(reader, declaredColumns, Spalten);
    ReadFontObject(reader);
    Zeilenzahl = ClampCount(declaredRows);
    SpaltenZahl = ClampCount(declaredColumns);
    DeriveRowsAndColumns();
}

void TabObject::Save(TTextWriter& writer) const {
    // A count set in memory out of range is written as the count of lines that follow, so the
    // record stays readable.
    const int32_t rows = ClampCount(Zeilenzahl);
    const int32_t columns = ClampCount(SpaltenZahl);
    writer.WriteInt(rows);
    writer.WriteInt(columns);
    writer.WriteString(ControlsToBlanks(Tabelle));
    writer.WriteString(ControlsToBlanks(Auswertung));
    writer.WriteString(ControlsToBlanks(Abfrage));
    writer.WriteString(ControlsToBlanks(AutoZeilen));
    writer.WriteString(ControlsToBlanks(AutoSpalten));
    writer.WriteBool(ZeilenGesamtsumme);
    writer.WriteBool(SpaltenGesamtsumme);
    writer.WriteBool(ZeilenTitel);
    writer.WriteBool(SpaltenTitel);
    writer.WriteString(TabellenName);
    if (AutoZeilen.empty())
        for (int32_t r = 0; r < rows; ++r)
            writer.WriteString(ControlsToBlanks(Zeilen[static_cast<size_t>(r)]));
    if (AutoSpalten.empty())
        for (int32_t c = 0; c < columns; ++c)
            writer.WriteString(ControlsToBlanks(Spalten[static_cast<size_t>(c)]));
    FontObject::Save(writer);
}

void TabObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const TabObject*>(&source)) {
        Zeilenzahl = other->Zeilenzahl;
        SpaltenZahl = other->SpaltenZahl;
        Tabelle = other->Tabelle;
        Auswertung = other->Auswertung;
        Abfrage = other->Abfrage;
        AutoZeilen = other->AutoZeilen;
        AutoSpalten = other->AutoSpalten;
        ZeilenGesamtsumme = other->ZeilenGesamtsumme;
        SpaltenGesamtsumme = other->SpaltenGesamtsumme;
        ZeilenTitel = other->ZeilenTitel;
        SpaltenTitel = other->SpaltenTitel;
        TabellenName = other->TabellenName;
        Zeilen = other->Zeilen;
        Spalten = other->Spalten;
    }
    FontObject::Assign(source);
}

std::unique_ptr<ObjectRec> TabObject::Clone() const {
    auto copy = std::make_unique<TabObject>(0, 0);
    copy->Assign(*this);
    return copy;
}

bool TabObject::DeriveRowsAndColumns() {
    if (!AutoSpalten.empty() && !DeriveConditions(*this, AutoSpalten, SpaltenZahl, Spalten)) return false;
    if (!AutoZeilen.empty() && !DeriveConditions(*this, AutoZeilen, Zeilenzahl, Zeilen)) return false;
    return true;
}

std::vector<TabObject::PublishedCell> TabObject::PublishedCells() const {
    std::vector<PublishedCell> cells;
    if (TabellenName.empty()) return cells;
    auto add = [&](int32_t row, int32_t column) {
        cells.push_back({TabellenName + u"_" + Utf8ToUtf16(std::to_string(row)) + u"_" +
                             Utf8ToUtf16(std::to_string(column)),
                         row, column});
    };
    for (int32_t c = 1; c <= SpaltenZahl; ++c) {
        for (int32_t r = 1; r <= Zeilenzahl; ++r)
            add(r, c);
        if (SpaltenGesamtsumme) add(0, c);
    }
    if (ZeilenGesamtsumme)
        for (int32_t r = 1; r <= Zeilenzahl; ++r)
            add(r, 0);
    if (ZeilenGesamtsumme && SpaltenGesamtsumme) add(0, 0);
    return cells;
}

void TabObject::CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                                    bool stripAlternatives) {
    FontObject::CollectPlaceholders(output, collection, includeHostExpressions, stripAlternatives);
    for (const PublishedCell& cell : PublishedCells())
        AddPlaceholder(collection, cell.Name, cell.Name, -1, -1);
}

} // namespace brimvale
