#pragma once
// The distance scale's dialog: six marks, each a label and a position with its length unit.
// Positions are kept in the record as texts; a mark without a label loses its position.

#include <array>

#include "dialogs/object_dialog.h"
#include "dialogs/parameter_record.h"

inline constexpr int kDistanceScaleDialogId = 2078;
inline constexpr std::array<int, 6> kScaleLabelEdits = {2394, 2398, 2402, 2304, 2328, 2332};
inline constexpr std::array<int, 6> kScalePositionEdits = {2396, 2400, 2404, 2308, 2330, 2334};
inline constexpr int kScaleFirstList = 2645;

class CDistanceScaleDlg : public CObjectDlg {
 public:
  CDistanceScaleDlg(ParameterRecord& record, std::string title, double maximum_position);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;

 protected:
  double StoredValueForChange(const UnitField& field) const override;

 private:
  ParameterRecord& record_;
  std::array<double, 6> positions_{};  // the numbers read on OK, base unit
};
