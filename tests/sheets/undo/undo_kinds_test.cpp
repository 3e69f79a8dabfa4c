// Each kind of entry made as its editing operation makes it, undone and redone.
#include <fstream>
#include <new>

#include "kb/align_groups.h"
#include "kb/edit_selection.h"
#include "kb/kb_value.h"
#include "kb/mirror_objects.h"
#include "kb/move_objects.h"
#include "kb/port_tool.h"
#include "kb/ports.h"
#include "tests/sheets/undo/undo_fixture.h"

namespace undo_test {
namespace {

// Runs editing operations on one sheet row, then undoes and redoes them, comparing text dumps of
// the row, slot contents and the entry's kind. A step turns an entry into its own reverse: some
// kinds swap with a partner, such as deleted with inserted, while others keep their kind and
// exchange the stored state. The fixture puts a scripted message box in place of the installed
// one, so tests can look for reported code numbers. Other tests bring on failed writes, cut files,
// missing objects or a thrown exception, and check the entry, index and temporary files
// afterwards.
class UndoKindsTest : public UndoTest {
 protected:
  // Left, top, right and bottom in whole grid units. The division drops fractions, so a shift
  // smaller than U goes unseen here. The object must exist, as Get gives null for a missing one.
  std::vector<int> Box(const char* name) {
    KbObject* o = Get(name);
    return {o->box[0] / U, o->box[1] / U, o->box[2] / U, o->box[3] / U};
  }
  std::string DumpRow() { return Dump(kRow); }
  std::vector<std::string> ReportedCodes() {
    std::vector<std::string> texts;
    for (const auto& q : box_.asked()) texts.push_back(q.text);
    return texts;
  }
  void SetUp() override {
    UndoTest::SetUp();
    previous_box_ = platform::SetMessageBoxService(&box_);
  }
  // The earlier service goes back in before the base is torn down; box_ dies with the fixture and
  // must not stay installed.
  void TearDown() override {
    platform::SetMessageBoxService(previous_box_);
    UndoTest::TearDown();
  }
  // Messages pile up over a whole test, so tests that loop over cases compare the size of asked()
  // before and after a step.
  platform::testing::ScriptedMessageBox box_;
  platform::MessageBoxService* previous_box_ = nullptr;
};

// The entry holds the turn last applied; a step applies its negative and stores that. Here 90 is
// recorded, undo leaves -90 and redo leaves 90 again.
TEST_F(UndoKindsTest, TurnUndoRedo) {
  Make("V1", "Valve", 10, 10, 20, 10);
  Select({"V1"});
  const std::string before = DumpRow();
  RotateSelection(kRow, 90);
  const std::string turned = DumpRow();
  ASSERT_EQ(Slot(0).kind, kUndoRotation);
  EXPECT_EQ(Slot(0).value, 90);
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(Slot(0).value, -90);
  EXPECT_EQ(DumpRow(), before);
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  EXPECT_EQ(Slot(0).value, 90);
  EXPECT_EQ(DumpRow(), turned);
}

TEST_F(UndoKindsTest, MirrorAndResizeComeBack) {
  Make("V1", "Valve", 10, 10, 20, 10);
  Select({"V1"});
  const std::string before = DumpRow();
  // The last four arguments are edges, not a size: the box goes from 20 by 10 to 40 by 30 with its
  // top left corner fixed at 10, 10.
  ResizeObject(LocateObject(Get("V1")), 10 * U, 10 * U, 50 * U, 40 * U);
  EXPECT_EQ(Box("V1"), (std::vector<int>{10, 10, 50, 40}));
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(Box("V1"), (std::vector<int>{10, 10, 30, 20}));
  EXPECT_EQ(DumpRow(), before);
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  EXPECT_EQ(Box("V1"), (std::vector<int>{10, 10, 50, 40}));
}

TEST_F(UndoKindsTest, MovedTextsStayInMemoryUpToSixteenNames) {
  struct Case {
    int texts;
    bool in_file;
  };
  // The two cases sit on either side of the switch: five moved texts stay in the entry's geometry
  // list, six go to a file.
  for (const Case c : {Case{5, false}, Case{6, true}}) {
    SCOPED_TRACE(c.texts);
    // Texts of the case before are still on the sheet; left selected, they would move along and
    // raise the count.
    DeselectAll(kRow, 0);
    std::vector<std::string> names;
    for (int i = 0; i < c.texts; ++i) {
      names.push_back("T" + std::to_string(c.texts) + "_" + std::to_string(i));
      Make(names.back(), "TEXT", 10 + 30 * i, 10 + 10 * c.texts)->mark = kMarkSelected;
    }
    const std::string before = DumpRow();
    MoveOrCopySelection(kRow, kRow, 12 * U, 6 * U, 1, 0, 0);
    const std::string moved = DumpRow();
    // Without a real change the comparisons after undo and redo would hold even if the steps did
    // nothing.
    ASSERT_NE(moved, before);
    const UndoEntry& e = Slot(Current());
    ASSERT_EQ(e.kind, kUndoGeometry);
    EXPECT_EQ(!e.file_name.empty(), c.in_file);
    if (!c.in_file) EXPECT_EQ(e.geometry.size(), static_cast<size_t>(c.texts));
    EXPECT_EQ(UndoLastEdit(kRow), 1);
    EXPECT_EQ(DumpRow(), before);
    EXPECT_EQ(RedoLastEdit(kRow), 1);
    EXPECT_EQ(DumpRow(), moved);
  }
}

// A move by 0, 0 still claims slot 0, but the entry has neither a geometry list nor a file.
TEST_F(UndoKindsTest, ADragEndingWhereItBeganKeepsNoObjects) {
  Make("V1", "Valve", 10, 10)->mark = kMarkSelected;
  MoveOrCopySelection(kRow, kRow, 0, 0, 1, 0, 0);
  ASSERT_EQ(Current(), 0);
  EXPECT_EQ(Slot(0).kind, kUndoGeometry);
  EXPECT_TRUE(Slot(0).geometry.empty());
  EXPECT_TRUE(Slot(0).file_name.empty());
}

TEST_F(UndoKindsTest, ADeletedComponentComesBackWithItsPortsOnce) {
  Make("V1", "Valve", 10, 10);
  Make("V2", "Valve", 60, 10);
  PlacePort(Full("P1").c_str(), Full("V1").c_str(), 30 * U, 15 * U, "PConnection", kRow);
  PlacePort(Full("P2").c_str(), Full("V2").c_str(), 60 * U, 15 * U, "PConnection", kRow);
  Get("P1")->sheet_row = Get("P2")->sheet_row = kRow;
  Select({"V1"});
  const std::string before = DumpRow();
  DeleteSelection(kRow, 1);
  ASSERT_EQ(Get("V1"), nullptr);
  const std::string deleted = DumpRow();
  ASSERT_EQ(Slot(0).kind, kUndoDeleted);
  ASSERT_EQ(TempFiles().size(), 1u);
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  ASSERT_NE(Get("V1"), nullptr);
  EXPECT_EQ(Slot(0).kind, kUndoInserted);
  EXPECT_TRUE(TempFiles().empty());  // the entry's file went with it
  // Exactly one port must be listed: the snapshot brings the port back with its component, and
  // linking it a second time would give two.
  const auto ports = kb::ReadSlotElements<KbObject*>(Get("V1"), circuit_file::PortListSlot());
  ASSERT_EQ(ports.size(), 1u);
  EXPECT_EQ(std::string(ports[0]->name), Full("P1"));
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  EXPECT_EQ(Get("V1"), nullptr);
  EXPECT_EQ(DumpRow(), deleted);
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  (void)before;
}

// Undo must not overwrite the newcomer at 70, 70. The restored object, told apart by its left edge
// of 10 and pressure of 1.5, gets a different name, and the entry stores that name so that redo
// can find the right object to delete.
TEST_F(UndoKindsTest, ANameTakenMeanwhileStaysWithItsObject) {
  Make("V1", "Valve", 10, 10);
  kb::SetSlot(Get("V1"), "pressure", 1.5);
  Select({"V1"});
  DeleteSelection(kRow, 1);
  // Another object takes the freed name.
  KbObject* other = Make("V1", "Valve", 70, 70, 5, 5);
  kb::SetSlot(other, "pressure", 9.0);
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(Get("V1"), other);
  EXPECT_EQ(Box("V1"), (std::vector<int>{70, 70, 75, 75}));
  EXPECT_EQ(kb::ReadSlot<double>(other, "pressure"), 9.0);
  // The deleted one is back under a name of its own, and redo deletes it alone.
  ASSERT_EQ(Slot(0).names.size(), 1u);
  KbObject* back = FindObject(Slot(0).names[0].c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back, other);
  EXPECT_EQ(back->box[0], 10 * U);
  EXPECT_EQ(kb::ReadSlot<double>(back, "pressure"), 1.5);
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  EXPECT_EQ(Get("V1"), other);
  // After the redo the entry may hold no names, so the list is tested before its first element is
  // read.
  EXPECT_EQ(FindObject(Slot(0).names.empty() ? "" : Slot(0).names[0].c_str()), nullptr);
}

TEST_F(UndoKindsTest, AnUndoneInsertionIsGoneAndComesBackWithItsNames) {
  Make("A", "Valve", 10, 10)->mark = kMarkSelected;
  Make("B", "TEXT", 40, 10)->mark = kMarkSelected;
  // An insertion is recorded after the fact: the objects already exist, and their selection marks
  // tell the entry which ones it covers.
  ASSERT_EQ(RecordUndoInsertedObjects(kRow, nullptr), 0);
  const std::string inserted = DumpRow();
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(Get("A"), nullptr);
  EXPECT_EQ(Get("B"), nullptr);
  EXPECT_EQ(Slot(0).kind, kUndoDeleted);
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  ASSERT_NE(Get("A"), nullptr);
  ASSERT_NE(Get("B"), nullptr);
  EXPECT_EQ(Box("B"), (std::vector<int>{40, 10, 60, 20}));
  EXPECT_EQ(Slot(0).kind, kUndoInserted);
  (void)inserted;
}

// When the snapshot cannot be written, no slot is claimed, one file error is raised and no partial
// file stays behind. The index remains -1, so undo has no entry that points to a broken file.
TEST_F(UndoKindsTest, AFailedSnapshotWriteRecordsNothing) {
  Make("V1", "Valve", 10, 10);
  Select({"V1"});
  SetUndoFileFaults(20, false);
  DeleteSelection(kRow, 1);  // the delete itself goes on, as the caller decides
  EXPECT_EQ(Current(), -1);
  EXPECT_EQ(undo_host_.file_errors.size(), 1u);
  EXPECT_TRUE(TempFiles().empty());
}

// Undoing an insertion has to save the objects before deleting them, or redo could not bring them
// back. If that save fails, the objects, the index and the entry's kind stay as they were,
// although the call returns 1, and a later undo can try again.
TEST_F(UndoKindsTest, AFailedInsertionSnapshotKeepsEntryAndObjects) {
  Make("A", "Valve", 10, 10)->mark = kMarkSelected;
  RecordUndoInsertedObjects(kRow, nullptr);
  SetUndoFileFaults(-1, true);
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_NE(Get("A"), nullptr);
  EXPECT_EQ(Current(), 0);
  EXPECT_EQ(Slot(0).kind, kUndoInserted);
  SetUndoFileFaults(-1, false);
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(Get("A"), nullptr);
}

// Eight texts are enough for a file, but the write breaks off. The entry then keeps all eight
// positions in memory and the partial file is removed, so undo still works: T3 is back at 30 to
// 50.
TEST_F(UndoKindsTest, AGeometryFileNotWrittenWholeStaysInMemory) {
  for (int i = 0; i < 8; ++i) Make("T" + std::to_string(i), "TEXT", 10 * i, 10)->mark = 1;
  SetUndoFileFaults(30, false);
  MoveOrCopySelection(kRow, kRow, 6 * U, 0, 1, 0, 0);
  SetUndoFileFaults(-1, false);
  ASSERT_EQ(Slot(0).kind, kUndoGeometry);
  EXPECT_TRUE(Slot(0).file_name.empty());
  EXPECT_EQ(Slot(0).geometry.size(), 8u);
  EXPECT_EQ(undo_host_.file_errors.size(), 1u);
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(Box("T3"), (std::vector<int>{30, 10, 50, 20}));
}

TEST_F(UndoKindsTest, ACutGeometryFileIsReportedAndChangesNothing) {
  for (int i = 0; i < 8; ++i) Make("T" + std::to_string(i), "TEXT", 10 * i, 10)->mark = 1;
  MoveOrCopySelection(kRow, kRow, 6 * U, 0, 1, 0, 0);
  const std::string path = Slot(0).file_name;
  ASSERT_FALSE(path.empty());
  // Losing the last three bytes leaves the start of the file readable. The row must still equal
  // its moved state after the undo, so no text may be put back before the whole file has proved
  // readable.
  std::filesystem::resize_file(path, std::filesystem::file_size(path) - 3);
  const std::string moved = DumpRow();
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(DumpRow(), moved);
  ASSERT_EQ(box_.asked().size(), 1u);
  EXPECT_NE(box_.asked()[0].text.find("2876"), std::string::npos);
  EXPECT_EQ(Slot(0).kind, kUndoGeometry);
  EXPECT_EQ(Current(), 0);
}

// Three entries are stacked, each recorded before its slots change because it stores the old
// values. They are undone newest first and redone oldest first.
TEST_F(UndoKindsTest, ValuesComeBackWithTheirTypes) {
  KbObject* v = Make("V1", "Valve", 10, 10);
  // Sixteen digits are needed here: written out with fifteen, the value would come back as 6 and
  // the exact comparison below would fail.
  kb::SetSlot(v, "pressure", 6.000000000000001);
  kb::SetSlot(v, circuit_file::Text(names::kStrLabelSlot1), kb::Symbol{MakeSymbol("Y1", 1)});
  kb::SetSlot(v, "count", 2000000000);
  RecordUndoParameterValue(kRow, nullptr, v, "pressure");
  kb::SetSlot(v, "pressure", 1.5);
  RecordUndoObjectTexts(kRow, nullptr, v);
  kb::SetSlot(v, circuit_file::Text(names::kStrLabelSlot1), "changed");
  kb::SetSlot(v, circuit_file::Text(names::kStrDesignationSlot), "new");
  // The slot "on" does not exist yet, and the entry has to remember that, so that undo removes it
  // instead of leaving some default value.
  RecordUndoConnectionAttributes(kRow, nullptr, v, {"count", "on"});
  kb::SetSlot(v, "count", 3);
  kb::SetSlot(v, "on", true);
  v->mark = kMarkSelected;  // the texts' undo selects the object
  const std::string changed = DumpRow();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(kb::ReadSlot<double>(v, "pressure"), 6.000000000000001);
  // The label was overwritten with a string, so undo has to restore the SYMBOL type along with the
  // text.
  EXPECT_EQ(kb::ReadSlot<kb::Symbol>(v, circuit_file::Text(names::kStrLabelSlot1)),
            kb::Symbol{MakeSymbol("Y1", 1)});
  EXPECT_EQ(FindOwnSlot(v, circuit_file::Text(names::kStrDesignationSlot)), -1);
  EXPECT_EQ(kb::ReadSlot<int>(v, "count"), 2000000000);
  EXPECT_EQ(FindOwnSlot(v, "on"), -1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(RedoLastEdit(kRow), 1);
  EXPECT_EQ(DumpRow(), changed);
}

// An entry whose object is gone still counts as a step: undo returns 1, the index goes down by one
// and the slot is emptied. Attribute and parameter entries report a code, while text and rectangle
// entries stay silent.
TEST_F(UndoKindsTest, MissingObjectsReportTheirCodes) {
  struct Case {
    int kind;
    const char* code;
  };
  for (const Case c : {Case{kUndoConnectionAttributes, "2719"}, Case{kUndoParameterValue, "2783"},
                       Case{kUndoObjectTexts, nullptr}, Case{kUndoObjectRect, nullptr}}) {
    SCOPED_TRACE(c.kind);
    KbObject* v = Make("G" + std::to_string(c.kind), "Valve", 10, 10);
    if (c.kind == kUndoObjectRect)
      RecordUndoObjectRect(kRow, nullptr, v);
    else if (c.kind == kUndoObjectTexts)
      RecordUndoObjectTexts(kRow, nullptr, v);
    else if (c.kind == kUndoParameterValue)
      RecordUndoParameterValue(kRow, nullptr, v, "pressure");
    else
      RecordUndoConnectionAttributes(kRow, nullptr, v, {"on"});
    DeleteObject(v);
    const size_t asked = box_.asked().size();
    const int index = Current();
    EXPECT_EQ(UndoLastEdit(kRow), 1);
    EXPECT_EQ(Current(), index - 1);
    EXPECT_EQ(Slot(index).kind, kUndoEmpty);  // nothing left to replay the wrong way
    if (c.code) {
      ASSERT_EQ(box_.asked().size(), asked + 1);
      EXPECT_NE(box_.asked().back().text.find(c.code), std::string::npos);
    } else {
      EXPECT_EQ(box_.asked().size(), asked);
    }
  }
}

// One entry covers both groups and switches between dissolved and created with each step. Once C
// is gone, G2 cannot be formed again, so undo brings back G1, reports 2020 and cuts the entry's
// names to G1. Otherwise the next redo would look for a group that does not exist.
TEST_F(UndoKindsTest, GroupsDissolvedAndMadeAgain) {
  for (const char* n : {"A", "B", "C", "D"}) Make(n, "Valve", 10, 10)->mark = kMarkSelected;
  Select({"A", "B"});
  ASSERT_EQ(GroupSelection(kRow, Full("G1").c_str()), 1);
  Select({"C", "D"});
  ASSERT_EQ(GroupSelection(kRow, Full("G2").c_str()), 1);
  Select({"G1", "G2"});
  // Recorded ahead of the ungrouping, while the groups and their members can still be read.
  RecordUndoGroupsDissolved(kRow, nullptr);
  UngroupSelection(kRow);
  ASSERT_EQ(Get("G1"), nullptr);
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  ASSERT_NE(Get("G1"), nullptr);
  ASSERT_NE(Get("G2"), nullptr);
  EXPECT_EQ(Slot(0).kind, kUndoGroupsCreated);
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  EXPECT_EQ(Get("G1"), nullptr);
  EXPECT_EQ(Slot(0).kind, kUndoGroupsDissolved);
  // A member gone: the first group comes back, the entry says so and redo ungroups just it.
  DeleteObject(Get("C"));
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  ASSERT_EQ(box_.asked().size(), 1u);
  EXPECT_NE(box_.asked()[0].text.find("2020"), std::string::npos);
  ASSERT_NE(Get("G1"), nullptr);
  EXPECT_EQ(Slot(0).kind, kUndoGroupsCreated);
  EXPECT_EQ(Slot(0).names, (std::vector<std::string>{Full("G1")}));
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  EXPECT_EQ(Get("G1"), nullptr);
  EXPECT_EQ(Get("G2"), nullptr);
}

TEST_F(UndoKindsTest, ARebuiltObjectComesBackAndTheRebuildReturnsOnRedo) {
  KbObject* v = Make("V1", "Valve", 10, 10);
  kb::SetSlot(v, "pressure", 4.25);
  Make("T1", "TEXT", 50, 50);
  // An older entry's file went before: the rebuilt object's snapshots still get files of
  // their own.
  Select({"T1"});
  RecordUndoDeletedObjects(kRow, nullptr);
  FreeUndoEntry(kRow, 0);
  // Freeing an entry does not move the index. Set back to -1, it makes the next recording claim
  // slot 0.
  Row().undo_current = -1;
  const std::string before = DumpRow();
  ASSERT_EQ(RecordUndoReplacedObject(kRow, nullptr, Get("V1")), 0);
  kb::SetSlot(Get("V1"), "pressure", 7.5);
  Get("V1")->box[2] = 70 * U;
  const std::string rebuilt = DumpRow();
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(Slot(0).kind, kUndoReplacedObject);
  // V1 is looked up by name for each check, so the test does not depend on the object keeping its
  // address across a step.
  EXPECT_EQ(kb::ReadSlot<double>(Get("V1"), "pressure"), 4.25);
  EXPECT_EQ(Box("V1"), (std::vector<int>{10, 10, 30, 20}));
  // A step saves the present state before it restores the stored one, and the used snapshot goes.
  // One file is therefore left after undo and again after redo.
  EXPECT_EQ(TempFiles().size(), 1u);
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  EXPECT_EQ(kb::ReadSlot<double>(Get("V1"), "pressure"), 7.5);
  EXPECT_EQ(Box("V1"), (std::vector<int>{10, 10, 70, 20}));
  EXPECT_EQ(TempFiles().size(), 1u);
  (void)before;
  (void)rebuilt;
}

TEST_F(UndoKindsTest, AnAddedPointGoesAndComesBackUnderItsName) {
  KbObject* r = Make("R1", "CAD_RECT", 10, 10, 30, 20);
  SetToolMode(kPortPneumatic);
  ASSERT_EQ(AddPortAtPoint(kRow, r, 0, 10 * U, 0, 1), 1);
  ASSERT_EQ(Slot(Current()).kind, kUndoPointAdded);
  // Selection marks would make the dumps differ, so they are cleared before this one is taken and
  // again after the redo.
  DeselectAll(kRow, 0);
  const auto ports = kb::ReadSlotElements<KbObject*>(r, circuit_file::PortListSlot());
  ASSERT_EQ(ports.size(), 1u);
  // Copied as a string because the undo deletes the port, and ports[0] must not be read after
  // that.
  const std::string port_name = ports[0]->name;
  const std::string added = DumpRow();
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(FindObject(port_name.c_str()), nullptr);
  EXPECT_TRUE(kb::ReadSlotElements<KbObject*>(r, circuit_file::PortListSlot()).empty());
  EXPECT_EQ(r->port_count, 0);
  // Undo has already lowered the index, so the entry just undone sits one above it.
  EXPECT_EQ(Slot(Current() + 1).kind, kUndoPointRemoved);
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  ASSERT_NE(FindObject(port_name.c_str()), nullptr);
  DeselectAll(kRow, 0);
  EXPECT_EQ(DumpRow(), added);
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(FindObject(port_name.c_str()), nullptr);
}

TEST_F(UndoKindsTest, AWireEditIsCutByUndoAndJoinedAgainByRedo) {
  Make("V1", "Valve", 10, 10);
  Make("V2", "Valve", 60, 10);
  KbObject* a =
      PlacePort(Full("A").c_str(), Full("V1").c_str(), 30 * U, 15 * U, "PConnection", kRow);
  KbObject* b =
      PlacePort(Full("B").c_str(), Full("V2").c_str(), 60 * U, 15 * U, "PConnection", kRow);
  Make("W", "PLine", 0, 0, 0, 0);
  // A link is held at both ends: each port names the other as its peer, and both name the same
  // wire object. Undo has to clear both peers.
  kb::SetSlot(a, circuit_file::PeerSlot(), b);
  kb::SetSlot(b, circuit_file::PeerSlot(), a);
  kb::SetSlot(a, circuit_file::WireSlot(), Get("W"));
  kb::SetSlot(b, circuit_file::WireSlot(), Get("W"));
  Select({"V1"});
  ASSERT_EQ(RecordUndoConnectionLine(kRow, nullptr, b, 3 * U, 4 * U, nullptr), 0);
  EXPECT_EQ(Slot(0).names, (std::vector<std::string>{Full("V1")}));
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(kb::SlotObject(a, circuit_file::PeerSlot()), nullptr);
  EXPECT_EQ(kb::SlotObject(b, circuit_file::PeerSlot()), nullptr);
  EXPECT_EQ(Slot(0).kind, kUndoConnectionCut);
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  // The host double notes the call without joining anything. It shows that redo passes on the
  // recorded object, port and offsets of 3 and 4 units.
  ASSERT_EQ(undo_host_.connect_calls.size(), 1u);
  const auto& call = undo_host_.connect_calls[0];
  EXPECT_EQ(call.a, Get("V1"));
  EXPECT_EQ(call.b, b);
  EXPECT_EQ(call.x_offset, 3 * U);
  EXPECT_EQ(call.y_offset, 4 * U);
  EXPECT_EQ(Slot(0).kind, kUndoConnectionMade);
  // Undo again finds no link (the double joins nothing): reported, and nothing to replay.
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  ASSERT_EQ(box_.asked().size(), 1u);
  EXPECT_NE(box_.asked()[0].text.find("2333"), std::string::npos);
  EXPECT_EQ(Slot(0).kind, kUndoEmpty);
}

TEST_F(UndoKindsTest, ACutWireWhoseEndWentIsReported) {
  struct Case {
    const char* gone;
    const char* code;
  };
  for (const Case c : {Case{"V1", "2470"}, Case{"V2", "2530"}}) {
    SCOPED_TRACE(c.gone);
    // The case before leaves one of the two components on the sheet, so what remains is removed
    // before both are made afresh.
    for (const char* n : {"V1", "V2"})
      if (Get(n)) DeleteObject(Get(n));
    Make("V1", "Valve", 10, 10);
    Make("V2", "Valve", 60, 10);
    UndoEntry cut;
    cut.names = {Full("V1")};
    cut.object_name = Full("V2");
    cut.x = 200 * U;  // outside every box: no object found by place either
    cut.y = 200 * U;
    Row().undo[0] = cut;
    Row().undo[0].kind = kUndoConnectionCut;
    // Index -1 with top 0 is the state after an undo: slot 0 waits to be redone. The entry is
    // built by hand, so no wire has to be drawn and cut first.
    Row().undo_current = -1;
    Row().undo_top = 0;
    DeleteObject(Get(c.gone));
    const size_t asked = box_.asked().size();
    EXPECT_EQ(RedoLastEdit(kRow), 1);
    ASSERT_EQ(box_.asked().size(), asked + 1);
    EXPECT_NE(box_.asked().back().text.find(c.code), std::string::npos);
    // A redo that cannot find an end leaves the index where it was and empties the slot, so the
    // same message does not come up again.
    EXPECT_EQ(Current(), -1);
    EXPECT_EQ(Slot(0).kind, kUndoEmpty);
  }
}

// Placement covers box, angle and owner. The object is turned and shifted by 30 units after
// recording; undo restores 100, 100, 120, 110 and asks the host to join it to V1 again. With V1
// deleted, the redo reports 1942.
TEST_F(UndoKindsTest, APlacementUndoReattachesAndTurnsBack) {
  Make("V1", "Valve", 10, 10);
  KbObject* s = Make("S1", "Valve", 100, 100, 20, 10);
  kb::SetSlot(s, circuit_file::OwnerSlot(), Get("V1"));
  ASSERT_EQ(RecordUndoObjectPlacement(kRow, nullptr, s), 0);
  s->mark = kMarkSelected;
  RotateObject(s, 90);
  for (int k = 0; k < 4; ++k) s->box[k] += 30 * U;
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(Box("S1"), (std::vector<int>{100, 100, 120, 110}));
  // A missing angle slot counts as 0, and the remainder lets a full turn of 360 pass as unturned.
  EXPECT_EQ(kb::ReadSlot<int>(s, circuit_file::AngleSlot()).value_or(0) % 360, 0);
  ASSERT_EQ(undo_host_.connect_calls.size(), 1u);
  EXPECT_EQ(undo_host_.connect_calls[0].a, s);
  EXPECT_EQ(undo_host_.connect_calls[0].b, Get("V1"));
  EXPECT_EQ(Slot(0).kind, kUndoPlacement);
  DeleteObject(Get("V1"));
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  ASSERT_EQ(box_.asked().size(), 1u);
  EXPECT_NE(box_.asked()[0].text.find("1942"), std::string::npos);
}

TEST_F(UndoKindsTest, AReplacedLibraryFileIsBackUnderItsName) {
  const std::filesystem::path library = base_ / "library";
  std::filesystem::create_directories(library);
  const std::string path = (library / "pos.txt").string();
  std::ofstream(path) << "old positions";
  // Recording moves the file away instead of copying it, which is why the path is free until the
  // new file is written. Undo and redo then exchange the file at the path with the one kept aside.
  ASSERT_EQ(RecordUndoFileReplaced(kRow, nullptr, path), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  std::ofstream(path) << "new positions";
  undo_host_.status_texts.clear();
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  // Reads the whole file; the stream operator would stop at the space in "old positions".
  auto read = [&] {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read(), "old positions");
  ASSERT_EQ(services_.opened.size(), 1u);
  EXPECT_EQ(services_.opened[0].first, library.string());
  // Relisting the library runs inside the undo step, so its text comes second and two zeros
  // follow, one for each of the nested texts.
  EXPECT_EQ(undo_host_.status_texts,
            (std::vector<int>{kStatusUndo, kStatusRelistingLibrary, 0, 0}));
  EXPECT_EQ(RedoLastEdit(kRow), 1);
  EXPECT_EQ(read(), "new positions");
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(read(), "old positions");
  EXPECT_EQ(TempFiles().size(), 1u);  // the newer file, kept for redo
}

// The exception leaves UndoLastEdit from the middle of a step. Even so, the suspension has to be
// lifted, new_edit has to be 1 and the status cleared, or later edits would go unrecorded.
TEST_F(UndoKindsTest, MemoryRunningOutInAStepLeavesRecordingOn) {
  class ThrowingServices : public UndoServices {
   public:
    void OpenLibraryWindow(const std::string&, int) override { throw std::bad_alloc(); }
  } throwing;
  ResetUndoContext(&throwing);
  const std::string path = (base_ / "pos.txt").string();
  std::ofstream(path) << "old";
  RecordUndoFileReplaced(kRow, nullptr, path);
  std::ofstream(path) << "new";
  EXPECT_THROW(UndoLastEdit(kRow), std::bad_alloc);
  EXPECT_EQ(SuspendUndoRecording(-1), 0);
  EXPECT_EQ(GetUndoContext().new_edit, 1);
  EXPECT_EQ(undo_host_.status_texts.back(), 0);
  // No slot is left half filled: the next edit records normally.
  Make("V1", "Valve", 1, 1);
  EXPECT_GE(RecordUndoObjectRect(kRow, nullptr, Get("V1")), 0);
  // The context still points to the local object throwing, so the fixture's services are put back
  // before it goes out of scope. The checks above are EXPECTs, which do not return early and skip
  // this.
  ResetUndoContext(&services_);
}

// The folder does not exist, so the file cannot be moved aside. The call returns -1 and claims no
// slot.
TEST_F(UndoKindsTest, AFileThatCannotMoveIsReportedNotRecorded) {
  const std::string path = (base_ / "missing-folder" / "pos.txt").string();
  EXPECT_EQ(RecordUndoFileReplaced(kRow, nullptr, path), -1);
  EXPECT_EQ(Current(), -1);
}

}  // namespace
}  // namespace undo_test
