#include "view/dxf_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kb/cylinders.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/move_objects.h"
#include "kb/ports.h"
#include "kb/record_pool.h"
#include "kb/slots.h"
#include "kb/symbol_port_table.h"
#include "sheets/drawing_list_geometry.h"
#include "sheets/kb_file.h"
#include "sheets/sheet_extents.h"
#include "tests/view/ezdxf_audit_run.h"
#include "tests/view_painter/painter_fixture.h"
#include "tools/porttable/port_source.h"
#include "view/component_state.h"
#include "view/cylinder_drawing.h"
#include "view/drawing_list_helpers.h"
#include "view/dxf_export_context.h"
#include "view/dxf_export_names.h"
#include "view/dxf_export_output.h"
#include "view/embedded_drawing.h"
#include "view/outline_list.h"
#include "view/switched_positions.h"
#include "view/table_symbol.h"

namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

class DxfExportTest : public PainterTest {
 protected:
  void SetUp() override {
    PainterTest::SetUp();
    Run({"OCO(DXF [rechteck])"});
    dir_ = fs::temp_directory_path() / ("dxf_export_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    SetDxfRandomSeed(1);
  }
  void TearDown() override {
    for (DxfPrimitive* list : lists_) FreeDxfPrimitiveList(list);
    SetDxfRandomSeed(std::nullopt);
    fs::remove_all(dir_);
    PainterTest::TearDown();
  }

  std::string Export() {
    std::optional<std::string> text = FormatDxfExport(kRow);
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
  }
  // A wire of three segments on a port: its lists hold three of each value.
  KbObject* ThreeSegmentWire() {
    KbObject* port = Place("p", "Connection", 0, 0, 2048, 2048);
    Place("wire", "Valve", 0, 0, 0, 0);
    Run({Format("OSV(p %s OBJECT wire)", SymText(names::kSymWire))});
    AppendLineSegment(port, {10240, 10240, 20480, 10240});
    AppendLineSegment(port, {20480, 10240, 20480, 30720});
    AppendLineSegment(port, {20480, 30720, 40960, 30720});
    return port;
  }
  // An object drawn from one styled line.
  KbObject* Drawing(const char* name, int x1, int y1, int x2, int y2, DxfPrimitive* list) {
    KbObject* o = Place(name, "DXF", x1, y1, x2, y2);
    SetSlotValue(o, StrText(names::kStrDrawingListSlot), kKbNone, kb::WordOf(list));
    lists_.push_back(list);
    return o;
  }
  template <typename Record>
  Record* New(int type) {
    auto* r = static_cast<Record*>(AllocBlock(sizeof(Record)));
    *r = Record{};
    r->type = type;
    return r;
  }
  // The TEXT of `shown`: whether it is right-aligned, and x of its alignment point (DXF units).
  struct Placed {
    bool right = false;
    double x = 0.0;
  };
  static Placed TextOf(const std::string& text, const std::string& shown) {
    std::smatch m;
    const std::regex at(
        "  1\n" + shown +
        "\n  7\nSTANDARD\n( 72\n2\n)?( 72\n1\n)?[\\s\\S]*?( 11| 10)\n([-0-9.e]+)\n");
    if (!std::regex_search(text, m, at)) {
      ADD_FAILURE() << shown << " not in\n" << text;
      return {};
    }
    // Aligned texts name their point in 11, left ones in 10.
    const std::string tail = text.substr(m.position(0));
    std::smatch point;
    std::regex_search(
        tail, point,
        std::regex(m[1].matched || m[2].matched ? " 11\n([-0-9.e]+)\n" : " 10\n([-0-9.e]+)\n"));
    return {m[1].matched, std::stod(point[1].str())};
  }
  // The rounded extent's ymin + ymax, which flips sheet y.
  static long long FlipSum() {
    int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    GetSheetExtents(kRow, &xmin, &ymin, &xmax, &ymax, MeasureExportTextWidth, false, false, false);
    RoundDxfExtent(&xmin, &ymin, &xmax, &ymax);
    return static_cast<long long>(ymin) + ymax;
  }
  // ezdxf's audit of the text; the status and what it printed.
  // Every file audited is read by dxflib too, entity for entity as ezdxf reads it.
  EzdxfAudit Audit(const std::string& text, const std::string& name) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << text;
    EXPECT_EQ(CompareDxfReaders(DORVEX_DXFLIB_READER, DORVEX_EZDXF_ENTITIES, path), "") << name;
    return RunEzdxfAudit(DORVEX_EZDXF_AUDIT, path);
  }

  fs::path dir_;
  std::vector<DxfPrimitive*> lists_;
};

TEST_F(DxfExportTest, TheHeaderHoldsTheExtentRoundedTowardZero) {
  int xmin = -1000, ymin = -1000, xmax = 13000, ymax = 7000;
  RoundDxfExtent(&xmin, &ymin, &xmax, &ymax);
  EXPECT_EQ((std::array<int, 4>{xmin, ymin, xmax, ymax}), (std::array<int, 4>{0, 0, 12288, 6144}));
  DxfOutput out;
  out.Header(xmin, xmax, ymin, ymax);
  EXPECT_NE(out.text().find("$EXTMIN\n 10\n0\n 20\n0\n"), std::string::npos);
  EXPECT_NE(out.text().find("$EXTMAX\n 10\n3\n 20\n1.5\n"), std::string::npos);
}

TEST_F(DxfExportTest, AnEmptySheetWritesNothing) {
  EXPECT_FALSE(FormatDxfExport(kRow).has_value());
  std::FILE* f = std::tmpfile();
  EXPECT_EQ(ExportDxf(kRow, f), 0);
  EXPECT_EQ(std::ftell(f), 0);
  std::fclose(f);
}

TEST_F(DxfExportTest, TheWritersWrappersKeepTheirRules) {
  EXPECT_EQ(EstimateExportTextWidth("Wi", 10), 8192);
  DxfOutput out;
  out.Solid(0, 5120, -5120, 0, 0, 4096, 0, 4096, -4096, 0, -4096, "0");
  EXPECT_NE(out.text().find(" 10\n0\n 20\n0\n 11\n1\n 21\n0\n 12\n0\n 22\n1\n 13\n1\n 23\n1\n"),
            std::string::npos)
      << out.text();
  out.text().clear();
  out.Arc(0, 5120, -5120, 0, 0, 4096, 1535, -1535, 0, "0");
  EXPECT_NE(out.text().find(" 50\n1\n 51\n-1\n"), std::string::npos) << out.text();
  out.text().clear();
  // A negative radius: its magnitude, the angles half a turn round.
  out.Arc(0, 5120, -5120, 4096, 0, -4096, 184319, 0, 0, "0");
  EXPECT_NE(out.text().find(" 40\n1\n 50\n359\n 51\n180\n"), std::string::npos) << out.text();
  out.text().clear();
  out.Text(0, 0, 1, 2, 5120, -5120, 0, 0, "a\r\nb", 0.0, "TEXT");
  EXPECT_NE(out.text().find("  1\na  b\n"), std::string::npos) << out.text();
  int x = 7, y = 7;
  RotateQuadrantOffset(45, 3, 4, &x, &y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(3, 4));
  RotateQuadrantOffset(90, 3, 4, &x, &y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(4, -3));
}

TEST_F(DxfExportTest, WideLinesBecomeTwoSolidsAndTheRecordKeepsItsWidth) {
  struct Case {
    int width;
    int solids;
    const char* first_corner;  // x of (x1 - H) for a line from x = 20,480, in DXF units
  };
  for (const Case& c : std::vector<Case>{{3072, 2, "3.375"}, {40, 2, "1.25"}, {1, 0, nullptr}}) {
    auto* line = New<DxfStyledLinePrimitive>(kDxfPrimitiveStyledLine);
    line->x1 = 20480;
    line->y1 = 0;
    line->x2 = 40960;
    line->width = c.width;
    line->style = 2;
    KbObject* o = Drawing("w", 0, 0, 61440, 20480, line);
    const std::string text = Export();
    EXPECT_EQ(Count(text, "SOLID\n"), c.solids) << c.width;
    if (c.first_corner)
      EXPECT_NE(text.find(std::string("SOLID\n  8\n1\n 62\n7\n 10\n") + c.first_corner + "\n"),
                std::string::npos)
          << text;
    EXPECT_EQ(line->width, c.width);
    DeleteObject(o);
  }
}

TEST_F(DxfExportTest, AConnectionLineOfThreeSegmentsHasFourVertices) {
  KbObject* owner = Place("v", "Valve", 0, 0, 20480, 20480);
  (void)owner;
  ThreeSegmentWire();
  const std::string text = Export();
  EXPECT_EQ(Count(text, "POLYLINE\n  8\nLINES\n"), 1);
  EXPECT_EQ(Count(text, "VERTEX\n  8\nLINES\n"), 4);
}

// A wire is drawn in the pen of its wire object (3: dashed), and segments of no length write
// no point twice in a row.
TEST_F(DxfExportTest, AWireIsWrittenInItsPenWithEachPointOnce) {
  Place("v", "Valve", 0, 0, 20480, 20480);
  KbObject* port = ThreeSegmentWire();
  KbObject* wire = kb::SlotObject(port, SymText(names::kSymWire));
  ASSERT_NE(wire, nullptr);
  kb::SetSlot(wire, SymText(names::kSymLineWidth), 3);
  AppendLineSegment(port, {40960, 30720, 40960, 30720});
  AppendLineSegment(port, {40960, 30720, 40960, 30720});
  AppendLineSegment(port, {40960, 30720, 61440, 30720});
  const std::string text = Export();
  EXPECT_EQ(Count(text, "POLYLINE\n  8\nLINES\n 62\n7\n  6\nGESTRICHELT\n"), 1) << text;
  // The three starts, the start of the segment after the empty ones, and the last end.
  EXPECT_EQ(Count(text, "VERTEX\n  8\nLINES\n"), 5) << text;
  const EzdxfAudit audit = Audit(text, "dashed_wire.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

// A component is inserted as the symbol the sheet shows it with: a valve in its switched state
// as that state's symbol, a component of a switched position as the symbol of its position;
// each symbol gets its block.
TEST_F(DxfExportTest, ComponentsAreInsertedAsTheSymbolOfTheirStateOrPosition) {
  Run(Format("OCO(%s [rechteck])", DrawKindClass(kDrawKindSwitchedPosition)));
  KbObject* valve = Place("valve", "Valve", 20480, 20480, 40960, 40960);
  kb::SetSlot(valve, SymText(names::kSymSymbolName), "VALVE_REST");
  const std::string state_facet = std::string(StrText(names::kStrStatePrefix)) + "b";
  Run({Format("OSV(valve %s SYMBOL pos)", SymText(names::kSymSwitchSlot)),
       "OSV(valve pos SYMBOL b)",
       Format("OSFV(valve pos %s STRING VALVE_ON)", state_facet.c_str())});
  KbObject* switched =
      Place("sp", DrawKindClass(kDrawKindSwitchedPosition), 81920, 20480, 102400, 40960);
  kb::SetSlot(switched, SymText(names::kSymSymbolName), "PLAIN");
  const char* position = StrText(names::kStrSwitchPositionSlot);
  kb::SetSlot(switched, position, kb::Symbol{"b"});
  Run(Format("OSFV(sp %s %s STRING POSITION_B)", position, state_facet.c_str()));

  const std::string text = Export();
  for (const char* shown : {"VALVE_ON", "POSITION_B"}) {
    EXPECT_EQ(Count(text, std::string("INSERT\n  8\n1\n  2\n") + shown + "\n"), 1) << shown;
    EXPECT_EQ(Count(text, std::string("BLOCK\n  8\n0\n  2\n") + shown + "\n"), 1) << shown;
  }
  for (const char* hidden : {"VALVE_REST", "PLAIN"})
    EXPECT_EQ(Count(text, std::string("  2\n") + hidden + "\n"), 0) << hidden;
  const EzdxfAudit audit = Audit(text, "shown_symbols.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

// A drawn push button's block holds the drawing of the state it is in: pressed, the list its
// state names; released, its own list.
TEST_F(DxfExportTest, APressedPushButtonsBlockHoldsItsPressedDrawing) {
  Run(Format("OCO(%s [DXF])", DrawKindClass(kDrawKindMakePushButton)));
  auto line = [&](int x2, int y2) {
    auto* r = New<DxfLinePrimitive>(kDxfPrimitiveLine);
    r->x2 = x2, r->y2 = y2;
    return r;
  };
  DxfLinePrimitive* pressed = line(0, 8192);
  pressed->next = line(8192, 8192);
  lists_.push_back(pressed);
  KbObject* button =
      Place("s1", DrawKindClass(kDrawKindMakePushButton), 20480, 20480, 40960, 40960);
  DxfPrimitive* released = line(8192, 0);
  lists_.push_back(released);
  SetSlotValue(button, StrText(names::kStrDrawingListSlot), kKbNone, kb::WordOf(released));
  const std::string second = Format(StrText(names::kStrDrawingListFormat), 2);
  SetSlotValue(button, second.c_str(), kKbNone, kb::WordOf(pressed));
  const std::string facet = std::string(StrText(names::kStrStatePrefix)) + "b";
  Run({Format("OSV(s1 %s SYMBOL pos)", SymText(names::kSymSwitchSlot)), "OSV(s1 pos SYMBOL a)",
       Format("OSFV(s1 pos %s STRING %s)", facet.c_str(), second.c_str())});
  const std::string drawing_line = "LINE\n  8\n1\n";
  EXPECT_EQ(Count(Export(), drawing_line), 1);
  Run("OSV(s1 pos SYMBOL b)");
  const std::string text = Export();
  EXPECT_EQ(Count(text, drawing_line), 2) << text;
  const EzdxfAudit audit = Audit(text, "pressed_button.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

TEST_F(DxfExportTest, BlockAndLayerNamesAreSafeAndDistinct) {
  DxfBlockNames names;
  EXPECT_EQ(names.ForSymbol("valve.pic"), "VALVE");
  EXPECT_EQ(names.ForSymbol("VALVE.bmp"), "VALVE_2");
  EXPECT_EQ(names.ForSymbol("valve.pic"), "VALVE");
  EXPECT_EQ(names.ForSymbol("VALVE.PIC"), "VALVE");  // the symbol table's spelling
  EXPECT_EQ(names.ForSymbol("a<b"), "A_B");
  EXPECT_EQ(names.ForSymbol(""), "_");
  EXPECT_EQ(names.ForSymbol(std::string("x\x01y")), "X_Y");
  EXPECT_EQ(
      DxfLayerNames({"TEXT", "a/b", "", "text", "Lines", "x", "X", "0"}),
      (std::vector<std::string>{"TEXT_2", "a_b", "3", "text_3", "Lines_2", "x", "X_2", "0_2"}));
}

TEST_F(DxfExportTest, AnInsertWithoutASymbolBlockGetsAnEmptyBlockOnce) {
  for (const char* name : {"v1", "v2"}) {
    KbObject* v = Place(name, "Valve", 20480, 20480, 40960, 40960);
    kb::SetSlot(v, SymText(names::kSymSymbolName), "NOSUCH.SYM");
  }
  const std::string text = Export();
  EXPECT_EQ(Count(text, "BLOCK\n  8\n0\n  2\nNOSUCH\n"), 1);
  EXPECT_EQ(Count(text, "INSERT\n  8\n1\n  2\nNOSUCH\n"), 2);
}

TEST_F(DxfExportTest, KnowledgeBaseSheetsInsertAtTheSymbolScale) {
  Row().type = kSheetKnowledgeBase;
  KbObject* v = Place("v", "Valve", 20480, 20480, 40960, 40960);
  DxfExportContext c;
  c.row = kRow;
  DxfOutput out;
  WriteDxfInsert(out, c, v, "VALVE", 20480, 20480, 50);
  EXPECT_EQ(out.text(),
            "INSERT\n  8\n1\n  2\nVALVE\n 10\n3.75\n 20\n6.25\n 41\n0.5\n 42\n0.5\n\t0\n");
  // A table symbol placed at its drawing origin keeps that point and its scale when turned.
  out.text().clear();
  Run({Format("OSV(v %s INT 90)", SymText(names::kSymAngle))});
  WriteDxfInsert(out, c, v, "VALVE", 20480, 20480, 50, true);
  EXPECT_EQ(out.text(),
            "INSERT\n  8\n1\n  2\nVALVE\n 10\n3.75\n 20\n6.25\n 41\n0.5\n 42\n0.5\n 50\n90\n  0\n");
}

TEST_F(DxfExportTest, RandomBlockNamesUseTheIndexAndAreRemovedAfterTheInsert) {
  const std::string ini = (dir_ / "halvard.ini").string();
  ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  fs::create_directories(dir_ / "kestrane");
  std::ofstream(dir_ / "kestrane" / "halvard.ini") << "[KESTROLM]\nRANDOM_BLOCK_NAMES=1\n";
  auto* line = New<DxfLinePrimitive>(kDxfPrimitiveLine);
  line->x2 = 4096;
  KbObject* o = Drawing("d", 20480, 20480, 40960, 40960, line);
  // A port gets a block but no INSERT; a drawing on a hidden layer no INSERT either.
  KbObject* port = Place("p", "Connection", 0, 0, 2048, 2048);
  port->mark = 1;
  KbObject* hidden = Drawing("h", 0, 0, 4096, 4096, nullptr);
  kb::SetSlot(hidden, SymText(names::kSymLayer), 2);
  Row().layers = std::make_unique<SheetLayerBlock>();
  Row().layers->show_mask = ~(1 << 1);
  const int index = LocateObject(o);
  const std::string text = Export();
  char prefix[8];
  std::snprintf(prefix, sizeof prefix, "B%03d", index % 1000);
  std::smatch block;
  ASSERT_TRUE(std::regex_search(
      text, block, std::regex(std::string("BLOCK\n  8\n0\n  2\n(") + prefix + "[0-9]{6})\n")))
      << text;
  EXPECT_NE(text.find("INSERT\n  8\n1\n  2\n" + block[1].str() + "\n"), std::string::npos);
  for (KbObject* object : {o, port, hidden})
    EXPECT_EQ(kb::SlotText(object, StrText(names::kStrRandomBlockNameSlot)), nullptr)
        << object->name;
  ::unsetenv("XDG_CONFIG_HOME");
}

// The painter's services, but a parts list cannot be built.
class PartsListFails : public PainterServicesDouble {
 public:
  PartsListContent BuildPartsList(KbObject*) override { throw std::runtime_error("no parts"); }
};

// An export cut short by an exception takes the random block names it set along.
TEST_F(DxfExportTest, RandomBlockNamesGoWhenTheExportThrows) {
  ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  fs::create_directories(dir_ / "kestrane");
  std::ofstream(dir_ / "kestrane" / "halvard.ini") << "[KESTROLM]\nRANDOM_BLOCK_NAMES=1\n";
  KbObject* drawing = Drawing("d", 20480, 20480, 40960, 40960, nullptr);
  Place("parts", "PART_LIST", 20480, 61440, 81920, 81920);
  PartsListFails failing;
  SetSheetPainterServices(&failing);
  EXPECT_THROW(FormatDxfExport(kRow), std::runtime_error);
  SetSheetPainterServices(&services_);
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(kb::SlotText(drawing, StrText(names::kStrRandomBlockNameSlot)), nullptr);
}

// Two lines of a text object 8,192 high: 4,096 apart, the first 2,048 above the box's top.
TEST_F(DxfExportTest, TextObjectLinesShareTheBox) {
  KbObject* t = Place("t", "TEXT", 20480, 20480, 61440, 28672);
  kb::SetSlot(t, StrText(names::kStrTextObjectTextSlot), "one|two");
  kb::SetSlot(t, StrText(names::kStrTextObjectSizeSlot), 2);
  const std::string text = Export();
  auto y_of = [&](const char* line) {
    std::smatch m;
    const std::regex at(std::string("  1\n") + line + "\n[\\s\\S]*? 20\n([-0-9.e]+)\n");
    EXPECT_TRUE(std::regex_search(text, m, at)) << line << text;
    return m.size() > 1 ? std::stod(m[1].str()) : 0.0;
  };
  EXPECT_DOUBLE_EQ(y_of("one") - y_of("two"), 1.0);
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  GetSheetExtents(kRow, &xmin, &ymin, &xmax, &ymax, MeasureExportTextWidth, false, false, false);
  RoundDxfExtent(&xmin, &ymin, &xmax, &ymax);
  const double top = ymin + ymax - 20480;  // Yf
  EXPECT_DOUBLE_EQ(y_of("one"), (top + 2048 + 5120) / 4096);
}

// A component's ports: a closed one gets the plug, one open to the air its outlet mark, an
// internal one nothing; an electrical port's designation is a label on the side away from the
// centre, framed when the sheet frames electrical labels.
TEST_F(DxfExportTest, PortsGetTheirMarksAndLabels) {
  KbObject* v = Place("v", "Valve", 20480, 20480, 61440, 61440);
  KbObject* closed = CreatePort(v, kRow, v->box[0], v->box[1], 0, 20480, kPortPneumatic, nullptr);
  KbObject* open = CreatePort(v, kRow, v->box[0], v->box[1], 0, -20480, kPortPneumatic, nullptr);
  KbObject* left = CreatePort(v, kRow, v->box[0], v->box[1], -20480, 0, 4, nullptr);
  KbObject* right = CreatePort(v, kRow, v->box[0], v->box[1], 20480, 0, 4, nullptr);
  KbObject* inside = CreatePort(v, kRow, v->box[0], v->box[1], 0, 0, kPortPneumatic, nullptr);
  ASSERT_TRUE(closed && open && left && right && inside);
  kb::SetSlot(closed, StrText(names::kStrPortClosedSlot), 1);
  kb::SetSlot(open, "R_H", 0.5);
  kb::SetSlot(open, StrText(names::kStrPortExTypeSlot), StrText(names::kStrFirstOutletType));
  kb::SetSlot(inside, StrText(names::kStrPortClosedSlot), 1);
  inside->mark = 4;
  kb::SetSlot(left, StrText(names::kStrDesignationSlot), "X1");
  kb::SetSlot(right, StrText(names::kStrDesignationSlot), "X2");
  const std::string marks = Export();
  EXPECT_EQ(Count(marks, "LINE\n  8\n0\n"), 2 + 9) << marks;
  // Right-aligned left of the symbol, left-aligned right of it.
  EXPECT_NE(marks.find("  1\nX1\n  7\nSTANDARD\n 72\n2\n"), std::string::npos) << marks;
  EXPECT_NE(marks.find("  1\nX2\n  7\nSTANDARD\n 10\n"), std::string::npos) << marks;
  Row().view_options[kViewMarkElectrical] = 1;
  EXPECT_EQ(Count(Export(), "LINE\n  8\n0\n"), 2 + 9 + 4 + 4);
  const EzdxfAudit audit = Audit(Export(), "ports.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

// A value display writes its value below the symbol (a 0 one 4,096 further right), none with
// the no-value facet; a framed text object gets a frame along its box.
TEST_F(DxfExportTest, ValueDisplaysAndTextFramesAreWritten) {
  Run({Format("OCO(%s [rechteck])", StrText(names::kStrValueDisplayKindClass))});
  const char* value = StrText(names::kStrValueSlot);
  KbObject* zero =
      Place("w0", StrText(names::kStrValueDisplayKindClass), 20480, 20480, 40960, 40960);
  KbObject* some =
      Place("w1", StrText(names::kStrValueDisplayKindClass), 20480, 61440, 40960, 81920);
  KbObject* none =
      Place("w2", StrText(names::kStrValueDisplayKindClass), 20480, 102400, 40960, 122880);
  kb::SetSlot(zero, value, 0.0);
  kb::SetSlot(some, value, 1.5);
  kb::SetSlot(none, value, -2.0);
  kb::SetFacet(none, value, StrText(names::kStrNoValueFacet), true);
  KbObject* t = Place("t", "TEXT", 61440, 20480, 102400, 28672);
  kb::SetSlot(t, StrText(names::kStrTextObjectTextSlot), "framed");
  kb::SetSlot(t, StrText(names::kStrTextObjectSizeSlot), 2);
  const std::string plain = Export();
  EXPECT_EQ(Count(plain, "LINE\n  8\n0\n"), 0);
  kb::SetSlot(t, StrText(names::kStrTextObjectFrameSlot), 1);
  const std::string text = Export();
  EXPECT_EQ(Count(text, "LINE\n  8\n0\n"), 4);
  auto x_of = [&](const std::string& shown) {
    std::smatch m;
    const std::regex at("  1\n" + shown + "\n[\\s\\S]*? 11\n([-0-9.e]+)\n");
    EXPECT_TRUE(std::regex_search(text, m, at)) << shown << text;
    return m.size() > 1 ? std::stod(m[1].str()) : 0.0;
  };
  EXPECT_DOUBLE_EQ(x_of(StrText(names::kStrZeroValueFormat)) - x_of("\\+1\\.50"), 1.0);
  EXPECT_EQ(text.find("-2.00"), std::string::npos);
  const EzdxfAudit audit = Audit(text, "values.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

// A component with its marked position set gets the first marker beside it, turned as it is;
// a configurable valve switched into its left position the first marker at its left edge.
TEST_F(DxfExportTest, MarkedPositionsInsertTheMarkerObjects) {
  Run({"OCI(MARKER_1 [rechteck])", "OCI(MARKER_2 [rechteck])", "OCI(MARKER_3 [rechteck])",
       "OCO(CombiValve [DXF])"});
  kb::SetSlot(FindObject("MARKER_1"), SymText(names::kSymSymbolName), "MARKER_ONE");
  KbObject* switched = Place("s", "Valve", 81920, 20480, 122880, 40960);
  kb::SetSlot(switched, StrText(names::kStrPositionASlot), kb::Symbol{"b"});
  const std::string text = Export();
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  GetSheetExtents(kRow, &xmin, &ymin, &xmax, &ymax, MeasureExportTextWidth, false, false, false);
  RoundDxfExtent(&xmin, &ymin, &xmax, &ymax);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      text, m, std::regex("INSERT\n  8\n1\n  2\nMARKER_ONE\n 10\n([-0-9.e]+)\n 20\n([-0-9.e]+)\n")))
      << text;
  // (x1 - 22,528 - 5,120, Yf - Z + 5,120 + 5,120), less the INSERT's own shift.
  EXPECT_DOUBLE_EQ(std::stod(m[1].str()), (81920.0 - 22528 - 5120 - 5120) / 4096);
  const double yf = double(ymin) + ymax - 20480;
  EXPECT_DOUBLE_EQ(std::stod(m[2].str()), (yf - 10240 + 10240 + 5120) / 4096);
  EXPECT_EQ(kb::ReadSlot<int>(FindObject("MARKER_1"), SymText(names::kSymAngle)),
            std::optional<int>(0));
  EXPECT_NE(text.find("BLOCK\n  8\n0\n  2\nMARKER_ONE\n"), std::string::npos) << text;

  KbObject* valve = Place("cv", "CombiValve", 20480, 61440, 61440, 81920);
  kb::SetSlot(valve, StrText(names::kStrSwitchPositionSlot), kb::Symbol{"a"});
  kb::SetSlot(valve, StrText(names::kStrPositionASlot), kb::Symbol{"a"});
  kb::SetSlot(valve, StrText(names::kStrDefaultPositionSlot), kb::Symbol{"0"});
  const std::string both = Export();
  EXPECT_EQ(Count(both, "  2\nMARKER_ONE\n 10\n"), 2) << both;
  // At its default position it has none.
  kb::SetSlot(valve, StrText(names::kStrSwitchPositionSlot), kb::Symbol{"0"});
  EXPECT_EQ(Count(Export(), "  2\nMARKER_ONE\n 10\n"), 1);
  const EzdxfAudit audit = Audit(both, "markers.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

// Where a component's designation goes: for a contact where the sheet shows it, left of the
// symbol past the side offset of the element that actuates it (in the wires' frame); nowhere
// for a component of no kind the sheet labels, on a port or not, as the sheet shows none.
TEST_F(DxfExportTest, DesignationsTakeTheSideOfTheirActuatingElement) {
  for (int kind : {4, 7, 15}) Run(Format("OCO(%s [rechteck])", DrawKindClass(kind)));
  Run({Format("OCO(%s [Connection])", StrText(names::kStrPortClassKind5))});
  const char* designation = StrText(names::kStrDesignationSlot);
  struct Case {
    const char* name;
    const char* class_name;
    const char* shown;
    const char* actuator_class;  // an element of the same designation, or none
    int switch_type;
    bool on_port;
    bool right;
    int anchor;  // x of the text from the centre; 0: no text
  };
  const Case cases[] = {
      {"plain", "Valve", "Y1", nullptr, 0, false, false, 0},
      {"relay", DrawKindClass(15), "K1", DrawKindClass(7), 0, false, true, -10240 - 15360},
      {"switch", DrawKindClass(15), "K2", DrawKindClass(4), 0, false, true, -22528 - 15360},
      {"typed", DrawKindClass(15), "K3", nullptr, 1, false, true, -18432 - 15360},
      {"bare", DrawKindClass(15), "K4", nullptr, 0, false, true, -15360},
      {"seated", "Valve", "Y5", nullptr, 0, true, true, 0},
  };
  int y = 20480;
  for (const Case& c : cases) {
    KbObject* o = Place(c.name, c.class_name, 81920, y, 102400, y + 20480);
    kb::SetSlot(o, designation, c.shown);
    if (c.actuator_class) {
      KbObject* actuator = Place((std::string(c.name) + "_a").c_str(), c.actuator_class, 184320, y,
                                 204800, y + 20480);
      kb::SetSlot(actuator, designation, c.shown);
    }
    if (c.switch_type) {
      // The side offset of a switch type needs a state to switch.
      kb::SetSlot(o, StrText(names::kStrSwitchTypeSlot), c.switch_type);
      kb::SetSlot(o, SymText(names::kSymSwitchSlot), kb::Symbol{"state"});
    }
    if (c.on_port) {
      KbObject* port = Place((std::string(c.name) + "_p").c_str(),
                             StrText(names::kStrPortClassKind5), 61440, y, 71680, y + 10240);
      kb::SetSlot(o, StrText(names::kStrSymbolFrameSlot), port);
    }
    y += 40960;
  }
  const std::string text = Export();
  for (const Case& c : cases) {
    if (c.anchor == 0) {
      // A component of no kind the sheet labels: the sheet shows no designation, nor does this.
      EXPECT_EQ(text.find(std::string("  1\n") + c.shown + "\n"), std::string::npos) << c.name;
      continue;
    }
    const Placed placed = TextOf(text, c.shown);
    EXPECT_EQ(placed.right, c.right) << c.name;
    EXPECT_DOUBLE_EQ(placed.x, (92160.0 - 5120 + c.anchor) / 4096) << c.name;
  }
  // With the electrical option every designation the sheet frames is framed, and so are the
  // contacts' relay and pressure switch; the ones the sheet does not show have no frame.
  Row().view_options[kViewMarkElectrical] = 1;
  EXPECT_EQ(Count(Export(), "LINE\n  8\n0\n"), 4 * (4 + 2));
  const EzdxfAudit audit = Audit(text, "designations.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

// A contact whose relay decides its state shows that state's symbol, and the second marker
// beside it when the state is its marked one.
TEST_F(DxfExportTest, AContactInItsMarkedStateInsertsTheStateSymbolAndTheMarker) {
  Run({"OCI(MARKER_1 [rechteck])", "OCI(MARKER_2 [rechteck])", "OCI(MARKER_3 [rechteck])"});
  kb::SetSlot(FindObject("MARKER_2"), SymText(names::kSymSymbolName), "MARKER_TWO");
  for (int kind : {7, 15}) Run(Format("OCO(%s [rechteck])", DrawKindClass(kind)));
  KbObject* contact = Place("k", DrawKindClass(15), 81920, 20480, 102400, 40960);
  KbObject* relay = Place("r", DrawKindClass(7), 143360, 20480, 163840, 40960);
  const char* designation = StrText(names::kStrDesignationSlot);
  kb::SetSlot(contact, designation, "K1");
  kb::SetSlot(relay, designation, "K1");
  const std::string facet = std::string(StrText(names::kStrStatePrefix)) + "on";
  Run({Format("OSV(k %s SYMBOL state)", SymText(names::kSymSwitchSlot)), "OSV(k state SYMBOL on)",
       Format("OSV(k %s STRING any)", DrawKindClass(7)),
       Format("OSFV(k %s %s SYMBOL closed.sym)", DrawKindClass(7), facet.c_str())});
  const auto marker_at = [](const std::string& text) -> std::optional<std::pair<double, double>> {
    std::smatch m;
    if (!std::regex_search(
            text, m,
            std::regex("INSERT\n  8\n1\n  2\nMARKER_TWO\n 10\n([-0-9.e]+)\n 20\n([-0-9.e]+)\n")))
      return std::nullopt;
    return std::make_pair(std::stod(m[1].str()), std::stod(m[2].str()));
  };
  const std::string unmarked = Export();
  EXPECT_NE(unmarked.find("INSERT\n  8\n1\n  2\nCLOSED\n"), std::string::npos) << unmarked;
  EXPECT_EQ(Count(unmarked, "BLOCK\n  8\n0\n  2\nCLOSED\n"), 1) << unmarked;
  EXPECT_FALSE(marker_at(unmarked));
  Run({Format("OSV(k %s SYMBOL on)", StrText(names::kStrMarkedStateSlot))});
  const std::string marked = Export();
  const auto at = marker_at(marked);
  ASSERT_TRUE(at) << marked;
  // (x1 - 10,240, Yf + 22,528 - Z), less the INSERT's own shift.
  EXPECT_DOUBLE_EQ(at->first, (81920.0 - 10240 - 5120) / 4096);
  EXPECT_DOUBLE_EQ(at->second, (FlipSum() - 20480.0 + 22528 - 10240 + 5120) / 4096);
  const EzdxfAudit audit = Audit(marked, "marked_state.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

// A sensor rail writes a tick and a centred label for each named mark, where its position lies
// along its cylinder's stroke, and no INSERT of its own; a mark that a mechanical port bears
// is framed when the sheet frames mechanical labels.
TEST_F(DxfExportTest, SensorRailsWriteTheirMarksAlongTheStroke) {
  Run({Format("OCO(%s [rechteck])", StrText(names::kStrCylinderClass)),
       Format("OCO(%s [rechteck])", StrText(names::kStrSensorRailClass)),
       Format("OCO(%s [Connection])", StrText(names::kStrPortClassKind5))});
  KbObject* cylinder = Place("cyl", StrText(names::kStrCylinderClass), 20480, 20480, 102400, 40960);
  kb::SetSlot(cylinder, StrText(names::kStrCylinderStrokeSlot), 200.0);
  KbObject* rail = Place("rail", StrText(names::kStrSensorRailClass), 20480, 40960, 102400, 51200);
  kb::SetSlot(rail, SymText(names::kSymSymbolName), "rail.sym");
  kb::SetSlot(rail, StrText(names::kStrAttachmentSlot), cylinder);
  kb::SetSlot(rail, "mark0", "S1");
  kb::SetSlot(rail, "mark0_pos", 50.0);
  kb::SetSlot(rail, "mark3", "S2");
  kb::SetSlot(rail, "mark3_pos", 200.0);
  KbObject* bearer = Place("b", StrText(names::kStrPortClassKind5), 143360, 20480, 153600, 30720);
  kb::SetSlot(bearer, StrText(names::kStrDesignationSlot), "S1");
  const std::string text = Export();
  const double w = (static_cast<double>(rail->box[2]) - rail->box[0]) / 2;
  const double mx = rail->box[0] + std::trunc(w);
  EXPECT_DOUBLE_EQ(TextOf(text, "S1").x, (mx - 5120 - std::trunc(w) / 2) / 4096);
  EXPECT_DOUBLE_EQ(TextOf(text, "S2").x, (mx - 5120 + std::trunc(w)) / 4096);
  EXPECT_EQ(Count(text, "LINE\n  8\n0\n"), 2);
  EXPECT_EQ(text.find("  2\nRAIL\n 10\n"), std::string::npos) << text;
  Row().view_options[kViewMarkMechanical] = 1;
  const std::string framed = Export();
  EXPECT_EQ(Count(framed, "LINE\n  8\n0\n"), 2 + 4);
  const EzdxfAudit audit = Audit(framed, "rail.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

// A component seated on a frame object is inserted from that object's corner, and its block
// holds its ports as circles on "CONNECTIONS" placed from the same corner; without a frame
// object the block has no ports.
TEST_F(DxfExportTest, ObjectBlocksHoldThePortsPlacedFromTheFrameObject) {
  auto* line = New<DxfLinePrimitive>(kDxfPrimitiveLine);
  line->x2 = 4096;
  KbObject* d = Drawing("d", 40960, 20480, 61440, 40960, line);
  KbObject* port = CreatePort(d, kRow, d->box[0], d->box[1], 10240, 0, kPortPneumatic, nullptr);
  ASSERT_NE(port, nullptr);
  kb::SetSlot(d, "gate1", port);
  const std::string bare = Export();
  EXPECT_EQ(Count(bare, "CIRCLE\n  8\nCONNECTIONS\n"), 0);
  KbObject* frame = Place("g", "Valve", 30720, 20480, 40960, 30720);
  kb::SetSlot(d, StrText(names::kStrSymbolFrameSlot), frame);
  const std::string text = Export();
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      text, m,
      std::regex("CIRCLE\n  8\nCONNECTIONS\n 62\n7\n 10\n([-0-9.e]+)\n 20\n([-0-9.e]+)\n")))
      << text;
  EXPECT_DOUBLE_EQ(std::stod(m[1].str()), (port->box[0] - 30720.0) / 4096);
  EXPECT_DOUBLE_EQ(std::stod(m[2].str()), (20480.0 - port->box[1]) / 4096);
  ASSERT_TRUE(std::regex_search(
      text, m, std::regex("INSERT\n  8\n1\n  2\nD\n 10\n([-0-9.e]+)\n 20\n([-0-9.e]+)\n")))
      << text;
  EXPECT_DOUBLE_EQ(std::stod(m[1].str()), (30720.0 - 5120) / 4096);
  EXPECT_DOUBLE_EQ(std::stod(m[2].str()), (FlipSum() - 20480.0 + 5120) / 4096);
  const EzdxfAudit audit = Audit(text, "framed.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

// A configurable valve switched on a running sheet: its drawing is inserted where its body slid
// to, by its position's offset, as the window shows it; its port stays where it was.
TEST_F(DxfExportTest, ASwitchedValveIsInsertedWhereItsBodySlid) {
  const char* valve_class = StrText(names::kStrCombiValveClass);
  Run({Format("OCO(%s [DXF])", valve_class)});
  auto* line = New<DxfLinePrimitive>(kDxfPrimitiveLine);
  line->x2 = 73728;
  KbObject* valve = Place("cv", valve_class, 102400, 20480, 176128, 45056);
  SetSlotValue(valve, StrText(names::kStrDrawingListSlot), kKbNone, kb::WordOf(line));
  lists_.push_back(line);
  KbObject* port = CreatePort(valve, kRow, 133120, 40960, 10240, 0, kPortPneumatic, nullptr);
  ASSERT_NE(port, nullptr);
  Run(Format("OSV(%s %s INT 5)", port->name, SymText(names::kSymDrawType)));  // a box, as placed
  const char* pos = StrText(names::kStrValvePositionSlot);
  const char* marker = StrText(names::kStrValveOffsetMarker);
  Run({Format("OSV(cv %s SYMBOL p1)", pos),
       Format("OSV(cv %s INT %d)", SymText(names::kSymRestOffset), 12 * 1024),
       Format("OSFV(cv %s %sp1 INT 12)", pos, marker),
       Format("OSFV(cv %s %sp2 INT -12)", pos, marker)});
  const std::regex insert("INSERT\n  8\n1\n  2\nCV\n 10\n([-0-9.e]+)\n");
  const auto x_of = [](const std::string& text, const std::regex& at) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(text, m, at)) << text;
    return m.empty() ? 0.0 : std::stod(m[1].str());
  };
  const std::string at_rest = Export();
  const int port_x = port->box[0];
  Run(Format("OSV(cv %s SYMBOL p2)", pos));
  ComponentFrame f{};
  f.object = valve;
  f.sheet = kRow;
  f.x = valve->box[0];
  f.y = valve->box[1];
  view::FollowValvePosition(f);
  const std::string switched = Export();
  EXPECT_DOUBLE_EQ(x_of(switched, insert) - x_of(at_rest, insert), -24.0 * 1024 / 4096);
  EXPECT_EQ(port->box[0], port_x);
  const EzdxfAudit audit = Audit(switched, "switched_valve.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

// The "l1" and "l2" labels are framed, each by the option of the kind of element that bears
// it: "l1" here by a mechanical port, "l2" by a component. A frame runs from the label's
// anchor over eight times its width estimate.
TEST_F(DxfExportTest, LabelsAreFramedByTheOptionOfTheirBearer) {
  Run({Format("OCO(%s [Connection])", StrText(names::kStrPortClassKind5))});
  KbObject* v = Place("v", "Valve", 20480, 40960, 61440, 81920);
  kb::SetSlot(v, StrText(names::kStrLabelSlot1), kb::Symbol{"S1"});
  kb::SetSlot(v, StrText(names::kStrLabelSlot2), kb::Symbol{"K22"});
  KbObject* port = Place("p", StrText(names::kStrPortClassKind5), 143360, 20480, 153600, 30720);
  kb::SetSlot(port, StrText(names::kStrDesignationSlot), "S1");
  KbObject* relay = Place("k", "Valve", 143360, 61440, 163840, 81920);
  kb::SetSlot(relay, StrText(names::kStrDesignationSlot), "K22");
  const std::regex frame_line(
      "LINE\n  8\n0\n 62\n7\n 10\n([-0-9.e]+)\n 20\n([-0-9.e]+)\n 11\n([-0-9.e]+)\n"
      " 21\n([-0-9.e]+)\n");
  // The frames' lines in file order: x1, y1, x2, y2 each.
  auto frames = [&](const std::string& text) {
    std::vector<std::array<double, 4>> lines;
    for (std::sregex_iterator it(text.begin(), text.end(), frame_line), end; it != end; ++it)
      lines.push_back({std::stod((*it)[1].str()), std::stod((*it)[2].str()),
                       std::stod((*it)[3].str()), std::stod((*it)[4].str())});
    return lines;
  };
  EXPECT_TRUE(frames(Export()).empty());
  Row().view_options[kViewMarkElectrical] = 1;
  const auto electric = frames(Export());
  ASSERT_EQ(electric.size(), 4u);
  // The second line is the frame's top or bottom edge: eight widths long, from the anchor.
  const double w = EstimateExportTextWidth("K22", 2);
  EXPECT_DOUBLE_EQ(electric[1][2] - electric[1][0], 8 * w / 4096);
  EXPECT_DOUBLE_EQ(electric[1][0], (20480.0 + 20480 - 5120) / 4096);
  // From e + py - 8,192 to e + py + 8,192 about the centre, turned up: "l2" 20,480 below it.
  EXPECT_DOUBLE_EQ(std::fabs(electric[0][3] - electric[0][1]), 16384.0 / 4096);
  Row().view_options[kViewMarkElectrical] = 0;
  Row().view_options[kViewMarkMechanical] = 1;
  const std::string text = Export();
  const auto mechanical = frames(text);
  ASSERT_EQ(mechanical.size(), 4u);
  EXPECT_DOUBLE_EQ(mechanical[1][2] - mechanical[1][0],
                   8 * EstimateExportTextWidth("S1", 2) / 4096.0);
  Row().view_options[kViewMarkElectrical] = 1;
  const std::string both = Export();
  EXPECT_EQ(frames(both).size(), 8u);
  const EzdxfAudit audit = Audit(both, "label_frames.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

// An export leaves what the sheet's knowledge-base file would hold as it was: labels, frames,
// markers, designations, texts and values are only read.
TEST_F(DxfExportTest, AnExportLeavesTheKnowledgeBaseFileAsItWas) {
  Run({"OCI(MARKER_1 [rechteck])",
       Format("OCO(%s [Connection])", StrText(names::kStrPortClassKind5)),
       Format("OCO(%s [rechteck])", StrText(names::kStrValueDisplayKindClass))});
  KbObject* v = Place("v", "Valve", 20480, 40960, 61440, 81920);
  kb::SetSlot(v, SymText(names::kSymSymbolName), "valve.pic");
  kb::SetSlot(v, StrText(names::kStrDesignationSlot), "1V1");
  kb::SetSlot(v, StrText(names::kStrLabelSlot1), kb::Symbol{"S1"});
  kb::SetSlot(v, StrText(names::kStrLabelSlot2), kb::Symbol{"K1"});
  kb::SetSlot(v, StrText(names::kStrPositionASlot), kb::Symbol{"b"});
  KbObject* port = Place("p", StrText(names::kStrPortClassKind5), 143360, 20480, 153600, 30720);
  kb::SetSlot(port, StrText(names::kStrDesignationSlot), "S1");
  KbObject* display =
      Place("w", StrText(names::kStrValueDisplayKindClass), 20480, 102400, 40960, 122880);
  kb::SetSlot(display, StrText(names::kStrValueSlot), 1.5);
  KbObject* t = Place("t", "TEXT", 61440, 20480, 102400, 28672);
  kb::SetSlot(t, StrText(names::kStrTextObjectTextSlot), "one|two");
  kb::SetSlot(t, StrText(names::kStrTextObjectSizeSlot), 2);
  // A rail on its cylinder with a mark the port bears.
  Run({Format("OCO(%s [rechteck])", StrText(names::kStrCylinderClass)),
       Format("OCO(%s [rechteck])", StrText(names::kStrSensorRailClass))});
  KbObject* cylinder =
      Place("cyl", StrText(names::kStrCylinderClass), 20480, 143360, 102400, 163840);
  kb::SetSlot(cylinder, StrText(names::kStrCylinderStrokeSlot), 200.0);
  KbObject* rail =
      Place("rail", StrText(names::kStrSensorRailClass), 20480, 163840, 102400, 174080);
  kb::SetSlot(rail, "mark0", "S1");
  kb::SetSlot(rail, "mark0_pos", 50.0);
  ASSERT_EQ(AlignWithNearestCylinder(kRow, rail), cylinder);
  Row().view_options[kViewMarkElectrical] = 1;
  Row().view_options[kViewMarkMechanical] = 1;
  auto dump = [] {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&text, &size);
    EXPECT_EQ(WriteKbFile(kRow, f), 1);
    std::fclose(f);
    std::string out(text, size);
    std::free(text);
    return out;
  };
  const std::string before = dump();
  ASSERT_FALSE(Export().empty());
  EXPECT_EQ(dump(), before);
}

TEST_F(DxfExportTest, NumbersIgnoreTheProcessLocale) {
  Place("r", "CAD_RECT", 0, 0, 14336, 6144);
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale";
  const std::string text = Export();
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_TRUE(std::regex_search(text, std::regex("\n-?[0-9]+\\.[0-9]+\n")));
  EXPECT_FALSE(std::regex_search(text, std::regex("\n-?[0-9]+,[0-9]+\n")));
}

TEST_F(DxfExportTest, AFileThatRefusesTheTextGivesZero) {
  Place("r", "CAD_RECT", 0, 0, 14336, 6144);
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(ExportDxf(kRow, full), 0);
  std::fclose(full);
}

TEST_F(DxfExportTest, WrittenSheetsPassEzdxfsAudit) {
  Place("r", "CAD_RECT", 0, 0, 40960, 20480);
  KbObject* e = Place("e", "CAD_ELLIPSE", 0, 0, 40960, 20480);
  (void)e;
  auto* arc = New<DxfArcPrimitive>(kDxfPrimitiveArc);
  arc->cx = 4096;
  arc->radius = -4096;
  arc->start = 184319;
  auto* circle = New<DxfCirclePrimitive>(kDxfPrimitiveCircle);
  circle->radius = 2048;
  circle->colour = 0xC0C0C0;
  arc->next = circle;
  Drawing("d<1>", 20480, 20480, 40960, 40960, arc);
  Drawing("D<1>", 40960, 20480, 61440, 40960, nullptr);
  Row().layers = std::make_unique<SheetLayerBlock>();
  Row().layers->names = {"TEXT", "a/b", "", "", "", "", "", ""};
  KbObject* v = Place("v", "Valve", 20480, 20480, 40960, 40960);
  kb::SetSlot(v, SymText(names::kSymSymbolName), "valve.pic");
  kb::SetSlot(v, StrText(names::kStrDesignationSlot), "1V1");
  KbObject* t = Place("t", "TEXT", 0, 40960, 40960, 49152);
  kb::SetSlot(t, StrText(names::kStrTextObjectTextSlot), "Zeile|zwei");
  kb::SetSlot(t, StrText(names::kStrTextObjectSizeSlot), 4);
  const std::string text = Export();
  const EzdxfAudit audit = Audit(text, "sheet.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text << text;
  EXPECT_NE(audit.text.find("TEXT_2"), std::string::npos) << audit.text;
  EXPECT_NE(audit.text.find("a_b"), std::string::npos) << audit.text;
}

// An ellipse whose angles lie more than a turn apart (the file or the dialog may give any) is
// one turn of vertices in the export, a file ezdxf reads, not a polyline of millions.
TEST_F(DxfExportTest, AnEllipseOfManyTurnsIsWrittenAsOneTurn) {
  KbObject* e = Place("e", "CAD_ELLIPSE", 0, 0, 40960, 20480);
  const struct { double start, end; } cases[] = {{0, 400}, {10, 380}, {-2e6, 2e6}};
  std::string text;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.end));
    kb::SetSlot(e, StrText(names::kStrStartAngleSlot), c.start);
    kb::SetSlot(e, StrText(names::kStrEndAngleSlot), c.end);
    text = Export();
    EXPECT_EQ(Count(text, "VERTEX\n"), 201);
    EXPECT_LT(text.size(), 64u * 1024u);
  }
  const EzdxfAudit audit = Audit(text, "ellipse.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

// Symbol port table entries, each a symbol of the lines given, 4 x 2 units.
void LoadSymbols(const std::vector<std::pair<std::string, std::string>>& symbols) {
  std::string source;
  for (const auto& [name, elements] : symbols)
    source += "symbol " + name + " 4 2\n" + elements + "end\n";
  std::vector<porttable::Symbol> parsed;
  std::string error;
  ASSERT_TRUE(porttable::ParsePortSource(source, &parsed, &error)) << error;
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(porttable::PackPortTable(parsed, &bytes, &error)) << error;
  ASSERT_TRUE(LoadSymbolPortTableFromBytes(bytes.data(), bytes.size(), &error)) << error;
}

// Input the sheet should not hold but may: more symbols than a fixed list takes, a dot symbol
// without its dot, a wire whose point lists differ in length, ellipse angles no int holds, an
// empty text line in a box too narrow for any, parts-list rows of more columns than widths and
// a text longer than any first buffer. Each is written whole or left out, never half.
TEST_F(DxfExportTest, DamagedAndOutsizedInputIsWrittenSoundly) {
  // 600 symbols: every one gets its block with its line.
  std::vector<std::pair<std::string, std::string>> symbols;
  for (int i = 0; i < 600; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "S%03d", i);
    symbols.push_back({std::string(name) + ".SYM", "line 0 0 1 1\n"});
    KbObject* v = Place((std::string("v") + name).c_str(), "Valve", 20480, 20480, 40960, 40960);
    kb::SetSlot(v, SymText(names::kSymSymbolName), (std::string(name) + ".SYM").c_str());
  }
  LoadSymbols(symbols);
  const std::string many = Export();
  EXPECT_EQ(Count(many, "  2\nS599\n 70\n0\n 10\n0\n 20\n0\n  0\nLINE\n"), 1);
  EXPECT_EQ(Count(many, " 20\n0\n  0\nLINE\n  8\n0\n"), 600);
  EXPECT_EQ(Count(many, "INSERT\n"), 600);
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->name && o->name[0] == 'v' && o->name[1] == 'S')
      o->sheet_row = 0;

  // The T-junction dot's block: the dot from its second element, none without one.
  const char* dot = StrText(names::kStrDxfConnectionDotSymbol);
  KbObject* tee = Place("tee", "Triconnection", 20480, 20480, 32768, 32768);
  kb::SetSlot(tee, SymText(names::kSymSymbolName), dot);
  const std::string dot_block = std::string("  8\nTCONNECTIONS\n  2\n") + dot + "\n";
  for (const auto& [elements, dots] : std::vector<std::pair<std::string, int>>{
           {"line 0 0 1 1\n", 0}, {"line 0 0 1 1\ncircle 2 1 1\n", 1}}) {
    LoadSymbols({{dot, elements}});
    const std::string text = Export();
    EXPECT_EQ(Count(text, dot_block), 1) << text;
    EXPECT_EQ(Count(text, "POLYLINE\n  8\nTCONNECTIONS\n"), dots) << elements;
  }
  tee->sheet_row = 0;

  // A wire whose last end point is missing: as far as all four lists go.
  KbObject* port = ThreeSegmentWire();
  RemoveSlotValue(port, SymText(names::kSymGeometryY2), 2);
  ASSERT_EQ(GetSlotValueCount(port, SymText(names::kSymGeometryY2)), 2);
  EXPECT_EQ(Count(Export(), "VERTEX\n  8\nLINES\n"), 3);

  // Ellipse angles (in degrees, x 1,024 for the writer) that are no number or past int: none.
  KbObject* e = Place("e", "CAD_ELLIPSE", 61440, 20480, 102400, 40960);
  const char* start = StrText(names::kStrStartAngleSlot);
  const char* end = StrText(names::kStrEndAngleSlot);
  struct Angles {
    double start, end;
    int polylines;
  };
  for (const Angles& a : {Angles{0, 90, 1}, Angles{std::nan(""), 90, 0}, Angles{0, 3e6, 0},
                          Angles{-3e6, 0, 0}, Angles{0, INFINITY, 0}}) {
    kb::SetSlot(e, start, a.start);
    kb::SetSlot(e, end, a.end);
    const std::string text = Export();
    // An ellipse that draws nothing leaves no block of its own.
    const std::size_t block = text.find("  2\nE\n");
    const std::string own =
        block == std::string::npos ? "" : text.substr(block, text.find("ENDBLK", block) - block);
    EXPECT_EQ(Count(own, "POLYLINE\n"), a.polylines) << a.start << " " << a.end;
  }
  e->sheet_row = 0;

  // An empty first line in a box under 2,048 wide: no width factor, no division by zero.
  KbObject* narrow = Place("n", "TEXT", 20480, 61440, 21504, 69632);
  kb::SetSlot(narrow, StrText(names::kStrTextObjectTextSlot), "|ab");
  kb::SetSlot(narrow, StrText(names::kStrTextObjectSizeSlot), 2);
  const std::string narrow_text = Export();
  EXPECT_EQ(narrow_text.find(" 41\n"), std::string::npos) << narrow_text;
  EXPECT_FALSE(std::regex_search(narrow_text, std::regex("\n-?(nan|inf)", std::regex::icase)));
  narrow->sheet_row = 0;

  // Parts-list rows: only the columns that have a width, and none after a width of 0.
  KbObject* parts = Place("parts", "PART_LIST", 20480, 81920, 163840, 122880);
  kb::SetSlot(parts, StrText(names::kStrTextSizeSlot), 4);
  services_.parts.rows = {"1\tValve\tV1\textra", "2\tPump\tP1"};
  services_.parts.widths = {10240, 40960};
  std::string columns = Export();
  for (const char* shown : {"1", "Valve", "2", "Pump"})
    EXPECT_EQ(Count(columns, std::string("  1\n") + shown + "\n"), 1) << shown;
  for (const char* left_out : {"V1", "extra", "P1"})
    EXPECT_EQ(columns.find(std::string("  1\n") + left_out + "\n"), std::string::npos) << left_out;
  services_.parts.widths = {10240, 0, 40960};
  columns = Export();
  EXPECT_EQ(Count(columns, "  1\nValve\n"), 1);
  EXPECT_EQ(columns.find("  1\nV1\n"), std::string::npos);
  const EzdxfAudit parts_audit = Audit(columns, "parts_list.dxf");
  EXPECT_EQ(parts_audit.status, 0) << parts_audit.text;
  parts->sheet_row = 0;

  // A text longer than the writers' first buffer is written whole.
  KbObject* t = Place("t", "TEXT", 20480, 20480, 61440, 28672);
  const std::string long_line(3000, 'x');
  kb::SetSlot(t, StrText(names::kStrTextObjectTextSlot), long_line.c_str());
  kb::SetSlot(t, StrText(names::kStrTextObjectSizeSlot), 2);
  EXPECT_EQ(Count(Export(), "  1\n" + long_line + "\n"), 1);
  UnloadSymbolPortTable();
}

// A designation of a component of kind 32 is centred above the symbol where the sheet shows
// it (6,144 above its top, its baseline 4,096 lower, in the wires' frame); a plain one beside
// it stands level with the centre.
TEST_F(DxfExportTest, KindThirtyTwoCentresItsDesignationAboveItself) {
  Run(Format("OCO(%s [rechteck])", DrawKindClass(32)));
  const char* designation = StrText(names::kStrDesignationSlot);
  kb::SetSlot(Place("g", DrawKindClass(32), 81920, 20480, 102400, 40960), designation, "B1");
  kb::SetSlot(Place("v", "Valve", 143360, 20480, 163840, 40960), designation, "Y1");
  const std::string text = Export();
  auto point_of = [&](const char* shown) {
    std::smatch m;
    const std::regex at(std::string("  1\n") + shown +
                        "\n[\\s\\S]*? 11\n([-0-9.e]+)\n 21\n([-0-9.e]+)\n");
    EXPECT_TRUE(std::regex_search(text, m, at)) << shown << text;
    return m.size() > 2 ? std::make_pair(std::stod(m[1].str()), std::stod(m[2].str()))
                        : std::make_pair(0.0, 0.0);
  };
  EXPECT_NE(text.find("  1\nB1\n  7\nSTANDARD\n 72\n1\n"), std::string::npos) << text;
  EXPECT_DOUBLE_EQ(point_of("B1").first, (92160.0 - 10240) / 4096);
  // The valve's designation the sheet does not show: the drawing shows none either.
  EXPECT_EQ(text.find("  1\nY1\n"), std::string::npos) << text;
  // 12,288 above the centre (flipped), where the writers place it.
  const double centre = static_cast<double>(FlipSum()) - 20480 - 10240 + 5120;
  EXPECT_DOUBLE_EQ(point_of("B1").second, (centre + 10240.0 + 6144 - 4096 + 5120) / 4096);
  const EzdxfAudit audit = Audit(text, "kind32.dxf");
  EXPECT_EQ(audit.status, 0) << audit.text;
}

}  // namespace

namespace {

// The (group code, value) pairs of a DXF text.
std::vector<std::pair<int, std::string>> GroupsOf(const std::string& text) {
  std::vector<std::pair<int, std::string>> groups;
  std::istringstream in(text);
  for (std::string code, value; std::getline(in, code) && std::getline(in, value);)
    groups.emplace_back(std::atoi(code.c_str()), value);
  return groups;
}

}  // namespace

// A component drawn from its embedded drawing, mirrored or not and turned to each quarter, is
// exported where the sheet draws it: its drawing's line, taken through its INSERT (point,
// rotation) and back to sheet units as the wires are written, ends where the painter's does.
TEST_F(DxfExportTest, DrawnComponentsTurnedAndMirroredLieWhereTheSheetDrawsThem) {
  for (const bool mirrored : {false, true}) {
    for (const int angle : {0, 90, 180, 270}) {
      SCOPED_TRACE(std::string(mirrored ? "mirrored, " : "") + "turned " + std::to_string(angle));
      // An asymmetric stroke: every turn and mirror of it is told apart by its ends.
      auto* line = static_cast<DxfLinePrimitive*>(AllocBlock(sizeof(DxfLinePrimitive)));
      *line = DxfLinePrimitive{};
      line->type = kDxfPrimitiveLine;
      line->x1 = 2048, line->y1 = 3072, line->x2 = 30720, line->y2 = 17408;
      const std::string name = "DRAWN" + std::to_string(angle) + (mirrored ? "M" : "");
      KbObject* o = Drawing(name.c_str(), 40960, 20480, 40960 + 40960, 20480 + 20480, line);
      if (mirrored) MirrorDrawingListRecords(line, 40960, 20480, true, false);
      if (angle) RotateObject(o, angle);

      // Where the painter draws it.
      ComponentFrame f;
      f.sheet = kRow;
      f.object = o;
      f.x = o->box[0], f.y = o->box[1];
      f.half_width = (o->box[2] - o->box[0]) / 2, f.half_height = (o->box[3] - o->box[1]) / 2;
      f.angle = angle;
      // The drawing routines' outline holds each stroke in sheet units.
      BeginOutlineRecording(0, 0, 1);
      view::DrawEmbeddedDrawing(f);
      const std::vector<std::string> drawn = OutlineLines();
      EndOutlineRecording();
      ASSERT_EQ(drawn.size(), 1u);
      int ax = 0, ay = 0, bx = 0, by = 0;
      ASSERT_EQ(std::sscanf(drawn[0].c_str(), "1 %d %d %d %d", &ax, &ay, &bx, &by), 4) << drawn[0];

      // Where the export puts it.
      const std::string text = Export();
      const auto groups = GroupsOf(text);
      double ix = 0, iy = 0, rotation = 0;
      std::vector<double> ends;  // the block's LINE: x1 y1 x2 y2
      for (std::size_t k = 0; k < groups.size(); ++k) {
        if (groups[k] == std::make_pair(0, std::string("INSERT")) && k + 2 < groups.size() &&
            groups[k + 2].second == name) {
          for (std::size_t j = k + 1; j < groups.size() && groups[j].first != 0; ++j) {
            if (groups[j].first == 10) ix = std::stod(groups[j].second);
            if (groups[j].first == 20) iy = std::stod(groups[j].second);
            if (groups[j].first == 50) rotation = std::stod(groups[j].second);
          }
        }
        if (groups[k] == std::make_pair(2, name) && k > 1 && groups[k - 2].second == "BLOCK") {
          for (std::size_t j = k; j < groups.size() && groups[j].second != "ENDBLK"; ++j) {
            if (groups[j] != std::make_pair(0, std::string("LINE"))) continue;
            for (std::size_t g = j + 1; g < groups.size() && groups[g].first != 0; ++g)
              for (int code : {10, 20, 11, 21})
                if (groups[g].first == code) ends.push_back(std::stod(groups[g].second));
          }
        }
      }
      ASSERT_EQ(ends.size(), 4u) << text;
      EXPECT_EQ(rotation, angle);
      const double turn = rotation * std::numbers::pi / 180, flip = static_cast<double>(FlipSum());
      auto on_sheet = [&](double bx_, double by_) {
        const double x = ix + bx_ * std::cos(turn) - by_ * std::sin(turn);
        const double y = iy + bx_ * std::sin(turn) + by_ * std::cos(turn);
        return std::make_pair(x * 4096 + 10240, flip - (y * 4096 - 10240));
      };
      const auto [sx1, sy1] = on_sheet(ends[0], ends[1]);
      const auto [sx2, sy2] = on_sheet(ends[2], ends[3]);
      constexpr double kHalfUnit = 2048;  // half a drawing unit, in sheet units
      EXPECT_LE(std::hypot(sx1 - ax, sy1 - ay), kHalfUnit)
          << "(" << sx1 << " " << sy1 << ") for (" << ax << " " << ay << ")";
      EXPECT_LE(std::hypot(sx2 - bx, sy2 - by), kHalfUnit)
          << "(" << sx2 << " " << sy2 << ") for (" << bx << " " << by << ")";
      o->sheet_row = 0;  // off the sheet before the next case
    }
  }
}

// A contact in its marked state at each quarter turn: the second marker is inserted where the
// painter draws it, its block's origin on the marker symbol's drawing origin, turned as the
// painter turns it (upright when the contact is turned half round).
TEST_F(DxfExportTest, TheMarkedStateMarkerIsInsertedWhereTheSheetDrawsIt) {
  LoadSymbols({{"MARKER_TWO", "  polygon 0 2 1 0 2 2 0 2\n"}, {"CLOSEDSYM", "  line 0 0 4 2\n"}});
  Run({"OCI(MARKER_1 [rechteck])", "OCI(MARKER_2 [rechteck])", "OCI(MARKER_3 [rechteck])"});
  kb::SetSlot(FindObject("MARKER_2"), SymText(names::kSymSymbolName), "MARKER_TWO");
  for (int kind : {7, 15}) Run(Format("OCO(%s [rechteck])", DrawKindClass(kind)));
  // A contact whose relay (its actuating element, by the designation) closes it.
  KbObject* contact = Place("k", DrawKindClass(15), 81920, 40960, 92160, 61440);
  KbObject* relay = Place("r", DrawKindClass(7), 143360, 20480, 163840, 40960);
  const char* designation = StrText(names::kStrDesignationSlot);
  kb::SetSlot(contact, designation, "K1");
  kb::SetSlot(relay, designation, "K1");
  const std::string facet = std::string(StrText(names::kStrStatePrefix)) + "on";
  Run({Format("OSV(k %s SYMBOL state)", SymText(names::kSymSwitchSlot)), "OSV(k state SYMBOL on)",
       Format("OSV(k %s STRING any)", DrawKindClass(7)),
       Format("OSFV(k %s %s SYMBOL CLOSEDSYM)", DrawKindClass(7), facet.c_str()),
       Format("OSV(k %s SYMBOL on)", StrText(names::kStrMarkedStateSlot))});
  for (const int angle : {0, 90, 180, 270}) {
    SCOPED_TRACE("turned " + std::to_string(angle));
    if (angle) RotateObject(contact, 90);
    // Where the painter draws the marker: the corner it hands on, then the symbol's origin.
    drawing_.calls.clear();
    DrawComponentState(kRow, contact, contact->box[0], contact->box[1]);
    const std::vector<std::string> drawn = drawing_.Starting("component MARKER_2 ");
    ASSERT_EQ(drawn.size(), 1u) << ::testing::PrintToString(drawing_.calls);
    int px = 0, py = 0;
    ASSERT_EQ(std::sscanf(drawn[0].c_str(), "component MARKER_2 %d,%d", &px, &py), 2);
    KbObject* marker = FindObject("MARKER_2");
    const int marker_angle = kb::ReadSlot<int>(marker, SymText(names::kSymAngle)).value_or(0);
    ComponentFrame f;
    f.object = marker;
    f.x = px, f.y = py;
    f.angle = marker_angle;
    const platform::Point origin = view::SymbolOrigin(f, *FindSymbolPortEntry("MARKER_TWO"), 100);

    const std::string text = Export();
    const auto groups = GroupsOf(text);
    bool found = false;
    for (std::size_t k = 0; k + 2 < groups.size(); ++k) {
      if (groups[k] != std::make_pair(0, std::string("INSERT")) ||
          groups[k + 2].second != "MARKER_TWO")
        continue;
      double x = 0, y = 0, rotation = 0;
      for (std::size_t j = k + 1; j < groups.size() && groups[j].first != 0; ++j) {
        if (groups[j].first == 10) x = std::stod(groups[j].second);
        if (groups[j].first == 20) y = std::stod(groups[j].second);
        if (groups[j].first == 50) rotation = std::stod(groups[j].second);
      }
      found = true;
      EXPECT_DOUBLE_EQ(x, (origin.x - 10240.0) / 4096);
      EXPECT_DOUBLE_EQ(y, (FlipSum() - origin.y + 10240.0) / 4096);
      EXPECT_EQ(rotation, marker_angle);
    }
    EXPECT_TRUE(found) << text;
  }
}

// A cylinder drawn from an embedded drawing with a spring that follows its piston: the spring
// the sheet draws comes out as lines of the drawing where the sheet draws them, at each quarter
// turn (taken back to sheet units as the wires are written).
TEST_F(DxfExportTest, ADrawnCylindersSpringIsExportedWhereTheSheetDrawsIt) {
  Run({"OCO(CylDXF [DXF])", "OCO(CylDXFSpring [CylDXF])", "OCI(P1 [rechteck])"});
  auto* body = static_cast<DxfLinePrimitive*>(AllocBlock(sizeof(DxfLinePrimitive)));
  *body = DxfLinePrimitive{};
  body->type = kDxfPrimitiveLine;
  body->x1 = 0, body->y1 = 0, body->x2 = 61440, body->y2 = 0;
  lists_.push_back(body);
  KbObject* cylinder = Place("cyl", "CylDXFSpring", 40960, 40960, 40960 + 61440, 40960 + 20480);
  SetSlotValue(cylinder, StrText(names::kStrDrawingListSlot), kKbNone, kb::WordOf(body));
  const char* geometry = StrText(names::kStrPistonGeometrySlot);
  Run({"OSV(cyl piston SYMBOL P1)",
       Format("OSV(cyl %s FLOAT 100)", StrText(names::kStrCylinderStrokeSlot)),
       Format("OSV(cyl %s FLOAT 50)", StrText(names::kStrPistonPositionSlot)),
       Format("OSV(cyl %s INT 0)", geometry),
       Format("OSFV(cyl %s %s INT 2)", geometry, StrText(names::kStrPistonXFacet)),
       Format("OSFV(cyl %s %s INT 10)", geometry, StrText(names::kStrPistonYFacet)),
       Format("OSFV(cyl %s %s INT 40)", geometry, StrText(names::kStrPistonTravelFacet))});
  for (const int angle : {0, 90, 180, 270}) {
    SCOPED_TRACE("turned " + std::to_string(angle));
    if (angle) RotateObject(cylinder, 90);
    // What the sheet draws: the strokes the drawing routines record while it is painted.
    ComponentFrame f;
    f.sheet = kRow;
    f.object = cylinder;
    f.x = cylinder->box[0], f.y = cylinder->box[1];
    f.half_width = (cylinder->box[2] - cylinder->box[0]) / 2;
    f.half_height = (cylinder->box[3] - cylinder->box[1]) / 2;
    f.angle = angle;
    BeginOutlineRecording(0, 0, 1);
    view::DrawDrawnCylinder(f);
    std::vector<std::array<int, 4>> painted;
    for (const std::string& line : OutlineLines()) {
      std::array<int, 4> p{};
      if (std::sscanf(line.c_str(), "1 %d %d %d %d", &p[0], &p[1], &p[2], &p[3]) == 4)
        painted.push_back(p);
    }
    EndOutlineRecording();
    ASSERT_EQ(painted.size(), 7u) << "the spring's seven strokes";

    const std::string text = Export();
    const auto groups = GroupsOf(text);
    const double flip = static_cast<double>(FlipSum());
    std::vector<std::array<int, 4>> written;
    bool in_entities = false;
    for (std::size_t k = 0; k < groups.size(); ++k) {
      if (groups[k].second == "ENTITIES") in_entities = true;
      if (!in_entities || groups[k] != std::make_pair(0, std::string("LINE"))) continue;
      double v[4] = {};
      for (std::size_t j = k + 1; j < groups.size() && groups[j].first != 0; ++j) {
        const int code = groups[j].first;
        if (code == 10 || code == 20 || code == 11 || code == 21)
          v[(code % 10) * 2 + (code >= 20 ? 1 : 0)] = std::stod(groups[j].second);
      }
      written.push_back({static_cast<int>(std::lround(v[0] * 4096 + 10240)),
                         static_cast<int>(std::lround(flip - (v[1] * 4096 - 10240))),
                         static_cast<int>(std::lround(v[2] * 4096 + 10240)),
                         static_cast<int>(std::lround(flip - (v[3] * 4096 - 10240)))});
    }
    std::sort(painted.begin(), painted.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, painted);
  }
}
