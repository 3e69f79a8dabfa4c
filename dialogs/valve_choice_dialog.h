#pragma once
// The configurable valve's dialog (2017) on the valve's choice: the choice goes into the
// dialog's parameter record and comes back from it on OK.
#include <string>
#include <vector>

#include "dialogs/parameter_record.h"
#include "sheets/combi_valve_services.h"

// The record the dialog shows for `choice`, and the choice the record holds.
ParameterRecord ValveChoiceToRecord(const ValveChoice& choice);
ValveChoice ValveChoiceFromRecord(const ParameterRecord& record);

// 1 on OK, the choice then changed to what the user chose.
int RunValveChoiceDialog(ValveChoice& choice, const std::string& title, int cell_count,
                         int manual_count, int mechanical_count, int pilot_count);

// The valve's services with the real dialog: what the program installs.
class DialogCombiValveServices : public SheetsCombiValveServices {
 public:
  // The picture lists show the entry library's drawings of these names.
  void OfferValveCells(const std::vector<const char*>& cells) override;
  int RunDialog(ValveChoice& choice, const std::string& title, int cell_count, int manual_count,
                int mechanical_count, int pilot_count) override {
    return RunValveChoiceDialog(choice, title, cell_count, manual_count, mechanical_count,
                                pilot_count);
  }
};
