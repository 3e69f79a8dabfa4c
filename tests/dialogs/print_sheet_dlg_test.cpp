// The print dialog over scripted printers: the kept values fill it, fit to paper uses the
// chosen printer (turned when "Rotate" is set), OK hands over the previewed scale held in the
// zoom limits and keeps everything by name, Cancel keeps what an earlier OK kept, and the
// preview shows n × n tiles in dark red.
#include "dialogs/print_sheet_dlg.h"

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/testing/fake_dialog_host.h"
#include "platform/qt/qimage_canvas.h"

namespace {

class ScriptedPrinters final : public PrinterChoice {
 public:
  std::vector<std::string> Names() override { return {"Office", "PDF file"}; }
  int DefaultIndex() override { return 0; }
  view::PrinterMetrics Metrics(int index) override {
    return index == 0 ? view::PrinterMetrics{600, 600, {4800, 6600}}
                      : view::PrinterMetrics{100, 100, {2000, 1000}};
  }
};

class PrintSheetDlgTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    params_.sheet = 3;
    params_.width = 409600;
    params_.height = 307200;
    params_.min_zoom = 0.1;
    params_.max_zoom = 4;
    params_.title = "Plan";
    params_.texts = {"Press", "Ann", "Works"};
  }
  std::unique_ptr<CPrintSheetDlg> Open(bool has_project = false) {
    auto dialog = std::make_unique<CPrintSheetDlg>(kept_, params_, printers_, has_project);
    host_ = FakeDialogHost();
    host_.Load(dialog->Template());
    dialog->OnInitDialog(host_);
    return dialog;
  }

  PrintDialogKept kept_;
  view::PrintPreviewParams params_;
  ScriptedPrinters printers_;
  FakeDialogHost host_;
};

TEST_F(PrintSheetDlgTest, FitsToTheChosenPrinterAndKeepsWhatOkChose) {
  auto dialog = Open();
  EXPECT_EQ(host_.controls[kPrintPrinterCombo].selection, 0);
  EXPECT_EQ(host_.controls[kPrintScaleEdit].text, "100");
  EXPECT_EQ(host_.controls[kPrintScaleSpin].slider_min, 10);
  EXPECT_EQ(host_.controls[kPrintScaleSpin].slider_max, 400);
  EXPECT_EQ(host_.controls[kPrintInfoTexts[1]].text, "Press");
  EXPECT_FALSE(host_.controls[kPrintAllCheck].enabled);  // no project run is offered

  dialog->OnCommand(host_, kPrintFitButton);
  EXPECT_EQ(host_.controls[kPrintScaleEdit].text, "199");
  host_.SetCheck(kPrintRotateCheck, true);
  dialog->OnCommand(host_, kPrintRotateCheck);
  dialog->OnCommand(host_, kPrintFitButton);
  EXPECT_EQ(host_.controls[kPrintScaleEdit].text, "265");

  host_.Type(kPrintScaleEdit, "1000");  // held at 400
  dialog->OnEditChange(host_, kPrintScaleEdit);
  host_.Type(kPrintLeftEdit, "12.5");
  dialog->OnEditChange(host_, kPrintLeftEdit);
  host_.Type(kPrintCopiesEdit, "3");
  host_.SetCheck(kPrintCollateCheck, true);
  host_.SetComboSelection(kPrintPrinterCombo, 1);
  dialog->OnSelChange(host_, kPrintPrinterCombo);
  dialog->OnOK(host_);
  EXPECT_EQ(host_.result, kDialogOk);
  EXPECT_EQ(dialog->PrinterIndex(), 1);
  const view::PrintSettings s = dialog->Settings();
  EXPECT_EQ(s.scale_percent, 400);
  EXPECT_EQ(s.copies, 3);
  EXPECT_TRUE(s.collate);
  EXPECT_TRUE(s.rotate);
  EXPECT_DOUBLE_EQ(s.left_margin_mm, 12.5);

  // The next use opens with what OK kept, the printer by its name; Cancel keeps it.
  auto again = Open();
  EXPECT_EQ(host_.controls[kPrintPrinterCombo].selection, 1);
  EXPECT_EQ(host_.controls[kPrintScaleEdit].text, "400");
  EXPECT_TRUE(host_.controls[kPrintRotateCheck].checked);
  again->OnCancel(host_);
  EXPECT_EQ(host_.result, kDialogCancel);
  EXPECT_EQ(kept_.scale_percent, 400);
}

TEST_F(PrintSheetDlgTest, MarginsAreHeldAndAFitWithoutPageLeavesTheScale) {
  auto dialog = Open();
  host_.Type(kPrintLeftEdit, "-250");
  dialog->OnEditChange(host_, kPrintLeftEdit);
  dialog->OnOK(host_);
  EXPECT_DOUBLE_EQ(dialog->Settings().left_margin_mm, -100);

  params_.width = 0;  // nothing to fit
  auto empty = Open();
  host_.Type(kPrintScaleEdit, "150");
  empty->OnCommand(host_, kPrintFitButton);
  EXPECT_EQ(host_.controls[kPrintScaleEdit].text, "150");
}

TEST_F(PrintSheetDlgTest, ThePreviewShowsTheTilesInDarkRed) {
  params_.width = 2048000;
  params_.height = 1024000;
  auto dialog = Open();
  host_.SetComboSelection(kPrintPrinterCombo, 1);  // 100 dpi, 2,000 × 1,000 pixels
  dialog->OnSelChange(host_, kPrintPrinterCombo);
  host_.Type(kPrintScaleEdit, "400");
  dialog->OnEditChange(host_, kPrintScaleEdit);
  platform::qt::QImageCanvas canvas(210, 210);
  ASSERT_TRUE(dialog->PaintFrame(kPrintPreviewFrame, canvas, {210, 210}));
  // The page is 200 × 95 at (5, 57); five tiles each way: four inner lines and the edges.
  const QImage& image = canvas.image();
  int dark_red_columns = 0;
  for (int x = 0; x < 210; ++x)
    if (image.pixelColor(x, 100) == QColor(128, 0, 0)) ++dark_red_columns;
  EXPECT_EQ(dark_red_columns, 5);
  int dark_red_rows = 0;
  for (int y = 0; y < 210; ++y)
    if (image.pixelColor(7, y) == QColor(128, 0, 0)) ++dark_red_rows;
  EXPECT_EQ(dark_red_rows, 5);
  // A frame too small for a page stays blank.
  platform::qt::QImageCanvas small(10, 10);
  EXPECT_FALSE(dialog->PaintFrame(kPrintPreviewFrame, small, {10, 10}));
}

// "Fit to paper" sets the scale text from inside the dialog, which brings no edit change: the
// preview shows the fitted scale all the same, as it would had the user typed it.
TEST_F(PrintSheetDlgTest, ThePreviewFollowsFitToPaper) {
  params_.width = 2048000;
  params_.height = 1024000;
  auto fitted = Open();
  host_.Type(kPrintScaleEdit, "400");
  fitted->OnEditChange(host_, kPrintScaleEdit);
  fitted->OnCommand(host_, kPrintFitButton);
  const std::string fit = host_.controls[kPrintScaleEdit].text;
  ASSERT_NE(fit, "400");
  platform::qt::QImageCanvas after_fit(210, 210);
  ASSERT_TRUE(fitted->PaintFrame(kPrintPreviewFrame, after_fit, {210, 210}));

  auto typed = Open();
  host_.Type(kPrintScaleEdit, fit);
  typed->OnEditChange(host_, kPrintScaleEdit);
  platform::qt::QImageCanvas as_typed(210, 210);
  ASSERT_TRUE(typed->PaintFrame(kPrintPreviewFrame, as_typed, {210, 210}));
  EXPECT_EQ(after_fit.image(), as_typed.image());
}

// With a project open the box and, once it is checked, the modes are offered; "Always scale
// automatically" fits without enlarging. Later files of the run confirm themselves by mode:
// fitted anew and never above 100 %, or the last scale text; Cancel ends the run.
TEST_F(PrintSheetDlgTest, AProjectRunOffersItsModesAndLaterFilesConfirmThemselves) {
  auto dialog = Open(true);
  EXPECT_TRUE(host_.controls[kPrintAllCheck].enabled);
  EXPECT_FALSE(host_.controls[kPrintModeAuto].enabled);
  host_.SetCheck(kPrintAllCheck, true);
  dialog->OnCommand(host_, kPrintAllCheck);
  EXPECT_TRUE(host_.controls[kPrintModeAuto].enabled);
  host_.SetCheck(kPrintModeManual, false);
  host_.SetCheck(kPrintModeAuto, true);
  dialog->OnCommand(host_, kPrintModeAuto);
  EXPECT_EQ(host_.controls[kPrintScaleEdit].text, "100");  // fits at 199: not enlarged
  host_.SetCheck(kPrintRotateCheck, true);
  dialog->OnCommand(host_, kPrintRotateCheck);
  dialog->OnOK(host_);
  EXPECT_TRUE(kept_.print_all);
  EXPECT_EQ(kept_.mode, 1);

  struct Case {
    int mode;
    int width, height;
    const char* last_text;
    int scale;
  } cases[] = {
      {1, 409600, 307200, "100", 100},    // would fit at 265: held at 100
      {1, 4096000, 3072000, "100", 26},   // turned, fitted anew
      {2, 4096000, 3072000, "150", 150},  // the last scale text
      {2, 409600, 307200, "1000", 400},   // held in the zoom limits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    kept_.mode = c.mode;
    kept_.scale_text = c.last_text;
    params_.width = c.width;
    params_.height = c.height;
    CPrintSheetDlg later(kept_, params_, printers_, true);
    later.ConfirmLaterProjectFile();
    EXPECT_EQ(later.Settings().scale_percent, c.scale);
    EXPECT_TRUE(later.Settings().rotate);
    EXPECT_EQ(later.PrinterIndex(), 0);
  }

  // The box opens checked from the kept run; Cancel clears it.
  auto again = Open(true);
  EXPECT_TRUE(host_.controls[kPrintAllCheck].checked);
  EXPECT_TRUE(host_.controls[kPrintModeLast].checked);
  again->OnCancel(host_);
  EXPECT_FALSE(kept_.print_all);
}

}  // namespace
