/*
 * Exercises the DXF import from two ends. Some tests call AddConnectionPoint and CreateDxfObject
 * directly; others write a small script to a scratch folder and let a fake converter library
 * replay it through the program's callbacks. In both, points wait in one shared pending list until
 * the next object takes them as ports, so a point must be added before its object. The fixture
 * clears that list, releases a held library and frees the drawing records between tests. Flag
 * choice and extent reading are checked on their own, without a converter.
 */
#include "view/dxf_import.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/message_texts.h"
#include "core/out_of_memory.h"
#include "kb/kb_context.h"
#include "kb/kb_value.h"
#include "kb/record_pool.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "tests/kb_circuit_links/circuit_links_fixture.h"
#include "view/drawing_list_helpers.h"
#include "view/dxf_import_guard.h"

namespace {

namespace fs = std::filesystem;

// True while the library at `path` is loaded in this process.
bool Loaded(const char* path) {
  // RTLD_NOLOAD yields a handle when the library is already resident and never loads it. A
  // successful call still adds a reference, so the dlclose below is needed to keep the check from
  // pinning the library.
  void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return false;
  dlclose(handle);
  return true;
}

struct Box {
  int x1, y1, x2, y2;
  bool operator==(const Box&) const = default;
};
// Lets gtest print the corners when a comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
}

struct Point {
  int x, y;
  bool operator==(const Point&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << "(" << p.x << "," << p.y << ")";
}

// Adds a scratch folder, a message buffer and lookup helpers to the circuit fixture. Objects are
// made on sheet row kRow, and the lookups see that row alone.
class DxfImportTest : public CircuitLinksTest {
 protected:
  void SetUp() override {
    CircuitLinksTest::SetUp();
    Run("OCO(DXF [rechteck])");
    ClearPendingConnectionPoints();
    // The process id keeps test processes running side by side out of each other's files.
    scratch_ = fs::temp_directory_path() / ("dxf_import_" + std::to_string(::getpid()));
    fs::create_directories(scratch_);
  }
  void TearDown() override {
    // A call with no drawing imports nothing but closes a library that an earlier import left
    // held, so it can't leak into the next test.
    ImportDxfFile(0, nullptr, 0, nullptr, nullptr, 0, nullptr, {});
    ClearPendingConnectionPoints();
    // The drawing records hang off a slot of the object, so they are freed while the objects can
    // still be found, before the base teardown.
    for (KbObject* o : Made(kb_class::kDxf)) FreeDxfPrimitiveList(DrawingList(o));
    fs::remove_all(scratch_);
    CircuitLinksTest::TearDown();
  }

  std::string Script(const std::string& name, const std::string& text) {
    const std::string path = (scratch_ / name).string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(path) << text;
    return path;
  }
  // Runs an import with each-call settings fixed (flags 1, scale 4096) and the program's real
  // callbacks; the converter's text lands in message_.
  int Import(const std::string& script_path, const char* library = FAKE_DXF_CONVERTER) {
    return ImportDxfFile(kRow, script_path.c_str(), 1, scratch_.c_str(), library, 4096.0, message_,
                         ProgramDxfImportCallbacks());
  }

  // Walks the object table in index order, so back() on the result is the object with the highest
  // index; the tests take that as the newest. Connections are left out, which keeps ports from
  // being counted as drawings.
  std::vector<KbObject*> Made(const char* class_name) {
    std::vector<KbObject*> found;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == kRow && IsInstanceOf(o, class_name) &&
          !IsInstanceOf(o, "Connection"))
        found.push_back(o);
    }
    return found;
  }
  // The slot's value carries the address of the first record; the list is not copied here.
  static DxfPrimitive* DrawingList(KbObject* o) {
    KbValue word = GetSlotValue(o, StrText(names::kStrDrawingListSlot));
    return kb::PointerOf<DxfPrimitive>(word);
  }
  static Point Centre(const KbObject* o) {
    return {(o->box[0] + o->box[2]) / 2, (o->box[1] + o->box[3]) / 2};
  }
  // Looks up the port slots by their 1-based number and probes one past `count`, so a surplus port
  // shows up as an extra point and fails the comparison.
  static std::vector<Point> NumberedPorts(KbObject* o, int count) {
    std::vector<Point> points;
    for (int i = 1; i <= count + 1; ++i) {
      const std::string slot = Format(StrText(names::kStrNumberedPortFormat), i);
      if (KbObject* port = kb::SlotObject(o, slot.c_str())) points.push_back(Centre(port));
    }
    return points;
  }

  fs::path scratch_;
  char message_[64] = {};
};

// A point of kind 1 enters the pending list three times, and three equal points turn the next
// object into a junction. The answer is 0 because no drawing object results, even though a
// junction was made.
TEST_F(DxfImportTest, ThreeEqualPointsMakeATJunctionWithFourCentredPorts) {
  AddConnectionPoint(30720, 20480, 1);
  EXPECT_EQ(CreateDxfObject(kRow, 0, 0, 40960, 20480, nullptr, "TEE"), 0);
  ASSERT_EQ(Made("Triconnection").size(), 1u);
  KbObject* tee = Made("Triconnection")[0];
  // The junction is 12288 units square (16384 - 4096) with its centre at (10240, 10240), not the
  // size of the outline passed in.
  EXPECT_EQ((Box{tee->box[0], tee->box[1], tee->box[2], tee->box[3]}),
            (Box{4096, 4096, 16384, 16384}));
  EXPECT_EQ(tee->mark, 1);
  for (int slot : {names::kSymTPort1, names::kSymTPort2, names::kSymTPort3, names::kSymTPort4}) {
    KbObject* port = kb::SlotObject(tee, SymText(slot));
    ASSERT_NE(port, nullptr) << SymText(slot);
    EXPECT_EQ(Centre(port), Centre(tee));
  }
  EXPECT_TRUE(Made(kb_class::kDxf).empty());
  EXPECT_EQ(GetPendingConnectionPoints().count, 0);
}

// Object corners and points move by the same 10240 in both directions: the corner (40960, 20480)
// becomes (51200, 30720) and the point (5120, 0) becomes (15360, 10240). Two equal points out of
// three are not enough for a junction, so they stay separate ports.
TEST_F(DxfImportTest, ObjectsTakeThePendingPointsAsPorts) {
  struct Case {
    const char* what;
    std::vector<Point> points;
    std::vector<Point> port_centres;  // sheet points after the shift
  };
  const std::vector<Case> cases = {
      {"two of three equal",
       {{0, 0}, {0, 0}, {5120, 0}},
       {{10240, 10240}, {10240, 10240}, {15360, 10240}}},
      {"one at the corner", {{0, 0}}, {{10240, 10240}}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    for (const Point& p : c.points) AddConnectionPoint(p.x, p.y, 0);
    ASSERT_EQ(CreateDxfObject(kRow, 0, 0, 40960, 20480, nullptr, "BLK"), 1) << c.what;
    KbObject* o = Made(kb_class::kDxf).back();
    EXPECT_EQ((Box{o->box[0], o->box[1], o->box[2], o->box[3]}), (Box{10240, 10240, 51200, 30720}));
    EXPECT_EQ(NumberedPorts(o, static_cast<int>(c.points.size())), c.port_centres) << c.what;
    EXPECT_EQ(GetPendingConnectionPoints().count, 0) << c.what;
  }
}

TEST_F(DxfImportTest, CornersLeftOfTheEdgeOrPastIntAreRefused) {
  struct Case {
    int x1, y1, x2, y2;
    int made;
  };
  // With the shift of 10240, -9216 lands on 1024 and is accepted, while -9217 lands on 1023 and is
  // refused. The last two rows overflow int once shifted; in the final one the object is just 3647
  // wide, so checking its width would not catch it.
  for (const Case& c : std::vector<Case>{{-9217, 0, 100, 100, 0},
                                         {-9216, 0, 100, 100, 1},
                                         {0, -9217, 100, 100, 0},
                                         {0, 0, 2147483647, 100, 0},
                                         {2147480000, 0, 2147483647, 100, 0}}) {
    AddConnectionPoint(1, 1, 0);  // a refused object drops its own points
    auto* line = static_cast<DxfLinePrimitive*>(AllocBlock(sizeof(DxfLinePrimitive)));
    line->type = kDxfPrimitiveLine;
    const std::size_t before = Made(kb_class::kDxf).size();
    EXPECT_EQ(CreateDxfObject(kRow, c.x1, c.y1, c.x2, c.y2, line, "B"), c.made) << c.x1;
    EXPECT_EQ(Made(kb_class::kDxf).size(), before + c.made);
    EXPECT_EQ(GetPendingConnectionPoints().count, 0);
  }
}

// The block name slot keeps the name at any length tried here, but the short name slot is filled
// for 2 to 8 characters and stays empty at 1 and 9. A null name leaves the block name slot without
// text.
TEST_F(DxfImportTest, ShortNamesHoldTwoToEightCharacters) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"A", false}, {"AB", true}, {"ABCDEFGH", true}, {"ABCDEFGHI", false}};
  for (const auto& [name, short_name] : cases) {
    ASSERT_EQ(CreateDxfObject(kRow, 0, 0, 100, 100, nullptr, name.c_str()), 1);
    KbObject* o = Made(kb_class::kDxf).back();
    EXPECT_STREQ(kb::SlotText(o, StrText(names::kStrDxfBlockNameSlot)), name.c_str());
    const char* kept = kb::SlotText(o, StrText(names::kStrDxfShortNameSlot));
    EXPECT_EQ(kept != nullptr, short_name) << name;
  }
  ASSERT_EQ(CreateDxfObject(kRow, 0, 0, 100, 100, nullptr, nullptr), 1);
  EXPECT_EQ(kb::SlotText(Made(kb_class::kDxf).back(), StrText(names::kStrDxfBlockNameSlot)),
            nullptr);
}

TEST_F(DxfImportTest, FortyTJunctionPointsFillTheTable) {
  // Each call adds three entries, so 40 calls give 120; the 41st finds the table full and leaves
  // the count alone.
  for (int i = 0; i < 41; ++i) AddConnectionPoint(i, i, 1);
  EXPECT_EQ(GetPendingConnectionPoints().count, 120);
}

TEST_F(DxfImportTest, FlagsFollowTheObjectChoices) {
  struct Case {
    int each_block, ignore_ungrouped;
    unsigned flags;
  };
  // Making each block an object gives 1 and wins over ignoring ungrouped parts, which gives 2 when
  // it stands alone.
  for (const Case& c : std::vector<Case>{{1, 0, 1}, {1, 1, 1}, {0, 1, 2}, {0, 0, 0}}) {
    DxfImportSettings s;
    s.each_block_is_object = c.each_block;
    s.ignore_ungrouped = c.ignore_ungrouped;
    s.whole_drawing_is_object = 1;  // shown, never sent
    EXPECT_EQ(DxfImportFlags(s), c.flags) << c.each_block << c.ignore_ungrouped;
  }
}

TEST_F(DxfImportTest, TheConverterMakesObjectsThroughTheCallbacks) {
  // Three kinds of outcome in one run: the kind 1 point makes TEE a junction, the single point
  // becomes VALVE's port, and the unnamed object gets none because VALVE already used up the list.
  const std::string script = Script("a.dxf",
                                    "P 100 100 1\n"
                                    "O 0 0 40960 20480 TEE\n"
                                    "P 0 0 0\n"
                                    "O 0 0 40960 20480 VALVE\n"
                                    "O 0 0 100 100 -\n"
                                    "P 7 7 0\n");  // after the last object: given to none
  // The fake converter returns 0 for success, which the import turns into 1.
  EXPECT_EQ(Import(script), 1);
  EXPECT_STREQ(message_, "flags 1 scale 4096");
  EXPECT_EQ(Made("Triconnection").size(), 1u);
  const std::vector<KbObject*> drawings = Made(kb_class::kDxf);
  ASSERT_EQ(drawings.size(), 2u);
  EXPECT_EQ(NumberedPorts(drawings[0], 1).size(), 1u);
  EXPECT_EQ(NumberedPorts(drawings[1], 1).size(), 0u);
  EXPECT_EQ(GetPendingConnectionPoints().count, 0);
  EXPECT_FALSE(Loaded(FAKE_DXF_CONVERTER));

  // A later import starts with none of the earlier points.
  AddConnectionPoint(1, 1, 0);  // the circuit reader's leftover
  EXPECT_EQ(Import(Script("b.dxf", "O 0 0 100 100 LATER\n")), 1);
  EXPECT_EQ(NumberedPorts(Made(kb_class::kDxf).back(), 1).size(), 0u);
}

// Supplies the one message these failures need, so the test doesn't depend on an installed text
// table.
const char* FileErrorText(long number) { return number == 18 ? "Cannot read %s." : ""; }

TEST_F(DxfImportTest, FailuresAnswerZero) {
  const MessageTextProvider previous = SetMessageTextProvider(FileErrorText);
  // The converter's own failure.
  EXPECT_EQ(Import(Script("fail.dxf", "R -1\n")), 0);
  EXPECT_FALSE(Loaded(FAKE_DXF_CONVERTER));
  // An unreadable drawing loads nothing.
  EXPECT_EQ(Import((scratch_ / "missing.dxf").string()), 0);
  EXPECT_FALSE(Loaded(FAKE_DXF_CONVERTER));
  EXPECT_TRUE(boxes_.asked().empty());
  // A file that is no library is reported with its path.
  const std::string not_elf = Script("libquillon.so", "not a library\n");
  EXPECT_EQ(Import(Script("c.dxf", ""), not_elf.c_str()), 0);
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_EQ(boxes_.asked()[0].text, "Cannot read " + not_elf + ".");
  SetMessageTextProvider(previous);
}

// Here loading works but the lookup of the converter function fails. The import answers 0 and
// keeps the library open; the next call, even one without a drawing, closes it.
TEST_F(DxfImportTest, ALibraryWithoutTheExportIsHeldUntilTheNextCall) {
  EXPECT_EQ(Import(Script("d.dxf", ""), NO_EXPORT_MODULE), 0);
  EXPECT_TRUE(IsDxfConverterHeld());
  EXPECT_TRUE(Loaded(NO_EXPORT_MODULE));
  EXPECT_EQ(ImportDxfFile(kRow, nullptr, 0, nullptr, nullptr, 0, nullptr, {}), 0);
  EXPECT_FALSE(IsDxfConverterHeld());
  EXPECT_FALSE(Loaded(NO_EXPORT_MODULE));
}

// Replaces the create callback: it owns the list it receives, so it frees that first, then runs
// out of memory inside the guard. The lambda needs no return because HandleOutOfMemory does not
// come back.
int ShortObject(int, int, int, int, int, DxfPrimitive* list, const char*, int) {
  FreeDxfPrimitiveList(list);
  return GuardDxfCallback(0, []() -> int { HandleOutOfMemory(); });
}

// The exception must not unwind through the converter's frames. The guard stops it inside the
// callback, and the import raises it again once the library is unloaded, which the Loaded check
// below confirms.
TEST_F(DxfImportTest, AShortageInACallbackIsRaisedAfterTheLibraryIsClosed) {
  DxfImportCallbacks callbacks = ProgramDxfImportCallbacks();
  callbacks.create_object = ShortObject;
  const std::string script = Script("e.dxf", "O 0 0 100 100 X\n");
  EXPECT_THROW(ImportDxfFile(kRow, script.c_str(), 1, scratch_.c_str(), FAKE_DXF_CONVERTER, 4096.0,
                             message_, callbacks),
               OutOfMemory);
  EXPECT_FALSE(Loaded(FAKE_DXF_CONVERTER));
  EXPECT_FALSE(IsDxfConverterHeld());
  // Clears what the shortage left behind before another import is tried.
  ResetOutOfMemoryState();
  // Recovered: the next import runs.
  EXPECT_EQ(Import(Script("f.dxf", "O 0 0 100 100 Y\n")), 1);
}

const char* SheetFullText(long number) { return number == 155 ? "No room for more objects." : ""; }

// Objects the sheet has no room for (here: a sheet row past the table's rows, where no
// instance can be named) are told once after the import, not once each nor silently.
TEST_F(DxfImportTest, ObjectsTheSheetHasNoRoomForAreToldOnce) {
  const MessageTextProvider previous = SetMessageTextProvider(SheetFullText);
  // A, B and the junction all fail to be made, which gives the count of 3. The points meant for B
  // and TEE are dropped with them, so none remain pending.
  const std::string script = Script("full.dxf",
                                    "O 0 0 100 100 A\n"
                                    "P 0 0 0\n"
                                    "O 0 0 100 100 B\n"
                                    "P 100 100 1\n"
                                    "O 0 0 40960 20480 TEE\n");
  // Rows run from 0 to kSheetRowCount - 1, so this one is just past the end. The import still
  // answers 1, since the converter itself succeeded.
  EXPECT_EQ(ImportDxfFile(kSheetRowCount, script.c_str(), 1, scratch_.c_str(), FAKE_DXF_CONVERTER,
                          4096.0, message_, ProgramDxfImportCallbacks()),
            1);
  EXPECT_EQ(DxfObjectsNotMade(), 3);
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_EQ(boxes_.asked()[0].text, "No room for more objects.");
  EXPECT_EQ(GetPendingConnectionPoints().count, 0);
  // An import with room tells nothing.
  EXPECT_EQ(Import(Script("room.dxf", "O 0 0 100 100 C\n")), 1);
  // The count belongs to the latest import and starts again from 0.
  EXPECT_EQ(DxfObjectsNotMade(), 0);
  EXPECT_EQ(boxes_.asked().size(), 1u);
  SetMessageTextProvider(previous);
}

// The header variables as ezdxf and other writers give them; absurd or missing extents read 0.
TEST_F(DxfImportTest, ExtentsAreReadInWholeHundredths) {
  // Builds a minimal header section of group code and value lines; `eol` lets the same content be
  // tried with either line ending.
  auto header = [](const std::string& min_x, const std::string& min_y, const std::string& max_x,
                   const std::string& max_y, const char* eol = "\n") {
    std::string t = std::string("  0") + eol + "SECTION" + eol + "  2" + eol + "HEADER" + eol;
    t += std::string("  9") + eol + "$EXTMIN" + eol + " 10" + eol + min_x + eol + " 20" + eol +
         min_y + eol + " 30" + eol + "0.0" + eol;
    t += std::string("  9") + eol + "$EXTMAX" + eol + " 10" + eol + max_x + eol + " 20" + eol +
         max_y + eol + " 30" + eol + "0.0" + eol;
    return t + "  0" + eol + "ENDSEC" + eol + "  0" + eol + "EOF" + eol;
  };
  struct Case {
    const char* what;
    std::string text;
    double width, height;
  };
  // 13.849 - 1.5 = 12.349 is cut to 12.34, where rounding would give 12.35. The size limit applies
  // to single coordinates: 1e10 is refused, yet -9e9 to 9e9 passes with a width of 1.8e10. One bad
  // coordinate zeroes both results.
  const std::vector<Case> cases = {
      {"plain", header("1.5", "2.25", "13.849", "9.25"), 12.34, 7},
      {"CRLF", header("1.5", "2.25", "13.849", "9.25", "\r\n"), 12.34, 7},
      {"none", "  0\nSECTION\n  2\nHEADER\n  0\nENDSEC\n  0\nEOF\n", 0, 0},
      {"empty drawing", header("1e+20", "1e+20", "-1e+20", "-1e+20"), 0, 0},
      {"1e10", header("0", "0", "1e10", "5"), 0, 0},
      {"nan", header("0", "0", "nan", "5"), 0, 0},
      {"inf", header("-inf", "0", "5", "5"), 0, 0},
      {"wide", header("-9e9", "-1", "9e9", "1"), 1.8e10, 2},
  };
  // Alike under a locale whose decimal point is a comma.
  const char* current = std::setlocale(LC_ALL, nullptr);
  // Copied because later setlocale calls may overwrite the string it returned.
  const std::string saved = current ? current : "C";
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    // A null answer means the locale isn't installed here, so that round is skipped.
    if (!std::setlocale(LC_ALL, locale)) continue;
    for (const Case& c : cases) {
      // Starting from -1 shows that the reader writes both results, even when the answer is 0.
      double width = -1, height = -1;
      ReadDxfExtents(Script("extents.dxf", c.text).c_str(), &width, &height);
      EXPECT_DOUBLE_EQ(width, c.width) << c.what << " " << locale;
      EXPECT_DOUBLE_EQ(height, c.height) << c.what << " " << locale;
    }
  }
  std::setlocale(LC_ALL, saved.c_str());
  double width = -1, height = -1;
  ReadDxfExtents((scratch_ / "missing.dxf").c_str(), &width, &height);
  EXPECT_EQ(width, 0.0);
  EXPECT_EQ(height, 0.0);
}

}  // namespace
