// The data export: the values of every placeholder of a form written record by record into a
// semicolon-separated UTF-8 text file whose first line names the columns.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace brimvale {

class Ausgabe;
class FileStream;
class ZeugnisFormular;

// The name with every run of characters other than letters (A-Z, a-z, Ä Ö Ü ß ä ö ü), digits
// and "_" turned into one "_", without "_" at either end: a column header for a placeholder.
std::u16string SafeName(std::u16string_view name);

class DataExport {
  public:
    DataExport();
    ~DataExport();
    DataExport(const DataExport&) = delete;
    DataExport& operator=(const DataExport&) = delete;

    // Collects the columns (the form's placeholders, measured on `measure`), creates the file
    // and writes the header line. An export still open is closed first. False when the file
    // cannot be created or written; the columns are set in any case.
    bool Begin(ZeugnisFormular& document, const std::string& path, Ausgabe& measure);
    // Runs the form's macro, lets the objects publish their values and writes one record with
    // the current values. False without an open export or on a write error.
    bool WriteRecord(ZeugnisFormular& document);
    // Closes the file. False when nothing was open or the file could not be completed.
    bool End();

    bool IsOpen() const { return File != nullptr; }
    // Placeholder names in column order.
    const std::vector<std::u16string>& Columns() const { return ExportColumns; }

  private:
    bool WriteLine(const std::u16string& line);

    std::vector<std::u16string> ExportColumns;
    std::unique_ptr<FileStream> File;
};

// The export of the current document through the library's state; the columns are measured on a
// host printer output made for the purpose.
bool BeginExport(ZeugnisFormular& document, const std::string& path);
bool ExportData(ZeugnisFormular& document);
bool EndExport();

} // namespace brimvale
