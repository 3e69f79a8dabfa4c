// What the knowledge-base writer puts in a file: creation, sheet, geometry, value and facet
// lines, the filters, and the failures that leave the file incomplete but the store as it was.
#include <cstdio>
#include <string>
#include <vector>

#include "core/out_of_memory.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "tests/sheets/kb_files/kb_file_fixture.h"

namespace {

const char* Sym(int index) { return names::PredefinedSymbolTexts()[index]; }

// CreateObject gets a bare array and no count, so an empty entry is appended to close the parent
// list; without parents the array still holds that one entry. A parent that does not exist yet is
// created along with the object, as "component" in SmallSheetAgainstItsLines shows.
KbObject* Make(const char* name, std::vector<const char*> parents = {}) {
  parents.push_back("");
  return CreateObject(name, parents.data());
}

class KbFileWriterTest : public KbFileTest {};

// One case of the writer's table: what the store holds and a line that must, or must not, be
// in the file.
struct LineCase {
  const char* what;
  // A plain function pointer, so the lambdas in the table capture nothing and reach the store
  // through free functions.
  void (*build)();
  const char* line;
  bool present;
};

const LineCase kLineCases[] = {
    {"three parents: one creation line, two separators",
     [] {
       Make("c3", {"p1", "p2", "p3"});
     },
     "OCO(c3 [p1,p2,p3])", true},
    {"an instance names its class and itself",
     [] {
       Make("valve");
       CreateNamedInstance("valve", "v1");
     },
     "OCI(v1 [valve])", true},
    {"each creation line has its sheet line", [] { Make("c1")->sheet_row = 0; }, "KBSHEET(c1 0)",
     true},
    {"an OBJECT on this sheet is named",
     [] {
       KbObject* a = Make("a");
       kb::SetSlot(a, "peer_obj", Make("b"));
     },
     "OSV(a peer_obj OBJECT b)", true},
    {"an OBJECT on another sheet: no line",
     [] {
       KbObject* a = Make("a");
       KbObject* far = Make("far");
       // The table test writes row 0. An object in row 3 is not created by that file, so a line
       // with "far" as its value would name something the file does not hold.
       far->sheet_row = 3;
       kb::SetSlot(a, "peer_obj", far);
     },
     "OSV(a peer_obj OBJECT far)", false},
    {"a FLOAT facet keeps its fraction", [] { kb::SetFacet(Make("a"), "speed", "limit", 2.75); },
     "OSFV(a speed limit FLOAT 2.75)", true},
    {"FLOAT list: first add-value line",
     [] {
       KbObject* a = Make("a");
       kb::AppendSlot(a, "steps", 1.5);
       kb::AppendSlot(a, "steps", 2.5);
     },
     "OAV(a steps SET FLOAT 1.5)", true},
    {"FLOAT is exact", [] { kb::SetSlot(Make("a"), "third", 1.0 / 3.0); },
     "OSV(a third FLOAT 0.3333333333333333)", true},
    {"BOOLEAN, INT, SYMBOL and STRING", [] { kb::SetSlot(Make("a"), "on", true); },
     "OSV(a on BOOLEAN TRUE)", true},
    {"a STRING keeps its blanks", [] { kb::SetSlot(Make("a"), "caption", "two words "); },
     "OSV(a caption STRING two words )", true},
    {"a no-value facet gets the no-value form",
     [] {
       KbObject* a = Make("a");
       kb::SetSlot(a, "n", 4);
       AddFacet(GetOwnSlot(a, "n"), "hidden");
     },
     "add_facet(a n hidden)", true},
    {"an own slot without a value line is added first", [] { AddSlot(Make("a"), "empty"); },
     "add_slot(a empty)", true},
    {"a box at 0 in the plain form", [] { Make("a")->box[2] = 2048; }, "KBX1(a 0)", true},
    {"a box below 1024 in the exact form",
     [] {
       // 512 is under 1024, so the value goes out unchanged as KBX2U; SmallSheetAgainstItsLines
       // shows 4096 in the plain form KBX2.
       KbObject* a = Make("a");
       a->box[0] = -2048;
       a->box[2] = 512;
     },
     "KBX2U(a 512)", true},
    {"an empty box: no geometry", [] { Make("a"); }, "KBX1(a 0)", false},
    {"a value with a line feed is not written",
     [] { kb::SetSlot(Make("a"), "caption", "one\nOSV(x y INT 1)"); }, "OSV(x y INT 1)", false},
    {"ten parents: no creation line",
     [] {
       // The sheet line goes together with the creation line: it would place an object that the
       // file has not created.
       Make("c10", {"q1", "q2", "q3", "q4", "q5", "q6", "q7", "q8", "q9", "q10"});
     },
     "KBSHEET(c10 0)", false},
};

TEST_F(KbFileWriterTest, LinesOfTheCaseTable) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.what);
    // Closing the old store first drops what the previous case built, so the name "a" can be used
    // again and no leftover object can supply the line looked for.
    ShutdownKnowledgeBase();
    ASSERT_NE(InitKnowledgeBase(), nullptr);
    c.build();
    int result = 0;
    const std::vector<std::string> lines = Write(0, &result);
    // Cases whose line is held back expect 1 as well: a value with a line feed or an object with
    // ten parents costs its own lines, not the whole write.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Has(lines, c.line), c.present) << c.line;
  }
}

TEST_F(KbFileWriterTest, FloatListGivesAddValueLinesInOrder) {
  KbObject* a = Make("a");
  kb::AppendSlot(a, "steps", 1.5);
  kb::AppendSlot(a, "steps", 2.5);
  const std::vector<std::string> lines = Write(0);
  const auto first = std::find(lines.begin(), lines.end(), "OAV(a steps SET FLOAT 1.5)");
  ASSERT_NE(first, lines.end());
  // Guards the dereference of first + 1 below. That the two lines are neighbours is what the
  // table's presence check cannot show.
  ASSERT_NE(first + 1, lines.end());
  EXPECT_EQ(*(first + 1), "OAV(a steps SET FLOAT 2.5)");
}

TEST_F(KbFileWriterTest, RefusedLinesAreReported) {
  kb::SetSlot(Make("a"), "caption", "one\ntwo");
  Make("c10", {"q1", "q2", "q3", "q4", "q5", "q6", "q7", "q8", "q9", "q10"});
  // The text alone is as long as the limit, so with the command, object and slot names around it
  // the line must exceed it.
  kb::SetSlot(Make("long"), "text", std::string(kKbFileLineLimit, 'x'));
  const std::vector<std::string> lines = Write(0);
  // One entry for each refusal: the line feed in the caption, the ten parents and the line that is
  // too long.
  EXPECT_EQ(boxes_.asked().size(), 3u);
  EXPECT_FALSE(AnyStartsWith(lines, "OSV(long text"));
  EXPECT_FALSE(AnyStartsWith(lines, "OSV(a caption"));
}

TEST_F(KbFileWriterTest, FiltersLeaveSlotsAndFacetsOut) {
  KbObject* a = Make("a");
  // The element is wrapped as a Symbol because bare text would be stored as a STRING. This list
  // names saved_one and the next one saved_two, so each of the two lists has a slot of its own to
  // keep out.
  kb::AppendSlot(a, names::StringTableText(names::kStrSavedSlotsList),
                 kb::Symbol{MakeSymbol("saved_one", 1)});
  kb::AppendSlot(a, Sym(names::kSymStateList1), kb::Symbol{MakeSymbol("saved_two", 1)});
  kb::SetSlot(a, "saved_one", 1);
  kb::SetSlot(a, "saved_two", 2);
  kb::SetSlot(a, (std::string(names::StringTableText(names::kStrKbInternalPrefix)) + "x").c_str(),
              3);
  // These slots share the value 5, which no other slot here has, so the search for "INT 5" below
  // finds a leaked one whatever its name is.
  for (int internal :
       {names::kSymWire, names::kSymPeer, names::kSymSegmentLink, names::kSymGate,
        names::kSymLocalData, names::kSymPortList, names::kSymOwner, names::kSymSegmentIndex})
    kb::SetSlot(a, Sym(internal), 5);
  kb::SetSlot(a, "kept", 6);
  kb::SetFacet(a, "kept", Sym(names::kSymMarkerFacet), true);
  kb::SetFacet(a, "kept", Sym(names::kSymResultFacet), 1.5);
  kb::AppendSlot(a, "items", 7);
  const char* length = names::StringTableText(names::kStrLengthSlot);
  kb::SetSlot(a, length, 9);

  const std::vector<std::string> lines = Write(0);
  EXPECT_TRUE(Has(lines, "OSV(a kept INT 6)"));
  EXPECT_TRUE(Has(lines, "OAV(a items SET INT 7)"));
  EXPECT_TRUE(Has(lines, std::string("OSV(a ") + length + " INT 9)"));
  for (const std::string& line : lines) {
    // rfind from position 0 tests just the start of the line, so the slot names may still occur
    // further on, for instance as elements of a list.
    EXPECT_NE(line.rfind("OSV(a saved_", 0), 0u) << line;
    EXPECT_EQ(line.find(names::StringTableText(names::kStrKbInternalPrefix)), std::string::npos)
        << line;
    EXPECT_EQ(line.find(Sym(names::kSymCountFacet)), std::string::npos) << line;
    EXPECT_EQ(line.find(Sym(names::kSymMarkerFacet)), std::string::npos) << line;
    EXPECT_EQ(line.find(Sym(names::kSymResultFacet)), std::string::npos) << line;
    EXPECT_EQ(line.find("INT 5"), std::string::npos) << line;
  }
  EXPECT_EQ(IsWrittenFacet(Sym(names::kSymMarkerFacet)), 0);
  EXPECT_EQ(IsWrittenFacet("limit"), 1);

  // Listed, the length slot stays out too.
  kb::AppendSlot(a, Sym(names::kSymStateList1), kb::Symbol{MakeSymbol(length, 1)});
  EXPECT_EQ(IsWrittenSlot(a, length), 0);
}

TEST_F(KbFileWriterTest, SmallSheetAgainstItsLines) {
  KbObject* valve = Make("valve", {"component"});
  valve->box[0] = 2048;
  valve->box[1] = 0;
  valve->box[2] = 4096;
  valve->box[3] = 1024;
  kb::SetSlot(valve, "ports_n", 2);
  CreateNamedInstance("valve", "v1");
  KbObject* other = Make("elsewhere");
  other->sheet_row = 5;
  // The whole file in order: the position line, creation lines each followed by its sheet line,
  // geometry, then values. component comes before valve, which names it as its parent. KBY1 is
  // written although it is 0, because the box as a whole is not empty; "elsewhere" in row 5 leaves
  // no trace.
  const std::vector<std::string> expected = {
      "KBPOS(0 0 1)",     "OCO(component [])", "KBSHEET(component 0)", "OCO(valve [component])",
      "KBSHEET(valve 0)", "OCI(v1 [valve])",   "KBSHEET(v1 0)",        "KBX1(valve 2048)",
      "KBY1(valve 0)",    "KBX2(valve 4096)",  "KBY2(valve 1024)",     "OSV(valve ports_n INT 2)",
  };
  EXPECT_EQ(Write(0), expected);
}

TEST_F(KbFileWriterTest, ChildBeforeItsParentIsWrittenAfterIt) {
  KbObject* kid = Make("kid");
  KbObject* base = Make("base");
  // kid was created first, so in order of creation its line would name a base that the file has
  // not created yet. Each link has two ends, and both are set or cut here. Mind the argument
  // order: AddParent takes kid first, RemoveParent takes it last.
  AddParent(kid, base);
  AddChild(base, kid);
  RemoveChild(kid, KbRoot());
  RemoveParent(KbRoot(), kid);
  const std::vector<std::string> lines = Write(0);
  const auto at = [&](const char* line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  EXPECT_LT(at("OCO(base [])"), at("OCO(kid [base])"));
}

// The hook is a plain function pointer and cannot carry data, so the place to fail at is a global.
int g_fail_at = -1;
void FailAt(int place) {
  if (place == g_fail_at) throw OutOfMemory();
}

TEST_F(KbFileWriterTest, FailuresGiveZeroAndPutMarksBack) {
  KbObject* a = Make("a");
  KbObject* b = Make("b");
  KbObject* c = Make("c");
  a->mark = 1;
  b->mark = 4;
  c->mark = 1;
  kb::SetSlot(b, "n", 1);

  g_fail_at = 1;
  SetKbWriteObjectHook(&FailAt);
  // result starts at -1, so the 0 expected below must have come from the write.
  int result = -1;
  const std::vector<std::string> lines = Write(0, &result);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(Has(lines, "OSV(b n INT 1)"));
  EXPECT_EQ(a->mark, 1);
  EXPECT_EQ(b->mark, 4);
  EXPECT_EQ(c->mark, 1);
  // Cleared before the next write; otherwise the hook would throw again and hide whether the full
  // device alone gives 0.
  SetKbWriteObjectHook(nullptr);

  // Writes to /dev/full fail for lack of space. So few lines fit in the stream's buffer, so the
  // error normally shows up at a flush and not at the single writes.
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(WriteKbFile(0, full), 0);
  std::fclose(full);
  EXPECT_EQ(a->mark, 1);
  EXPECT_EQ(b->mark, 4);

  // Marks are 0 while the value lines are written, unless the base file is being loaded.
  static int seen_mark;
  seen_mark = -1;
  g_fail_at = -1;
  // A lambda used as a function pointer cannot capture, which is why seen_mark is static. It reads
  // b's mark in the middle of the write, when a check afterwards would see just the restored
  // value.
  SetKbWriteObjectHook([](int place) {
    if (place == 1) seen_mark = FindObject("b")->mark;
  });
  Write(0);
  EXPECT_EQ(seen_mark, 0);
  SetKbLoadFlag(true);
  Write(0);
  EXPECT_EQ(seen_mark, 4);
  EXPECT_EQ(b->mark, 4);
}

}  // namespace
