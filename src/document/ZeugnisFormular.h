// One form: up to 20 pages of objects, the page format, the designer's positioning aids, the
// database definitions, the macro code and the flags the host calls and the designer use.
#pragma once

#include "document/ObjektListe.h"
#include "host/HostBridge.h"
#include "host/ModuleState.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace brimvale {

class BildDaten;
class TTextReader;
class TTextWriter;

inline constexpr int MaxPages = 20;
inline constexpr int MaxQueries = 20;
// The line between the records of two pages in a form file.
inline constexpr const char* PageMarker = "@Seite";

// Whether reading a form file runs the load sequence (queries, placeholder options, macro run)
// or only takes its content, as the designer's import does.
enum class LoadSequence { Run, Skip };

struct Abfrage {
    std::u16string Definition;
    std::u16string Variable;
};

struct UnterAbfrage {
    std::u16string Definition;
    std::u16string Ein;
    std::u16string Aus;
};

// A compiled form macro; the macro language provides the implementation.
class FormProgram {
  public:
    virtual ~FormProgram() = default;
};

class ZeugnisFormular;

// How the document reaches the macro language, which lives in a higher layer: compile the
// document's MacroSource into its Program if needed and run it.
struct MacroHooks {
    std::function<bool(ZeugnisFormular&)> RunCheck;
};

class ZeugnisFormular {
  public:
    ZeugnisFormular();
    ~ZeugnisFormular();
    ZeugnisFormular(const ZeugnisFormular&) = delete;
    ZeugnisFormular& operator=(const ZeugnisFormular&) = delete;

    // Page `number` (1-based); created when missing. Numbers outside 1..20 are refused.
    ObjektListe& Page(int number);
    ObjektListe* PageIfAny(int number) const;

    void Clear();
    void SetPageFormat(int32_t format, int32_t landscape);
    void FreeBackground();
    void EvaluateDatabaseDefinitions(bool withSelection);
    void RefreshAll();
    void PublishAll();
    void ScaleAll(double fx, double fy);
    void ClampAll();
    bool RunCheck();

    // Reading and writing forms.
    void LoadFromReader(TTextReader& reader);
    void SaveToWriter(TTextWriter& writer);
    // What LoadFromReader reads, without the load sequence: the document is cleared and takes
    // the header, the definitions, the macro code and the objects. False when the version tag is
    // unknown (reported to the user; the document stays cleared).
    bool ReadContent(TTextReader& reader);
    // The lines before the first object record, as SaveToWriter writes them.
    void WriteHeader(TTextWriter& writer) const;
    void LoadFromFile(const std::string& path, LoadSequence sequence = LoadSequence::Run);
    bool SaveToFile(const std::string& path);
    void LoadFromBytes(const Bytes& bytes);
    Bytes SaveToBytes();
    void LoadFromHost(int32_t id);
    // Hands the form to the host's store ("SaveForm"); the placeholder list that belongs with
    // it is the print layer's (SaveFormToHost).
    void SaveToHost(int32_t id);
    // What a load does after the records are read, and what the host's preparation repeats.
    void RunLoadSequence();

    std::array<std::unique_ptr<ObjektListe>, MaxPages> Pages;
    bool DoFieldResize = false;
    int32_t PageCount = 1;
    std::unique_ptr<BildDaten> Background;
    std::string BackgroundFile;
    int32_t BackgroundDpiX = 300;
    int32_t BackgroundDpiY = 300;
    double OffsetX = 0;
    double OffsetY = 0;
    int32_t PaperFormat = 1;
    int32_t Landscape = 0;
    double PageWidth = 210;
    double PageHeight = 297;
    bool SnapToGrid = false;
    bool ShowGrid = false;
    double GridX = 1.0;
    double GridY = 1.0;
    bool Unchanged = true;
    std::u16string PlatzhalterOptionen;
    std::u16string AuswahlAbfrage;
    std::vector<Abfrage> Abfragen;           // at most MaxQueries
    std::vector<UnterAbfrage> UnterAbfragen; // at most MaxQueries
    std::unique_ptr<FormProgram> Program;
    std::u16string MacroSource;
    bool PrintPrepared = false;
    // The size of the form's bytes as last read or made by SaveToBytes. A form is saved about
    // as large as it was read, so a save makes room for that much at once instead of growing its
    // buffer (and copying it) as it goes.
    size_t LastFileSize = 0;
};

// One object's record in a form file: its tag line, then its own lines.
void WriteObjectRecord(TTextWriter& writer, const ObjectRec& object);

struct Documents {
    Documents();
    ~Documents();
    std::unique_ptr<ZeugnisFormular> Current;
    std::unique_ptr<ZeugnisFormular> Clipboard;
    MacroHooks Macro;
};

inline Documents& DocumentState() {
    return ModuleState<Documents>::Get();
}
inline ZeugnisFormular& CurrentDocument() {
    return *DocumentState().Current;
}
inline ZeugnisFormular& ClipboardDocument() {
    return *DocumentState().Clipboard;
}

} // namespace brimvale
