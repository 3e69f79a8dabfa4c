#include "app/file_commands/dxf_import_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <string>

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
#include "view/drawing_list_helpers.h"
#include "view/dxf_import.h"

namespace {

namespace fs = std::filesystem;

const char* Messages(long number) {
  switch (number) {
    case 18:
      return "Cannot open %s.";
    case 127:
      return "%s|The value must lie between %g and %g.";
    case 462:
      return "The DXF file could not be imported.";
    case 512:
      return "Scale";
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

class DxfImportCommandTest : public CircuitLinksTest {
 protected:
  void SetUp() override {
    CircuitLinksTest::SetUp();
    Run("OCO(DXF [rechteck])");
    previous_texts_ = SetMessageTextProvider(Messages);
    start_ = fs::temp_directory_path() / ("dxf_import_command_" + std::to_string(::getpid()));
    fs::create_directories(start_ / "bin");
    fs::create_symlink(KESTRANE_QUILLON, start_ / "bin" / "libquillon.so");
    for (const char* option : {"dxfcolor.txt", "dxfline.txt", "dxfascii.txt"})
      fs::copy_file(fs::path(KESTRANE_DXF_OPTIONS) / option, start_ / "bin" / option);
    drawing_ = (start_ / "valves.dxf").string();
    std::ofstream(drawing_) << kTwoValves;
  }
  void TearDown() override {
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
    EXPECT_EQ(s.host.controls[kDxfWidthField].text, "12.5");
    EXPECT_EQ(s.host.controls[kDxfHeightField].text, "7.25");
    EXPECT_EQ(s.host.controls[kDxfScaleEdit].text, "100");
    s.Click(kIdOk);
  });
  EXPECT_EQ(ImportDxfDrawing(kRow, drawing_, start_.string(), std::nullopt), 1);
  EXPECT_EQ(Drawings(), 3);
  EXPECT_TRUE(boxes_.asked().empty());
  int valves = 0;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || !IsInstanceOf(o, kb_class::kDxf) || o->sheet_row != kRow) continue;
    if (++valves == 1) continue;  // the ungrouped elements
    EXPECT_EQ(o->mark, 1);
    EXPECT_STREQ(kb::SlotText(o, StrText(names::kStrDxfBlockNameSlot)), "VALVE");
    EXPECT_NE(kb::SlotObject(o, Format(StrText(names::kStrNumberedPortFormat), 1).c_str()),
              nullptr);
  }
}

TEST_F(DxfImportCommandTest, UngroupedElementsAreDroppedWhenEachBlockIsAnObject) {
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    s.Click(kDxfIgnoreUngroupedCheck);
    s.Click(kIdOk);
  });
  EXPECT_EQ(ImportDxfDrawing(kRow, drawing_, start_.string(), std::nullopt), 1);
  EXPECT_EQ(Drawings(), 2);
}

// A drawing the sheet held before is not taken for the ungrouped elements, nor moved: the
// import deletes and aligns its own drawings only, and leaves no mark on any.
TEST_F(DxfImportCommandTest, DrawingsTheSheetHeldBeforeStayAsTheyWere) {
  KbObject* old = Place("old", "DXF", 21000, 21000, 41000, 41000);
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    s.Click(kDxfIgnoreUngroupedCheck);
    s.Click(kIdOk);
  });
  EXPECT_EQ(ImportDxfDrawing(kRow, drawing_, start_.string(), std::nullopt), 1);
  EXPECT_EQ(Drawings(), 1 + 2);
  ASSERT_EQ(FindObject("old"), old);
  EXPECT_EQ(old->box[0], 21000);
  EXPECT_EQ(old->box[1], 21000);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != kRow) continue;
    EXPECT_FALSE(kb::ReadSlot<int>(o, StrText(names::kStrDxfImportOriginSlot)).has_value())
        << o->name;
  }
}

TEST_F(DxfImportCommandTest, AScaleOutOfRangeAsksAgain) {
  int runs = 0;
  ScriptedDialogRunner counted([&](FakeDialogSession& s) {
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
  ASSERT_EQ(boxes_.asked().size(), 2u);
  EXPECT_EQ(boxes_.asked()[0].text, "Cannot open " + library + ".");
  EXPECT_EQ(boxes_.asked()[1].text, "The DXF file could not be imported.");
  EXPECT_EQ(Drawings(), 0);
}

TEST_F(DxfImportCommandTest, TheConverterIsLookedForUnderExeDirWhenTheStartFolderLacksIt) {
  const std::string own = (start_ / "bin" / "libquillon.so").string();
  EXPECT_EQ(DxfConverterPath(start_.string(), std::string("/opt/k")), own);
  fs::remove(own);
  EXPECT_EQ(DxfConverterPath(start_.string(), std::string("/opt/k")), "/opt/k/bin/libquillon.so");
  EXPECT_EQ(DxfConverterPath(start_.string(), std::string("/")), own);  // one character: no
  EXPECT_EQ(DxfConverterPath(start_.string(), std::nullopt), own);
}

// Drawings exported and imported again come back as one object each, named by their block,
// with their records where they were (after one shift of the whole).
TEST_F(DxfImportCommandTest, ExportedDrawingsComeBackAsTheirOwnObjects) {
  ResetSheetTable();
  GetSheetTable().rows.resize(8);
  for (int r = 1; r < 8; ++r) {
    GetSheetTable().rows[r].type = kSheetCircuit;
    GetSheetTable().rows[r].name = "sheet";
  }
  struct Drawn {
    const char* name;
    int x1, y1;
  };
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
  ASSERT_TRUE(by_block.count("PUMP") && by_block.count("TANK"));
  KbObject* pump = by_block["PUMP"];
  KbObject* tank = by_block["TANK"];
  auto near = [](long long a, long long b) { return std::llabs(a - b) <= 3; };
  for (KbObject* o : {pump, tank}) {
    EXPECT_TRUE(near(o->box[2] - o->box[0], 40960)) << o->box[2] - o->box[0];
    EXPECT_TRUE(near(o->box[3] - o->box[1], 20480)) << o->box[3] - o->box[1];
    const auto* line =
        kb::PointerOf<DxfPrimitive>(GetSlotValue(o, StrText(names::kStrDrawingListSlot)));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->type, kDxfPrimitiveLine);
    const auto* l = static_cast<const DxfLinePrimitive*>(line);
    EXPECT_TRUE(near(std::llabs(l->x2 - l->x1), 40960));
    EXPECT_TRUE(near(std::llabs(l->y2 - l->y1), 20480));
  }
  EXPECT_TRUE(near(tank->box[0] - pump->box[0], 81920 - 20480));
  EXPECT_TRUE(near(tank->box[1] - pump->box[1], 51200 - 20480));
  ResetSheetTable();
}

}  // namespace
