/*
 * Checks what a sheet paint draws and what it leaves behind, by placing objects on one row,
 * painting in a given mode and comparing the logged lines. The tests follow the paint from its
 * decision to start, through grid, paper frame, lines, symbols and parts lists, to the flags,
 * marks, status text and messages at its end. Parts lists are kept between paints and built again
 * after the row's last_use_clock has moved, so tests step that clock to force a build. Message
 * boxes are expected only after the paint has finished, also when a pass ends by an exception.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/message_texts.h"
#include "core/out_of_memory.h"
#include "kb/circuit_check.h"
#include "kb/objects.h"
#include "sheets/sheet_page.h"
#include "platform/testing/recording_canvas.h"
#include "view/symbol_drawing.h"
#include "tests/view_painter/painter_fixture.h"
#include "view/current_parts_list_rows.h"
#include "tests/service_defaults/paint_services_defaults.h"
#include "view/paint_state_services.h"

namespace {

using Calls = std::vector<std::string>;

// With no objects there is nothing to report, so the callback stays silent. Two lines and two
// valves are placed so that a pass ignoring the 0 would show itself by a second call.
TEST_F(PainterTest, EmptySheetNeverCallsTheCallbackAndZeroEndsOnlyThatPass) {
  int calls = 0;
  Paint(kPaintModePrint, 0, 0, 10 * U, 10 * U, [&](int) {
    ++calls;
    return 1;
  });
  EXPECT_EQ(calls, 0);

  PlaceLine("l1", 0, 0, U, 0);
  PlaceLine("l2", 0, U, U, U);
  Place("v1", "Valve", 0, 0, 2 * U, 2 * U);
  Place("v2", "Valve", 4 * U, 0, 6 * U, 2 * U);
  std::vector<int> counts;
  // The first call of each pass says stop: one call per pass, the symbols never drawn.
  Paint(kPaintModePrint, 0, 0, 10 * U, 10 * U, [&](int n) {
    counts.push_back(n);
    return 0;
  });
  // The number runs on from one pass to the next instead of starting again: the first pass reports
  // 0 and stops, the second reports 1 and stops.
  EXPECT_EQ(counts, (std::vector<int>{0, 1}));
  EXPECT_TRUE(drawing_.Starting("component").empty());
  EXPECT_TRUE(drawing_.Starting("patterned").empty());
}

// The layout flag holds back a library sheet only; a circuit sheet with the same flag is painted.
// A sheet that is held back must not have its connections updated either, hence the counter beside
// the log.
TEST_F(PainterTest, LayoutDueLibrarySheetsAndPageSheetsStayUnpainted) {
  Place("v", "Valve", 0, 0, 2 * U, 2 * U);
  struct Case {
    int type;
    int flags;
    bool painted;
  };
  for (const Case& c : {Case{kSheetLibrary, kSheetLayoutDue, false}, Case{kSheetPage, 0, false},
                        Case{kSheetLibrary, 0, true}, Case{kSheetCircuit, kSheetLayoutDue, true}}) {
    Row().type = c.type;
    Row().flags = c.flags;
    // Paint does not touch this counter, so without the reset the second painted case would read
    // 2.
    services_.connection_passes = 0;
    Paint(kPaintModeWindowList);
    EXPECT_EQ(!drawing_.calls.empty(), c.painted) << c.type;
    EXPECT_EQ(services_.connection_passes, c.painted ? 1 : 0) << c.type;
  }
}

// Painting switches global mode flags, and code running afterwards sees what is left of them. Only
// mode 3 leaves them as they were during the paint; modes 0, 1, 2 and 4 each clear one or more at
// the end.
TEST_F(PainterTest, ModeFlagsDuringAndAfterEveryCall) {
  Place("v", "Valve", 0, 0, 2 * U, 2 * U);
  Row().screen_line_widths = 1;  // lines with their widths on screen
  struct Case {
    int mode;
    PaintModeFlags during;
    PaintModeFlags after;
  };
  const Case cases[] = {
      {0, {true, true, false, false, false}, {false, true, false, false, false}},
      {1, {true, false, false, false, false}, {false, false, false, false, false}},
      {2, {false, false, false, true, false}, {false, false, false, false, false}},
      {3, {false, true, true, false, false}, {false, true, true, false, false}},
      {4, {false, false, false, false, true}, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    // The end of the previous round turned the row into a page sheet, which would not be painted.
    Row().type = kSheetCircuit;
    Paint(c.mode);
    // Must stop the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(drawing_.flags_during.empty()) << c.mode;
    EXPECT_EQ(drawing_.flags_during.back(), c.during) << c.mode;
    EXPECT_EQ(GetPaintModeFlags(), c.after) << c.mode;
    // An early return (a page sheet) ends the same way.
    Row().type = kSheetPage;
    Paint(c.mode);
    EXPECT_EQ(GetPaintModeFlags(), c.after) << "early " << c.mode;
  }
}

TEST_F(PainterTest, GridDependsOnZoomAndSpacing) {
  Row().view_options[kGridVisible] = 1;
  Row().view_options[kGridDots] = 1;
  windows_.info.zoom = 0.25;
  Row().view_options[kGridCoarse] = 1;
  Paint(kPaintModeScreen, 0, 0, 100000, 100000);
  // Widened to -204800..304800; columns at multiples of 24,576 minus 7,168, one record each.
  const Calls markers = drawing_.Starting("markers");
  // The first column is -7 x 24,576 - 7,168 = -179,200 and the last 13 x 24,576 - 7,168 = 312,320,
  // one step beyond the right edge. That makes 21 columns of 21 points.
  ASSERT_EQ(markers.size(), 21u);
  EXPECT_EQ(markers.front(), "markers s0 n21 -179200,-179200..-179200,312320");
  EXPECT_EQ(markers.back(), "markers s0 n21 312320,-179200..312320,312320");

  // Coarse is still set as well, so the empty result also shows that medium wins when both are
  // chosen.
  Row().view_options[kGridMedium] = 1;  // 0.25 x 12,288 is below 6,144
  Paint(kPaintModeScreen, 0, 0, 100000, 100000);
  EXPECT_TRUE(drawing_.Starting("markers").empty());

  // Neither spacing nor look set (an options file that never chose them): a medium grid of
  // dots, columns at multiples of 12,288 minus 7,168.
  windows_.info.zoom = 1.0;
  Row().view_options[kGridCoarse] = Row().view_options[kGridMedium] = 0;
  Row().view_options[kGridDots] = 0;
  Paint(kPaintModeScreen, 0, 0, 100000, 100000);
  const Calls medium = drawing_.Starting("markers");
  ASSERT_EQ(medium.size(), 42u);
  // -15 x 12,288 - 7,168 = -191,488, and 26 x 12,288 - 7,168 = 312,320: 42 positions each way.
  EXPECT_EQ(medium.front(), "markers s0 n42 -191488,-191488..-191488,312320");
  Row().view_options[kGridLines] = 1;  // a look chosen is kept
  Paint(kPaintModeScreen, 0, 0, 100000, 100000);
  EXPECT_TRUE(drawing_.Starting("markers").empty());
  EXPECT_FALSE(drawing_.Starting("line").empty());
}

// The four lines come in the order left, top, right, bottom. The third one alone therefore tells
// the whole size, its x being the width and its second y the height.
TEST_F(PainterTest, PaperFrameOfStandardAndCustomFormats) {
  Row().paper_format = 2;
  Row().page_value = 0;
  Paint(kPaintModeScreen, 0, 0, 10 * U, 10 * U);
  EXPECT_EQ(drawing_.Starting("line"),
            (Calls{"line m0 0,0-0,1116725 w1 s2 c000080", "line m0 0,0-814363,0 w1 s2 c000080",
                   "line m0 814363,0-814363,1116725 w1 s2 c000080",
                   "line m0 0,1116725-814363,1116725 w1 s2 c000080"}));
  Row().paper_format = 6;
  Row().page_third = 0;
  Row().paper_width_mm = 100;
  Row().paper_height_mm = 50;
  Paint(kPaintModeScreen, 0, 0, 10 * U, 10 * U);
  EXPECT_EQ(drawing_.Starting("line")[2], "line m0 991749,0-991749,431371 w1 s2 c000080");
  // A running sheet shows no paper frame, whatever its format.
  Row().run_state = kRunRunning;
  Paint(kPaintModeScreen, 0, 0, 10 * U, 10 * U);
  EXPECT_TRUE(drawing_.Starting("line").empty());
}

// The circuit check marks an object exactly where it reaches the frame the painter draws round
// the printable page: every paper format, upright and landscape, the user's size in either
// unit.
TEST_F(PainterTest, TheCircuitCheckMarksWhereThePaperFrameLies) {
  for (int format = 1; format <= 6; ++format)
    for (int landscape = 0; landscape <= 1; ++landscape)
      for (int metric = 0; metric <= 1; ++metric) {
        SCOPED_TRACE(testing::Message() << format << " " << landscape << " " << metric);
        Row().paper_format = format;
        Row().page_value = landscape;
        Row().page_third = metric;
        Row().paper_width_mm = 100;
        Row().paper_height_mm = 50;
        Paint(kPaintModeScreen, 0, 0, 10 * U, 10 * U);
        const Calls lines = drawing_.Starting("line");
        ASSERT_EQ(lines.size(), 4u);
        int r = 0, b = 0;
        // The third line is the right edge, logged as "line m0 W,0-W,H". The %*d skips the second
        // W, so two values are stored.
        ASSERT_EQ(std::sscanf(lines[2].c_str(), "line m0 %d,0-%*d,%d", &r, &b), 2) << lines[2];
        // The painter takes the page from the sheet row, the check from the host's sheet; copying
        // it over gives both the same paper.
        ASSERT_TRUE(ReadSheetPage(kRow, &host_.sheet(kRow).page));
        struct Probe {
          int x2, y2;
          bool marked;
        } probes[] = {{r, 1000, true}, {1000, b, true}, {r - 1, b - 1, false}};
        // Touching the edge already counts: a box ending exactly at r or at b is marked, and one
        // ending a single coordinate short of both is not.
        for (const Probe& p : probes) {
          KbObject* v = Place("v", "Valve", 0, 0, p.x2, p.y2);
          EXPECT_EQ(FindCircuitFaults(kRow).Has(CircuitFault::kPage), p.marked)
              << p.x2 << "," << p.y2;
          // Frees the name v for the next probe and leaves just one object for the check to judge.
          DeleteObject(v);
        }
      }
}

// A rectangle over 20,480 on both sides is widened by 204,800 all round, which brings in a valve
// at -100,000. At a width of exactly 20,480 nothing is widened, however tall the strip. Text 98
// appears for the widened paint and -1 takes it away.
TEST_F(PainterTest, LargeRectanglesAreWidenedAndShowTheStatusText) {
  Place("far", "Valve", -100000, 0, -90000, 10000);
  Paint(kPaintModeScreen, 0, 0, 20481, 20481);
  EXPECT_EQ(host_.status_texts, (std::vector<int>{98, -1}));
  EXPECT_EQ(drawing_.Starting("component"), Calls{"component far -100000,0 m0"});
  host_.status_texts.clear();
  Paint(kPaintModeScreen, 0, 0, 20480, 100000);  // a strip
  EXPECT_TRUE(host_.status_texts.empty());
  EXPECT_TRUE(drawing_.Starting("component").empty());
}

// The junction dot sits 6 units inside the corner of the box: 20,480 + 6,144 = 26,624 and 30,720 +
// 6,144 = 36,864. The junction lies outside the default rectangle and is still printed. The screen
// paint needs the larger rectangle and draws a point marker at the corner instead of a dot.
TEST_F(PainterTest, LinesAndJunctionsInPrintMode) {
  KbObject* line = PlaceLine("l", 0, 0, 10 * U, 0);
  Place("t", "Triconnection", 20 * U, 30 * U, 40 * U, 50 * U);
  Paint(kPaintModePrint);
  ASSERT_EQ(drawing_.Starting("patterned").size(), 1u);
  EXPECT_EQ(drawing_.Starting("dot"), Calls{"dot m1 26624,36864 r3072 f000000 o000000"});
  // With nothing selected the printed dot carries mark 1; once the line is selected, the dot shows
  // its own mark, 0.
  line->mark = 1;  // something selected: records keep their marks
  Paint(kPaintModePrint);
  EXPECT_EQ(drawing_.Starting("dot"), Calls{"dot m0 26624,36864 r3072 f000000 o000000"});
  Paint(kPaintModeScreen, 0, 0, 100 * U, 100 * U);
  EXPECT_EQ(drawing_.Starting("pointmarker"), Calls{"pointmarker t 20480,30720"});
}

// The style is found by following objects: seg names port1 in its gate slot, port1 names wire1 in
// its wire slot, and the 3 stored in wire1 comes out as s3.
TEST_F(PainterTest, PrintedWireKeepsItsPenStyle) {
  Run({"OCO(PLine [])", "OCI(port1 [Connection])", "OCI(wire1 [PLine])"});
  FindObject("port1")->sheet_row = kRow;
  FindObject("wire1")->sheet_row = kRow;
  PlaceLine("seg", 0, 0, 10 * U, 0);
  Run({Format("OSV(seg %s OBJECT port1)", SymText(names::kSymGate)),
       Format("OSV(port1 %s OBJECT wire1)", SymText(names::kSymWire)),
       Format("OSV(wire1 %s INT 3)", SymText(names::kSymLineWidth))});
  Paint(kPaintModePrint);
  EXPECT_EQ(drawing_.Starting("patterned"), Calls{"patterned m0 0,0-10240,0 s3 c000000"});
}

TEST_F(PainterTest, DamagedFarBoxesAreNotDrawnAndWideLinesDoNotOverflow) {
  platform::testing::RecordingCanvas canvas;
  // The string recorder is taken out and a canvas set in the paint state, so that the real drawing
  // routines run.
  SetPainterDrawing(nullptr);
  GetPaintState().drawing = &canvas;
  GetPaintState().units_per_pixel = U;
  // A box beyond half a million grid units comes from a damaged file: the painter skips it.
  PlaceLine("wide", -1586961378, 0, 1851667945, 0);
  PaintSheetLayers(kRow, 0, 0, 10 * U, 10 * U, kPaintModePrint, {});
  EXPECT_TRUE(canvas.CallsStartingWith("moveto").empty());
  // The drawing routine itself measures such a line without overflowing.
  GetSymbolPaintOptions().line_width_mode = true;
  // The length is 1,851,667,945 + 1,586,961,378 = 3,438,629,323, more than the 2,147,483,647 an
  // int can hold, so it has to be measured in a wider type.
  DrawPatternedLine(kRow, 0, {-1586961378, 0}, {1851667945, 0}, Stroke{0, 0, kPenStyleSolid});
  EXPECT_FALSE(canvas.CallsStartingWith("moveto").empty());
  // The canvas is a local variable and is gone before TearDown runs, so the paint state must let
  // go of it here.
  RestoreSavedObjects();
  ResetPaintState();
  ResetSymbolPaintOptions();
  SetPainterDrawing(&drawing_);
}

// A copy without a selection takes the whole sheet, by marking both valves just for the call. With
// a selected, b is still passed to the drawing but keeps mark 0, which is how the two can be told
// apart.
TEST_F(PainterTest, ClipboardCopyMarksEverythingOnlyWithoutASelection) {
  KbObject* a = Place("a", "Valve", 0, 0, 2 * U, 2 * U);
  Place("b", "Valve", 4 * U, 0, 6 * U, 2 * U);
  Paint(kPaintModeClipboard);
  EXPECT_EQ(drawing_.Starting("component"), (Calls{"component a 0,0 m1", "component b 4096,0 m1"}));
  EXPECT_EQ(a->mark, 0);  // given back after the call
  a->mark = 1;
  Paint(kPaintModeClipboard);
  EXPECT_EQ(drawing_.Starting("component"), (Calls{"component a 0,0 m1", "component b 4096,0 m0"}));
}

TEST_F(PainterTest, SelectedObjectsOnScreenGetBackdropAndSecondDrawing) {
  KbObject* a = Place("a", "Valve", 0, 0, 2 * U, 2 * U);
  Place("b", "Valve", 4 * U, 0, 6 * U, 2 * U);
  a->mark = 1;
  Paint(kPaintModeScreen, 0, 0, 100 * U, 100 * U);
  // The backdrop is a's own box, 2 x 1,024 = 2,048 each way, sent as a plain record; b is not
  // selected and gets none.
  EXPECT_EQ(drawing_.Starting("record"), Calls{"record t5 m0 k2 c000000 0,0-2048,2048"});
  // b in the symbol pass; a only as its second drawing.
  EXPECT_EQ(drawing_.Starting("component"), (Calls{"component a 0,0 m1", "component b 4096,0 m0"}));
}

// Angles are passed on in 1,024ths of a degree. Start 90 and end 90 would be an empty arc, but the
// whole ellipse is drawn from 0 to 360 x 1,024 = 368,640. The centre and the radii are half the
// box.
TEST_F(PainterTest, EllipseWithEndAngleNinetyIsFull) {
  Place("e", "CAD_ELLIPSE", 0, 0, 20 * U, 10 * U);
  SetFloat("e", StrText(names::kStrStartAngleSlot), 90.0);
  SetFloat("e", StrText(names::kStrEndAngleSlot), 90.0);
  SetInt("e", StrText(names::kStrColourSlot), 0xFF);
  Paint(kPaintModePrint);
  EXPECT_EQ(drawing_.Starting("ellipse"),
            Calls{"ellipse a0 m0 o10240,5120 r10240,5120 c0000FF 0..368640 s0 f1000000"});
  // 3,000,000 x 1,024 is 3,072,000,000, beyond the range of an int.
  SetFloat("e", StrText(names::kStrEndAngleSlot), 3000000.0);  // no int: nothing drawn
  Paint(kPaintModePrint);
  EXPECT_TRUE(drawing_.Starting("ellipse").empty());
}

TEST_F(PainterTest, RectanglesAreFilledByTheirFlag) {
  Place("r", "CAD_RECT", 0, 0, 20 * U, 10 * U);
  SetInt("r", StrText(names::kStrColourSlot), 0x00FF00);
  SetInt("r", StrText(names::kStrPenStyleSlot), 3);
  SetInt("r", StrText(names::kStrFilledSlot), 1);
  Paint(kPaintModeFilePreview);
  // Corners are given relative to the centre, 10240,5120. The one colour slot supplies both
  // outline and fill, and the preview passes mark 1 although the object is not selected.
  EXPECT_EQ(drawing_.Starting("rect"),
            Calls{"rect m1 o10240,5120 -10240,-5120,10240,5120 c00FF00 s3 f000FF00 k5"});
}

// Gives text a length that can be worked out by hand, characters x size x 1,024, so the fitted
// sizes do not depend on a real font.
class MeasureBySize : public PaintServicesDefaults {
 public:
  int MeasureSizedTextLength(int, const char* text, int size, int, int) override {
    return static_cast<int>(std::strlen(text)) * size * 1024;
  }
};

// The first column leaves 40,960 - 2,048 = 38,912 for text. Eight characters need 8,192 per size
// step: size 5 gives 40,960 and is too wide, size 4 gives 32,768 and fits. The second column
// starts at 8,192 + 40,960 = 49,152.
TEST_F(PainterTest, PartsListRowsColumnsAndFitting) {
  MeasureBySize measure;
  SetPaintServices(&measure);
  const int y1 = 10 * U;
  Place("pl", "PART_LIST", 0, y1, 200 * U, y1 + 100 * U);
  SetInt("pl", StrText(names::kStrTextSizeSlot), 10);
  services_.parts.rows = {"ABCDEFGH\tx\textra", "r2", "r3"};
  services_.parts.widths = {40960, 20480};
  Row().last_use_clock = 5'000'000'000LL;  // wider than an int
  Paint(kPaintModePrint);
  SetPaintServices(nullptr);
  EXPECT_EQ(services_.parts_builds, 1);
  // Set to 1 by the paint that builds the list and back to 0 by one that finds it current.
  EXPECT_EQ(Row().repaint_due, 1);
  const Calls texts = drawing_.Starting("text");
  // Size 10 is lowered until the width is below the column's less 2,048; the third column
  // has no width and is not drawn.
  EXPECT_EQ(texts, (Calls{Format("text m0 8192,%d size4 al5 ABCDEFGH", y1 + 3072),
                          Format("text m0 49152,%d size10 al5 x", y1 + 3072),
                          Format("text m0 8192,%d size10 al5 r2", y1 + 14336),
                          Format("text m0 8192,%d size10 al5 r3", y1 + 26624)}));
  const Calls lines = drawing_.Starting("line");
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[3], Format("line m0 5120,%d-199680,%d w1 s2 c000000", y1 + 38912, y1 + 38912));
  EXPECT_EQ(lines[4],
            Format("line m0 5120,%d-5120,%d w1 s2 c000000", y1 + 3072, y1 + 3072 + 100 * U - 8192));
  // The right border of the second column: 5,120 + 40,960 + 20,480 = 66,560.
  EXPECT_EQ(lines[6], Format("line m0 66560,%d-66560,%d w1 s2 c000000", y1 + 3072,
                             y1 + 3072 + 100 * U - 8192));

  // Not used since: not built again, not even when it has no rows.
  Paint(kPaintModePrint);
  EXPECT_EQ(services_.parts_builds, 1);
  EXPECT_EQ(Row().repaint_due, 0);
  services_.parts.rows.clear();
  Row().last_use_clock += 1;
  Paint(kPaintModePrint);
  // The first of these two paints builds because the clock moved; the second must accept the empty
  // list as current, so the count ends at 2 and not 3.
  Paint(kPaintModePrint);
  EXPECT_EQ(services_.parts_builds, 2);
  EXPECT_TRUE(boxes_.asked().empty());
}

TEST_F(PainterTest, AListBuiltWithoutColumnsIsRebuiltWithoutAReport) {
  Place("pl", "PART_LIST", 0, 0, 100 * U, 100 * U);
  services_.parts.rows = {"row"};
  services_.parts.widths = {};
  for (int build = 0; build < 3; ++build) {
    // A new clock value before each paint makes the list out of date, so three paints give three
    // builds. Rows without widths from a fresh build are accepted quietly, unlike the stored ones
    // in ReportsWaitForThePaintAndShowOncePerProcess.
    Row().last_use_clock += 1;
    Paint(kPaintModePrint);
  }
  EXPECT_EQ(services_.parts_builds, 3);
  EXPECT_TRUE(boxes_.asked().empty());
}

TEST_F(PainterTest, PartsListRowsAreCutAndTheSizeClamped) {
  MeasureBySize measure;
  SetPaintServices(&measure);
  Place("pl", "PART_LIST", 0, 0, 2000 * U, 100 * U);
  services_.parts.rows = {std::string(1500, 'x')};
  // The largest int as column width means that no size is lowered to fit, so the size drawn shows
  // the limits alone: 0 and -5 become 1, and 500 becomes 200.
  services_.parts.widths = {0x7FFFFFFF};
  struct Case {
    int size;
    int drawn;
  };
  for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{500, 200}}) {
    SetInt("pl", StrText(names::kStrTextSizeSlot), c.size);
    Row().last_use_clock += 1;
    Paint(kPaintModePrint);
    const Calls texts = drawing_.Starting("text");
    ASSERT_EQ(texts.size(), 1u) << c.size;
    EXPECT_EQ(texts[0],
              Format("text m0 8192,3072 size%d al5 %s", c.drawn, std::string(1000, 'x').c_str()))
        << c.size;
  }
  SetPaintServices(nullptr);
}

// The object stores rows but no widths, which raises a report. The build notes how many boxes were
// shown by then, and the box itself may come only after the paint.
TEST_F(PainterTest, ReportsWaitForThePaintAndShowOncePerProcess) {
  Place("pl", "PART_LIST", 0, 0, 100 * U, 100 * U);
  SetInt("pl", StrText(names::kStrTextSizeSlot), 10);
  Run(Format("OSV(pl %s STRING row)", StrText(names::kStrPartsRowsSlot)));  // widths missing
  class Watching : public PainterServicesDouble {
   public:
    platform::testing::ScriptedMessageBox* boxes = nullptr;
    std::size_t asked_during = 0;
    PartsListContent BuildPartsList(KbObject*) override {
      asked_during = boxes->asked().size();
      return {};
    }
  } watching;
  watching.boxes = &boxes_;
  SetSheetPainterServices(&watching);
  Paint(kPaintModePrint);
  EXPECT_EQ(watching.asked_during, 0u);
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_NE(boxes_.asked()[0].text.find("5489"), std::string::npos);
  // Makes the list out of date, so the same path runs again; the report must not be shown a second
  // time.
  Row().last_use_clock = 7;
  Paint(kPaintModePrint);
  EXPECT_EQ(boxes_.asked().size(), 1u);
}

// Layer n belongs to bit n - 1 of the masks: ~0x2 hides layer 2 and ~0x4 locks layer 3. The object
// with mark 4 and the one on row 4 are left out as well, so only a and b remain.
TEST_F(PainterTest, EnumerationSkipsInternalHiddenAndLockedObjects) {
  Place("a", "Valve", 0, 0, U, U);
  Place("other", "Valve", 0, 0, U, U, 4);
  Place("internal", "Valve", 0, 0, U, U)->mark = 4;
  Place("hidden", "Valve", 0, 0, U, U);
  Place("locked", "Valve", 0, 0, U, U);
  Place("b", "Valve", 0, 0, U, U);
  SetInt("hidden", SymText(names::kSymLayer), 2);
  SetInt("locked", SymText(names::kSymLayer), 3);
  Row().layers = std::make_unique<SheetLayerBlock>();
  Row().layers->show_mask = ~0x2;
  Row().layers->edit_mask = ~0x4;
  std::vector<DrawPrimitive*> seen;
  // An argument of 0 starts the walk and 1 continues it; after the end, 1 keeps returning null.
  // The position is kept between calls, so two walks cannot be interleaved.
  for (DrawPrimitive* r = EnumSheetObjects(kRow, 0); r; r = EnumSheetObjects(kRow, 1)) {
    EXPECT_EQ(LastEnumeratedPrimitive(), r);
    seen.push_back(r);
  }
  EXPECT_EQ(seen,
            (std::vector<DrawPrimitive*>{FindObject("a")->drawing, FindObject("b")->drawing}));
  EXPECT_EQ(EnumSheetObjects(kRow, 1), nullptr);
}

class ThrowingDrawing : public RecordingDrawing {
 public:
  void Component(int row, KbObject* object, int x, int y) override {
    // Logged before the throw, so the test can see which call ended the pass.
    RecordingDrawing::Component(row, object, x, y);
    HandleOutOfMemory();  // shows message 16 (deferred here) and throws
  }
};

// The first symbol throws, and the paint has to catch that itself, skip the parts list and still
// do its closing work: marks given back, and flags as after any clipboard paint.
TEST_F(PainterTest, OutOfMemoryInAPassEndsAsAFinishedPaint) {
  ThrowingDrawing throwing;
  SetPainterDrawing(&throwing);
  KbObject* a = Place("a", "Valve", 0, 0, 2 * U, 2 * U);
  Place("pl", "PART_LIST", 0, 0, 100 * U, 100 * U);
  EXPECT_NO_THROW(PaintSheetLayers(kRow, 0, 0, 100 * U, 100 * U, kPaintModeClipboard, {}));
  EXPECT_EQ(throwing.calls, Calls{"component a 0,0 m1"});
  EXPECT_EQ(a->mark, 0);  // the mark set for the call is given back
  EXPECT_EQ(GetPaintModeFlags(), (PaintModeFlags{false, true, true, false, false}));
  EXPECT_EQ(services_.parts_builds, 0);
  // Message 16 waited for the paint to end.
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_EQ(boxes_.asked()[0].text, GetMessageText(16) ? GetMessageText(16) : "Out of memory.");
  // Mode 1 with a widened rectangle: the status text goes too, before the message shows.
  class WatchingHost : public kb::testing::FakeCircuitHost {
   public:
    platform::testing::ScriptedMessageBox* boxes = nullptr;
    std::size_t asked_at_end = 99;
    void ShowStatusText(int number) override {
      FakeCircuitHost::ShowStatusText(number);
      if (number == -1) asked_at_end = boxes->asked().size();
    }
  } watching;
  watching.boxes = &boxes_;
  ScopedCircuitHost installed(&watching);
  EXPECT_NO_THROW(PaintSheetLayers(kRow, 0, 0, 100 * U, 100 * U, kPaintModeScreen, {}));
  EXPECT_EQ(watching.status_texts, (std::vector<int>{98, -1}));
  EXPECT_EQ(watching.asked_at_end, 1u);
  EXPECT_EQ(boxes_.asked().size(), 2u);
  // The throwing drawing is local, so the global pointer must leave it before the test body ends.
  SetPainterDrawing(&drawing_);
}

}  // namespace

namespace {

// The export reads the rows the sheet shows: a list never painted is built first, one edited
// since its build (the sheet used later) is built again, an unchanged one is not.
TEST_F(PainterTest, ExportedRowsAreBuiltWhenMissingOrStale) {
  KbObject* list = Place("pl", "PART_LIST", 0, 0, 100 * U, 100 * U);
  services_.parts.rows = {"head", "    1\t a"};
  services_.parts.widths = {10240, 10240};
  // No paint has happened, so this call has to build the list itself. The leading blanks of a row
  // must come through unchanged.
  EXPECT_EQ(CurrentPartsListRows(list), services_.parts.rows);
  EXPECT_EQ(services_.parts_builds, 1);
  EXPECT_EQ(CurrentPartsListRows(list), services_.parts.rows);
  EXPECT_EQ(services_.parts_builds, 1);
  services_.parts.rows = {"head", "    1\t b"};
  // The clock marks the stored rows as out of date; without this step the previous ones would be
  // returned.
  Row().last_use_clock += 1;
  EXPECT_EQ(CurrentPartsListRows(list), services_.parts.rows);
  EXPECT_EQ(services_.parts_builds, 2);
}

}  // namespace
