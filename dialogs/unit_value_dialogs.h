#pragma once
// Component dialogs of one to three physical quantities, each an edit beside its unit list,
// and at most one label: switches, valves, the compressor and the accumulator.

#include <string>
#include <utility>
#include <vector>

#include "dialogs/object_dialog.h"
#include "dialogs/parameter_record.h"

struct UnitQuantity {
  int list;
  int edit;
  int value;  // index into the record's values
  int digit;  // unit digit
  UnitGroup group;
  int label_id;  // the label's resource number
  const char* label;
};

struct UnitValueDialogKind {
  int id;
  const char* caption;  // the template's caption; the caller's title replaces it
  std::vector<UnitQuantity> quantities;
  int label_edit = 0;       // 0: none
  size_t label_buffer = 0;  // 16: the edit takes 16, 15 are stored; 255: no limit, 254 stored
};

// The dialogs of this family, by resource id.
const UnitValueDialogKind& PressureSwitchKind();              // 2048
const UnitValueDialogKind& DifferentialPressureSwitchKind();  // 2026
const UnitValueDialogKind& CompressorKind();                  // 2094
const UnitValueDialogKind& ReliefValveKind();                 // 2044
const UnitValueDialogKind& VacuumSwitchKind();                // 2028
const UnitValueDialogKind& ReducingValveKind();               // 2052
const UnitValueDialogKind& FlowControlValveKind();            // 2090
const UnitValueDialogKind& AccumulatorKind();                 // 2088

class CUnitValueDlg : public CObjectDlg {
 public:
  // `bounds`: one range (base units) per quantity, in the kind's order.
  CUnitValueDlg(const UnitValueDialogKind& kind, ParameterRecord& record, std::string title,
                std::vector<std::pair<double, double>> bounds);
  const DialogTemplate& Template() const override { return template_; }
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;

 private:
  const UnitValueDialogKind& kind_;
  ParameterRecord& record_;
  ParameterRecord edited_;  // the values the unit fields read into until OK
  DialogTemplate template_;
};

// A dialog template's rows for a quantity: label, edit, unit list.
void AddQuantityRow(DialogTemplate& t, int label_id, const char* label, int edit, int list,
                    int edit_limit = 0);
