/*
 * Connects the library insertion code to the program by passing each request on to a dialog,
 * setting, sheet or file function. It keeps no state, and null texts become empty strings.
 */
#include "app/library/program_library_insertion.h"

#include "app/services/base_files.h"
#include "app/session/clipboard_file.h"
#include "app/session/shell_settings.h"
#include "dialogs/find_component_dialog.h"
#include "dialogs/launchers.h"
#include "sheets/numbered_texts.h"
#include "sheets/sheet_table.h"

int ProgramLibraryInsertionServices::RunSearchDialog(const std::string& title, bool preview,
                                                     int mode, const std::string& text,
                                                     std::vector<std::string>* files) {
  (void)mode;  // the dialog searches the component index only
  FindComponentRecord record;
  record.caption = title;
  record.preview = preview;
  record.search_text = text.substr(0, kFindSearchTextLimit);
  // Any result but 1 gives -1 and leaves the caller's list as it was.
  if (RunComponentSearchDialog(record) != 1) return -1;
  if (files) {
    // Old paths are dropped first; the new ones keep the order of the hits.
    files->clear();
    for (const SearchHit& hit : record.hits) files->push_back(hit.path);
  }
  return record.chosen;
}

std::string ProgramLibraryInsertionServices::ResourceText(int number) {
  const char* text = GetResourceText(number);
  return text ? text : std::string();
}

bool ProgramLibraryInsertionServices::PreviewOption() {
  return GetShellSettings().options.preview != 0;
}

int ProgramLibraryInsertionServices::PasteFromFile(int sheet, const std::string& file,
                                                   int scroll_into_view, int centre) {
  // The leading :: is needed, as the plain name would find this member instead of the global
  // function.
  return ::PasteFromFile(sheet, file.c_str(), scroll_into_view, centre);
}

std::string ProgramLibraryInsertionServices::LibraryFolder(int sheet) {
  const char* name = GetSheetName(sheet);
  return name ? name : std::string();
}

int ProgramLibraryInsertionServices::CopyDataFile(const std::string& source,
                                                  const std::string& target) {
  // Without the leading :: this would call itself without end, since the arguments fit the member.
  return ::CopyDataFile(source, target);
}
