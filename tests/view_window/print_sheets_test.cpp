// Printing a sheet window through its document: the print dialog is handed the sheet's values,
// takes the default printer, turns it when the sheet is landscape, and the pages go to the
// printer it gives; Cancel prints nothing and drops the dialog.
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qimage_canvas.h"
#include "sheets/sheet_row.h"
#include "view/paint_state.h"
#include "view/print_sheet_dialog.h"
#include "view/qt/kestrane_doc.h"
#include "view_window_fixture.h"

namespace view_window {
namespace {

// A printer that counts the pages it is given.
class CountingPrinter : public view::PrintDevice {
 public:
  // Counted in EndPage, so a page that is started but never finished does not show up here.
  int pages = 0;
  int HorizontalDpi() override { return 600; }
  int VerticalDpi() override { return 600; }
  // At 600 dots per inch this is 4800 / 600 = 8 by 6600 / 600 = 11 inches.
  platform::Size PagePixels() override { return {4800, 6600}; }
  int StartDoc(const std::string&) override { return 1; }
  int StartPage() override { return 1; }
  // The canvas is 8 by 8 pixels whatever PagePixels announces; the tests look at the page count
  // and never at what was drawn.
  platform::Canvas& Page() override { return canvas_; }
  int EndPage() override { return ++pages, 1; }
  int EndDoc() override { return 1; }

 private:
  platform::qt::QImageCanvas canvas_{8, 8};
};

// What the dialogs made were asked, and how they answer.
struct DialogScript {
  // The tests use 1 to accept and 2 to cancel.
  int answer = 1;  // DoModal's
  int made = 0;
  std::vector<std::string> calls;
  view::PrintPreviewParams params;
  CountingPrinter printer;
};

// Writes what it is asked into the fixture's script, held by reference. The record therefore
// survives the dialog, which the document drops after Cancel, and one script can span several
// dialogs.
class ScriptedPrintDialog : public view::PrintSheetDialog {
 public:
  explicit ScriptedPrintDialog(DialogScript& script) : script_(script) {}
  void SetPrintPreviewParams(const view::PrintPreviewParams& params) override {
    script_.calls.push_back("params");
    script_.params = params;
  }
  void UseDefaultPrinter() override { script_.calls.push_back("default"); }
  void SetLandscape() override { script_.calls.push_back("landscape"); }
  int DoModal() override {
    script_.calls.push_back("modal");
    return script_.answer;
  }
  // The printer belongs to the script, not to the dialog, so its page count runs on from one
  // dialog to the next.
  view::PrintDevice* Printer() override { return &script_.printer; }
  view::PrintSettings Settings() const override { return {}; }

 private:
  DialogScript& script_;
};

class PrintSheetsTest : public ViewWindowTest {
 protected:
  void SetUp() override {
    ViewWindowTest::SetUp();
    // Counting in the maker tells a newly made dialog from one the document kept. The lambda
    // captures the fixture, so it has to be taken out again in TearDown.
    view::SetPrintSheetDialogMaker([this] {
      ++script_.made;
      return std::make_unique<ScriptedPrintDialog>(script_);
    });
  }
  void TearDown() override {
    // Without this the maker would go on pointing at a fixture that is gone. The script itself is
    // a member and outlives the documents that the base TearDown destroys.
    view::SetPrintSheetDialogMaker(nullptr);
    ViewWindowTest::TearDown();
  }
  DialogScript script_;
};

TEST_F(PrintSheetsTest, TheDialogGetsTheSheetsValuesAndThePagesGoToItsPrinter) {
  LoadDemo();
  // The third description has no value; the dialog is expected to get it as an empty text.
  GetSheetRow(kRow)->descriptions = {std::string("Plan"), std::string("Ed"), std::nullopt};
  CKestraneView* view = MakeView(Pending(kRow, 400, 300), 280, 150);
  CKestraneDoc& doc = *view->GetDocument();
  ASSERT_EQ(doc.PrintSheets(), 1);
  EXPECT_EQ(script_.calls, (std::vector<std::string>{"params", "default", "modal"}));
  EXPECT_EQ(script_.params.sheet, kRow);
  EXPECT_EQ(script_.params.page_count, 2);
  EXPECT_GE(script_.params.width, 1024);
  EXPECT_GE(script_.params.height, 1024);
  EXPECT_EQ(script_.params.min_zoom, doc.MinZoom());
  EXPECT_EQ(script_.params.max_zoom, doc.MaxZoom());
  EXPECT_EQ(script_.params.title, doc.Title());
  EXPECT_EQ(script_.params.texts[0], "Plan");
  EXPECT_EQ(script_.params.texts[1], "Ed");
  EXPECT_EQ(script_.params.texts[2], "");
  EXPECT_GE(script_.printer.pages, 1);
  EXPECT_EQ(GetPaintState().drawing, nullptr) << "the drawing state is the screen's again";

  // The dialog is kept for the next print; a landscape sheet turns the printer.
  GetSheetRow(kRow)->page_value = 1;
  // The call list starts afresh, but made does not: its staying at 1 is what shows that the second
  // print used the first dialog.
  script_.calls.clear();
  ASSERT_EQ(doc.PrintSheets(), 1);
  EXPECT_EQ(script_.made, 1);
  EXPECT_EQ(script_.calls, (std::vector<std::string>{"params", "default", "landscape", "modal"}));
}

TEST_F(PrintSheetsTest, CancelPrintsNothingAndDropsTheDialog) {
  LoadDemo();
  CKestraneView* view = MakeView(Pending(kRow, 400, 300), 280, 150);
  CKestraneDoc& doc = *view->GetDocument();
  script_.answer = 2;
  EXPECT_EQ(doc.PrintSheets(), 0);
  EXPECT_EQ(script_.printer.pages, 0);
  // The count was still 0 after Cancel, so the pages checked below come from this second print.
  script_.answer = 1;
  EXPECT_EQ(doc.PrintSheets(), 1);
  EXPECT_EQ(script_.made, 2) << "a new dialog after Cancel";
  EXPECT_GE(script_.printer.pages, 1);
}

TEST_F(PrintSheetsTest, WithoutADialogNothingPrints) {
  // SetUp has already installed a maker; taking it out makes PrintSheets find none and return 0.
  view::SetPrintSheetDialogMaker(nullptr);
  LoadDemo();
  CKestraneView* view = MakeView(Pending(kRow, 400, 300), 280, 150);
  EXPECT_EQ(view->GetDocument()->PrintSheets(), 0);
}

}  // namespace
}  // namespace view_window
