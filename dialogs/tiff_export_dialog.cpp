/*
 * Asks for a TIFF resolution and a description, and repeats until the resolution is in range or
 * the user cancels. The edit field is the one source of the number: a preset writes its value
 * there, and OnOK reads the field whichever radio button is checked. Both results are the caller's
 * own variables, which OnOK writes before the range is tested. AskTiffResolution makes that test
 * and opens the next dialog on the values just entered.
 */
#include "dialogs/tiff_export_dialog.h"

#include <cstdlib>
#include <utility>

#include "core/checked_format.h"
#include "core/message_texts.h"
#include "core/show_message.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/help_context.h"
#include "dialogs/localize_dialog.h"
#include "names/resource_texts.h"
#include "platform/message_box.h"

namespace {

// Paired by index with kPresetValues, so entry 1 is the 200 dpi button. The loops over the pair
// run to a literal 3; a further preset needs them changed too, along with kRadios and the
// template.
constexpr int kPresets[3] = {kTiffPreset100, kTiffPreset200, kTiffPreset300};
constexpr int kPresetValues[3] = {100, 200, 300};
constexpr int kRadios[4] = {kTiffPreset100, kTiffPreset200, kTiffPreset300, kTiffCustom};
constexpr long kRangeMessage = 127;
constexpr long kResolutionName = 612;
// Used for the arrows' range, the final test and the message. The template's label "(50..600 dpi)"
// repeats the bounds as plain text and has to be changed with them.
constexpr int kLowest = 50, kHighest = 600;

// Sets all four buttons explicitly, so that exactly the given one is on without relying on the
// host to clear the others.
void CheckOnly(DialogHost& host, int radio) {
  for (int id : kRadios) host.SetCheck(id, id == radio);
}

// The resolution's field and its arrows are open only for a value of one's own.
void EnableOwnValue(DialogHost& host, bool open) {
  host.Enable(kTiffResolutionEdit, open);
  host.Enable(kTiffResolutionSpin, open);
}

// A missing text becomes an empty one, so the formatter is not handed a null pointer.
const char* Text(long number) {
  const char* text = GetMessageText(number);
  return text ? text : "";
}

}  // namespace

const DialogTemplate& CTiffExportDlg::Template() const {
  // Built on the first call and shared by later dialogs, so it holds fixed texts only; what varies
  // is given to the host in OnInitDialog.
  static const DialogTemplate t = [] {
    DialogTemplate d{kTiffExportDialogId, "TIFF-Export", {}};
    d.controls.push_back({kTiffResolutionHeading, ControlKind::kGroupBox, "Aufl\xF6sung", 0, 1});
    d.controls.push_back({kTiffPreset100, ControlKind::kRadio,
                          "100 dpi (Optimiert f\xFCr Bildschirmdarstellung)", 0, 1});
    // One choice a row, the value of one's own beside the last with its arrows and range.
    d.controls.push_back({kTiffPreset200, ControlKind::kRadio,
                          "200 dpi (Optimiert f\xFCr FAX-Versand)", 0, 1, false, true});
    d.controls.push_back({kTiffPreset300, ControlKind::kRadio,
                          "300 dpi (Optimiert f\xFCr Druckerausgabe)", 0, 1, false, true});
    d.controls.push_back(
        {kTiffCustom, ControlKind::kRadio, "Benutzerdefiniert", 0, 1, false, true});
    d.controls.push_back({kTiffResolutionEdit, ControlKind::kEdit, "", 3, 1});
    d.controls.push_back({kTiffResolutionSpin, ControlKind::kSpin, "", 0, 1});
    d.controls.push_back({kIdStatic, ControlKind::kLabel, "(50..600 dpi)", 0, 1, true});
    d.controls.push_back({kTiffDescriptionHeading, ControlKind::kGroupBox, "Beschreibung", 0, 2});
    d.controls.push_back({kTiffDescriptionEdit, ControlKind::kEdit, "", 255, 2});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CTiffExportDlg::OnInitDialog(DialogHost& host) {
  LocalizeDialog(host, Template());
  // The numbers of the group headings hold other dialogs' texts: the export's own texts come
  // from numbers of its own, else the template's stay.
  const std::pair<int, int> own_texts[] = {
      {kTiffPreset100, names::kRscTiffScreenResolution},
      {kTiffPreset200, names::kRscTiffFaxResolution},
      {kTiffPreset300, names::kRscTiffPrinterResolution},
      {kTiffCustom, names::kRscTiffCustomResolution},
      {kTiffResolutionHeading, names::kRscTiffResolutionGroup},
      {kTiffDescriptionHeading, names::kRscDescriptionFieldLabel}};
  // Has to come after LocalizeDialog, whose texts for these controls it replaces.
  for (const auto& [control, number] : own_texts) {
    const char* text = LocalizedResourceText(number);
    // The search through the template finds the control's built-in text, needed when no resource
    // text is returned.
    for (const ControlSpec& c : Template().controls)
      if (c.id == control) host.SetText(control, text != nullptr ? text : c.text);
  }
  const char* caption = LocalizedResourceText(names::kRscTiffExportCaption);
  host.SetCaption(caption != nullptr ? caption : Template().caption);
  SetCurrentHelpTopic(kTiffHelpTopic);
  host.SetText(kTiffDescriptionEdit, description_);
  host.SetText(kTiffResolutionEdit, std::to_string(*resolution_));
  // Custom stands unless a preset matches: 200 checks the second preset, 250 matches none and
  // leaves the field open for editing.
  int checked = kTiffCustom;
  for (int i = 0; i < 3; ++i)
    if (*resolution_ == kPresetValues[i]) checked = kPresets[i];
  host.SetSliderRange(kTiffResolutionSpin, kLowest, kHighest);
  CheckOnly(host, checked);
  EnableOwnValue(host, checked == kTiffCustom);
}

void CTiffExportDlg::OnCommand(DialogHost& host, int control) {
  for (int i = 0; i < 3; ++i) {
    if (control == kPresets[i]) {
      host.SetText(kTiffResolutionEdit, std::to_string(kPresetValues[i]));
      CheckOnly(host, control);
      EnableOwnValue(host, false);
      return;
    }
  }
  // The field keeps its number, so after the 300 dpi preset one's own value starts from 300.
  if (control == kTiffCustom) {
    CheckOnly(host, kTiffCustom);
    EnableOwnValue(host, true);
    return;
  }
}

void CTiffExportDlg::OnOK(DialogHost& host) {
  // In the next step, text that does not begin with a number reads as 0, which AskTiffResolution
  // rejects as below 50.
  description_ = host.GetText(kTiffDescriptionEdit);
  *resolution_ = static_cast<int>(std::atol(host.GetText(kTiffResolutionEdit).c_str()));
  host.End(kDialogOk);
}

int AskTiffResolution(std::string& description, int* resolution,
                      const std::function<int(CTiffExportDlg&)>& run) {
  for (;;) {
    // A new dialog each round shows what OnOK stored last: a rejected 700 appears again with the
    // custom button checked.
    CTiffExportDlg dialog(description, resolution);
    if (run(dialog) != kDialogOk) return 0;
    if (*resolution >= kLowest && *resolution <= kHighest) return 1;
    ShowMessageBox(
        0,
        FormatChecked(Text(kRangeMessage), {Text(kResolutionName), static_cast<double>(kLowest),
                                            static_cast<double>(kHighest)}),
        platform::kMbOk);
  }
}
