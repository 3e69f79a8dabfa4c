#pragma once
// The description dialog of a circuit sheet (and of a project): three texts, description,
// editor and customer, each shown and edited in a field of at most 80 characters. OK writes
// back only the fields the user changed, so a longer stored text that was not touched keeps
// what the field could not show.
#include <array>
#include <string>

#include "dialogs/dialog_logic.h"

inline constexpr int kDescriptionDialogId = 2022;
inline constexpr int kDescriptionEdit = 2394;
inline constexpr int kDescriptionEditorEdit = 2396;
inline constexpr int kDescriptionCustomerEdit = 2398;
inline constexpr int kDescriptionFieldLimit = 80;
// What the record holds of each text (a 255-byte field with its terminator).
inline constexpr int kDescriptionTextLimit = 254;

struct DescriptionRecord {
  // Description, editor, customer.
  std::array<std::string, 3> texts;
};

class CDescriptionDlg : public DialogLogic {
 public:
  CDescriptionDlg(DescriptionRecord& record, std::string title);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  void OnCommand(DialogHost& host, int control) override;

 private:
  DescriptionRecord& record_;
  std::string title_;
  std::array<std::string, 3> shown_;  // what each field showed when the dialog opened
};

// The launchers: 1 when the user pressed OK (the record then holds the changed texts), else 0
// with the record as it was.
int RunCircuitDescriptionDialog(DescriptionRecord& record, const std::string& title);
int RunLibraryDescriptionDialog(DescriptionRecord& record, const std::string& title);
