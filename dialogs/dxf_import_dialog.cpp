/*
 * Shows the import settings and the drawing's size, and copies the choices back into the caller's
 * settings on OK. The scale is a factor in the settings but a percentage on screen, so it is
 * multiplied by 100 on the way in and by 0.01 on the way out. Width and height are only displayed.
 */
#include "dialogs/dxf_import_dialog.h"

#include <cstdio>
#include <string>

#include "dialogs/help_context.h"
#include "dialogs/localize_dialog.h"
#include "names/resource_texts.h"
#include "names/string_table.h"
#include "units/number_text.h"

namespace {

std::string DialogNumber(double value) {
  return FormatNumbers(names::StringTableText(names::kStrDialogNumberFormat), {value});
}

}  // namespace

const DialogTemplate& CDxfImportDlg::Template() const {
  // Built on the first call and shared by all later dialogs, so nothing that depends on one import
  // may go in here.
  static const DialogTemplate t = [] {
    DialogTemplate d{kDxfImportDialogId, "DXF-Import", {}};
    // The literal is split because a hex escape takes in every hex digit that follows: the "e" of
    // "enanpassung" would otherwise become part of \xDF.
    d.controls.push_back({names::kRscDxfSizeGroup, ControlKind::kGroupBox,
                          "Gr\xF6\xDF"
                          "enanpassung"});
    d.controls.push_back({names::kRscDxfOriginalSize, ControlKind::kLabel,
                          "Originalgr\xF6\xDF"
                          "e:"});
    d.controls.push_back({kDxfWidthField, ControlKind::kLabel, "x-Size", 0, 0, true});
    d.controls.push_back({kDxfHeightField, ControlKind::kLabel, "y-Size", 0, 0, true});
    d.controls.push_back({names::kRscDxfScaling, ControlKind::kLabel, "Skalierung"});
    d.controls.push_back({kDxfScaleEdit, ControlKind::kEdit, "", kDxfScaleEditLimit});
    d.controls.push_back({kDxfScaleSpin, ControlKind::kSpin, ""});
    d.controls.push_back({names::kRscDxfPercent, ControlKind::kLabel, "%", 0, 0, true});
    d.controls.push_back({names::kRscDxfObjectGroup, ControlKind::kGroupBox, "Objektgenerierung"});
    d.controls.push_back(
        {kDxfEachBlockCheck, ControlKind::kCheck, "Jeder Block ist ein eigenes Objekt"});
    d.controls.push_back(
        {kDxfWholeDrawingCheck, ControlKind::kCheck, "Gesamte Zeichnung ist ein Objekt"});
    d.controls.push_back(
        {kDxfIgnoreUngroupedCheck, ControlKind::kCheck, "Nicht gruppierte Elemente ignorieren"});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CDxfImportDlg::OnInitDialog(DialogHost& host) {
  // A null text leaves the caption as it is.
  if (const char* caption = LocalizedResourceText(kDxfImportCaptionText)) host.SetCaption(caption);
  LocalizeDialog(host, Template());
  host.SetCheck(kDxfIgnoreUngroupedCheck, settings_.ignore_ungrouped != 0);
  host.SetCheck(kDxfEachBlockCheck, settings_.each_block_is_object != 0);
  host.SetCheck(kDxfWholeDrawingCheck, settings_.whole_drawing_is_object != 0);
  // A factor of 0.5 is shown as 50 percent. snprintf cuts a longer text to the buffer and keeps it
  // terminated.
  std::snprintf(settings_.scale_text, sizeof settings_.scale_text, "%s",
                DialogNumber(settings_.scale * 100.0).c_str());
  // Five characters are just enough for the spin button's maximum, 10000.
  host.SetTextLimit(kDxfScaleEdit, kDxfScaleEditLimit);
  host.SetText(kDxfScaleEdit, settings_.scale_text);
  // This range is for the spin button only; a typed number is not held to it in this class.
  host.SetSliderRange(kDxfScaleSpin, kDxfSpinMinimum, kDxfSpinMaximum);
  host.SetText(kDxfWidthField, DialogNumber(settings_.drawing_width));
  host.SetText(kDxfHeightField, DialogNumber(settings_.drawing_height));
}

void CDxfImportDlg::OnOK(DialogHost& host) {
  settings_.ignore_ungrouped = host.GetCheck(kDxfIgnoreUngroupedCheck) ? 1 : 0;
  settings_.each_block_is_object = host.GetCheck(kDxfEachBlockCheck) ? 1 : 0;
  settings_.whole_drawing_is_object = host.GetCheck(kDxfWholeDrawingCheck) ? 1 : 0;
  // The cut comes before both uses, so the number is read from at most ten characters;
  // `scale_text` gets the same text, as far as its buffer holds it.
  const std::string text = host.GetText(kDxfScaleEdit).substr(0, kDxfScaleReadLimit);
  std::snprintf(settings_.scale_text, sizeof settings_.scale_text, "%s", text.c_str());
  // A text that is no number (NaN among them) reads as 0, which the caller's range refuses.
  settings_.scale = ReadNumber(text) * 0.01;
  host.End(kDialogOk);
}

void CDxfImportDlg::OnCommand(DialogHost& host, int control) {
  (void)host;
  // The check boxes need no handling here, because OnOK reads their state from the host.
  if (control == kIdHelp) OpenCurrentHelpTopic();
}
