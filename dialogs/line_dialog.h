#pragma once
// "Line" (dialog 2767): colour, line style and layer of a line or drawn shape.

#include <string>

#include "dialogs/object_dialog.h"
#include "dialogs/parameter_record.h"

class CLineDlg : public CObjectDlg {
 public:
  CLineDlg(ParameterRecord& record, std::string title);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;

 private:
  ParameterRecord& record_;
};
