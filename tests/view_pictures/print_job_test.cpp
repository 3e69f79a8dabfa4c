// Printing on a scripted printer: page steps, copies, turned sheets, margins, scales held in
// the zoom limits, the spooler's error codes and a cancel from the progress window.
#include "view/print_job.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/qt/qimage_canvas.h"
#include "view/paint_state.h"

namespace view {
namespace {

// Runs print jobs against a scripted device and compares the pages it records with offsets worked
// out by hand. Each job test gives a fresh ScriptedPrinter to PrintOn, which fills the request,
// calls RunPrintJob and returns the result, the errors shown and the pages. The device learns
// where a page lies from the shared paint state, read in EndPage, so the job must leave that
// page's offsets in place until the call. Pages pile up in the device, so using one twice would
// mix two runs. The layout tests check the arithmetic directly, without a device.
class ScriptedPrinter : public PrintDevice {
 public:
  int dpi_x = 600, dpi_y = 600;
  platform::Size page{4800, 6600};
  int start_doc = 1;
  std::vector<int> page_results;           // EndPage's answers in order; then 1
  std::vector<std::pair<int, int>> pages;  // page offsets as each page ended
  std::vector<int> origin_shifts;
  bool ended = false;

  int HorizontalDpi() override { return dpi_x; }
  int VerticalDpi() override { return dpi_y; }
  platform::Size PagePixels() override { return page; }
  int StartDoc(const std::string&) override { return start_doc; }
  int StartPage() override { return 1; }
  platform::Canvas& Page() override { return canvas_; }
  int EndPage() override {
    const PaintState& state = GetPaintState();
    pages.emplace_back(state.page_offset_x, state.page_offset_y);
    origin_shifts.push_back(state.origin_shift_x);
    // The page is already recorded, so size() is its number counted from 1: with page_results {-3}
    // the first page answers -3 and a second one 1.
    if (pages.size() <= page_results.size()) return page_results[pages.size() - 1];
    return 1;
  }
  int EndDoc() override {
    ended = true;
    return 1;
  }

 private:
  platform::qt::QImageCanvas canvas_{8, 8};
};

class PrintProgress : public OutputProgress {
 public:
  void SetRange(std::int64_t count) override { range = count; }
  void SetPosition(std::int64_t) override {}
  // Counts the call before comparing, so cancel_after = 1 lets the first call pass and makes the
  // second (2 <= 1) cancel.
  bool KeepGoing() override { return ++calls <= cancel_after; }
  std::int64_t range = 0;
  int calls = 0, cancel_after = 1 << 30;
};

TEST(PrintLayout, StepsAndUnitsFromThePrintersPage) {
  PrintLayout l;
  ASSERT_TRUE(ComputePrintLayout(600, 600, {4800, 6600}, {}, 0, 0, &l));
  // The expected area is 99.5 % of the page: 4800 * 0.995 = 4776 and 6600 * 0.995 = 6567.
  EXPECT_EQ(l.printable_width, 4776);
  EXPECT_EQ(l.printable_height, 6567);
  // At 600 dpi a step is the printable pixels * 1024 / 6, so 4776 gives 815104. A pixel is 170.67
  // units, cut to 170 below; a step built from the cut value would fall short, at 811920.
  EXPECT_EQ(l.step_x, 815104);
  EXPECT_EQ(l.step_y, 1120768);
  EXPECT_EQ(l.units_per_pixel, 170);
  // The smaller dpi sets the step.
  ASSERT_TRUE(ComputePrintLayout(600, 300, {4800, 6600}, {}, 0, 0, &l));
  EXPECT_EQ(l.step_x, 4776 * 1024 / 3);
  // Margins: 10 mm at 600 dpi is 236 printer pixels.
  PrintSettings margins;
  margins.left_margin_mm = 10;
  ASSERT_TRUE(ComputePrintLayout(600, 600, {4800, 6600}, margins, 0, 0, &l));
  // 10 / 25.4 * 600 is 236.2. The shift is negative and in 1024ths of a pixel, and the division
  // drops the fraction.
  EXPECT_EQ(l.origin_shift_x / 1024, -236);
  // No dpi or no printable area: nothing.
  EXPECT_FALSE(ComputePrintLayout(600, 0, {4800, 6600}, {}, 0, 0, &l));
  EXPECT_FALSE(ComputePrintLayout(600, 600, {1, 6600}, {}, 0, 0, &l));
}

TEST(PrintLayout, ScalesAreHeldInTheZoomLimits) {
  // The limits are factors and the result is a percentage: 0.1 becomes 10 and 4 becomes 400. With
  // both limits 0, the floor is 1.
  EXPECT_EQ(HeldScalePercent(0, 0.1, 4), 10);
  EXPECT_EQ(HeldScalePercent(-5, 0.1, 4), 10);
  EXPECT_EQ(HeldScalePercent(1000, 0.1, 4), 400);
  EXPECT_EQ(HeldScalePercent(0, 0, 0), 1);
  // A scale of 0 that reached the layout still steps forward.
  PrintSettings zero;
  zero.scale_percent = 0;
  PrintLayout l;
  ASSERT_TRUE(ComputePrintLayout(600, 600, {4800, 6600}, zero, 0, 0, &l));
  EXPECT_GE(l.step_x, 1);
  EXPECT_GE(l.units_per_pixel, 1);
}

struct JobRun {
  std::vector<std::pair<int, int>> pages;
  int result = 0;
  std::vector<std::string> errors;
};

JobRun PrintOn(ScriptedPrinter& printer, const PrintSettings& settings, DrawingExtent extent,
               PrintProgress* progress = nullptr) {
  platform::qt::QImageCanvas picture(4, 4);
  JobRun run;
  PrintJobRequest request;
  request.extent = extent;
  request.settings = settings;
  request.device = &printer;
  request.progress = progress;
  request.picture = &picture;
  request.texts = [](int entry) -> const char* {
    static const char* const kTexts[] = {"Printing failed: %s", "general error", "",
                                         "cancelled",           "disk full",     "no memory"};
    // Entry 9 is the sentence around the reason, and the reason for a code sits at 9 - code: -1
    // takes entry 10, -4 takes 13, "disk full".
    return entry >= 9 && entry <= 14 ? kTexts[entry - 9] : nullptr;
  };
  request.show_error = [&run](const std::string& text) { run.errors.push_back(text); };
  run.result = RunPrintJob(request);
  run.pages = printer.pages;
  return run;
}

TEST(PrintJob, CopiesCollatedOrPageByPage) {
  // One unit wider than a step, which is enough for a second column: 815105 / 815104 + 1 = 2.
  const DrawingExtent two_pages{0, 0, 815104 + 1, 1000};
  PrintSettings settings;
  settings.copies = 3;
  ScriptedPrinter plain;
  const std::pair<int, int> p1{0, 0}, p2{815104, 0};
  EXPECT_EQ(PrintOn(plain, settings, two_pages).pages,
            (std::vector<std::pair<int, int>>{p1, p1, p1, p2, p2, p2}));
  settings.collate = true;
  ScriptedPrinter collated;
  const JobRun run = PrintOn(collated, settings, two_pages);
  EXPECT_EQ(run.pages, (std::vector<std::pair<int, int>>{p1, p2, p1, p2, p1, p2}));
  EXPECT_EQ(run.result, 1);
  EXPECT_TRUE(collated.ended);
}

TEST(PrintJob, PagesStartAtTheSheetsCornerAndTurnedSheetsSwap) {
  ScriptedPrinter empty;
  // An empty extent still prints one page.
  EXPECT_EQ(PrintOn(empty, {}, {0, 0, 0, 0}).pages, (std::vector<std::pair<int, int>>{{0, 0}}));
  ScriptedPrinter offset;
  // Columns count from the sheet's corner, not from the drawing's left edge, so the page offset
  // stays 0 rather than 50000.
  EXPECT_EQ(PrintOn(offset, {}, {50000, 0, 60000, 1000}).pages,
            (std::vector<std::pair<int, int>>{{0, 0}}));
  PrintSettings turned;
  turned.rotate = true;
  ScriptedPrinter wide;
  // Turned, the sheet is 307200 across and 1536000 down: one column, and 1536000 / 1120768 + 1 = 2
  // rows, the second one step_y lower.
  EXPECT_EQ(PrintOn(wide, turned, {0, 0, 1536000, 307200}).pages,
            (std::vector<std::pair<int, int>>{{0, 0}, {0, 1120768}}));
  // Not turned, the same sheet runs across two pages.
  ScriptedPrinter flat;
  EXPECT_EQ(PrintOn(flat, {}, {0, 0, 1536000, 307200}).pages,
            (std::vector<std::pair<int, int>>{{0, 0}, {815104, 0}}));
}

TEST(PrintJob, SpoolerCodesBecomeTheirMessages) {
  struct Case {
    int start_doc, page_result;
    const char* message;
  };
  const Case cases[] = {
      {-1, 1, "Printing failed: general error"}, {1, -1, "Printing failed: general error"},
      {1, -3, "Printing failed: cancelled"},     {1, -4, "Printing failed: disk full"},
      {1, -5, "Printing failed: no memory"},     {1, -2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page_result);
    ScriptedPrinter printer;
    printer.start_doc = c.start_doc;
    printer.page_results = {c.page_result};
    // This width needs three pages, so a job that ran on after a failure would record more than
    // one. A failed StartDoc records none.
    const JobRun run = PrintOn(printer, {}, {0, 0, 2000000, 1000});
    EXPECT_EQ(run.result, 0);
    if (c.message == nullptr) {
      EXPECT_TRUE(run.errors.empty());
    } else {
      ASSERT_EQ(run.errors.size(), 1u);
      EXPECT_EQ(run.errors[0], c.message);
    }
    // A failed page ends the job there.
    EXPECT_LE(run.pages.size(), 1u);
  }
  // With no text source, the sentence and the reason are each replaced by "(...)".
  EXPECT_EQ(PrintErrorText(-4, nullptr), "(...) (...)");
}

TEST(PrintJob, CancelInTheProgressWindowStopsSilently) {
  ScriptedPrinter printer;
  PrintProgress progress;
  progress.cancel_after = 1;
  const JobRun run = PrintOn(printer, {}, {0, 0, 2000000, 1000}, &progress);
  EXPECT_EQ(run.pages.size(), 1u);
  EXPECT_EQ(run.result, 0);
  EXPECT_TRUE(run.errors.empty());
  // A cancelled job returns 0 as a failed one does, but its document is still closed.
  EXPECT_TRUE(printer.ended);
  EXPECT_EQ(progress.range, 3);  // (0 + 1) rows x (2,000,000 / 815,104 + 1) columns
  // The drawing state is idle again.
  EXPECT_EQ(GetPaintState().drawing, nullptr);
  // The paint state outlives the job, so an offset left here would carry over into later drawing.
  EXPECT_EQ(GetPaintState().page_offset_x, 0);
}

}  // namespace
}  // namespace view
