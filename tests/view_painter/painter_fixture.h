/*
 * Lets a test compare a sheet paint as plain strings. SetUp points the global drawing, services,
 * sheet table and host at members of the fixture, then creates the classes by running knowledge
 * base commands. Place and the Set helpers add instances and slot values by the same commands, and
 * Paint empties the log before it paints row kRow. A logged drawing call becomes one line of text,
 * with the mode flags of that moment stored at the same index. TearDown takes the members out of
 * the globals again before the fixture is destroyed.
 */
#pragma once
// A knowledge base with the classes the painter tests, a sheet table with a few rows, a host
// that records status texts, and a drawing that writes down every call the painter makes.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/draw_primitive.h"
#include "kb/kb_command.h"
#include "kb/testing/fake_circuit_host.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_table.h"
#include "tests/kb/kb_fixture.h"
#include "view/component_parts.h"
#include "view/paint_reports.h"
#include "view/paint_state.h"
#include "view/painter_drawing.h"
#include "view/sheet_painter.h"
#include "tests/service_defaults/sheet_painter_services_defaults.h"
#include "view/sheet_painter_services.h"
#include "view/symbol_bitmap_cache.h"
#include "view/symbol_paint_options.h"

// Factor between the small numbers of the tests and stored coordinates: 10 * U is the 10240 seen
// in expected strings.
inline constexpr int U = 1024;

// Output stops at 1,023 characters plus the terminating NUL; vsnprintf never writes past the
// buffer.
inline std::string Format(const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

inline const char* StrText(int index) { return names::StringTableText(index); }
inline const char* SymText(int index) { return PredefinedSymbol(index); }

// The unnamed first int of the drawing calls is left out of the text. Fills of rectangles,
// ellipses and labels are padded to seven hex digits, since a value such as 1000000 does not fit
// in six.
class RecordingDrawing : public PainterDrawing {
 public:
  std::vector<std::string> calls;
  // Flags of the painter at each call, to check what held during a paint.
  std::vector<PaintModeFlags> flags_during;

  // Matches at the start of the text only, so "line" finds the Line calls but not "gridline". The
  // copies keep the order of the calls.
  std::vector<std::string> Starting(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls) {
      if (c.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
    }
    return out;
  }

  // Not logged, so a change of line width adds no entry where a test compares the whole list of
  // calls.
  void SelectLineWidth(KbObject*) override {}
  void ClearLineWidth() override {}
  void Record(DrawPrimitive& r) override {
    Log(Format("record t%d m%d k%d c%06X %d,%d-%d,%d", static_cast<int>(r.type), r.mark,
               r.fill_kind, r.line_color, r.x1, r.y1, r.x2, r.y2));
  }
  void Line(int, int mark, platform::Point a, platform::Point b, int width, int style,
            ColourWord colour) override {
    Log(Format("line m%d %d,%d-%d,%d w%d s%d c%06X", mark, a.x, a.y, b.x, b.y, width, style,
               colour));
  }
  void PatternedLine(int, int mark, platform::Point a, platform::Point b, int style,
                     ColourWord colour) override {
    Log(Format("patterned m%d %d,%d-%d,%d s%d c%06X", mark, a.x, a.y, b.x, b.y, style, colour));
  }
  void Rect(int, int mark, platform::Point o, const platform::Rect& r, ColourWord colour, int style,
            ColourWord fill, int kind) override {
    Log(Format("rect m%d o%d,%d %d,%d,%d,%d c%06X s%d f%07X k%d", mark, o.x, o.y, r.left, r.top,
               r.right, r.bottom, colour, style, fill, kind));
  }
  void EllipseArc(int, int angle, int mark, platform::Point c, int rx, int ry, ColourWord colour,
                  int start, int end, int style, ColourWord fill) override {
    Log(Format("ellipse a%d m%d o%d,%d r%d,%d c%06X %d..%d s%d f%07X", angle, mark, c.x, c.y, rx,
               ry, colour, start, end, style, fill));
  }
  void FilledDot(int, int mark, platform::Point c, int radius, ColourWord fill,
                 ColourWord outline) override {
    Log(Format("dot m%d %d,%d r%d f%06X o%06X", mark, c.x, c.y, radius, fill, outline));
  }
  void PointText(int, int mark, platform::Point at, const char* text, int size, int alignment,
                 ColourWord) override {
    Log(Format("text m%d %d,%d size%d al%d %s", mark, at.x, at.y, size, alignment, text));
  }
  void Label(int, int angle, int, ColourWord, ColourWord background, platform::Point origin,
             platform::Point offset, int alignment, const char* text, int size,
             int frame) override {
    Log(Format("label a%d %d,%d+%d,%d al%d size%d frame%d bg%07X %s", angle, origin.x, origin.y,
               offset.x, offset.y, alignment, size, frame, background, text));
  }
  // points holds count pairs of x and y, so the last pair sits at 2 * count - 2 and 2 * count - 1:
  // for 21 points, elements 40 and 41. With a count of 0 the array is not read.
  void GridMarkers(int, const int* points, int count, int style) override {
    Log(Format("markers s%d n%d %d,%d..%d,%d", style, count, count ? points[0] : 0,
               count ? points[1] : 0, count ? points[2 * count - 2] : 0,
               count ? points[2 * count - 1] : 0));
  }
  void GridLine(int, platform::Point a, platform::Point b) override {
    Log(Format("gridline %d,%d-%d,%d", a.x, a.y, b.x, b.y));
  }
  // The mark is read at the moment of the call, so one that the painter sets only for the paint
  // shows up here even though it is gone afterwards.
  void Component(int, KbObject* object, int x, int y) override {
    Log(Format("component %s %d,%d m%d", object->name, x, y, object->mark));
  }
  void PointMarker(int, KbObject* object, int x, int y) override {
    Log(Format("pointmarker %s %d,%d", object->name, x, y));
  }

 private:
  // The only place that adds to either list; both must grow together, or calls[i] and
  // flags_during[i] would describe different moments.
  void Log(std::string text) {
    calls.push_back(std::move(text));
    flags_during.push_back(GetPaintModeFlags());
  }
};

class ZoomWindows : public SheetWindowLayer {
 public:
  SheetWindowInfo info;
  SheetWindowInfo* GetSheetWindowInfo(int) override { return &info; }
};

// Answers the painter from public fields that a test may change between two paints. The counters
// run on across paints, so a test that wants a figure for one paint sets them to 0 itself.
class PainterServicesDouble : public SheetPainterServicesDefaults {
 public:
  int connection_passes = 0;
  PartsListContent parts;
  int parts_builds = 0;
  bool list_format = false;
  long long step = 0, clock = 0;
  bool sounds = true;
  void UpdateConnections(int, bool) override { ++connection_passes; }
  // Hands out a copy, so a later change to parts is seen only when the painter builds the list
  // again.
  PartsListContent BuildPartsList(KbObject*) override {
    ++parts_builds;
    return parts;
  }
  bool ListFormatMode() override { return list_format; }
  long long AnimationStep() override { return step; }
  long long ClockMilliseconds() override { return clock; }
  bool SoundsOn() override { return sounds; }
};

class PainterTest : public KbTest {
 protected:
  // Rows 1 to 7 are all circuit sheets, which leaves the others free for objects that must not
  // appear in a paint of this one.
  static constexpr int kRow = 3;

  void SetUp() override {
    KbTest::SetUp();
    previous_host_ = SetCircuitHost(&host_);
    windows_.info.zoom = 1.0;
    ResetSheetTable(&windows_);
    GetSheetTable().rows.resize(8);
    for (int r = 1; r < 8; ++r) {
      GetSheetTable().rows[r].type = kSheetCircuit;
      GetSheetTable().rows[r].name = "sheet";
    }
    GetSheetTable().rows[0].type = kSheetKnowledgeBase;
    SetPainterDrawing(&drawing_);
    SetSheetPainterServices(&services_);
    ResetPaintReports();
    ResetSymbolPaintOptions();
    ResetPaintState();
    SetDrawTarget(kDrawTargetScreen);
    // Order matters: rechteck and CAD_RECT are created before the classes that name them in
    // brackets.
    Run({"OCO(rechteck [])", "OCO(Valve [rechteck])", "OCO(Connection [rechteck])",
         "OCO(Triconnection [rechteck])", "OCO(Leitung [])", "OCO(TEXT [rechteck])",
         "OCO(CAD_RECT [])", "OCO(CAD_ELLIPSE [])", "OCO(PART_LIST [])", "OCO(DIAGRAM [CAD_RECT])",
         Format("OCO(%s [rechteck])", SymText(names::kSymGroup))});
  }
  void TearDown() override {
    SetPainterDrawing(nullptr);
    SetSheetPainterServices(nullptr);
    SetComponentParts(nullptr);
    ResetSymbolPaintOptions();
    ResetPaintState();
    ResetSheetTable();
    SetCircuitHost(previous_host_);
    KbTest::TearDown();
  }

  void Run(std::initializer_list<std::string> lines) {
    // A failed ASSERT leaves only this helper, not the test that called it; the line is printed to
    // show which command was refused.
    for (const std::string& line : lines) ASSERT_EQ(ExecuteKbCommand(line.c_str()), 1) << line;
  }
  void Run(const std::string& line) { ASSERT_EQ(ExecuteKbCommand(line.c_str()), 1) << line; }

  SheetRow& Row(int r = kRow) { return GetSheetTable().rows[r]; }

  // An instance placed on a sheet with a box; draw type 5 (a box) unless told otherwise.
  KbObject* Place(const char* name, const char* class_name, int x1, int y1, int x2, int y2,
                  int row = kRow, int draw_type = 5) {
    // The instance and its draw type come from commands, while row and box are written straight
    // into the object, so no placement command has to run.
    Run(Format("OCI(%s [%s])", name, class_name));
    Run(Format("OSV(%s %s INT %d)", name, SymText(names::kSymDrawType), draw_type));
    KbObject* object = FindObject(name);
    object->sheet_row = static_cast<std::uint8_t>(row);
    object->box[0] = x1;
    object->box[1] = y1;
    object->box[2] = x2;
    object->box[3] = y2;
    return object;
  }
  // Draw type 2 makes it a line, which a print paint logs as "patterned" rather than "component".
  KbObject* PlaceLine(const char* name, int x1, int y1, int x2, int y2, int row = kRow) {
    return Place(name, "Leitung", x1, y1, x2, y2, row, 2);
  }
  void SetInt(const char* object, const char* slot, long value) {
    Run(Format("OSV(%s %s INT %ld)", object, slot, value));
  }
  // Ten significant digits keep the test values exact: 90.0 is sent as 90 and 3000000.0 as
  // 3000000, without an exponent.
  void SetFloat(const char* object, const char* slot, double value) {
    Run(Format("OSV(%s %s FLOAT %.10g)", object, slot, value));
  }

  // Only the drawing's two lists are emptied. Status texts of the host, message boxes and the
  // counters of the services pile up over several paints.
  void Paint(int mode, int x1 = 0, int y1 = 0, int x2 = 10 * U, int y2 = 10 * U,
             const PaintProgress& progress = {}) {
    drawing_.calls.clear();
    drawing_.flags_during.clear();
    PaintSheetLayers(kRow, x1, y1, x2, y2, mode, progress);
  }

  kb::testing::FakeCircuitHost host_;
  CircuitHost* previous_host_ = nullptr;
  ZoomWindows windows_;
  RecordingDrawing drawing_;
  PainterServicesDouble services_;
};
