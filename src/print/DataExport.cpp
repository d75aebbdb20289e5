/*
 * Writes the data export: Begin gathers the placeholders of every page and of the form's queries,
 * sorts them into columns and writes the quoted header line. WriteRecord, once per record, lets
 * the form check and publish its values and writes them in the same column order. End closes the
 * file and reports whether it was completed. The free functions at the end route all three steps
 * through the one DataExport held in PrintState.
 */
#include "print/DataExport.h"

#include "document/Placeholders.h"
#include "document/ZeugnisFormular.h"
#include "drawing/Ausgabe.h"
#include "print/PlaceholderCollection.h"
#include "print/PrintModule.h"
#include "text/FileStream.h"
#include "text/Unicode.h"

#include <glib.h>

#include <algorithm>
#include <stdexcept>

namespace brimvale {

namespace {

bool IsNameCharacter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u'Ä' || c == u'Ö' || c == u'Ü' || c == u'ß' || c == u'ä' || c == u'ö' || c == u'ü';
}

// The text in double quotes, quotes inside doubled.
std::u16string Quoted(std::u16string_view text) {
    std::u16string quoted = u"\"";
    for (char16_t c : text) {
        // E.g. ab"c becomes "ab""c".
        if (c == u'"') quoted += u'"';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

// The text is converted to UTF-8 and case-folded with GLib, so comparing the resulting byte
// strings ignores case; a null result from GLib gives the empty key.
std::string CaseFolded(std::u16string_view text) {
    const std::string utf8 = Utf16ToUtf8(text);
    gchar* folded = g_utf8_casefold(utf8.data(), static_cast<gssize>(utf8.size()));
    std::string result = folded ? folded : "";
    g_free(folded);
    return result;
}

struct Column {
    std::u16string Header;
    std::u16string Name;
    std::string SortKey; // the column line "header@name" without regard to case
};

// Header and name are kept apart rather than joined by "@" and split again at the first "@":
// a header taken from a format may hold an "@" itself, and the name must stay whole.
std::vector<Column> SortedColumns(const StringHash& collection) {
    std::vector<Column> columns;
    for (const DumpHashItem* entry : InBucketOrder(collection)) {
        Column column;
        // A placeholder without a format gets its SafeName as the header.
        column.Header = entry->Format.empty() ? SafeName(entry->Key) : entry->Format;
        column.Name = entry->Key;
        column.SortKey = CaseFolded(column.Header + u"@" + column.Name);
        columns.push_back(std::move(column));
    }
    // The sort is stable, so columns with equal keys keep the order in which the hash yielded
    // them.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const Column& a, const Column& b) { return a.SortKey < b.SortKey; });
    return columns;
}

} // namespace

std::u16string SafeName(std::u16string_view name) {
    std::u16string safe(name);
    // Walking backwards, a bad character followed by "_" is dropped and any other becomes "_";
    // e.g. "a - b" turns into "a_b".
    for (size_t i = safe.size(); i-- > 0;) {
        if (IsNameCharacter(safe[i])) continue;
        if (i + 1 < safe.size() && safe[i + 1] == u'_')
            safe.erase(i, 1);
        else
            safe[i] = u'_';
    }
    // Underscores at both ends are stripped; a name of nothing but underscores gives the empty
    // text.
    const size_t first = safe.find_first_not_of(u'_');
    if (first == std::u16string::npos) return {};
    const size_t last = safe.find_last_not_of(u'_');
    return safe.substr(first, last - first + 1);
}

DataExport::DataExport() = default;

DataExport::~DataExport() = default;

bool DataExport::Begin(ZeugnisFormular& document, const std::string& path, Ausgabe& measure) {
    // A previous export is closed first; its result is ignored.
    End();
    StringHash collection;
    for (int p = 1; p <= document.PageCount; ++p)
        if (const ObjektListe* page = document.PageIfAny(p))
            CollectPagePlaceholders(*page, measure, collection, true, false);
    CollectQueryPlaceholders(document, collection, true, false);

    std::u16string header;
    // The columns are set before the file is opened, so Columns() reflects them even when Begin
    // fails.
    ExportColumns.clear();
    for (const Column& column : SortedColumns(collection)) {
        if (!ExportColumns.empty()) header += u';';
        header += Quoted(column.Header);
        ExportColumns.push_back(column.Name);
    }

    try {
        // A file that cannot be created throws std::runtime_error, which turns into false.
        File = std::make_unique<FileStream>(path, FileMode::Write);
    } catch (const std::runtime_error&) {
        return false;
    }
    if (WriteLine(header)) return true;
    // A header that could not be written drops the file, so IsOpen() is false afterwards.
    File.reset();
    return false;
}

bool DataExport::WriteRecord(ZeugnisFormular& document) {
    if (!File) return false;
    // The check and the publishing must come first, so that ResolvePlaceholder returns the current
    // record's values.
    document.RunCheck();
    document.PublishAll();
    std::u16string line;
    for (size_t i = 0; i < ExportColumns.size(); ++i) {
        if (i > 0) line += u';';
        line += Quoted(ResolvePlaceholder(ExportColumns[i]));
    }
    return WriteLine(line);
}

bool DataExport::End() {
    if (!File) return false;
    // The file is closed before Failed is asked, so errors while closing count as well.
    File->Close();
    const bool written = !File->Failed();
    File.reset();
    return written;
}

bool DataExport::WriteLine(const std::u16string& line) {
    // Each line is written as UTF-8 ending in CR LF.
    const std::string bytes = Utf16ToUtf8(line) + "\r\n";
    File->Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return !File->Failed();
}

bool BeginExport(ZeugnisFormular& document, const std::string& path) {
    auto& state = PrintState();
    // The measuring output is needed only while Begin collects the columns and is freed on return.
    std::unique_ptr<Ausgabe> measure = state.NewPrinterOutput();
    return state.Export.Begin(document, path, *measure);
}

bool ExportData(ZeugnisFormular& document) {
    return PrintState().Export.WriteRecord(document);
}

bool EndExport() {
    return PrintState().Export.End();
}

} // namespace brimvale
