// The TIFF export dialog: presets fill and grey the resolution and its arrows (which step
// within 50..600), the custom choice opens them,
// OK reads both fields, and values outside 50..600 bring the range message and the dialog
// again.
#include "dialogs/tiff_export_dialog.h"

#include <gtest/gtest.h>

#include "core/message_texts.h"
#include "dialogs/dialog_host.h"
#include "dialogs/testing/fake_dialog_host.h"
#include "dialog_fixture.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"

namespace {

using TiffExportDialogTest = DialogFixture;

TEST_F(TiffExportDialogTest, PresetsFillAndGreyTheResolution) {
  std::string description = "Press";
  // 200 equals one of the presets, so the dialog must open with that radio checked and the edit
  // and arrows greyed. The 50 and 600 checked below are the arrows' limits even while they are
  // greyed.
  int resolution = 200;
  CTiffExportDlg dialog(description, &resolution);
  FakeDialogHost host;
  host.Load(dialog.Template());
  dialog.OnInitDialog(host);
  EXPECT_TRUE(host.controls[kTiffPreset200].checked);
  EXPECT_FALSE(host.controls[kTiffResolutionEdit].enabled);
  EXPECT_FALSE(host.controls[kTiffResolutionSpin].enabled);
  EXPECT_EQ(host.controls[kTiffResolutionSpin].slider_min, 50);
  EXPECT_EQ(host.controls[kTiffResolutionSpin].slider_max, 600);
  EXPECT_EQ(host.controls[kTiffDescriptionEdit].text, "Press");

  struct Step {
    int control;
    const char* text;
    bool enabled;
  };
  // The order of the steps matters: the custom choice comes right after the 200 preset and still
  // expects "200", because it only opens the field and leaves the number standing. It also leaves
  // the edit enabled for the typing that follows.
  for (const Step& s : {Step{kTiffPreset100, "100", false}, Step{kTiffPreset300, "300", false},
                        Step{kTiffPreset200, "200", false}, Step{kTiffCustom, "200", true}}) {
    dialog.OnCommand(host, s.control);
    EXPECT_EQ(host.controls[kTiffResolutionEdit].text, s.text);
    EXPECT_EQ(host.controls[kTiffResolutionEdit].enabled, s.enabled);
    EXPECT_EQ(host.controls[kTiffResolutionSpin].enabled, s.enabled);
    for (int radio : {kTiffPreset100, kTiffPreset200, kTiffPreset300, kTiffCustom})
      EXPECT_EQ(host.controls[radio].checked, radio == s.control) << radio;
  }
  host.Type(kTiffResolutionEdit, "450");
  host.Type(kTiffDescriptionEdit, "Plan");
  dialog.OnOK(host);
  // OK writes through the reference and the pointer given to the constructor, so the caller's own
  // variables change.
  EXPECT_EQ(host.result, kDialogOk);
  EXPECT_EQ(resolution, 450);
  EXPECT_EQ(description, "Plan");

  // A value that is no preset opens with the custom choice.
  resolution = 150;
  // A second dialog and a new host are needed, since the opening choice is made in OnInitDialog
  // from the resolution held at that moment.
  CTiffExportDlg custom(description, &resolution);
  FakeDialogHost other;
  other.Load(custom.Template());
  custom.OnInitDialog(other);
  EXPECT_TRUE(other.controls[kTiffCustom].checked);
  EXPECT_TRUE(other.controls[kTiffResolutionEdit].enabled);
}

// The headings' numbers hold the valve dialog's and "Unit": the export shows its own texts.
TEST_F(TiffExportDialogTest, HeadingsTakeTheExportsOwnTexts) {
  Resources()[332] = "Valve body";
  Resources()[333] = "2/2-way valve";
  Resources()[74] = "Unit";
  // Entries 9, 14 and 10 are the ones that must appear; the three set before them are decoys that
  // would show up if a heading were looked up under the wrong number.
  Resources()[9] = "TIFF Export";
  Resources()[14] = "Resolution";
  Resources()[10] = "100 dpi (screen)";
  std::string description;
  int resolution = 100;
  CTiffExportDlg dialog(description, &resolution);
  FakeDialogHost host;
  host.Load(dialog.Template());
  dialog.OnInitDialog(host);
  EXPECT_EQ(host.caption, "TIFF Export");
  EXPECT_EQ(host.controls[kTiffResolutionHeading].text, "Resolution");
  EXPECT_EQ(host.controls[kTiffPreset100].text, "100 dpi (screen)");
  EXPECT_EQ(host.controls[kTiffDescriptionHeading].text, "Beschreibung");  // no text 153
  // No text is set for this radio, so the template's German wording stays. The umlaut is the
  // single byte FC, and the escape ends there because "r" is no hex digit.
  EXPECT_EQ(host.controls[kTiffPreset200].text, "200 dpi (Optimiert f\xFCr FAX-Versand)");
}

// Text 127 is the pattern and 612 fills its %s; other numbers give null.
const char* RangeTexts(long number) {
  return number == 127   ? "%s must lie between %.1f and %.1f."
         : number == 612 ? "The resolution"
                         : nullptr;
}

TEST_F(TiffExportDialogTest, ValuesOutsideTheRangeAskAgain) {
  platform::testing::ScriptedMessageBox boxes;
  platform::ScopedMessageBoxService installed(&boxes);
  const MessageTextProvider previous = SetMessageTextProvider(RangeTexts);
  // The entries are used up across both calls that take them: the first consumes 49, 601 and 50,
  // the second only 600. Both limits are therefore accepted themselves.
  const char* typed[] = {"49", "601", "50", "600"};
  std::string description;
  int resolution = 100;
  int runs = 0;
  auto user = [&](CTiffExportDlg& dialog) {
    FakeDialogHost host;
    host.Load(dialog.Template());
    dialog.OnInitDialog(host);
    // The field is greyed while a preset is chosen, so each run picks the custom choice before
    // typing.
    dialog.OnCommand(host, kTiffCustom);
    host.Type(kTiffResolutionEdit, typed[runs++]);
    dialog.OnOK(host);
    return host.result;
  };
  EXPECT_EQ(AskTiffResolution(description, &resolution, user), 1);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(resolution, 50);
  ASSERT_EQ(boxes.asked().size(), 2u);
  EXPECT_EQ(boxes.asked()[0].text, "The resolution must lie between 50.0 and 600.0.");
  EXPECT_EQ(AskTiffResolution(description, &resolution, user), 1);
  EXPECT_EQ(resolution, 600);
  // Cancelling needs its own callback, as the shared one has no typed entry left.
  EXPECT_EQ(
      AskTiffResolution(description, &resolution, [](CTiffExportDlg&) { return kDialogCancel; }),
      0);
  SetMessageTextProvider(previous);
}

}  // namespace
