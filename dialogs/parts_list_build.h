#pragma once
// Builds a parts list: gathers the components of its sheet (or of the open project's sheets),
// makes its rows, sorts and numbers them, measures the columns and fits the list's box to them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/parts_list_rows.h"
#include "kb/kb_types.h"

struct KbObject;

// What the build needs from outside the dialogs: measuring and the settings file.
class PartsListServices {
 public:
  virtual ~PartsListServices() = default;
  // Width in drawing units of a text at a height; none when it cannot be measured.
  virtual std::optional<int> MeasureText(int sheet_row, const char* text, int height) {
    (void)sheet_row;
    (void)text;
    (void)height;
    return std::nullopt;
  }
  // The language the texts are in (their code page).
  virtual int LanguageNumber() { return 49; }
  // The program's settings file and section.
  virtual std::string IniPath();
  virtual std::string IniSection() { return "Kestrane"; }
  // Where the program's data files live (the catalogue map below it).
  virtual std::string BaseFolder() { return "."; }
  // The export's file dialog; false when the user cancelled.
  virtual bool AskExportFileName(std::string* chosen) {
    (void)chosen;
    return false;
  }
  // Tells the user a file could not be written (message 18 with its name).
  virtual void ReportFileError(const std::string& path) { (void)path; }
  // The list's rows as the sheet shows them now, built first when missing or stale.
  virtual std::vector<std::string> CurrentRows(KbObject* list);
};

PartsListServices& GetPartsListServices();
// Installs the program's services; null puts the default back.
void SetPartsListServices(PartsListServices* services);

// The built list: 1 when the rows were built; its rows (row 0 the header, columns separated
// by tabs) and column widths in drawing units.
struct PartsListTable {
  int result = 0;
  std::vector<std::string> rows;
  std::vector<int> widths;
};

PartsListTable BuildPartsList(KbObject* list);

// Width of a list text at a height in drawing units: 0 for none; 11,264 a character when it
// cannot be measured.
int MeasurePartsListText(int sheet_row, const char* text, int height);

// Fits the list's box to `rows` rows of text height `height_units` and a total width, keeping
// the corner its anchor slot names; the edges stay within int.
void FitPartsListBox(KbObject* list, std::size_t rows, std::int64_t height_units,
                     std::int64_t width);

// The item a part read from a project file gives (the objects read are the selected ones, and
// its nearest label is sought among them); none when it is not listed.
class DesignationLabels;
std::optional<PartsListItem> CollectReadPart(KbObject* object, const DesignationLabels& labels);

// Whether an object counts for a list on `sheet_row`.
bool IsObjectInPartsListScope(KbObject* object, KbObject* list, int sheet_row);
