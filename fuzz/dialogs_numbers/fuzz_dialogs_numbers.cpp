// Numbers the dialogs read from users and files: typed entries in a unit, list-entry and
// number templates, stored drawing sizes, distance-scale positions and the unit digits of the
// settings file. The input is split at newlines into the texts each step reads.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogs/distance_scale_dialog.h"
#include "dialogs/option_dialogs.h"
#include "dialogs/testing/fake_dialog_host.h"
#include "units/number_text.h"
#include "units/unit_conversion.h"
#include "units/unit_settings.h"

namespace {

std::vector<std::string> Pieces(const uint8_t* data, size_t size) {
  std::vector<std::string> pieces(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') pieces.emplace_back();
    else pieces.back() += static_cast<char>(data[i]);
  }
  while (pieces.size() < 4) pieces.emplace_back();
  return pieces;
}

void MustHold(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> p = Pieces(data, size);

  // A number read is finite and comes back from its 17 digits.
  if (auto v = TryReadNumber(p[0])) {
    MustHold(std::isfinite(*v));
    NumberStyle exact;
    exact.precision = 17;
    MustHold(ReadNumber(FormatNumber(*v, exact)) == *v);
    MustHold(std::isfinite(RoundToSixDigits(*v)));
  }
  (void)ReadLong(p[0]);
  (void)TruncateToLong(ReadNumber(p[1]) * 1e300);

  // A typed entry in any unit list entry text, and the entry texts themselves.
  const double stored = ParseInUnit(p[1], p[0], 1.0);
  MustHold(std::isfinite(stored));
  (void)FormatNumbers(p[2], {ReadNumber(p[0]), stored, 3.0});

  // The unit digits of a hand-edited settings file stay within their lists.
  UnitSettings units;
  ApplyUnitDigitsText(units, p[3]);
  for (int k = 0; k < kUnitDigitCount; ++k)
    MustHold(units.digits[k] >= 0 && units.digits[k] < UnitDigitLimit(k));
  MustHold(UnitDigitsText(units).size() == kUnitDigitCount);
  const int limited_pressure = units.digits[kUnitPressure];
  (void)UnitEntryTexts(UnitGroup::kPressure, ReadNumber(p[0]), ReadNumber(p[1]));
  (void)limited_pressure;

  // A stored drawing size opens and is stored again.
  {
    PaperFormatRecord paper;
    paper.custom = 1;
    paper.width = p[0];
    paper.height = p[1];
    paper.metric = size % 2;
    CPaperFormatDlg dialog(paper);
    FakeDialogHost host;
    host.Load(dialog.Template());
    dialog.OnInitDialog(host);
    host.Type(kPaperWidthEdit, p[2]);
    dialog.OnOK(host);
  }

  // Distance-scale positions as texts of the record.
  {
    ResetUnitSettings();
    SetUnitSettingsStore({"/nonexistent/kestrane-fuzz/halvard.ini", "Kestrane"});
    ParameterRecord record;
    for (int k = 0; k < 6; ++k) record.positions[k] = p[k % p.size()];
    record.label = "A";
    CDistanceScaleDlg dialog(record, "t", ReadNumber(p[2]));
    FakeDialogHost host;
    host.Load(dialog.Template());
    dialog.OnInitDialog(host);
    dialog.OnSelChange(host, kScaleFirstList);
    dialog.OnOK(host);
  }
  return 0;
}
