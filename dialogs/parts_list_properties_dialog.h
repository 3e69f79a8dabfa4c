#pragma once
// "Stückliste - Eigenschaften" (dialog 2676): list kind, anchoring, numbering, text height,
// project scope, column arrangement, sorting and layer of a parts list.

#include <string>
#include <utility>
#include <vector>

#include "dialogs/object_dialog.h"

struct PartsListPropertiesRecord {
  int text_height = 0;
  int summary = 0, item_list = 1;                     // radio states
  int not_sorted = 1, ascending = 0, descending = 0;  // radio states
  int include_project = 0;
  int sort_numbers = 0;
  int number_rows = 1;
  int anchor = 0;       // PL_FIX_POS, 0..3
  int sort_column = 0;  // index into the sort-column choice
  std::vector<std::string> layer_names;
  int layer_index = 0;
  // The column arrangement: (name, place text); a place of 1 or more shows the column there.
  std::vector<std::pair<std::string, std::string>> columns;
  int arrangement_changed = 0;
  bool operator==(const PartsListPropertiesRecord&) const = default;
};

class CPartsListPropertiesDlg : public CObjectDlg {
 public:
  CPartsListPropertiesDlg(PartsListPropertiesRecord& record, std::string title);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  void OnCommand(DialogHost& host, int control) override;
  void OnSpin(DialogHost& host, int control, int step) override;

 private:
  void EnableSorting(DialogHost& host);
  void ShowListKind(DialogHost& host);

  PartsListPropertiesRecord& record_;
  std::vector<std::string> sort_columns_;  // entry 0 names the list's kind
};
