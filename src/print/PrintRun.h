// The print run: a job on the host printer output, the form's pages drawn object by object and
// separated with Eject, once or once per record of the form's selection query.
#pragma once

namespace brimvale {

class ZeugnisFormular;

// How pages of one pass are separated from the pages printed before them.
enum class PageSeparation {
    // A single page stays open for the host to end; several pages are separated by Eject.
    ByPageCount,
    // Every page is separated, also a single one (the passes of a selection query).
    EveryPage,
};

// Starts a job on a new printer output and switches the objects to printing.
void PreparePrint(ZeugnisFormular& document);
// Prints all pages, once or once per record of the selection query, running the form's macro
// before each: for a record after its database definitions have been evaluated.
void PrintPage(ZeugnisFormular& document);
// Runs the form's macro and prints `page` (0: all pages) moved by dy, dx millimetres.
void PrintPart(ZeugnisFormular& document, int page, double dy, double dx);
// Ends the current page.
void NextPage(ZeugnisFormular& document);
// Ends the job and puts the output mode back; without a prepared job nothing happens.
void FinishPrint(ZeugnisFormular& document);
// PreparePrint, PrintPage, FinishPrint.
void PrintAll(ZeugnisFormular& document);
// The page loop: `page` 0 prints every page; the pages listed in the parameter "SkipPages" are
// left out. Prepares a job when none is prepared.
void PrintPages(ZeugnisFormular& document, int page, double dy, double dx,
                PageSeparation separation = PageSeparation::ByPageCount);

} // namespace brimvale
