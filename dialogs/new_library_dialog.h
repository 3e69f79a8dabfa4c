#pragma once
// The dialog that asks for the description of a new component library.

#include <string>

#include "dialogs/dialog_host.h"

inline constexpr int kNewLibraryDialogId = 2024;
inline constexpr int kNewLibraryDescriptionEdit = 2394;
inline constexpr int kNewLibraryDescriptionLabel = 3070;
inline constexpr int kNewLibraryDescriptionLimit = 80;

struct NewLibraryRecord {
  std::string description;
};

class CNewLibraryDlg {
 public:
  CNewLibraryDlg(NewLibraryRecord& record, std::string caption)
      : record_(record), caption_(std::move(caption)) {}
  // Caption, the record's description in the edit, limited to 80 characters.
  void OnInit(DialogHost& host);
  // Copies up to 80 characters back into the record and ends with OK.
  void OnOk(DialogHost& host);
  void OnCancel(DialogHost& host) { host.End(kDialogCancel); }

 private:
  NewLibraryRecord& record_;
  std::string caption_;
};
