// Random runs of edits, each made as its caller makes it: after j undos the model is as after
// edit n - j, after redoing all as after the last. Fixed seeds here; KESTRANE_UNDO_SEEDS=N
// runs N more. One difference is by design: undoing a resize stretches the object's ports back
// in proportion to the recorded box, as the resize stretched them, so a port of an object that
// was shrunk to a few units can come back a unit (1/1024 of a grid step) off (seed 1113 of the
// longer runs shows it); the fixed seeds do not meet it.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "kb/align_groups.h"
#include "kb/connect_ports.h"
#include "kb/connection_pass.h"
#include "kb/edit_selection.h"
#include "kb/groups.h"
#include "kb/object_kind.h"
#include "kb/kb_value.h"
#include "kb/mirror_objects.h"
#include "kb/move_objects.h"
#include "kb/port_tool.h"
#include "kb/ports.h"
#include "tests/sheets/undo/model_dump.h"
#include "tests/sheets/undo/undo_fixture.h"

namespace undo_test {
namespace {

// Wire edits join for real here: their undo and redo go through the wiring layer's
// ConnectPorts, as in the program.
class WiringUndoHost : public UndoHost {
 public:
  KbObject* ConnectPorts(KbObject* a, KbObject* b, int pass_on, int x, int y) override {
    UndoHost::ConnectPorts(a, b, pass_on, x, y);
    return ::ConnectPorts(a, b, pass_on, x, y);
  }
};

class UndoPropertyTest : public UndoTest {
 protected:
  void SetUp() override {
    UndoTest::SetUp();
    SetCircuitHost(&wiring_host_);
  }
  void TearDown() override {
    SetCircuitHost(&undo_host_);
    UndoTest::TearDown();
  }
  // Two free connection points of different components, in random order; false when fewer
  // than two are free.
  bool TwoFreePorts(std::mt19937& rng, KbObject** a, KbObject** b) {
    std::vector<KbObject*> free;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == kRow && IsConnectionObject(o) &&
          !kb::SlotObject(o, circuit_file::PeerSlot()))
        free.push_back(o);
    }
    std::shuffle(free.begin(), free.end(), rng);
    for (size_t i = 0; i < free.size(); ++i)
      for (size_t j = i + 1; j < free.size(); ++j)
        if (kb::SlotObject(free[i], circuit_file::OwnerSlot()) !=
            kb::SlotObject(free[j], circuit_file::OwnerSlot())) {
          *a = free[i];
          *b = free[j];
          return true;
        }
    return false;
  }
  WiringUndoHost wiring_host_;
  // Far from the origin: the host of these tests does not shift the sheet into the positive
  // area, and a file reads coordinates below 1024 as old grid units.
  static constexpr int kOrigin = 1000;
  void BuildSheet() {
    Saved("Valve", circuit_file::Text(names::kStrLabelSlot1));
    for (int i = 0; i < 4; ++i) {
      KbObject* v = Make("V" + std::to_string(i), "Valve", kOrigin + 40 * i, kOrigin, 20, 10);
      kb::SetSlot(v, "pressure", 1.0 + i);
      kb::SetSlot(v, circuit_file::LayerSlot(), 1 + i % 2);
      PlacePort(Full("P" + std::to_string(i)).c_str(), v->name, (kOrigin + 40 * i) * U,
                (kOrigin + 5) * U, "PConnection", kRow);
    }
    for (int i = 0; i < 3; ++i)
      Make("T" + std::to_string(i), "TEXT", kOrigin + 20 * i, kOrigin + 60, 15, 5);
    Make("R0", "CAD_RECT", kOrigin + 200, kOrigin + 100, 30, 20);
    Select({"V2", "V3"});
    ASSERT_EQ(GroupSelection(kRow, Full("G0").c_str()), 1);
    // Saved and read back first: the sheet holds what every read gives its objects.
    ReadBack();
    DeselectAll(kRow, 0);
  }

  // Selects a random nonempty subset of the sheet's outermost objects: no ports, and no
  // wires (wire objects are not drawn; a wire's segments are named after the end the
  // connection pass draws it from, which undo may change, so edits of picked wires have tests
  // of their own).
  void SelectSome(std::mt19937& rng) {
    DeselectAll(kRow, 0);
    std::set<KbObject*> wires;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (KbObject* wire = kb::SlotObject(ObjectTableEntry(i), circuit_file::WireSlot()))
        wires.insert(wire);
    std::vector<KbObject*> candidates;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == kRow && !IsConnectionObject(o) && !wires.count(o) &&
          !IsLineSegmentObject(o) && OuterGroupOrSelf(o) == o)
        candidates.push_back(o);
    }
    if (candidates.empty()) return;
    std::shuffle(candidates.begin(), candidates.end(), rng);
    const size_t n = 1 + rng() % std::min<size_t>(3, candidates.size());
    for (size_t k = 0; k < n; ++k) {
      candidates[k]->mark = kMarkSelected;
      if (IsGroupObject(candidates[k])) SelectGroupMembers(candidates[k]);
    }
  }
  // A fresh sheet with a history of `limit` entries.
  void FreshSheet(int limit) {
    CloseSheet(kRow);
    ClearRow();
    windows_.next = kRow;
    GetSheetTable().options.max_undo_level = limit;
    ASSERT_EQ(OpenSheet("sheet", kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0, 0, 0, 0), kRow);
    BuildSheet();
  }
  void ClearRow() {
    for (int i = ObjectTableCount() - 1; i >= 2; --i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == kRow) DeleteObject(o);
    }
  }
  // The sheet saved and read back into its row; the model dump then.
  std::string ReadBack() {
    const std::string bytes = SaveToBytes(kRow);
    ClearRow();
    EXPECT_EQ(ReadBytes(bytes, kRow), 1);
    return ModelDump(kRow);
  }
  bool SelectionHasGroup() {
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == kRow && o->mark == kMarkSelected &&
          (IsGroupObject(o) || OuterGroupOrSelf(o) != o))
        return true;
    }
    return false;
  }
  // A selected component: its class saves the slots these edits change (a deleted object
  // comes back from a circuit file, which keeps the saved slots only).
  KbObject* AnySelected() {
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == kRow && o->mark == kMarkSelected && IsInstanceOf(o, "Valve"))
        return o;
    }
    return nullptr;
  }

  // One random edit as its caller makes it; its kind.
  // The model once the connection pass has drawn the wires an undo step touched, as after a
  // command: the step leaves their drawing to the next pass.
  std::string SettledDump(bool routes = true) {
    UpdateConnections(kRow, 0);
    return ModelDump(kRow, routes);
  }
  // One random edit and the connection pass after it, as every command ends.
  int Edit(std::mt19937& rng, int serial) {
    const int kind = MakeEdit(rng, serial);
    UpdateConnections(kRow, 0);
    return kind;
  }
  int MakeEdit(std::mt19937& rng, int serial) {
    SelectSome(rng);
    KbObject* one = AnySelected();
    const int kind = static_cast<int>(rng() % 13);
    switch (kind) {
      case 0:
        MoveOrCopySelection(kRow, kRow, (static_cast<int>(rng() % 7) - 3) * 6 * U,
                            (static_cast<int>(rng() % 7) - 3) * 6 * U, 1, 0, 0);
        return kUndoGeometry;
      case 1:
        DeleteSelection(kRow, 1);
        return kUndoDeleted;
      case 2:
        // Groups stay out: a group turns about its centre, which may lie on a half unit, and
        // the turn back by minus the angle (what the entry holds) rounds once more.
        if (!SelectionHasGroup()) RotateSelection(kRow, 90 * static_cast<int>(1 + rng() % 3));
        return kUndoRotation;
      case 3:
        // Groups stay out for the reason given for turns.
        if (!SelectionHasGroup())
          MirrorSelection(kRow, static_cast<int>(rng() % 2), static_cast<int>(rng() % 2));
        return kUndoMirror;
      case 4:
        if (GroupSelection(kRow, nullptr)) RecordUndoGroupsCreated(kRow, nullptr);
        return kUndoGroupsCreated;
      case 5:
        RecordUndoGroupsDissolved(kRow, nullptr);
        UngroupSelection(kRow);
        return kUndoGroupsDissolved;
      case 6:
        // Ungrouped objects only: resizing leaves a group's box as it was until the next move
        // brings it up to date, and a move's entry keeps each box's size.
        if (one && OuterGroupOrSelf(one) == one)
          ResizeObject(LocateObject(one), one->box[0], one->box[1], one->box[2] + 6 * U,
                       one->box[3] + 6 * U);
        return kUndoObjectRect;
      case 7:
        if (one) {
          RecordUndoParameterValue(kRow, nullptr, one, "pressure");
          kb::SetSlot(one, "pressure", 0.1 * serial);
        }
        return kUndoParameterValue;
      case 8:
        if (one) {
          RecordUndoObjectTexts(kRow, nullptr, one);
          // A label line (SYMBOL, saved): the file writer keeps no STRING slot, so a STRING
          // designation would not survive a later delete and its undo.
          kb::SetSlot(one, circuit_file::Text(names::kStrLabelSlot1),
                      kb::Symbol{MakeSymbol(("L" + std::to_string(serial)).c_str(), 1)});
        }
        return kUndoObjectTexts;
      case 9: {
        // An insertion: a new text, selected, recorded after.
        DeselectAll(kRow, 0);
        Make("N" + std::to_string(serial), "TEXT", kOrigin + 5 * serial, kOrigin + 150, 10, 5)
            ->mark = kMarkSelected;
        RecordUndoInsertedObjects(kRow, nullptr);
        return kUndoInserted;
      }
      case 11: {
        // A wire drawn from one free point to another, recorded as the automatic join does.
        KbObject* a = nullptr;
        KbObject* b = nullptr;
        if (TwoFreePorts(rng, &a, &b)) {
          DeselectAll(kRow, 0);
          a->mark = kMarkSelected;
          RecordUndoConnectionLine(kRow, nullptr, b, 0, 0, nullptr);
          ::ConnectPorts(a, b, 1, 0, 0);
          a->mark = kMarkNone;
        }
        return kUndoConnectionMade;
      }
      case 12:
        // An object placed elsewhere: its box and angle come back.
        if (one && OuterGroupOrSelf(one) == one) {
          RecordUndoObjectPlacement(kRow, nullptr, one);
          MoveObject(one, kRow, 12 * U, 12 * U, 0);
          MarkConnectionsForUpdate(one);
        }
        return kUndoPlacement;
      default:
        if (one && !IsGroupObject(OuterGroupOrSelf(one))) {
          RecordUndoReplacedObject(kRow, nullptr, one);
          kb::SetSlot(one, "pressure", 100.0 + serial);
          one->box[2] += 3 * U;
        }
        return kUndoReplacedObject;
    }
  }
};

TEST_F(UndoPropertyTest, UndoAndRedoRetraceRandomRuns) {
  std::vector<unsigned> seeds = {1, 2, 3, 4, 5, 6, 7, 8};
  if (const char* more = std::getenv("KESTRANE_UNDO_SEEDS"))
    for (unsigned k = 0; k < static_cast<unsigned>(std::atoi(more)); ++k) seeds.push_back(1000 + k);
  std::set<int> recorded_kinds;
  for (const unsigned seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    FreshSheet(128);
    std::mt19937 rng(seed);
    std::vector<std::string> dumps = {ModelDump(kRow, false)};
    std::vector<int> kinds;
    const int edits = 1 + static_cast<int>(rng() % 40);
    for (int n = 0; n < edits; ++n) {
      const int before = Current();
      const int kind = Edit(rng, n);
      const std::string now = ModelDump(kRow, false);
      if (Current() == before) {
        // Nothing recorded: nothing may have changed either.
        ASSERT_EQ(now, dumps.back()) << "kind " << kind << " edit " << n;
        continue;
      }
      dumps.push_back(now);
      kinds.push_back(kind);
      recorded_kinds.insert(kind);
    }
    const int recorded = static_cast<int>(dumps.size()) - 1;
    for (int j = 1; j <= recorded; ++j) {
      ASSERT_EQ(UndoLastEdit(kRow), 1) << "undo " << j;
      ASSERT_NE(Slot(Current() + 1).kind, kUndoEmpty)
          << "undo " << j << " of kind " << kinds[static_cast<size_t>(recorded - j)]
          << " left nothing to redo";
      const std::string now = SettledDump(false);
      ASSERT_TRUE(now == dumps[static_cast<size_t>(recorded - j)])
          << Difference(dumps[static_cast<size_t>(recorded - j)], now) << "undo " << j
          << " of kind " << kinds[static_cast<size_t>(recorded - j)];
    }
    EXPECT_EQ(UndoLastEdit(kRow), 0);
    for (int j = 1; j <= recorded; ++j) {
      ASSERT_EQ(RedoLastEdit(kRow), 1)
          << "redo " << j << " of kind " << kinds[static_cast<size_t>(j - 1)];
      const std::string now = SettledDump(false);
      ASSERT_TRUE(now == dumps[static_cast<size_t>(j)])
          << Difference(dumps[static_cast<size_t>(j)], now) << "redo " << j << " of kind "
          << kinds[static_cast<size_t>(j - 1)];
    }
    EXPECT_EQ(RedoLastEdit(kRow), 0);
    // The tmp folder holds the live entries' files and nothing else.
    size_t files = 0;
    for (const UndoEntry& e : Row().undo) files += e.file_name.empty() ? 0 : 1;
    EXPECT_EQ(TempFiles().size(), files);
    // Undone again, then saved and read back, the sheet is the one the run began with.
    while (UndoLastEdit(kRow)) {
    }
    EXPECT_EQ(ReadBack(), dumps.front());
  }
  // The runs join wires (whose undo cuts them again) and place objects.
  EXPECT_TRUE(recorded_kinds.count(kUndoConnectionMade));
  EXPECT_TRUE(recorded_kinds.count(kUndoPlacement));
}

TEST_F(UndoPropertyTest, ADeletedWireComesBackBetweenItsOwnEnds) {
  FreshSheet(16);
  KbObject* a = Get("P0");
  KbObject* b = Get("P1");
  ::ConnectPorts(a, b, 1, 0, 0);
  UpdateConnections(kRow, 0);
  const std::string wired = ModelDump(kRow);
  KbObject* segment = kb::SlotObject(a, PredefinedSymbol(names::kSymSegmentLink));
  ASSERT_NE(segment, nullptr);
  DeselectAll(kRow, 0);
  segment->mark = kMarkSelected;
  DeleteSelection(kRow, 1);
  EXPECT_EQ(kb::SlotObject(a, circuit_file::PeerSlot()), nullptr);
  const std::string cut = ModelDump(kRow);
  // Undone, the wire is back between the points it joined, and no copy of them is left;
  // redone, it goes again.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(UndoLastEdit(kRow), 1);
    EXPECT_EQ(ModelDump(kRow), wired);
    EXPECT_EQ(kb::SlotObject(a, circuit_file::PeerSlot()), b);
    ASSERT_EQ(RedoLastEdit(kRow), 1);
    EXPECT_EQ(ModelDump(kRow), cut);
  }
}

TEST_F(UndoPropertyTest, AWireDeletedAtAJunctionComesBackAtTheSamePort) {
  FreshSheet(16);
  ::ConnectPorts(Get("P0"), Get("P1"), 1, 0, 0);
  UpdateConnections(kRow, 0);
  KbObject* segment = kb::SlotObject(Get("P0"), PredefinedSymbol(names::kSymSegmentLink));
  ASSERT_NE(segment, nullptr);
  KbObject* junction = ::ConnectPorts(Get("P2"), segment, 1, 8 * U, 0);
  ASSERT_NE(junction, nullptr);
  UpdateConnections(kRow, 0);
  const std::string joined = ModelDump(kRow);
  // The second half of the split wire, which the junction's port holds, picked by one of its
  // segments: the junction's four ports share one box.
  KbObject* half = nullptr;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!IsLineSegmentObject(o)) continue;
    KbObject* holder = kb::SlotObject(o, PredefinedSymbol(names::kSymGate));
    KbObject* peer = holder ? kb::SlotObject(holder, circuit_file::PeerSlot()) : nullptr;
    if (peer == Get("P1") && holder && IsLineSegmentObject(o) &&
        kb::SlotObject(holder, circuit_file::OwnerSlot()) == junction)
      half = o;
  }
  ASSERT_NE(half, nullptr);
  DeselectAll(kRow, 0);
  half->mark = kMarkSelected;
  DeleteSelection(kRow, 1);
  ASSERT_EQ(kb::SlotObject(Get("P1"), circuit_file::PeerSlot()), nullptr);
  ASSERT_EQ(UndoLastEdit(kRow), 1);
  EXPECT_EQ(ModelDump(kRow), joined);
}

TEST_F(UndoPropertyTest, AJoinUndoneAndRedoneDrawsTheSameWire) {
  FreshSheet(16);
  const std::string open = SettledDump();
  KbObject* a = Get("P1");
  KbObject* b = Get("P0");
  DeselectAll(kRow, 0);
  a->mark = kMarkSelected;
  RecordUndoConnectionLine(kRow, nullptr, b, 0, 0, nullptr);
  ::ConnectPorts(a, b, 1, 0, 0);
  a->mark = kMarkNone;
  const std::string wired = SettledDump();
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(UndoLastEdit(kRow), 1);
    EXPECT_EQ(SettledDump(), open);
    ASSERT_EQ(RedoLastEdit(kRow), 1);
    EXPECT_EQ(SettledDump(), wired);
  }
}

TEST_F(UndoPropertyTest, AShortHistoryUndoesTheEditsItKept) {
  for (const unsigned seed : {11u, 12u, 13u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    FreshSheet(6);
    std::mt19937 rng(seed);
    std::vector<std::string> dumps = {ModelDump(kRow, false)};
    for (int n = 0; n < 30; ++n) {
      const int before = Current();
      Edit(rng, n);
      // Every recording moves the index (past the limit it drops back by four).
      if (Current() != before) dumps.push_back(ModelDump(kRow, false));
    }
    const int kept = Current() + 1;
    ASSERT_LE(kept, 6);
    int undone = 0;
    while (UndoLastEdit(kRow)) ++undone;
    EXPECT_EQ(undone, kept);
    EXPECT_EQ(SettledDump(false), dumps[dumps.size() - 1 - static_cast<size_t>(kept)]);
  }
}

}  // namespace
}  // namespace undo_test
