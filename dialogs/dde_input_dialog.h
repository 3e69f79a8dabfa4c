#pragma once
// The DDE input's dialog: its label, the inverted-function switch and the three address lists
// (module, word, byte), which can be changed only while the options allow DDE addresses.

#include "dialogs/object_dialog.h"
#include "dialogs/parameter_record.h"

inline constexpr int kDdeInputDialogId = 2113;
inline constexpr int kDdeLabelEdit = 2394;
inline constexpr int kDdeModuleList = 2645;
inline constexpr int kDdeWordList = 2646;
inline constexpr int kDdeByteList = 2647;
inline constexpr int kDdeInvert = 3228;

// The option of the options file that enables the address lists; set by the application.
void SetDdeAddressesEnabled(bool enabled);
bool DdeAddressesEnabled();

class CDdeInputDlg : public CObjectDlg {
 public:
  CDdeInputDlg(ParameterRecord& record, std::string title);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;

 private:
  ParameterRecord& record_;
};
