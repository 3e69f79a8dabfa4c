// Random runs of edits, each made as its caller makes it: after j undos the model is as after
// edit n - j, after redoing all as after the last. Fixed seeds here; KESTRANE_UNDO_SEEDS=N
// runs N more.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>

#include "kb/align_groups.h"
#include "kb/edit_selection.h"
#include "kb/groups.h"
#include "kb/object_kind.h"
#include "kb/kb_value.h"
#include "kb/mirror_objects.h"
#include "kb/port_tool.h"
#include "kb/ports.h"
#include "tests/sheets/undo/undo_fixture.h"

namespace undo_test {
namespace {

// The model as a user sees it: objects by name with class, box and own slots (type and
// value; objects by name; lists in order). Selection, caches and counters are left out.
std::string ModelDump(int row) {
  std::map<std::string, std::string> objects;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row) continue;
    std::ostringstream out;
    out << (o->parent_count ? o->parents[0]->name : "?") << " " << o->box[0] << " " << o->box[1]
        << " " << o->box[2] << " " << o->box[3];
    std::map<std::string, std::string> slots;
    for (int s = 0; s < o->slot_count; ++s) {
      KbSlot* slot = o->slots[s];
      std::ostringstream v;
      const int n = GetValueCount(slot);
      const KbFacet* f = slot->facets[0];
      auto one = [&](int type, KbValue word) {
        switch (type) {
          case kKbInt:
          case kKbBoolean:
            v << " " << type << ":" << static_cast<long long>(word);
            break;
          case kKbFloat:
            v << " F:" << *kb::PointerOf<double>(word);
            break;
          case kKbString:
          case kKbHeapString:
          case kKbSymbolValue:
            v << " " << type << ":'" << (word ? kb::PointerOf<const char>(word) : "") << "'";
            break;
          case kKbObjectValue:
            v << " O:" << (word ? kb::PointerOf<KbObject>(word)->name : "-");
            break;
          default:
            v << " " << type << ":?";
        }
      };
      if (slot->name == std::string(circuit_file::CheckSlot())) continue;  // a file cache
      // The reader writes a zero angle and length into every object it makes; an object made
      // by an edit has none: both mean the same.
      const bool zero_default = (slot->name == std::string(circuit_file::AngleSlot()) ||
                                 slot->name == std::string(circuit_file::LengthSlot())) &&
                                n < 0 && f->type == kKbInt && f->value == 0;
      if (zero_default) continue;
      // Likewise the reader's derived "set" flag of a saved slot, while it is false.
      const std::string name = slot->name;
      const bool unset_flag = name.size() > 4 && name.compare(name.size() - 4, 4, "_set") == 0 &&
                              n < 0 && f->type == kKbBoolean && f->value == 0;
      if (unset_flag) continue;
      if (n >= 0) {
        for (int k = 0; k < n; ++k) one(f->type, GetSlotListValue(o, slot->name, k));
      } else {
        one(f->type, f->value);
      }
      slots[slot->name] = v.str();
    }
    for (const auto& [name, value] : slots) out << "\n  " << name << " =" << value;
    objects[o->name] = out.str();
  }
  std::string dump;
  for (const auto& [name, text] : objects) dump += name + " " + text + "\n";
  return dump;
}

// The lines of `a` and `b` that differ, for a readable failure.
std::string Difference(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string la, lb, out;
  std::string owner_a, owner_b;
  while (true) {
    const bool ga = static_cast<bool>(std::getline(ia, la));
    const bool gb = static_cast<bool>(std::getline(ib, lb));
    if (!ga && !gb) break;
    if (!la.empty() && la[0] != ' ') owner_a = la.substr(0, la.find(' '));
    if (!lb.empty() && lb[0] != ' ') owner_b = lb.substr(0, lb.find(' '));
    if (la != lb) out += "- " + owner_a + ": " + la + "\n+ " + owner_b + ": " + lb + "\n";
    if (out.size() > 2000) break;
  }
  return out;
}

class UndoPropertyTest : public UndoTest {
 protected:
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

  // Selects a random nonempty subset of the sheet's outermost objects (no ports).
  void SelectSome(std::mt19937& rng) {
    DeselectAll(kRow, 0);
    std::vector<KbObject*> candidates;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == kRow && !IsConnectionObject(o) && OuterGroupOrSelf(o) == o)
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
  int Edit(std::mt19937& rng, int serial) {
    SelectSome(rng);
    KbObject* one = AnySelected();
    const int kind = static_cast<int>(rng() % 11);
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
  for (const unsigned seed : seeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    FreshSheet(128);
    std::mt19937 rng(seed);
    std::vector<std::string> dumps = {ModelDump(kRow)};
    std::vector<int> kinds;
    const int edits = 1 + static_cast<int>(rng() % 40);
    for (int n = 0; n < edits; ++n) {
      const int before = Current();
      const int kind = Edit(rng, n);
      const std::string now = ModelDump(kRow);
      if (Current() == before) {
        // Nothing recorded: nothing may have changed either.
        ASSERT_EQ(now, dumps.back()) << "kind " << kind << " edit " << n;
        continue;
      }
      dumps.push_back(now);
      kinds.push_back(kind);
    }
    const int recorded = static_cast<int>(dumps.size()) - 1;
    for (int j = 1; j <= recorded; ++j) {
      ASSERT_EQ(UndoLastEdit(kRow), 1) << "undo " << j;
      ASSERT_NE(Slot(Current() + 1).kind, kUndoEmpty)
          << "undo " << j << " of kind " << kinds[static_cast<size_t>(recorded - j)]
          << " left nothing to redo";
      const std::string now = ModelDump(kRow);
      ASSERT_TRUE(now == dumps[static_cast<size_t>(recorded - j)])
          << Difference(dumps[static_cast<size_t>(recorded - j)], now) << "undo " << j
          << " of kind " << kinds[static_cast<size_t>(recorded - j)];
    }
    EXPECT_EQ(UndoLastEdit(kRow), 0);
    for (int j = 1; j <= recorded; ++j) {
      ASSERT_EQ(RedoLastEdit(kRow), 1)
          << "redo " << j << " of kind " << kinds[static_cast<size_t>(j - 1)];
      const std::string now = ModelDump(kRow);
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
}

TEST_F(UndoPropertyTest, AShortHistoryUndoesTheEditsItKept) {
  for (const unsigned seed : {11u, 12u, 13u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    FreshSheet(6);
    std::mt19937 rng(seed);
    std::vector<std::string> dumps = {ModelDump(kRow)};
    for (int n = 0; n < 30; ++n) {
      const int before = Current();
      Edit(rng, n);
      // Every recording moves the index (past the limit it drops back by four).
      if (Current() != before) dumps.push_back(ModelDump(kRow));
    }
    const int kept = Current() + 1;
    ASSERT_LE(kept, 6);
    int undone = 0;
    while (UndoLastEdit(kRow)) ++undone;
    EXPECT_EQ(undone, kept);
    EXPECT_EQ(ModelDump(kRow), dumps[dumps.size() - 1 - static_cast<size_t>(kept)]);
  }
}

}  // namespace
}  // namespace undo_test
