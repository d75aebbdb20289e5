// Reading and writing whole forms: the version tag, the header, the database definitions, the
// macro code and the object records of every page.
#include "document/ObjectModule.h"
#include "document/ObjectTypes.h"
#include "document/ParameterStore.h"
#include "document/ZeugnisFormular.h"
#include "host/Errors.h"
#include "host/Exchange.h"
#include "text/FileReplacement.h"
#include "text/FileStream.h"
#include "text/MemoryStream.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace brimvale {

namespace {

constexpr const char* VersionTags[] = {"ZEZ3.0a", "DB98",    "DB98a",  "DB98b",  "DB2000", "DB2001",
                                       "DB2001a", "DB2001b", "DB2002", "DB2009", "DB2014"};
constexpr int NewestVersion = 11;

int VersionOf(const std::string& tag) {
    for (int i = 0; i < NewestVersion; ++i)
        if (tag == VersionTags[i]) return i + 1;
    return 0;
}

// A count line of the header; entries beyond the end of the data are not waited for.
int32_t ReadCount(TTextReader& reader) {
    int32_t count = reader.ReadInt();
    return count < 0 ? 0 : count;
}

void ShowError(const std::string& text) {
    CurrentUi().ShowMessage(MessageKind::Error, Utf8ToUtf16(text));
}
void ShowInfo(const std::string& text) {
    CurrentUi().ShowMessage(MessageKind::Info, Utf8ToUtf16(text));
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

} // namespace

void ZeugnisFormular::LoadFromReader(TTextReader& reader) {
    if (!ReadContent(reader)) return;
    LastFileSize = reader.Size();
    RunLoadSequence();
}

bool ZeugnisFormular::ReadContent(TTextReader& reader) {
    Clear();
    reader.FileVersion = NewestVersion;
    int version = VersionOf(reader.ReadLine());
    if (version == 0) {
        ShowError("Fehlerhaftes Dateiformat: ");
        return false;
    }
    Objects().FileVersion = version;
    reader.FileVersion = version;

    BackgroundFile = reader.ReadRawString();
    BackgroundDpiX = reader.ReadInt();
    BackgroundDpiY = reader.ReadInt();
    OffsetX = reader.ReadNumber();
    OffsetY = reader.ReadNumber();
    int32_t format = reader.ReadInt();
    int32_t landscape = reader.ReadInt();
    SetPageFormat(format, landscape);
    GridX = reader.ReadNumber();
    GridY = reader.ReadNumber();
    ShowGrid = reader.ReadBool();
    SnapToGrid = reader.ReadBool();
    DoFieldResize = version >= 10 ? reader.ReadBool() : false;

    if (version >= 2) {
        AuswahlAbfrage = reader.ReadString();
        int32_t count = ReadCount(reader);
        for (int32_t i = 0; i < count && !reader.AtEnd(); ++i) {
            Abfrage entry;
            entry.Definition = reader.ReadString();
            entry.Variable = reader.ReadString();
            if (Abfragen.size() < MaxQueries) Abfragen.push_back(std::move(entry));
        }
        count = ReadCount(reader);
        for (int32_t i = 0; i < count && !reader.AtEnd(); ++i) {
            UnterAbfrage entry;
            entry.Definition = reader.ReadString();
            entry.Ein = reader.ReadString();
            entry.Aus = reader.ReadString();
            if (UnterAbfragen.size() < MaxQueries) UnterAbfragen.push_back(std::move(entry));
        }
    }
    if (version >= 4) MacroSource = reader.ReadText();
    if (version >= 7) PlatzhalterOptionen = reader.ReadString();

    while (!reader.AtEnd()) {
        std::string tag = reader.ReadLine();
        if (tag == PageMarker) {
            if (PageCount < MaxPages) ++PageCount;
            Page(PageCount);
            continue;
        }
        std::unique_ptr<ObjectRec> object = CreateObject(tag, reader);
        ObjektListe& page = Page(PageCount);
        if (object) page.Add(std::move(object));
    }
    return true;
}

void ZeugnisFormular::SaveToWriter(TTextWriter& writer) {
    Parameters().NewQueryCache();
    EvaluateDatabaseDefinitions(true);
    WriteHeader(writer);
    for (int p = 1; p <= PageCount; ++p) {
        if (ObjektListe* page = PageIfAny(p))
            for (const auto& object : *page)
                WriteObjectRecord(writer, *object);
        if (p < PageCount) writer.WriteLine(PageMarker);
    }
}

void WriteObjectRecord(TTextWriter& writer, const ObjectRec& object) {
    writer.WriteLine(object.FileTag());
    object.Save(writer);
}

void ZeugnisFormular::WriteHeader(TTextWriter& writer) const {
    writer.WriteLine(VersionTags[NewestVersion - 1]);
    writer.WriteLine(BackgroundFile);
    writer.WriteInt(BackgroundDpiX);
    writer.WriteInt(BackgroundDpiY);
    writer.WriteNumber(static_cast<float>(OffsetX), 1);
    writer.WriteNumber(static_cast<float>(OffsetY), 1);
    writer.WriteInt(PaperFormat);
    writer.WriteInt(Landscape);
    writer.WriteNumber(static_cast<float>(GridX), 1);
    writer.WriteNumber(static_cast<float>(GridY), 1);
    writer.WriteBool(ShowGrid);
    writer.WriteBool(SnapToGrid);
    writer.WriteBool(DoFieldResize);
    writer.WriteString(AuswahlAbfrage);
    writer.WriteInt(static_cast<int32_t>(Abfragen.size()));
    for (const auto& entry : Abfragen) {
        writer.WriteString(entry.Definition);
        writer.WriteString(entry.Variable);
    }
    writer.WriteInt(static_cast<int32_t>(UnterAbfragen.size()));
    for (const auto& entry : UnterAbfragen) {
        writer.WriteString(entry.Definition);
        writer.WriteString(entry.Ein);
        writer.WriteString(entry.Aus);
    }
    writer.WriteText(MacroSource);
    writer.WriteString(PlatzhalterOptionen);
}

void ZeugnisFormular::LoadFromFile(const std::string& path, LoadSequence sequence) {
    std::unique_ptr<FileStream> stream;
    try {
        stream = std::make_unique<FileStream>(path, FileMode::Read);
    } catch (...) {
        ShowError("Datei nicht gefunden: " + path);
        return;
    }
    try {
        TTextReader reader(*stream);
        if (sequence == LoadSequence::Run)
            LoadFromReader(reader);
        else
            ReadContent(reader);
    } catch (...) {
        ShowError("Fehler beim Lesen der Daten:" + path);
    }
}

bool ZeugnisFormular::SaveToFile(const std::string& path) {
    // An empty name would create a hidden ".tmp" in the current folder and then fail.
    if (path.empty()) {
        ShowInfo("Fehler beim Speichern der Daten: (#" + std::to_string(ENOENT) + ")");
        return false;
    }
    size_t slash = path.find_last_of("/\\");
    size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.find_last_of('.');
    std::string base = (dot != std::string::npos && dot >= nameStart) ? path.substr(0, dot) : path;
    std::string temporary = base + ".tmp";
    std::string backup = base + ".bak";
    // A target that itself ends in ".tmp" would be truncated and written in place, and one that
    // ends in ".bak" deleted as its own old backup; such targets get longer helper names.
    if (temporary == path) temporary = path + ".tmp";
    if (backup == path) backup = path + ".bak";

    // A directory in the target's place would end up as the backup and the form beside it;
    // refuse before anything is touched.
    if (IsDirectory(path)) {
        ShowInfo("Fehler beim Speichern der Daten: (#" + std::to_string(EISDIR) + ")");
        return false;
    }

    try {
        FileStream stream(temporary, FileMode::Write);
        {
            TTextWriter writer(stream, TTextWriter::FileBufferSize);
            SaveToWriter(writer);
        }
        stream.Close();
        // The writer does not report write errors; a short file must never replace the form.
        if (stream.Failed()) throw BrimvaleError(std::string(std::strerror(stream.ErrorNumber())));
    } catch (const std::exception& e) {
        ShowInfo(std::string("Fehler beim Speichern der Daten: (#") + e.what() + ")");
        return false;
    }

    if (Exists(backup)) std::remove(backup.c_str());
    // The old form becomes the backup without leaving its name: a save cut short at any moment
    // leaves the complete old or the complete new form under the target's name. A backup that
    // cannot be made does not stop the save.
    if (Exists(path)) FileReplacement::KeepAsBackup(path, backup);
    if (const int error = FileReplacement::MoveOver(temporary, path); error != 0) {
        ShowInfo("Fehler beim Speichern der Daten: (#" + std::to_string(error) + ")");
        return false;
    }
    Unchanged = true;
    return true;
}

void ZeugnisFormular::LoadFromBytes(const Bytes& bytes) {
    TTextReader reader(bytes);
    LoadFromReader(reader);
}

Bytes ZeugnisFormular::SaveToBytes() {
    MemoryStream stream;
    // A little more than last time: should the form have grown a bit, the buffer still fits.
    stream.Reserve(LastFileSize + LastFileSize / 16 + TTextWriter::BufferSize);
    {
        TTextWriter writer(stream);
        SaveToWriter(writer);
    }
    LastFileSize = stream.Data().size();
    return stream.TakeData();
}

void ZeugnisFormular::LoadFromHost(int32_t id) {
    host::LoadForm(id);
    Bytes bytes = Exchange().MacroResultBytes;
    if (bytes.empty())
        Clear();
    else
        LoadFromBytes(bytes);
}

void ZeugnisFormular::SaveToHost(int32_t id) {
    Bytes bytes = SaveToBytes();
    host::SaveForm(id, bytes);
}

} // namespace brimvale
