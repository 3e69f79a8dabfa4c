#pragma once
// Component dialogs without units: counters, relays, labels, switch variants and the
// electrical connection. Each is a table of number edits, label edits, radio buttons and
// check boxes, each tied to one field of the record.

#include <string>
#include <vector>

#include "dialogs/object_dialog.h"
#include "dialogs/parameter_record.h"

enum class RecordText { kLabel, kSecondLabel };
enum class RecordFlag { kA, kB };

struct NumberField {
  int edit;
  int value;  // index into the record's values
  int limit;  // the edit's characters
  int label_id;
  const char* label;
};
struct LabelField {
  int edit;
  RecordText text;
  size_t buffer;  // 16: the edit takes 16 and 15 are stored; 255: no limit, 254 stored
  int label_id;
  const char* label;
};
struct RadioField {
  int id;
  const char* text;
  int word;  // index into the record's radio words
};
struct CheckField {
  int id;
  const char* text;
  RecordFlag flag;
};

struct SimpleDialogKind {
  int id;
  const char* caption;
  std::vector<NumberField> numbers;
  std::vector<LabelField> labels;
  std::vector<RadioField> radios;
  std::vector<CheckField> checks;
  int radio_group_box = 0;  // disabled with the radios when the variant is fixed
};

const SimpleDialogKind& CounterKind();               // 2100
const SimpleDialogKind& DelayRelayKind();            // 2072
const SimpleDialogKind& CounterRelayKind();          // 2076
const SimpleDialogKind& RelayKind();                 // 2070
const SimpleDialogKind& ConnectionLabelKind();       // 2040
const SimpleDialogKind& RotaryCylinderKind();        // 2057
const SimpleDialogKind& ImpulseValveKind();          // 2030
const SimpleDialogKind& RollerValveKind();           // 2056
const SimpleDialogKind& SpringCheckValveKind();      // 2084
const SimpleDialogKind& LimitSwitchKind();           // 2762
const SimpleDialogKind& ElectricalConnectionKind();  // 2112

class CSimpleParameterDlg : public CObjectDlg {
 public:
  // `fixed_variant`: the radio buttons (and their group box) cannot be changed.
  CSimpleParameterDlg(const SimpleDialogKind& kind, ParameterRecord& record, std::string title,
                      bool fixed_variant = false);
  const DialogTemplate& Template() const override { return template_; }
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;

 private:
  const SimpleDialogKind& kind_;
  ParameterRecord& record_;
  bool fixed_variant_;
  DialogTemplate template_;
};

// How a number without unit list reads back: ',' as '.', at most 89 characters.
double ReadPlainNumber(const std::string& text);
