/*
 * Shows six label and position pairs from a ParameterRecord and stores them back on OK. The
 * constructor ties each position to a unit field that reads into `positions_`; OnInitDialog then
 * blanks the unset ones, and OnOK turns the numbers into texts again.
 */
#include "dialogs/distance_scale_dialog.h"

#include "dialogs/unit_value_dialogs.h"
#include "names/resource_texts.h"
#include "names/string_table.h"
#include "units/number_text.h"

namespace {

const std::string& LabelOf(const ParameterRecord& r, int k) {
  return k == 0 ? r.label : r.more_labels[k - 1];
}
std::string& LabelOf(ParameterRecord& r, int k) { return k == 0 ? r.label : r.more_labels[k - 1]; }

}  // namespace

CDistanceScaleDlg::CDistanceScaleDlg(ParameterRecord& record, std::string title,
                                     double maximum_position)
    : CObjectDlg(std::move(title)), record_(record) {
  for (int k = 0; k < 6; ++k) {
    positions_[k] = ReadNumber(record.positions[k]);
    // The field gets a pointer into `positions_`, so this object must stay in place while the
    // fields are used. Typed values are bounded by 0 and the maximum.
    AddUnitField(kScaleFirstList + k, kScalePositionEdits[k], &positions_[k],
                 kUnitScalePosition0 + k, UnitGroup::kLength, 0, maximum_position);
  }
}

const DialogTemplate& CDistanceScaleDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{kDistanceScaleDialogId,
                     "Wegma\xDF"
                     "stab",
                     {}};
    d.controls.push_back({kIdStatic, ControlKind::kLabel, ""});
    d.controls.push_back({names::kRscScaleMarkHeading, ControlKind::kLabel, "Marke", 0, 0, true});
    d.controls.push_back(
        {names::kRscScalePositionHeading, ControlKind::kLabel, "Position", 0, 0, true});
    for (int k = 0; k < 6; ++k) {
      d.controls.push_back({kIdStatic, ControlKind::kLabel, std::to_string(k + 1) + "."});
      d.controls.push_back({kScaleLabelEdits[k], ControlKind::kEdit, ""});
      d.controls.push_back({kScalePositionEdits[k], ControlKind::kEdit, ""});
      d.controls.push_back({kScaleFirstList + k, ControlKind::kCombo, ""});
    }
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

double CDistanceScaleDlg::StoredValueForChange(const UnitField& field) const {
  // The number the record holds for the row, not what was typed.
  return ReadNumber(record_.positions[field.list - kScaleFirstList]);
}

void CDistanceScaleDlg::OnInitDialog(DialogHost& host) {
  CObjectDlg::OnInitDialog(host);
  for (int k = 0; k < 6; ++k) {
    host.SetText(kScaleLabelEdits[k], LabelOf(record_, k));
    // An empty text was still read as a number for the unit field. Clearing both the edit and
    // `last_shown` keeps that number from appearing as a position; index k works because the
    // fields were added in mark order.
    if (record_.positions[k].empty()) {
      unit_fields()[k].last_shown.clear();
      host.SetText(kScalePositionEdits[k], "");
    }
  }
}

void CDistanceScaleDlg::OnOK(DialogHost& host) {
  // Must come before the loop, which formats the numbers this call reads.
  ReadUnitFields(host);
  ParameterRecord edited = record_;
  const char* format = names::StringTableText(names::kStrDialogNumberFormat);
  for (int k = 0; k < 6; ++k) {
    LabelOf(edited, k) = CutText(host.GetText(kScaleLabelEdits[k]), 255);
    // The edit's text decides, since `positions_[k]` holds a number even for a blank edit. A label
    // with no position is kept here, with an empty position text.
    const bool placed =
        !LabelOf(edited, k).empty() && !host.GetText(kScalePositionEdits[k]).empty();
    edited.positions[k] = placed ? FormatNumbers(format, {positions_[k]}) : std::string();
  }
  record_ = edited;
  host.End(kDialogOk);
}
