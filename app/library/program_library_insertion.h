#pragma once
// The program's side of inserting a found library symbol: the find-component dialog, the
// preview option of the options file, pasting into a circuit and copying into a library folder.
#include <string>
#include <vector>

#include "kb/library_insertion.h"

class ProgramLibraryInsertionServices final : public LibraryInsertionServices {
 public:
  int RunSearchDialog(const std::string& title, bool preview, int mode, const std::string& text,
                      std::vector<std::string>* files) override;
  std::string ResourceText(int number) override;
  bool PreviewOption() override;
  int PasteFromFile(int sheet, const std::string& file, int scroll_into_view, int centre) override;
  std::string LibraryFolder(int sheet) override;
  int CopyDataFile(const std::string& source, const std::string& target) override;
};
