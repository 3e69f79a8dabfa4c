// Save, seed a fresh store, load: the store comes back as it was, and a second cycle changes
// nothing. So also for the base knowledge-base file the build packs into the start folder.
#include <cstdio>
#include <string>
#include <vector>

#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "sheets/line_cipher.h"
#include "tests/sheets/kb_files/kb_file_fixture.h"
#include "valdris/valdris.h"

namespace {

class KbFileRoundTripTest : public KbFileTest {
 protected:
  void SetUp() override {
    KbFileTest::SetUp();
    ShutdownKnowledgeBase();
    OpenSeededStore();
  }

  // Saves row 0, seeds a fresh store and loads the file into it; returns the file's lines.
  std::vector<std::string> Cycle() {
    int result = 0;
    std::vector<std::string> lines = Write(0, &result);
    EXPECT_EQ(result, 1);
    ShutdownKnowledgeBase();
    OpenSeededStore();
    EXPECT_EQ(Load(0, lines), 1);
    return lines;
  }
};

void Relink(KbObject* child, KbObject* parent) {
  AddParent(child, parent);
  AddChild(parent, child);
  RemoveChild(child, KbRoot());
  RemoveParent(KbRoot(), child);
}

TEST_F(KbFileRoundTripTest, SavedSheetLoadsIntoAFreshStoreUnchanged) {
  // A class before its parent in the table.
  KbObject* kid = CreateObject("rt_kid", nullptr);
  KbObject* base = CreateObject("rt_base", nullptr);
  Relink(kid, base);
  const char* second[] = {"rt_base", "rechteck", ""};
  KbObject* both = CreateObject("rt_both", second);
  both->box[0] = 0, both->box[1] = 512, both->box[2] = -2048, both->box[3] = 4096;

  CreateNamedInstance("rt_kid", "rt_one");
  KbObject* one = FindObject("rt_one");
  one->box[0] = 10240, one->box[1] = 2048, one->box[2] = 20480, one->box[3] = 4096;
  kb::SetSlot(one, "count", 12);
  kb::SetSlot(one, "on", true);
  kb::SetSlot(one, "off", false);
  kb::SetSlot(one, "link", both);
  kb::SetSlot(one, "kind", kb::Symbol{MakeSymbol("ROUND THING", 1)});
  kb::SetSlot(one, "caption", " two  words ");
  kb::SetSlot(one, "tenth", 0.1);
  kb::SetSlot(one, "third", 1.0 / 3.0);
  kb::SetSlot(one, "long", std::string(20000, 'L'));
  ExecuteKbCommand("OSV(rt_one cond RULE rt_rule if a then b)");
  FindObject("rt_rule")->sheet_row = 0;
  // Lists: the class holds one, the instance its own, another is only inherited.
  kb::AppendSlot(base, "items", 1);
  kb::AppendSlot(base, "items", 2);
  kb::AppendSlot(base, "inherited", 9);
  kb::AppendSlot(one, "items", 3);
  kb::AppendSlot(one, "reals", 1.5);
  kb::AppendSlot(one, "reals", 2.5);
  kb::AppendSlot(one, "names", "first");
  kb::AppendSlot(one, "names", "second");
  // Facets of each kind, and a slot with only no-value facets.
  kb::SetFacet(one, "count", "limit", 2.75);
  kb::SetFacet(one, "count", "unit", kb::Symbol{MakeSymbol("mm", 1)});
  kb::SetFacet(one, "count", "note", "a note");
  kb::SetFacet(one, "count", "shown", true);
  kb::SetFacet(one, "count", "step", 5);
  AddFacet(AddSlot(one, "bare"), "flag_a");
  AddFacet(GetOwnSlot(one, "bare"), "flag_b");
  // A seeded object changed: its list restarts on every load instead of growing.
  kb::AppendSlot(FindObject("DUMMY_OBJ"), "items", 4);

  const std::string before = DumpSheet(0);
  Cycle();
  const std::string after = DumpSheet(0);
  EXPECT_EQ(after, before);
  Cycle();
  EXPECT_EQ(DumpSheet(0), before);
  EXPECT_TRUE(boxes_.asked().empty());
}

char* Encipher(char* line) { return DLLEncryptStr2(line); }
char* Decipher(char* line) { return DLLDecryptStr2(line); }
char* EncipherOld(char* line) { return DLLEncryptStr(line); }

std::vector<std::string> LoadBaseFile() {
  const std::string path =
      std::string(KESTRANE_AQ_FOLDER) + "/" + names::StringTableText(names::kStrBaseKbFileName);
  std::FILE* stream = std::fopen(path.c_str(), "r");
  EXPECT_NE(stream, nullptr) << path;
  if (!stream) return {};
  EXPECT_EQ(LoadKbCommandFile(0, stream), 1);
  std::fclose(stream);
  return {};
}

TEST_F(KbFileRoundTripTest, BaseFileMakesTheClassesTheSeedingLeavesOut) {
  const LineCipher previous = SetLineCipher({&EncipherOld, &Encipher, &Decipher});
  SetKbLoadFlag(true);
  LoadBaseFile();
  SetKbLoadFlag(false);
  for (const char* name : {"Leitung", "linie", "TEXT", "DXF", "CAD_LINE", "CAD_POLYLINE",
                           "CAD_RECT", "CAD_ELLIPSE", "PART_LIST", "DIAGRAM", "group"})
    EXPECT_NE(FindObject(name), nullptr) << name;
  EXPECT_EQ(IsInstanceOf(FindObject("DXF"), "rechteck"), 1);
  EXPECT_EQ(IsInstanceOf(FindObject("group"), "rechteck"), 1);
  EXPECT_EQ(IsInstanceOf(FindObject("DIAGRAM"), "CAD_RECT"), 1);
  // The wire classes of the three media and the hydraulic point and junction.
  for (const char* name : {"PLine", "HLine", "ELine"}) EXPECT_NE(FindObject(name), nullptr) << name;
  EXPECT_EQ(IsInstanceOf(FindObject("HConnection"), "Connection"), 1);
  EXPECT_EQ(IsInstanceOf(FindObject("HTriconnection"), "Triconnection"), 1);
  // Start-up's own commands are kept.
  EXPECT_EQ(kb::ReadFacet<bool>(FindObject("DXF"), "dsd_prim_list", "editable"), true);

  // The component classes list the slots their circuits keep; the values and facets of those
  // slots belong to the circuit files, so the knowledge-base file leaves them out.
  const std::string before = DumpSheet(0, true);
  std::vector<std::string> lines = Write(0);
  ShutdownKnowledgeBase();
  OpenSeededStore();
  EXPECT_EQ(Load(0, lines), 1);
  EXPECT_EQ(DumpSheet(0, true), before);
  SetLineCipher(previous);
  EXPECT_TRUE(boxes_.asked().empty());
}

}  // namespace
