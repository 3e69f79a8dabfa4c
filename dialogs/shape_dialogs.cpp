/*
 * Runs the lamp's colour dialog and the dialog shared by rectangle and ellipse. The template
 * describes the controls, OnInitDialog fills them from the record, and OnOK reads them back and
 * ends the dialog. The record is held by reference and must outlive the dialog; these handlers
 * write to it only in OnOK.
 */
#include "dialogs/shape_dialogs.h"

#include <climits>

#include "dialogs/dialog_colors.h"
#include "dialogs/simple_parameter_dialogs.h"
#include "dialogs/unit_value_dialogs.h"
#include "names/resource_texts.h"
#include "units/number_text.h"

namespace {

constexpr int kColorLabel = 3180;

void FillColors(DialogHost& host, int list, unsigned colour) {
  // The entries have empty texts; only their position counts, and it is the index into
  // kDialogColors.
  host.SetComboItems(list, std::vector<std::string>(kDialogColors.size()));
  // A colour that is none of the sixteen opens on the first.
  const int index = DialogColorIndex(colour);
  host.SetComboSelection(list, index >= 0 ? index : 0);
}

unsigned ChosenColor(DialogHost& host, int list, unsigned stored) {
  const int index = host.GetComboSelection(list);
  // The bounds protect the table lookup; with nothing selected the stored colour is kept.
  return index >= 0 && index < 16 ? kDialogColors[index] : stored;
}

// A stored choice naming no entry opens with none chosen and is returned as it came.
int ChosenOr(DialogHost& host, int list, int stored, int offset = 0) {
  // The offset is added to a list index only: entry 3 with offset 2 returns 5, while the stored
  // value already contains it.
  const int index = host.GetComboSelection(list);
  return index >= 0 ? index + offset : stored;
}

int ReadInt(const std::string& text) {
  const long v = ReadLong(text);
  // Where long is wider than int, clamping keeps the cast from changing the number: 3000000000
  // becomes 2147483647.
  return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
}

}  // namespace

CLampDlg::CLampDlg(ParameterRecord& record, std::string title)
    : CObjectDlg(std::move(title)), record_(record) {}

const DialogTemplate& CLampDlg::Template() const {
  // Built on the first call and shared by every lamp dialog, so nothing from a single record may
  // go into it.
  static const DialogTemplate t = [] {
    DialogTemplate d{kLampDialogId, "Lampe", {}};
    d.controls.push_back({kColorLabel, ControlKind::kLabel, "Farbe"});
    d.controls.push_back({kLampColorList, ControlKind::kColorList, ""});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CLampDlg::OnInitDialog(DialogHost& host) {
  CObjectDlg::OnInitDialog(host);
  FillColors(host, kLampColorList, record_.colour);
}

void CLampDlg::OnOK(DialogHost& host) {
  record_.colour = ChosenColor(host, kLampColorList, record_.colour);
  host.End(kDialogOk);
}

CShapeDlg::CShapeDlg(bool ellipse, ParameterRecord& record, std::string title)
    : CObjectDlg(std::move(title)), ellipse_(ellipse), record_(record) {}

const DialogTemplate& CShapeDlg::Template() const {
  auto build = [](bool ellipse) {
    DialogTemplate d{
        ellipse ? kEllipseDialogId : kRectangleDialogId, ellipse ? "Ellipse" : "Rechteck", {}};
    // Both label tables follow the order of kShapeCoordinateEdits and so of the record's
    // coordinates: entry 2 is the rectangle's width or the ellipse's X radius, in edit 2398.
    const std::pair<int, const char*> rectangle_labels[4] = {{names::kRscLeftLabel, "X:"},
                                                             {names::kRscTopLabel, "Y:"},
                                                             {kRectangleWidthLabel, "Breite:"},
                                                             {kRectangleHeightLabel, "H\xF6he:"}};
    const std::pair<int, const char*> ellipse_labels[4] = {
        {names::kRscCentreXLabel, "Mittelpunkt X:"},
        {names::kRscCentreYLabel, "Mittelpunkt Y:"},
        {names::kRscRadiusXLabel, "Radius X:"},
        {names::kRscRadiusYLabel, "Radius Y:"}};
    for (int i = 0; i < 4; ++i) {
      const auto& label = ellipse ? ellipse_labels[i] : rectangle_labels[i];
      // The 4 is the edit's character limit, which OnInitDialog sets again; change both together.
      AddQuantityRow(d, label.first, label.second, kShapeCoordinateEdits[i], 0, 4);
    }
    if (ellipse) {
      AddQuantityRow(d, names::kRscStartAngleLabel, "Startwinkel:", kEllipseStartAngle, 0, 3);
      AddQuantityRow(d, names::kRscEndAngleLabel, "Endwinkel:", kEllipseEndAngle, 0, 3);
    }
    d.controls.push_back({3004, ControlKind::kLabel, "Zeichenebene"});
    d.controls.push_back({kShapeLayerList, ControlKind::kCombo, ""});
    d.controls.push_back({kColorLabel, ControlKind::kLabel, "Farbe"});
    d.controls.push_back({kShapeColorList, ControlKind::kColorList, ""});
    d.controls.push_back({names::kRscLineStyleLabel, ControlKind::kLabel, "Linienart:"});
    d.controls.push_back({kShapeLineStyleList, ControlKind::kLineStyleList, ""});
    // The text is split because a hex escape takes in every hex digit after it: the c of the next
    // piece would otherwise become part of the E4 escape.
    d.controls.push_back({kShapeFill, ControlKind::kCheck,
                          "Fl\xE4"
                          "che f\xFCllen"});
    AddStandardButtons(d);
    return d;
  };
  // The first call builds both variants, whichever is asked for; later calls only choose between
  // them.
  static const DialogTemplate rectangle = build(false);
  static const DialogTemplate ellipse = build(true);
  return ellipse_ ? ellipse : rectangle;
}

void CShapeDlg::OnInitDialog(DialogHost& host) {
  CObjectDlg::OnInitDialog(host);
  for (int i = 0; i < 4; ++i) {
    // A minus sign uses one of the four characters, so whole numbers from -999 to 9999 can be
    // typed.
    host.SetTextLimit(kShapeCoordinateEdits[i], 4);
    host.SetText(kShapeCoordinateEdits[i], std::to_string(record_.coordinates[i]));
  }
  if (ellipse_) {
    host.SetTextLimit(kEllipseStartAngle, 3);
    host.SetTextLimit(kEllipseEndAngle, 3);
    host.SetText(kEllipseStartAngle, FormatEditNumber(record_.values[0]));
    host.SetText(kEllipseEndAngle, FormatEditNumber(record_.values[1]));
  }
  host.SetComboItems(kShapeLayerList, record_.layer_names);
  host.SetComboSelection(kShapeLayerList, record_.layer_index);
  FillColors(host, kShapeColorList, record_.colour);
  // As with the colours, the texts are empty and the position alone identifies the style.
  host.SetComboItems(kShapeLineStyleList, std::vector<std::string>(kDialogLineStyles.size()));
  // The record's word is two above the list index: word 2 selects entry 0, and OnOK adds the two
  // again.
  host.SetComboSelection(kShapeLineStyleList, record_.line_style - kLineStyleWordOffset);
  host.SetCheck(kShapeFill, record_.flag_a != 0);
}

void CShapeDlg::OnOK(DialogHost& host) {
  // The controls are read into a copy, so fields without a control carry over and an exception
  // during reading leaves the record as it was.
  ParameterRecord edited = record_;
  for (int i = 0; i < 4; ++i)
    edited.coordinates[i] = ReadInt(host.GetText(kShapeCoordinateEdits[i]));
  // The rectangle's template has no angle edits, so its record keeps the values it came with.
  if (ellipse_) {
    edited.values[0] = ReadPlainNumber(host.GetText(kEllipseStartAngle));
    edited.values[1] = ReadPlainNumber(host.GetText(kEllipseEndAngle));
  }
  edited.layer_index = ChosenOr(host, kShapeLayerList, record_.layer_index);
  edited.colour = ChosenColor(host, kShapeColorList, record_.colour);
  edited.line_style = ChosenOr(host, kShapeLineStyleList, record_.line_style, kLineStyleWordOffset);
  edited.flag_a = host.GetCheck(kShapeFill) ? 1 : 0;
  record_ = edited;
  host.End(kDialogOk);
}
