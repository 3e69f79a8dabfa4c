// The designation index against the table walk it replaces, on a sheet of 2,000 components
// edited as the program edits it: relabelling, deleting, pasting, undo and redo, linking and
// unlinking contacts, reading the sheet back from a file. After every step every contact
// must find by the index what the walk finds. Also the edits outside that mix that move an
// answer: a class taken away, the name case options.
#include <random>
#include <string>
#include <vector>

#include "kb/edit_selection.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "tests/sheets/undo/undo_fixture.h"
#include "view/actuating_classes.h"
#include "view/actuating_elements.h"
#include "view/component_state.h"
#include "view/designation_index.h"

namespace {

constexpr int kOtherRow = 2;
constexpr int kContacts = 1000, kRelays = 800, kRails = 200;
// Fewer designations than relays: some have several bearers, some none.
constexpr int kDesignations = 700;

class DesignationIndexEditTest : public undo_test::UndoTest {
 protected:
  void SetUp() override {
    UndoTest::SetUp();
    relay_ = DrawKindClass(7);
    contact_ = DrawKindClass(15);
    rail_ = names::StringTableText(names::kStrSensorRailClass);
    for (const char* c : {relay_, contact_, rail_}) {
      Run({std::string("OCO(") + c + " [rechteck])"});
      Saved(c, Designation());
    }
    for (int m = 0; m < actuating::kSensorMarks; ++m) Saved(rail_, Mark(m).c_str());
  }
  void TearDown() override {
    SetDesignationIndexEnabled(true);
    UndoTest::TearDown();
  }
  static const char* Designation() { return names::StringTableText(names::kStrDesignationSlot); }
  static const char* Link() { return names::StringTableText(names::kStrActuatorLinkSlot); }
  static std::string Mark(int m) { return actuating::NumberedName(names::kStrMarkNameFormat, m); }
  static kb::Symbol Label(unsigned n) {
    return kb::Symbol{MakeSymbol(("K" + std::to_string(n % kDesignations)).c_str(), 1)};
  }

  // Contacts, relays and rails in a grid on the row, a few relays on another row; then the
  // sheet saved and read back, as a file opens.
  void BuildSheet(std::mt19937& rng) {
    int n = 0;
    auto place = [&](const char* cls, int row) {
      const std::string name = "c" + std::to_string(n);
      KbObject* o = Make(name, cls, 1000 + (n % 50) * 30, 1000 + (n / 50) * 20, 20, 10, row);
      ++n;
      return o;
    };
    for (int i = 0; i < kContacts; ++i)
      kb::SetSlot(place(contact_, kRow), Designation(), Label(rng()));
    for (int i = 0; i < kRelays; ++i) kb::SetSlot(place(relay_, kRow), Designation(), Label(rng()));
    for (int i = 0; i < kRails; ++i) {
      KbObject* rail = place(rail_, kRow);
      for (int m = 0; m < 2; ++m) kb::SetSlot(rail, Mark(rng() % 6).c_str(), Label(rng()));
    }
    for (int i = 0; i < 20; ++i) kb::SetSlot(place(relay_, kOtherRow), Designation(), Label(rng()));
    const std::string bytes = SaveToBytes(kRow);
    for (int i = ObjectTableCount() - 1; i >= 2; --i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == kRow) DeleteObject(o);
    }
    ASSERT_EQ(ReadBytes(bytes, kRow), 1);
    DeselectAll(kRow, 0);
  }

  std::vector<KbObject*> Placed(const char* cls, int row = kRow) {
    std::vector<KbObject*> found;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == row && IsInstanceOf(o, cls)) found.push_back(o);
    }
    return found;
  }
  KbObject* AnyOf(std::mt19937& rng, const std::vector<const char*>& classes) {
    std::vector<KbObject*> all;
    for (const char* cls : classes)
      for (KbObject* o : Placed(cls)) all.push_back(o);
    return all.empty() ? nullptr : all[rng() % all.size()];
  }
  void SelectSome(std::mt19937& rng) {
    DeselectAll(kRow, 0);
    for (unsigned k = 1 + rng() % 3; k > 0; --k)
      if (KbObject* o = AnyOf(rng, {contact_, relay_, rail_})) o->mark = kMarkSelected;
  }

  // One edit as the program makes it; its name, for a failure.
  std::string Edit(std::mt19937& rng) {
    switch (rng() % 8) {
      case 0:
      case 1: {
        // A relay as often as a contact.
        KbObject* o = AnyOf(rng, {rng() % 2 ? contact_ : relay_});
        if (!o) return "relabel (none)";
        RecordUndoObjectTexts(kRow, nullptr, o);
        kb::SetSlot(o, Designation(), Label(rng()));
        return std::string("relabel ") + o->name;
      }
      case 2: {
        KbObject* rail = AnyOf(rng, {rail_});
        if (!rail) return "mark (none)";
        const std::string mark = Mark(rng() % 6);
        RecordUndoParameterValue(kRow, nullptr, rail, mark.c_str());
        kb::SetSlot(rail, mark.c_str(), Label(rng()));
        return "mark " + mark + " of " + rail->name;
      }
      case 3:
        SelectSome(rng);
        DeleteSelection(kRow, 1);
        return "delete";
      case 4: {
        // As the clipboard pastes: the selection written as a file and read in, selected.
        SelectSome(rng);
        const std::string bytes = SaveToBytes(kRow, 1);
        DeselectAll(kRow, 0);
        EXPECT_EQ(ReadBytes(bytes, kRow, 1, 0), 1);
        RecordUndoInsertedObjects(kRow, nullptr);
        DeselectAll(kRow, 0);
        return "paste";
      }
      case 5:
        return UndoLastEdit(kRow) ? "undo" : "undo (nothing)";
      case 6:
        return RedoLastEdit(kRow) ? "redo" : "redo (nothing)";
      default: {
        KbObject* contact = AnyOf(rng, {contact_});
        if (!contact) return "link (none)";
        if (rng() % 2) {
          circuit_slots::DeleteOwnSlotNamed(contact, Link());
          return std::string("unlink ") + contact->name;
        }
        KbObject* relay = AnyOf(rng, {relay_, rail_});
        kb::SetSlot(contact, Link(), relay);
        return std::string("link ") + contact->name;
      }
    }
  }

  // Every contact of both rows: the index finds what the walk finds, and the painter's
  // lookup (which may follow and rewrite the link) agrees with both.
  void ExpectIndexAgrees(const std::string& step) {
    int found = 0;
    for (int row : {kRow, kOtherRow}) {
      for (KbObject* c : Placed(contact_, row)) {
        KbObject* walked = WalkForActuatingElement(c);
        ASSERT_EQ(IndexedActuatingElement(c), walked) << c->name << " after " << step;
        const char* designation = kb::SlotText(c, Designation());
        KbObject* linked = kb::SlotObject(c, Link());
        const bool keeps_link =
            IsValidObject(linked) &&
            (IsInstanceOf(linked, rail_)
                 ? actuating::RailBears(linked, designation)
                 : actuating::SameName(kb::SlotText(linked, Designation()), designation));
        ASSERT_EQ(FindVariantObject(c, designation), keeps_link ? linked : walked)
            << c->name << " after " << step;
        found += walked != nullptr;
      }
    }
    // Neither all nor none: the comparison means something.
    EXPECT_GT(found, 0) << step;
  }

  const char* relay_ = nullptr;
  const char* contact_ = nullptr;
  const char* rail_ = nullptr;
};

TEST_F(DesignationIndexEditTest, RandomEditsKeepTheIndexTrue) {
  for (unsigned seed : {11u, 12u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    BuildSheet(rng);
    ASSERT_EQ(Placed(contact_).size() + Placed(relay_).size() + Placed(rail_).size(),
              static_cast<size_t>(kContacts + kRelays + kRails));
    ExpectIndexAgrees("reading the sheet");
    for (int step = 0; step < 30; ++step) {
      const std::string edit = Edit(rng);
      ExpectIndexAgrees("step " + std::to_string(step) + ": " + edit);
      if (HasFatalFailure()) return;
    }
    for (int i = ObjectTableCount() - 1; i >= 2; --i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && (o->sheet_row == kRow || o->sheet_row == kOtherRow)) DeleteObject(o);
    }
  }
}

// A relay's class taken away and given back, and names that compare equal only without case:
// the index follows both.
TEST_F(DesignationIndexEditTest, ClassAndCaseEditsMoveTheAnswer) {
  KbObject* contact = Make("k", contact_, 1000, 1000);
  KbObject* relay = Make("r", relay_, 1100, 1000);
  kb::SetSlot(contact, Designation(), "k1");
  kb::SetSlot(relay, Designation(), "K1");
  struct Step {
    const char* what;
    void (*edit)(KbObject* relay, KbObject* relay_class);
    bool found;
  };
  const Step steps[] = {
      {"as made", [](KbObject*, KbObject*) {}, true},
      {"class taken", [](KbObject* r, KbObject* c) { RemoveParent(c, r); }, false},
      {"class given back",
       [](KbObject* r, KbObject* c) {
         RemoveParent(KbRoot(), r);
         AddParent(r, c);
       },
       true},
      {"case sensitive", [](KbObject*, KbObject*) { SetNameCaseOptions(true, true); }, false},
      {"case blind again", [](KbObject*, KbObject*) { SetNameCaseOptions(false, false); }, true},
  };
  KbObject* relay_class = FindObject(relay_);
  for (const Step& step : steps) {
    step.edit(relay, relay_class);
    EXPECT_EQ(WalkForActuatingElement(contact), step.found ? relay : nullptr) << step.what;
    EXPECT_EQ(IndexedActuatingElement(contact), step.found ? relay : nullptr) << step.what;
  }
}

}  // namespace
