#pragma once
// Inserting a library symbol that the user found by a text search: pasted into a circuit, or
// copied into a library window's folder as a new entry.
#include <string>
#include <vector>

#include "kb/library_status_text.h"

inline constexpr int kSearchDialogTitleText = 3233;
inline constexpr int kSearchHelpContext = 11638;
inline constexpr int kSearchModeFiles = 3;

// What insertion needs from the layers above the knowledge base; the program installs one.
// The default finds nothing and copies nothing.
class LibraryInsertionServices {
 public:
  virtual ~LibraryInsertionServices() = default;
  // The symbol search dialog: the chosen index (-1 for none) and the files it found.
  virtual int RunSearchDialog(const std::string& title, bool preview, int mode,
                              const std::string& text, std::vector<std::string>* files) {
    (void)title;
    (void)preview;
    (void)mode;
    (void)text;
    (void)files;
    return -1;
  }
  virtual std::string ResourceText(int number) {
    (void)number;
    return std::string();
  }
  // "Optionen/Preview": preview pictures in the search dialog.
  virtual bool PreviewOption() { return false; }
  // Inserts the circuit file's objects into the sheet, selected.
  virtual int PasteFromFile(int sheet, const std::string& file, int a, int b) {
    (void)sheet;
    (void)file;
    (void)a;
    (void)b;
    return 0;
  }
  // The folder a library window lists.
  virtual std::string LibraryFolder(int sheet) {
    (void)sheet;
    return std::string();
  }
  // 1 when the copy is whole; a failed copy leaves no target behind.
  virtual int CopyDataFile(const std::string& source, const std::string& target) {
    (void)source;
    (void)target;
    return 0;
  }
};

// Installs `services` (null: the default); returns the previous one (null for the default).
LibraryInsertionServices* SetLibraryInsertionServices(LibraryInsertionServices* services);

// Runs the search and inserts the chosen file into sheet `sheet`; 1.
int FindAndInsertSymbol(int sheet, const std::string& text);
// Copies `file` into the folder of library window `sheet` under a free name, relists it and
// selects the new entry; 1 when done, 0 for no library window or a failed copy (reported).
int AddFileToLibrary(int sheet, const std::string& file);
// The name `file` gets in `folder`: its own, or the first numbered one not taken by a
// non-empty file.
std::string FreeLibraryTarget(const std::string& folder, const std::string& file);
