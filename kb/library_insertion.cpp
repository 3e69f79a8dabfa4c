/*
 * Brings a symbol file found by the user's search into a sheet: a circuit sheet has it pasted in,
 * a library window gets a copy in its folder. The dialog, the pasting and the copying go through
 * the installed services, while the sheet type, status text and relisting come from the circuit
 * host. For a library the order matters: copy, relist, then look for the new entry, since that
 * look reads the object table.
 */
#include "kb/library_insertion.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "platform/paths.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

LibraryInsertionServices g_default_insertion;
// This pointer is never null, so the functions below use it unchecked. The installed object is not
// owned here and must live until another one replaces it.
LibraryInsertionServices* g_insertion = &g_default_insertion;

// A file whose size can't be read counts as absent, like an empty one; the error_code form reports
// that without throwing.
bool NonEmptyFileExists(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return !error && size > 0;
}

// The format must take its arguments in the order passed here, with the number between stem and
// extension when `numbered` is set.
std::string FormatTarget(const char* format, const std::string& folder, const std::string& stem,
                         const std::string& extension, int number, bool numbered) {
  char buffer[4096];
  if (numbered)
    std::snprintf(buffer, sizeof buffer, format, folder.c_str(), stem.c_str(), number,
                  extension.c_str());
  else
    std::snprintf(buffer, sizeof buffer, format, folder.c_str(), stem.c_str(), extension.c_str());
  return buffer;
}

// The library window's entry whose file is `name`, by the whole file name.
KbObject* FindEntryByFile(int sheet, const std::string& name) {
  const char* file_slot = Sym(names::kSymFileName);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != sheet || o->child_count != -1) continue;
    const char* file = kb::SlotText(o, file_slot);
    // Only the last part of the stored path is compared, so the slot may hold a full path; the
    // first match in table order wins.
    if (file && platform::FileName(file) == name) return o;
  }
  return nullptr;
}

}  // namespace

LibraryInsertionServices* SetLibraryInsertionServices(LibraryInsertionServices* services) {
  // The default is reported as null, so passing the result back to this function restores the
  // earlier state in either case.
  LibraryInsertionServices* previous = g_insertion == &g_default_insertion ? nullptr : g_insertion;
  g_insertion = services ? services : &g_default_insertion;
  return previous;
}

std::string FreeLibraryTarget(const std::string& folder, const std::string& file) {
  const std::string stem = platform::Stem(platform::NormalizeSeparators(file));
  const std::string extension = platform::Extension(platform::NormalizeSeparators(file));
  std::string target =
      FormatTarget(Str(names::kStrLibraryTargetFormat), folder, stem, extension, 0, false);
  // Numbers start at 0: if the plain name and number 0 are both taken, the next try is number 1.
  for (int n = 0; NonEmptyFileExists(target) && n >= 0; ++n)
    target = FormatTarget(Str(names::kStrLibraryNumberedFormat), folder, stem, extension, n, true);
  return target;
}

int AddFileToLibrary(int sheet, const std::string& file) {
  CircuitHost& host = GetCircuitHost();
  if (sheet <= 0 || host.GetSheetType(sheet) != kHostSheetLibrary) return 0;
  const std::string target = FreeLibraryTarget(g_insertion->LibraryFolder(sheet), file);
  const int copied = g_insertion->CopyDataFile(file, target);
  if (!copied) host.ReportFileError(target);
  host.ShowStatusText(kStatusListingLibrary);
  host.RelistLibraryWindow(sheet);
  host.ShowStatusText(0);
  // A failed copy ends the call only here, after the window has been relisted and the status text
  // reset.
  if (!copied) return 0;
  if (KbObject* entry = FindEntryByFile(sheet, platform::FileName(target))) {
    // Older selections are cleared before the new entry is marked, so the clearing can't take the
    // new mark with it.
    DeselectAll(sheet, 0);
    entry->mark = 1;
  }
  return 1;
}

int FindAndInsertSymbol(int sheet, const std::string& text) {
  CircuitHost& host = GetCircuitHost();
  std::vector<std::string> files;
  host.SetHelpContext(kSearchHelpContext);
  const int chosen =
      g_insertion->RunSearchDialog(g_insertion->ResourceText(kSearchDialogTitleText),
                                   g_insertion->PreviewOption(), kSearchModeFiles, text, &files);
  host.SetHelpContext(0);
  // A cancelled dialog (-1) ends here with 1 as well, so the result does not tell whether anything
  // was inserted.
  if (chosen < 0 || chosen >= static_cast<int>(files.size()) || sheet <= 0) return 1;
  const std::string& file = files[static_cast<std::size_t>(chosen)];
  const int type = host.GetSheetType(sheet);
  if (type == kHostSheetCircuit) {
    g_insertion->PasteFromFile(sheet, file, 1, 1);
    host.RedrawSheetViews(sheet, false);
  } else if (type == kHostSheetLibrary) {
    AddFileToLibrary(sheet, file);
  }
  return 1;
}
