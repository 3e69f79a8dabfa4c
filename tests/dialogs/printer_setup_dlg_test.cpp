// The printer setup over scripted printers: the kept setup fills it (a printer that is gone
// falls back to the default), OK hands over the choice, and the settings file keeps it for
// the next run while a file that cannot be written is left as it was.
#include "dialogs/printer_setup_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dialog_fixture.h"
#include "dialogs/testing/fake_dialog_host.h"

namespace {

class TwoPrinters final : public PrinterChoice {
 public:
  std::vector<std::string> Names() override { return {"Office", "Hall", "PDF file"}; }
  int DefaultIndex() override { return 1; }
  view::PrinterMetrics Metrics(int) override { return {600, 600, {4800, 6600}}; }
};

class PrinterSetupDlgTest : public DialogFixture {
 protected:
  std::unique_ptr<CPrinterSetupDlg> Open(const PrinterSetupValues& values) {
    auto dialog = std::make_unique<CPrinterSetupDlg>(values, printers_);
    host_ = FakeDialogHost();
    host_.Load(dialog->Template());
    dialog->OnInitDialog(host_);
    return dialog;
  }

  TwoPrinters printers_;
  FakeDialogHost host_;
};

TEST_F(PrinterSetupDlgTest, ShowsTheKeptSetupAndOkHandsOverTheChoice) {
  struct Case {
    PrinterSetupValues kept;
    int printer, paper;
    bool landscape;
  } cases[] = {
      {{}, 1, 0, false},  // nothing kept: the default printer
      {{"PDF file", PrintPaper::kLetter, true}, 2, 3, true},
      {{"Gone", PrintPaper::kA3, false}, 1, 1, false},  // a printer since removed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept.printer);
    auto dialog = Open(c.kept);
    EXPECT_EQ(host_.controls[kSetupPrinterCombo].items.size(), 3u);
    EXPECT_EQ(host_.controls[kSetupPrinterCombo].selection, c.printer);
    EXPECT_EQ(host_.controls[kSetupPaperCombo].items[0], "A4");
    EXPECT_EQ(host_.controls[kSetupPaperCombo].selection, c.paper);
    EXPECT_EQ(host_.controls[kSetupLandscapeRadio].checked, c.landscape);
    EXPECT_EQ(host_.controls[kSetupPortraitRadio].checked, !c.landscape);
  }

  auto dialog = Open({"Office", PrintPaper::kA4, false});
  host_.SetComboSelection(kSetupPrinterCombo, 2);
  host_.SetComboSelection(kSetupPaperCombo, 1);
  host_.SetCheck(kSetupLandscapeRadio, true);
  dialog->OnCommand(host_, kSetupLandscapeRadio);
  EXPECT_FALSE(host_.controls[kSetupPortraitRadio].checked);
  dialog->OnOK(host_);
  EXPECT_EQ(host_.result, kDialogOk);
  EXPECT_EQ(dialog->Values(), (PrinterSetupValues{"PDF file", PrintPaper::kA3, true}));
}

TEST_F(PrinterSetupDlgTest, TheSettingsFileKeepsTheSetup) {
  EXPECT_EQ(ReadPrinterSetup(ini_), PrinterSetupValues{});  // no file yet

  const PrinterSetupValues chosen{"Hall", PrintPaper::kLegal, true};
  ASSERT_TRUE(WritePrinterSetup(chosen, ini_));
  EXPECT_EQ(ReadPrinterSetup(ini_), chosen);
  ASSERT_TRUE(platform::WriteProfileString(kPrinterSetupSection, kPaperKey, "B9", ini_));
  EXPECT_EQ(ReadPrinterSetup(ini_).paper, PrintPaper::kA4);  // unknown paper

  // A file that cannot be read is not replaced by one holding only the setup.
  const std::string locked = (dir_ / "locked.ini").string();
  { std::ofstream(locked) << "[KESTROLM]\nLANGUAGE=49\n"; }
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  if (!std::ifstream(locked).good()) {
    EXPECT_FALSE(WritePrinterSetup(chosen, locked));
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    std::ostringstream text;
    text << std::ifstream(locked).rdbuf();
    EXPECT_EQ(text.str(), "[KESTROLM]\nLANGUAGE=49\n");
  }
}

TEST(PrinterSetupPaper, NamesAndIndexes) {
  for (PrintPaper paper : kPrintPapers) EXPECT_EQ(PaperFromName(PaperName(paper)), paper);
  const std::vector<std::string> names{"Office", "PDF file"};
  EXPECT_EQ(SetupPrinterIndex({"PDF file"}, names, 0), 1);
  EXPECT_EQ(SetupPrinterIndex({}, names, 0), 0);
}

}  // namespace
