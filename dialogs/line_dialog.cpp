/*
 * Edits the colour, pen style and layer in a caller's record through three lists. OnInitDialog
 * turns the record's values into list positions and OnOK turns the positions back, so both must
 * use the same tables and offset. The record is held by reference and must outlive the dialog;
 * only OnOK writes to it, so leaving without OK keeps it as it was.
 */
#include "dialogs/line_dialog.h"

#include "dialogs/dialog_colors.h"

namespace {

constexpr int kColorList = 2645;
constexpr int kStyleList = 2646;
constexpr int kLayerList = 2647;
constexpr int kStyleOffset = 2;  // the record keeps the pen style plus 2
constexpr int kStyleCount = 4;

}  // namespace

CLineDlg::CLineDlg(ParameterRecord& record, std::string title)
    : CObjectDlg(std::move(title)), record_(record) {}

const DialogTemplate& CLineDlg::Template() const {
  // Built on the first call and shared by every later one.
  static const DialogTemplate t = [] {
    DialogTemplate d{2767, "Line", {}};
    d.controls.push_back({3180, ControlKind::kLabel, "Farbe"});
    d.controls.push_back({kColorList, ControlKind::kColorList, ""});
    d.controls.push_back({kIdStatic, ControlKind::kLabel, "Linienart"});
    d.controls.push_back({kStyleList, ControlKind::kLineStyleList, ""});
    d.controls.push_back({3065, ControlKind::kLabel, "Ebene"});
    d.controls.push_back({kLayerList, ControlKind::kCombo, ""});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CLineDlg::OnInitDialog(DialogHost& host) {
  CObjectDlg::OnInitDialog(host);
  // The entries carry no text; one per colour makes the list position an index into kDialogColors.
  host.SetComboItems(kColorList, std::vector<std::string>(kDialogColors.size()));
  const int colour = DialogColorIndex(record_.colour);
  host.SetComboSelection(kColorList, colour >= 0 ? colour : 0);
  host.SetComboItems(kStyleList, std::vector<std::string>(kStyleCount));
  // Stored styles 2 to 5 are entries 0 to 3; anything else opens on entry 0, which OK then stores
  // as 2.
  const int style = record_.line_style - kStyleOffset;
  host.SetComboSelection(kStyleList, style >= 0 && style < kStyleCount ? style : 0);
  host.SetComboItems(kLayerList, record_.layer_names);
  host.SetComboSelection(kLayerList, record_.layer_index);
}

void CLineDlg::OnOK(DialogHost& host) {
  const int colour = host.GetComboSelection(kColorList);
  if (colour >= 0 && colour < static_cast<int>(kDialogColors.size()))
    record_.colour = kDialogColors[colour];
  const int style = host.GetComboSelection(kStyleList);
  if (style >= 0) record_.line_style = style + kStyleOffset;
  // A layer naming no entry opened unchosen and comes back as it was.
  const int layer = host.GetComboSelection(kLayerList);
  if (layer >= 0) record_.layer_index = layer;
  host.End(kDialogOk);
}
