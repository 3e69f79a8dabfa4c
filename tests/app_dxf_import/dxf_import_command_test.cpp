/*
 * Tests the import of a DXF drawing into a sheet, and the export that feeds it, by running the
 * commands in-process with scripted dialogs and reading the results back from the global object
 * table. The fixture builds a temporary start folder holding a link to the converter and its
 * option files, and swaps in fixed message texts, so a test can compare the exact wording in the
 * message box. A dialog script has to be in place before the import call, because the call runs
 * the dialog itself. The round-trip tests turn each drawing's record list into sheet coordinates
 * and allow one common shift, since the import chooses where the whole drawing lands. The object
 * table, sheet table and message texts are shared state, so tests that set up sheets reset them at
 * the end.
 */
#include "app/file_commands/dxf_import_command.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <iterator>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/message_texts.h"
#include "dialogs/dxf_import_dialog.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/kb_value.h"
#include "kb/record_pool.h"
#include "platform/ini_file.h"
#include "sheets/sheet_table.h"
#include "app/file_commands/dxf_export_command.h"
#include "view/dxf_export.h"
#include "tests/kb_circuit_links/circuit_links_fixture.h"
#include "tests/view/ezdxf_audit_run.h"
#include "view/drawing_list_helpers.h"
#include "view/dxf_import.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the program's message texts. The strings keep their format places, so the tests
// also see the arguments filled in: 127 with 512 as its first argument becomes "Scale|The value
// must lie between 1 and 100.". A number not listed gives an empty string, not null.
const char* Messages(long number) {
  switch (number) {
    case 10:
      return "The DXF file was not written.";
    case 18:
      return "Cannot open %s.";
    case 127:
      return "%s|The value must lie between %g and %g.";
    case 462:
      return "The DXF file could not be imported.";
    case 512:
      return "Scale";
    case 599:
      return "Left out: %s";
    default:
      return "";
  }
}

// A drawing of two blocks, each a line with a connection circle at its start. The converter
// delivers the ungrouped elements first, as one drawing named after their section.
constexpr char kTwoValves[] =
    "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0.0\n20\n0.0\n9\n$EXTMAX\n10\n12.5\n20\n7.25\n"
    "0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
    "0\nLAYER\n2\nCONNECTIONS\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n8\n0\n2\nVALVE\n70\n0\n10\n0.0\n20\n0.0\n"
    "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n5.0\n21\n0.0\n"
    "0\nCIRCLE\n8\nCONNECTIONS\n10\n0.0\n20\n0.0\n40\n0.1\n"
    "0\nENDBLK\n8\n0\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nINSERT\n8\n0\n2\nVALVE\n10\n1.0\n20\n1.0\n"
    "0\nINSERT\n8\n0\n2\nVALVE\n10\n7.0\n20\n5.0\n"
    "0\nENDSEC\n0\nEOF\n";

// Each test gets its own start folder laid out as the import expects it: the converter and its
// three option files under bin, and the two-valve drawing beside that folder. Drawings, sheets and
// texts created here are global, so TearDown undoes them before the base fixture goes.
class DxfImportCommandTest : public CircuitLinksTest {
 protected:
  void SetUp() override {
    CircuitLinksTest::SetUp();
    Run("OCO(DXF [rechteck])");
    previous_texts_ = SetMessageTextProvider(Messages);
    // The process id keeps test programs running at the same time apart. Tests within one process
    // reuse the same path, so it must be gone before the next SetUp: creating the link or copying
    // an option file throws if the target already exists.
    start_ = fs::temp_directory_path() / ("dxf_import_command_" + std::to_string(::getpid()));
    fs::create_directories(start_ / "bin");
    // A link, not a copy, so a test can take the converter away with a plain remove: that deletes
    // the link and leaves the built library alone. The same holds for the remove_all in TearDown.
    fs::create_symlink(KESTRANE_QUILLON, start_ / "bin" / "libquillon.so");
    for (const char* option : {"dxfcolor.txt", "dxfline.txt", "dxfascii.txt"})
      fs::copy_file(fs::path(KESTRANE_DXF_OPTIONS) / option, start_ / "bin" / option);
    drawing_ = (start_ / "valves.dxf").string();
    std::ofstream(drawing_) << kTwoValves;
  }
  void TearDown() override {
    // Record lists hang off a slot as a bare pointer, so they are freed by hand, on whichever
    // sheet the drawing lies. This has to come before the base TearDown, while the object table
    // can still be walked to find them.
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && IsInstanceOf(o, kb_class::kDxf))
        FreeDxfPrimitiveList(
            kb::PointerOf<DxfPrimitive>(GetSlotValue(o, StrText(names::kStrDrawingListSlot))));
    }
    SetMessageTextProvider(previous_texts_);
    fs::remove_all(start_);
    CircuitLinksTest::TearDown();
  }

  // Sheet rows 1 to 7 as circuits, so that a sheet has an extent to export.
  static void UseCircuitSheets() {
    // Starts from an empty table, then makes eight rows and fills 1 to 7; row 0 stays as it was
    // created. The round-trip tests import into rows above kRow, so those rows must exist as well.
    // A test that calls this ends with ResetSheetTable.
    ResetSheetTable();
    GetSheetTable().rows.resize(8);
    for (int r = 1; r < 8; ++r) {
      GetSheetTable().rows[r].type = kSheetCircuit;
      GetSheetTable().rows[r].name = "sheet";
    }
  }

  // Counts on kRow only, so drawings imported into another row don't show here. The drawing of
  // ungrouped elements counts like any other.
  int Drawings() {
    int n = 0;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == kRow && IsInstanceOf(o, kb_class::kDxf)) ++n;
    }
    return n;
  }

  fs::path start_;
  std::string drawing_;
  MessageTextProvider previous_texts_ = nullptr;
};

TEST_F(DxfImportCommandTest, TheDialogShowsTheSizeAndTheDrawingArrivesAsObjects) {
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    // The size is EXTMAX minus EXTMIN from the drawing's header, 12.5 - 0 by 7.25 - 0, shown
    // without trailing zeros.
    EXPECT_EQ(s.host.controls[kDxfWidthField].text, "12.5");
    EXPECT_EQ(s.host.controls[kDxfHeightField].text, "7.25");
    EXPECT_EQ(s.host.controls[kDxfScaleEdit].text, "100");
    s.Click(kIdOk);
  });
  EXPECT_EQ(ImportDxfDrawing(kRow, drawing_, start_.string(), std::nullopt), 1);
  // One drawing for the ungrouped elements plus one for each of the two INSERTs of VALVE.
  EXPECT_EQ(Drawings(), 3);
  EXPECT_TRUE(boxes_.asked().empty());
  int valves = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || !IsInstanceOf(o, kb_class::kDxf) || o->sheet_row != kRow) continue;
    // Relies on the ungrouped drawing being the first one met in the table, as it is the first one
    // delivered. It has no block name or port to check; the two that follow must have both and
    // must be marked.
    if (++valves == 1) continue;  // the ungrouped elements
    EXPECT_EQ(o->mark, 1);
    EXPECT_STREQ(kb::SlotText(o, StrText(names::kStrDxfBlockNameSlot)), "VALVE");
    // The circle on the layer CONNECTIONS at the block's origin becomes port number 1 of each
    // valve.
    EXPECT_NE(kb::SlotObject(o, Format(StrText(names::kStrNumberedPortFormat), 1).c_str()),
              nullptr);
  }
}

// A drawing from another program: no extents in its header, and entity kinds the converter
// does not read. The dialog shows the size its entities cover; after the import the user is
// told once which kinds were left out and how many of each.
TEST_F(DxfImportCommandTest, KindsLeftOutAreToldAndAHeaderlessSizeIsMeasured) {
  const std::string other = (start_ / "other.dxf").string();
  // The line covers x 1 to 11 and y 2 to 6, the circle of radius 2 around (3, 3) covers 1 to 5
  // both ways; together 1 to 11 by 1 to 6, hence the 10 by 5 expected below. The first LWPOLYLINE
  // reaches (40, 40) and would give a far larger size if kinds that are left out were measured
  // too.
  std::ofstream(other) << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
                          "0\nSECTION\n2\nENTITIES\n"
                          "0\nLINE\n8\n0\n10\n1.0\n20\n2.0\n11\n11.0\n21\n6.0\n"
                          "0\nCIRCLE\n8\n0\n10\n3.0\n20\n3.0\n40\n2.0\n"
                          "0\nLWPOLYLINE\n8\n0\n90\n2\n10\n0.0\n20\n0.0\n10\n40.0\n20\n40.0\n"
                          "0\nLWPOLYLINE\n8\n0\n90\n2\n10\n0.0\n20\n0.0\n10\n1.0\n20\n1.0\n"
                          "0\nELLIPSE\n8\n0\n10\n5.0\n20\n5.0\n11\n2.0\n21\n0.0\n40\n0.5\n"
                          "0\nHATCH\n8\n0\n10\n0.0\n20\n0.0\n"
                          "0\nENDSEC\n0\nEOF\n";
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    EXPECT_EQ(s.host.controls[kDxfWidthField].text, "10");
    EXPECT_EQ(s.host.controls[kDxfHeightField].text, "5");
    s.Click(kIdOk);
  });
  EXPECT_EQ(ImportDxfDrawing(kRow, other, start_.string(), std::nullopt), 1);
  EXPECT_GE(Drawings(), 1);
  ASSERT_EQ(boxes_.asked().size(), 1u);
  // The kinds come in alphabetical order, not in file order, where LWPOLYLINE stands first; the
  // two polylines are added up into one entry.
  EXPECT_EQ(boxes_.asked()[0].text, "Left out: 1 ELLIPSE, 1 HATCH, 2 LWPOLYLINE");
  // A drawing of the kinds the converter reads draws no word.
  ScriptedDialogRunner again([](FakeDialogSession& s) { s.Click(kIdOk); });
  EXPECT_EQ(ImportDxfDrawing(kRow, drawing_, start_.string(), std::nullopt), 1);
  // Still the one message from the first import: a drawing with nothing left out adds none.
  EXPECT_EQ(boxes_.asked().size(), 1u);
}

TEST_F(DxfImportCommandTest, UngroupedElementsAreDroppedWhenEachBlockIsAnObject) {
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    s.Click(kDxfIgnoreUngroupedCheck);
    s.Click(kIdOk);
  });
  EXPECT_EQ(ImportDxfDrawing(kRow, drawing_, start_.string(), std::nullopt), 1);
  // The three drawings of the plain import less the ungrouped one.
  EXPECT_EQ(Drawings(), 2);
}

// A drawing the sheet held before is not taken for the ungrouped elements, nor moved: the
// import deletes and aligns its own drawings only, and leaves no mark on any.
TEST_F(DxfImportCommandTest, DrawingsTheSheetHeldBeforeStayAsTheyWere) {
  // Placed before the import and of the same class as the imported drawings, without a block name,
  // so only the import's own bookkeeping can tell it from the ungrouped elements it is asked to
  // drop.
  KbObject* old = Place("old", "DXF", 21000, 21000, 41000, 41000);
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    s.Click(kDxfIgnoreUngroupedCheck);
    s.Click(kIdOk);
  });
  EXPECT_EQ(ImportDxfDrawing(kRow, drawing_, start_.string(), std::nullopt), 1);
  // The old drawing and the two valves; the ungrouped drawing is gone.
  EXPECT_EQ(Drawings(), 1 + 2);
  ASSERT_EQ(FindObject("old"), old);
  EXPECT_EQ(old->box[0], 21000);
  EXPECT_EQ(old->box[1], 21000);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != kRow) continue;
    // The import notes an origin on its drawings while it aligns them. The slot must be gone from
    // every object on the sheet afterwards, or a later import could take these drawings for its
    // own.
    EXPECT_FALSE(kb::ReadSlot<int>(o, StrText(names::kStrDxfImportOriginSlot)).has_value())
        << o->name;
  }
}

TEST_F(DxfImportCommandTest, AScaleOutOfRangeAsksAgain) {
  int runs = 0;
  ScriptedDialogRunner counted([&](FakeDialogSession& s) {
    // The script is called once for each time the dialog is shown. The first run types 0.5, below
    // the lower limit of 1, and OK brings one message and the dialog again; the second run
    // cancels, which ends the import with 0 and nothing placed.
    if (++runs == 1) {
      s.Type(kDxfScaleEdit, "0.5");
      s.Click(kIdOk);
    } else {
      s.Click(kIdCancel);
    }
  });
  EXPECT_EQ(ImportDxfDrawing(kRow, drawing_, start_.string(), std::nullopt), 0);
  EXPECT_EQ(runs, 2);
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_EQ(boxes_.asked()[0].text, "Scale|The value must lie between 1 and 100.");
  EXPECT_EQ(Drawings(), 0);
}

TEST_F(DxfImportCommandTest, AMissingConverterIsNamedAndTheImportFails) {
  fs::remove(start_ / "bin" / "libquillon.so");
  ScriptedDialogRunner user([](FakeDialogSession& s) { s.Click(kIdOk); });
  EXPECT_EQ(ImportDxfDrawing(kRow, drawing_, start_.string(), std::nullopt), 0);
  const std::string library = (start_ / "bin" / "libquillon.so").string();
  // Two messages in this order: first the library that could not be opened, with its full path,
  // then the general failure. The dialog was answered with OK, so the failure comes after the
  // user's choice and still leaves no drawing behind.
  ASSERT_EQ(boxes_.asked().size(), 2u);
  EXPECT_EQ(boxes_.asked()[0].text, "Cannot open " + library + ".");
  EXPECT_EQ(boxes_.asked()[1].text, "The DXF file could not be imported.");
  EXPECT_EQ(Drawings(), 0);
}

TEST_F(DxfImportCommandTest, TheConverterIsLookedForUnderExeDirWhenTheStartFolderLacksIt) {
  const std::string own = (start_ / "bin" / "libquillon.so").string();
  EXPECT_EQ(DxfConverterPath(start_.string(), std::string("/opt/k")), own);
  fs::remove(own);
  // With the start folder's library gone, the path under the second folder is returned although
  // the test puts no file there. Where the second folder is too short or not given, the answer
  // falls back to the start folder's path, and that is the name a failed open then reports.
  EXPECT_EQ(DxfConverterPath(start_.string(), std::string("/opt/k")), "/opt/k/bin/libquillon.so");
  EXPECT_EQ(DxfConverterPath(start_.string(), std::string("/")), own);  // one character: no
  EXPECT_EQ(DxfConverterPath(start_.string(), std::nullopt), own);
}

// Drawings exported and imported again come back as one object each, named by their block,
// with their records where they were (after one shift of the whole).
TEST_F(DxfImportCommandTest, ExportedDrawingsComeBackAsTheirOwnObjects) {
  UseCircuitSheets();
  struct Drawn {
    const char* name;
    int x1, y1;
  };
  // Each box is 40960 by 20480 sheet units, which is 10 by 5 DXF units at 4096 to the unit, and
  // holds a single line from corner to corner. The box and the line therefore have to come back
  // with the same size.
  const Drawn drawn[] = {{"pump", 20480, 20480}, {"tank", 81920, 51200}};
  for (const Drawn& d : drawn) {
    KbObject* o = Place(d.name, "DXF", d.x1, d.y1, d.x1 + 40960, d.y1 + 20480, kRow);
    auto* line = static_cast<DxfLinePrimitive*>(AllocBlock(sizeof(DxfLinePrimitive)));
    *line = {};
    line->type = kDxfPrimitiveLine;
    line->x2 = 40960;
    line->y2 = 20480;
    SetSlotValue(o, StrText(names::kStrDrawingListSlot), kKbNone, kb::WordOf(line));
  }
  const std::string exported = (start_ / "round.dxf").string();
  ASSERT_EQ(WriteSheetAsDxf(kRow, exported), 1);

  // A sheet of its own for the import, so the search below can't pick up the originals, which stay
  // on kRow.
  constexpr int kTarget = kRow + 1;
  ScriptedDialogRunner user([](FakeDialogSession& s) { s.Click(kIdOk); });
  ASSERT_EQ(ImportDxfDrawing(kTarget, exported, start_.string(), std::nullopt), 1);
  std::map<std::string, KbObject*> by_block;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != kTarget || !IsInstanceOf(o, kb_class::kDxf)) continue;
    if (const char* block = kb::SlotText(o, StrText(names::kStrDxfBlockNameSlot)))
      by_block[block] = o;
  }
  // Block names come back in capitals. Both must be present before the lookups below, because
  // operator[] on the map would quietly add a null entry for a missing one.
  ASSERT_TRUE(by_block.count("PUMP") && by_block.count("TANK"));
  KbObject* pump = by_block["PUMP"];
  KbObject* tank = by_block["TANK"];
  // Coordinates pass through decimal text and back, so an exact match can't be expected; 3 units
  // are less than a thousandth of a DXF unit.
  auto near = [](long long a, long long b) { return std::llabs(a - b) <= 3; };
  for (KbObject* o : {pump, tank}) {
    EXPECT_TRUE(near(o->box[2] - o->box[0], 40960)) << o->box[2] - o->box[0];
    EXPECT_TRUE(near(o->box[3] - o->box[1], 20480)) << o->box[3] - o->box[1];
    const auto* line =
        kb::PointerOf<DxfPrimitive>(GetSlotValue(o, StrText(names::kStrDrawingListSlot)));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->type, kDxfPrimitiveLine);
    const auto* l = static_cast<const DxfLinePrimitive*>(line);
    // Absolute lengths, because the line may come back with its direction turned round.
    EXPECT_TRUE(near(std::llabs(l->x2 - l->x1), 40960));
    EXPECT_TRUE(near(std::llabs(l->y2 - l->y1), 20480));
  }
  // Only the distance between the two drawings is fixed, not their position: 61440 across and
  // 30720 down, as they were placed.
  EXPECT_TRUE(near(tank->box[0] - pump->box[0], 81920 - 20480));
  EXPECT_TRUE(near(tank->box[1] - pump->box[1], 51200 - 20480));
  ResetSheetTable();
}

// An export the disk refuses (here a file-size limit, for root too) answers 0 with message 10
// and leaves the file it was to replace as it was, with no temporary beside it.
TEST_F(DxfImportCommandTest, AnExportTheDiskRefusesLeavesTheOldFile) {
  UseCircuitSheets();
  KbObject* o = Place("pump", "DXF", 20480, 20480, 61440, 40960, kRow);
  auto* line = static_cast<DxfLinePrimitive*>(AllocBlock(sizeof(DxfLinePrimitive)));
  *line = {};
  line->type = kDxfPrimitiveLine;
  line->x2 = 40960;
  SetSlotValue(o, StrText(names::kStrDrawingListSlot), kKbNone, kb::WordOf(line));
  // A folder holding nothing but the target, so that counting its entries afterwards reveals a
  // temporary file left behind.
  const fs::path folder = start_ / "out";
  fs::create_directories(folder);
  const std::string target = (folder / "pump.dxf").string();
  std::ofstream(target) << "old";
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error that the export can answer.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  // 64 bytes are too few for the exported drawing. Only the soft limit is lowered; the hard one
  // stays, so the process may raise it again afterwards.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int written = WriteSheetAsDxf(kRow, target);
  // Restored before any check runs, since the limit holds for every file the process writes, a
  // test report included.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(written, 0);
  std::ifstream kept(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_EQ(boxes_.asked()[0].text, "The DXF file was not written.");
  // The same export with room is written.
  ASSERT_EQ(WriteSheetAsDxf(kRow, target), 1);
  EXPECT_GT(fs::file_size(target), 3u);
  ResetSheetTable();
}

// A record as points on the sheet (the object's corner added), for comparing drawings.
struct SheetRecord {
  int type = 0;
  std::vector<std::pair<long long, long long>> points;
  // Radius of a circle or arc, or the size of a dot; start and end are set for arcs only, in
  // 1/1024 degree. Colours and line widths are not kept, so comparing records says nothing about
  // them.
  long long radius = 0, start = 0, end = 0;
  std::string text;
  int height = 0, rotation = 0;
};

// Flattens a drawing's linked list into comparable records in list order. Adding the box's corner
// makes the points independent of where each object's own origin lies. A record of an unknown kind
// is kept with its type and no points, so it still counts when sizes are compared.
std::vector<SheetRecord> SheetRecords(KbObject* o) {
  std::vector<SheetRecord> records;
  const long long ox = o->box[0], oy = o->box[1];
  auto at = [&](int x, int y) { return std::make_pair(ox + x, oy + y); };
  auto ends = [&](const auto* line) {
    return std::vector<std::pair<long long, long long>>{at(line->x1, line->y1),
                                                        at(line->x2, line->y2)};
  };
  // The cap of 1000 records ends the walk even if a faulty list runs in a ring.
  for (auto* p = kb::PointerOf<DxfPrimitive>(GetSlotValue(o, StrText(names::kStrDrawingListSlot)));
       p && records.size() < 1000; p = p->next) {
    SheetRecord r;
    r.type = p->type;
    switch (p->type) {
      case kDxfPrimitiveLine:
        r.points = ends(static_cast<const DxfLinePrimitive*>(p));
        break;
      case kDxfPrimitiveStyledLine:
        r.points = ends(static_cast<const DxfStyledLinePrimitive*>(p));
        break;
      case kDxfPrimitiveCircle: {
        const auto* c = static_cast<const DxfCirclePrimitive*>(p);
        r.points = {at(c->cx, c->cy)};
        r.radius = c->radius;
        break;
      }
      case kDxfPrimitiveArc: {
        const auto* a = static_cast<const DxfArcPrimitive*>(p);
        // Arcs are taken in the form PositiveDxfArc gives, not from the raw fields, so that two
        // records describing the same arc differently can compare equal.
        const DxfArcSweep sweep = PositiveDxfArc(a->radius, a->start, a->end);
        r.points = {at(a->cx, a->cy)};
        r.radius = sweep.radius, r.start = sweep.start, r.end = sweep.end;
        break;
      }
      case kDxfPrimitiveSolid: {
        const auto* q = static_cast<const DxfSolidPrimitive*>(p);
        r.points = {at(q->x1, q->y1), at(q->x2, q->y2), at(q->x3, q->y3), at(q->x4, q->y4)};
        break;
      }
      case kDxfPrimitiveDot: {
        const auto* d = static_cast<const DxfDotPrimitive*>(p);
        r.points = {at(d->cx, d->cy)};
        r.radius = d->size;
        break;
      }
      case kDxfPrimitiveText: {
        const auto* t = static_cast<const DxfTextPrimitive*>(p);
        r.points = {at(t->x, t->y)};
        r.text = t->text ? t->text : "";
        r.height = t->height, r.rotation = t->rotation;
        break;
      }
      default:
        break;
    }
    records.push_back(r);
  }
  return records;
}

std::string Describe(const std::vector<SheetRecord>& records) {
  std::ostringstream out;
  for (const SheetRecord& r : records) {
    out << r.type;
    for (const auto& [x, y] : r.points) out << " (" << x << "," << y << ")";
    out << " r" << r.radius << " " << r.start << ".." << r.end << " '" << r.text << "' h"
        << r.height << " a" << r.rotation << "\n";
  }
  return out.str();
}

// A drawing of every record kind, exported and imported again: each record comes back as the
// export writes it (a wide line as two solids, a dot and a grey circle as two arcs each), every
// point within 3 units of where it was after one shift of the whole, the text with its string.
TEST_F(DxfImportCommandTest, EveryRecordKindComesBackWhereItWas) {
  UseCircuitSheets();
  GetSheetTable().rows[kRow].view_options[kViewPortLabels] = 1;
  KbObject* valve = Place("valve", "DXF", 20480, 20480, 20480 + 81920, 20480 + 40960, kRow);
  // Allocates by kind, since each kind has its own size, and zeroes the whole block. The
  // assignments that follow overwrite the header as well, with the next pointer null.
  auto record = [](int type) {
    auto* p = static_cast<DxfPrimitive*>(AllocBlock(DxfPrimitiveSize(type)));
    std::memset(static_cast<void*>(p), 0, DxfPrimitiveSize(type));
    p->type = type;
    return p;
  };
  std::vector<DxfPrimitive*> list;
  auto* line = static_cast<DxfLinePrimitive*>(record(kDxfPrimitiveLine));
  *line = {{kDxfPrimitiveLine, nullptr}, 4096, 4096, 40960, 4096};
  list.push_back(line);
  auto* wide = static_cast<DxfStyledLinePrimitive*>(record(kDxfPrimitiveStyledLine));
  *wide = {{kDxfPrimitiveStyledLine, nullptr}, 4096, 20480, 40960, 20480, 3072, 0, 2};
  list.push_back(wide);
  auto* circle = static_cast<DxfCirclePrimitive*>(record(kDxfPrimitiveCircle));
  *circle = {{kDxfPrimitiveCircle, nullptr}, 61440, 10240, 4096, 0, 2};
  list.push_back(circle);
  auto* grey = static_cast<DxfCirclePrimitive*>(record(kDxfPrimitiveCircle));
  *grey = {{kDxfPrimitiveCircle, nullptr}, 61440, 30720, 2048, 0xC0C0C0, 2};
  list.push_back(grey);
  auto* arc = static_cast<DxfArcPrimitive*>(record(kDxfPrimitiveArc));
  *arc = {{kDxfPrimitiveArc, nullptr}, 20480, 32768, 4096, 0, 90 * 1024, 0, 0, 2};
  list.push_back(arc);
  auto* solid = static_cast<DxfSolidPrimitive*>(record(kDxfPrimitiveSolid));
  *solid = {
      {kDxfPrimitiveSolid, nullptr}, 45056, 24576, 53248, 24576, 53248, 32768, 45056, 32768, 0};
  list.push_back(solid);
  auto* dot = static_cast<DxfDotPrimitive*>(record(kDxfPrimitiveDot));
  *dot = {{kDxfPrimitiveDot, nullptr}, 73728, 36864, 2048, 0, 2};
  list.push_back(dot);
  // The text record gets its own copy of the string, because the whole list is handed to
  // FreeDxfPrimitiveList in TearDown.
  auto* text = static_cast<DxfTextPrimitive*>(record(kDxfPrimitiveText));
  *text = {{kDxfPrimitiveText, nullptr}, 8192, 12288, 4096, 0, 0, 0, 0, DupString("Ventil")};
  list.push_back(text);
  // Linked only now: each assignment above sets its record's next pointer to null, so an earlier
  // link would be lost.
  for (std::size_t i = 0; i + 1 < list.size(); ++i) list[i]->next = list[i + 1];
  SetSlotValue(valve, StrText(names::kStrDrawingListSlot), kKbNone, kb::WordOf(list[0]));
  const std::vector<SheetRecord> before = SheetRecords(valve);

  const std::string exported = (start_ / "kinds.dxf").string();
  ASSERT_EQ(WriteSheetAsDxf(kRow, exported), 1);
  constexpr int kTarget = kRow + 1;
  ScriptedDialogRunner user([](FakeDialogSession& s) { s.Click(kIdOk); });
  ASSERT_EQ(ImportDxfDrawing(kTarget, exported, start_.string(), std::nullopt), 1);
  KbObject* back = nullptr;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != kTarget || !IsInstanceOf(o, kb_class::kDxf)) continue;
    const char* block = kb::SlotText(o, StrText(names::kStrDxfBlockNameSlot));
    // The export made the block name upper case, so "valve" is looked for as VALVE; any other
    // drawing on the target sheet is passed over.
    if (block && std::string(block) == "VALVE") back = o;
  }
  ASSERT_NE(back, nullptr);
  const std::vector<SheetRecord> after = SheetRecords(back);

  // What the export writes, read back: the wide line (half width 1,536) as two solids, the grey
  // circle and the dot each as two half-turn arcs of half their size.
  auto arcs = [](std::pair<long long, long long> centre, long long radius) {
    return std::vector<SheetRecord>{{kDxfPrimitiveArc, {centre}, radius, 180 * 1024, 0, "", 0, 0},
                                    {kDxfPrimitiveArc, {centre}, radius, 0, 180 * 1024, "", 0, 0}};
  };
  // In sheet coordinates, so the wide line from (4096, 20480) to (40960, 20480) lies at y 40960
  // from x 24576 to 61440. One solid is widened along x by 1536 each way, which for a level line
  // has no height; the other is widened along y and is the visible bar, 3072 high. The eight
  // records become eleven: 1 line, 2 solids, 1 circle, 2 arcs, 1 arc, 1 solid, 2 arcs, 1 text.
  std::vector<SheetRecord> expected = {
      before[0],
      {kDxfPrimitiveSolid,
       {{24576 - 1536, 40960}, {61440 - 1536, 40960}, {61440 + 1536, 40960}, {24576 + 1536, 40960}},
       0,
       0,
       0,
       "",
       0,
       0},
      {kDxfPrimitiveSolid,
       {{24576, 40960 - 1536}, {61440, 40960 - 1536}, {61440, 40960 + 1536}, {24576, 40960 + 1536}},
       0,
       0,
       0,
       "",
       0,
       0},
      before[2]};
  for (const SheetRecord& r : arcs(before[3].points[0], 1024)) expected.push_back(r);
  expected.push_back(before[4]);
  expected.push_back(before[5]);
  for (const SheetRecord& r : arcs(before[6].points[0], 1024)) expected.push_back(r);
  expected.push_back(before[7]);
  // Must hold before the records are compared pairwise by index, and shows the whole list when it
  // doesn't.
  ASSERT_EQ(after.size(), expected.size()) << Describe(after);

  // One shift for the whole drawing; then within 3 units, angles within a degree.
  const long long dx = after[0].points[0].first - expected[0].points[0].first;
  const long long dy = after[0].points[0].second - expected[0].points[0].second;
  auto close = [](long long a, long long b, long long by) { return std::llabs(a - b) <= by; };
  auto same_angle = [](long long a, long long b) {
    // Compares round the full turn, with the remainder made positive because % keeps the sign in
    // C++. 0 and 360 degrees give a difference of 0; 359 and 0 degrees give 367616, so the short
    // way round is 1024, just within the one degree allowed.
    const long long turn = 360 * 1024, d = ((a - b) % turn + turn) % turn;
    return std::min(d, turn - d) <= 1024;
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SheetRecord& e = expected[i];
    const SheetRecord& a = after[i];
    const std::string where = "record " + std::to_string(i) + "\n" + Describe(after);
    EXPECT_EQ(a.type, e.type) << where;
    ASSERT_EQ(a.points.size(), e.points.size()) << where;
    for (std::size_t k = 0; k < e.points.size(); ++k) {
      EXPECT_TRUE(close(a.points[k].first - dx, e.points[k].first, 3)) << where;
      EXPECT_TRUE(close(a.points[k].second - dy, e.points[k].second, 3)) << where;
    }
    EXPECT_TRUE(close(a.radius, e.radius, 3)) << where;
    if (e.type == kDxfPrimitiveArc) {
      EXPECT_TRUE(same_angle(a.start, e.start)) << where;
      EXPECT_TRUE(same_angle(a.end, e.end)) << where;
    }
    EXPECT_EQ(a.text, e.text) << where;
    // Height and rotation have to match exactly; only positions, radii and arc angles have a
    // tolerance.
    EXPECT_EQ(a.height, e.height) << where;
    EXPECT_EQ(a.rotation, e.rotation) << where;
  }
  ResetSheetTable();
}

// A point of a drawing on the sheet, and what it belongs to.
struct PlacedPoint {
  std::string kind;  // "record", "port" or "junction"
  double x, y;
};

// The end points and centres of an imported sheet's records, its drawings' port centres and
// its T-junctions' centres.
std::vector<PlacedPoint> ImportedPoints(int row) {
  std::vector<PlacedPoint> points;
  auto centre = [](const KbObject* o) {
    return std::make_pair((o->box[0] + static_cast<double>(o->box[2])) / 2,
                          (o->box[1] + static_cast<double>(o->box[3])) / 2);
  };
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row) continue;
    // T-junctions are objects of their own beside the drawings, so they are caught before the
    // class check that skips everything but drawings.
    if (IsInstanceOf(o, "Triconnection")) {
      const auto [x, y] = centre(o);
      points.push_back({"junction", x, y});
      continue;
    }
    if (!IsInstanceOf(o, kb_class::kDxf)) continue;
    // Ports are numbered from 1 without gaps, so the first missing number ends the search; 99 is
    // the most it looks for.
    for (int k = 1; k < 100; ++k) {
      char slot[64];
      std::snprintf(slot, sizeof slot, StrText(names::kStrNumberedPortFormat), k);
      KbObject* port = kb::SlotObject(o, slot);
      if (!port) break;
      const auto [x, y] = centre(port);
      points.push_back({"port", x, y});
    }
    for (const SheetRecord& r : SheetRecords(o)) {
      if (r.type == kDxfPrimitiveArc) {
        const double cx = static_cast<double>(r.points[0].first);
        const double cy = static_cast<double>(r.points[0].second);
        points.push_back({"record", cx, cy});
        // Arc ends are worked out from angles in 1/1024 degree. The sine is subtracted because y
        // grows downwards on the sheet: with radius 4096, angle 0 gives (cx + 4096, cy) and 90 *
        // 1024 gives (cx, cy - 4096).
        for (long long a : {r.start, r.end}) {
          const double radians = static_cast<double>(a) / 1024 * M_PI / 180;
          points.push_back(
              {"record", cx + r.radius * std::cos(radians), cy - r.radius * std::sin(radians)});
        }
        continue;
      }
      for (const auto& [x, y] : r.points)
        points.push_back({"record", static_cast<double>(x), static_cast<double>(y)});
    }
  }
  return points;
}

// An R12 drawing ezdxf writes (bulges of both signs, nested, rotated and (-1, -1)-scaled
// INSERTs, connection circles, a T-junction dot), imported at 100 % and 50 % with each block
// an object: after one shift of the whole, every record end and centre, port and T-junction
// lies within 3 units of ezdxf's own geometry of those entities (x 4,096 x scale, y turned),
// and every point of ezdxf's has its counterpart.
TEST_F(DxfImportCommandTest, EzdxfsDrawingsLieWhereEzdxfPlacesThem) {
  const std::string drawing = (start_ / "ezdxf.dxf").string();
  // One run of the script both writes the drawing and prints ezdxf's own geometry, a line of kind,
  // x and y for each point, so the expected values don't come from the code under test.
  const EzdxfAudit geometry = RunReader("/usr/bin/python3 " KESTRANE_EZDXF_DRAWING " " + drawing);
  ASSERT_EQ(geometry.status, 0) << geometry.text;
  std::vector<PlacedPoint> expected_dxf;
  std::istringstream lines(geometry.text);
  for (PlacedPoint p; lines >> p.kind >> p.x >> p.y;) expected_dxf.push_back(p);
  // Guards against output that was empty or broke off early, as reading stops at the first line
  // that doesn't fit the pattern.
  ASSERT_GT(expected_dxf.size(), 20u);

  int target = kRow;
  for (const auto& [typed, scale] : {std::make_pair("100", 1.0), std::make_pair("50", 0.5)}) {
    // Each scale is imported into a fresh row, kRow + 1 and then kRow + 2, so the points of the
    // two imports never mix.
    ++target;
    ScriptedDialogRunner user([typed = std::string(typed)](FakeDialogSession& s) {
      s.Type(kDxfScaleEdit, typed);
      s.Click(kIdOk);
    });
    ASSERT_EQ(ImportDxfDrawing(target, drawing, start_.string(), std::nullopt), 1) << typed;
    const std::vector<PlacedPoint> placed = ImportedPoints(target);
    std::vector<PlacedPoint> expected;
    // At 50 % the point (2, 3) becomes (4096, -6144): 2 * 4096 * 0.5, and y with its sign turned
    // because the sheet counts downwards.
    for (const PlacedPoint& p : expected_dxf)
      expected.push_back({p.kind, p.x * 4096 * scale, -p.y * 4096 * scale});
    // The one shift: the two sets' lowest corners meet.
    auto low = [](const std::vector<PlacedPoint>& points) {
      double x = 1e300, y = 1e300;
      for (const PlacedPoint& p : points) x = std::min(x, p.x), y = std::min(y, p.y);
      return std::make_pair(x, y);
    };
    const auto [px, py] = low(placed);
    const auto [ex, ey] = low(expected);
    // Looks for a point of the same kind within 3 units in x and in y after adding the shift.
    // Several points may find the same partner, so this compares places, not how often each one
    // occurs.
    auto near = [&](const PlacedPoint& a, const std::vector<PlacedPoint>& among, double dx,
                    double dy) {
      for (const PlacedPoint& b : among)
        if (a.kind == b.kind && std::fabs(a.x + dx - b.x) <= 3 && std::fabs(a.y + dy - b.y) <= 3)
          return true;
      return false;
    };
    // Checked both ways with opposite shifts: this loop finds points the import put where ezdxf
    // has none, the next finds points of ezdxf's that the import lost.
    for (const PlacedPoint& p : placed)
      EXPECT_TRUE(near(p, expected, ex - px, ey - py))
          << typed << "%: " << p.kind << " (" << p.x - px << ", " << p.y - py << ")";
    for (const PlacedPoint& p : expected)
      EXPECT_TRUE(near(p, placed, px - ex, py - ey))
          << typed << "%: ezdxf's " << p.kind << " (" << p.x - ex << ", " << p.y - ey << ")";
  }
}

}  // namespace
