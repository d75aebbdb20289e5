#include "print/PrintRun.h"

#include "document/ObjectModule.h"
#include "document/ParameterStore.h"
#include "document/QueryResult.h"
#include "document/ZeugnisFormular.h"
#include "drawing/Ausgabe.h"
#include "host/Exchange.h"
#include "host/HostState.h"
#include "print/PrintModule.h"

#include <limits>
#include <vector>

namespace brimvale {

namespace {

// One piece of "SkipPages": blanks, an optional sign and decimal digits with nothing after them;
// anything else (the empty piece included) counts as 0, which names no page.
int64_t SkipPageNumber(std::u16string_view piece) {
    size_t at = 0;
    while (at < piece.size() && (piece[at] == u' ' || piece[at] == u'\t'))
        ++at;
    bool negative = false;
    if (at < piece.size() && (piece[at] == u'+' || piece[at] == u'-')) negative = piece[at++] == u'-';
    if (at == piece.size()) return 0;
    int64_t value = 0;
    for (; at < piece.size(); ++at) {
        if (piece[at] < u'0' || piece[at] > u'9') return 0;
        value = value * 10 + (piece[at] - u'0');
        if (value > std::numeric_limits<int32_t>::max()) return 0;
    }
    return negative ? -value : value;
}

// Page flags 1..PageCount (index 0 unused).
std::vector<bool> SelectedPages(const ZeugnisFormular& document, int page) {
    const int count = document.PageCount;
    std::vector<bool> selected(static_cast<size_t>(count) + 1, false);
    for (int p = 1; p <= count; ++p)
        selected[static_cast<size_t>(p)] = page == 0 || page == p;
    const std::u16string skip = Parameters().GetParameter(u"SkipPages");
    if (skip.empty()) return selected;
    size_t start = 0;
    for (;;) {
        const size_t comma = skip.find(u',', start);
        const std::u16string_view piece = std::u16string_view(skip).substr(
            start, comma == std::u16string::npos ? std::u16string::npos : comma - start);
        const int64_t number = SkipPageNumber(piece);
        if (number >= 1 && number <= count) selected[static_cast<size_t>(number)] = false;
        if (comma == std::u16string::npos) break;
        start = comma + 1;
    }
    return selected;
}

Ausgabe& CurrentOutput() {
    return *PrintState().PrintOutput;
}

} // namespace

void PreparePrint(ZeugnisFormular& document) {
    auto& state = PrintState();
    state.PrintOutput = state.NewPrinterOutput();
    state.FirstPagePending = true;
    // A second PreparePrint inside an open job keeps the mode to return to, which is not the
    // printing mode the first one set.
    if (!document.PrintPrepared) state.SavedOutputMode = Objects().OutputMode;
    Objects().OutputMode = OutputPrinting;
    document.PrintPrepared = true;
}

void PrintPage(ZeugnisFormular& document) {
    if (document.AuswahlAbfrage.empty()) {
        document.RunCheck();
        PrintPages(document, 0, 0, 0);
        return;
    }
    const HostAnswer answer = host::Query(document.AuswahlAbfrage);
    const QueryResult result = QueryResult::Parse(answer.Text);
    // An answer without a column has no record key to print by: it counts as unreadable, so a
    // few bytes declaring millions of rows cannot start millions of prints.
    if (!answer.Ok || result.Status() == QueryResult::ParseStatus::BadHeader || result.ColumnCount() < 1) {
        document.RunCheck();
        PrintPages(document, 0, 0, 0);
        return;
    }
    const int32_t rows = result.CompleteRows();
    // The records follow each other in one job; the pages of one record must not run into those
    // of the next, also when a record prints a single page.
    const PageSeparation separation = rows > 1 ? PageSeparation::EveryPage : PageSeparation::ByPageCount;
    for (int32_t row = 0; row < rows; ++row) {
        Parameters().SetParameter(u"PageDef", result.Cell(row, 0));
        document.EvaluateDatabaseDefinitions(false);
        // What the macro derives (averages, ticked boxes, hints) belongs to this record: run once
        // before the loop, it would print the values of whatever record was loaded last.
        document.RunCheck();
        PrintPages(document, 0, 0, 0, separation);
    }
}

void PrintPart(ZeugnisFormular& document, int page, double dy, double dx) {
    document.RunCheck();
    PrintPages(document, page, dy, dx);
}

void NextPage(ZeugnisFormular& document) {
    auto& state = PrintState();
    if (!state.PrintOutput) return;
    Ausgabe& output = *state.PrintOutput;
    output.Eject(output.MmToDev(document.PageWidth), output.MmToDev(document.PageHeight));
}

void FinishPrint(ZeugnisFormular& document) {
    auto& state = PrintState();
    if (!document.PrintPrepared || !state.PrintOutput) return;
    Ausgabe& output = *state.PrintOutput;
    output.JobEnde(output.MmToDev(document.PageWidth), output.MmToDev(document.PageHeight));
    Objects().OutputMode = state.SavedOutputMode;
    document.PrintPrepared = false;
}

void PrintAll(ZeugnisFormular& document) {
    PreparePrint(document);
    PrintPage(document);
    FinishPrint(document);
}

void PrintPages(ZeugnisFormular& document, int page, double dy, double dx, PageSeparation separation) {
    if (!document.PrintPrepared || !PrintState().PrintOutput) PreparePrint(document);
    auto& state = PrintState();
    Objects().OutputMode = OutputPrinting;
    // Placeholder pictures and bound fields take the values of this pass.
    document.RefreshAll();

    const std::vector<bool> selected = SelectedPages(document, page);
    int selectedCount = 0;
    for (bool flag : selected)
        selectedCount += flag;
    const bool multi = selectedCount > 1 || separation == PageSeparation::EveryPage;
    const bool metaMode = Host().MetaMode;

    for (int p = 1; p <= document.PageCount; ++p) {
        if (!selected[static_cast<size_t>(p)]) continue;
        if (multi && !state.FirstPagePending && !metaMode) NextPage(document);
        state.FirstPagePending = false;
        Ausgabe& output = CurrentOutput();
        double offsetX = 0, offsetY = 0;
        output.GetOffset(offsetX, offsetY);
        const double x0 = output.MmToDev(document.OffsetX + state.PrinterOffsetX + dx) - offsetX;
        const double y0 = output.MmToDev(document.OffsetY + state.PrinterOffsetY + dy) - offsetY;
        if (const ObjektListe* objects = document.PageIfAny(p))
            for (size_t i = 0; i < objects->Count(); ++i)
                (*objects)[i].Draw(output, x0, y0);
        if (metaMode && multi) NextPage(document);
    }
}

} // namespace brimvale
