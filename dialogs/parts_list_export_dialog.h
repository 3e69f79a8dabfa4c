/*
 * Declares the export options dialog, which keeps a reference to the caller's options, so they
 * must outlive it, and writes the user's choices into them on OK.
 */
#pragma once
// "Stücklisten-Export" (dialog 2117): separator, header line and quotes of the export.

#include "dialogs/dialog_logic.h"
#include "dialogs/parts_list_export_options.h"

class CPartsListExportDlg : public DialogLogic {
 public:
  explicit CPartsListExportDlg(PartsListExportOptions& options) : options_(options) {}
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  void OnCommand(DialogHost& host, int control) override;

 private:
  PartsListExportOptions& options_;
};
