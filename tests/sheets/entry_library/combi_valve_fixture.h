/*
 * Sets up what a valve configuration test needs and offers helpers to script the dialog and read
 * the result. SetUp installs the scripted dialog, creates the valve classes, fills the part
 * library and then makes one valve. A test calls Answer to fix the user's choice, runs the
 * configuration, and compares slots, facets and gate boxes through the reading helpers. The parts'
 * drawings are built with the shared DXF list builder, which is reset around each part so that
 * their lists stay separate.
 */
#pragma once
// A configurable valve on sheet 1 with six gate ports, a library of every part with known gate
// marks (green at the middle of mechanical parts; green above and red below on electric and
// pneumatic parts), and a scripted dialog that records what it was given.
#include <functional>
#include <string>
#include <vector>

#include "kb/combi_valve.h"
#include "kb/combi_valve_parts.h"
#include "sheets/combi_valve_services.h"
#include "tests/sheets/entry_library/entry_library_fixture.h"

namespace entry_library_test {

inline constexpr int kGreen = 0xFF00;
inline constexpr int kRed = 0x0000FF;
// Where the parts carry their marks, relative to the part's corner.
inline constexpr int kMarkX = 6144;
// Half of the 24576 height that MakeValve gives a valve. The green and red marks lie symmetrically
// about it, each 8192 away.
inline constexpr int kMechanicalMarkY = 12288;
inline constexpr int kGreenMarkY = 4096;
inline constexpr int kRedMarkY = 20480;

struct DialogCall {
  ValveChoice shown;
  std::string title;
  int cells, manual, mechanical, pilot;
};

class ScriptedValveDialog : public SheetsCombiValveServices {
 public:
  // Copies the choice into calls before the answer edits it, so a test sees what the dialog was
  // opened with. Returns 0 for cancel, with the choice untouched, and 1 for OK, even if the answer
  // changed nothing.
  int RunDialog(ValveChoice& choice, const std::string& title, int cells, int manual,
                int mechanical, int pilot) override {
    calls.push_back({choice, title, cells, manual, mechanical, pilot});
    if (!answer) return 0;
    answer(choice);
    return 1;
  }
  std::string ResourceText(int number) override { return "text " + std::to_string(number); }
  void RecordUndoReplacedObject(int sheet, KbObject* valve) override {
    undo_records.emplace_back(sheet, valve);
  }

  std::function<void(ValveChoice&)> answer;  // null: the user cancels
  std::vector<DialogCall> calls;
  std::vector<std::pair<int, KbObject*>> undo_records;
};

class CombiValveTest : public EntryLibraryTest {
 protected:
  // The classes must exist before MakeLibrary, which makes an instance of each body, and before
  // the valve is made from WV_3.
  void SetUp() override {
    EntryLibraryTest::SetUp();
    previous_services_ = SetCombiValveServices(&dialog_);
    RunForMissing({"OCO(CombiValve [DXF])", "OCO(WV_2 [CombiValve])", "OCO(WV_3 [CombiValve])",
                   "OCO(WV_4 [CombiValve])", "OCO(WV_5 [CombiValve])"});
    MakeLibrary();
    valve_ = MakeValve("valve", "WV_3", 0);
  }
  // Puts the earlier services back because dialog_ is destroyed with the fixture.
  void TearDown() override {
    SetCombiValveServices(previous_services_);
    EntryLibraryTest::TearDown();
  }

  // One library object per part, tagged as the entry library tags them.
  virtual void MakeLibrary() {
    std::vector<const char*> entries = {"AL_SP1", "AL_SP2", "AL_V2", "AR_SP1", "AR_SP2", "AR_V2"};
    for (const char* body : {"WV_2", "WV_3", "WV_4", "WV_5"}) {
      // ValveCellNames takes an object, so a short-lived one of each body is made to ask for its
      // cells. The name pointers are used after it is deleted, so they must not belong to it.
      Make("body_probe", body, 3, 0, 0, 1, 1);
      for (const char* cell : ValveCellNames(FindObject("body_probe"))) entries.push_back(cell);
      DeleteObject(FindObject("body_probe"));
    }
    for (int list = 0; list < 6; ++list)
      for (const char* name : ValveActuationNames(list)) entries.push_back(name);
    for (const char* entry : entries) {
      // A name that occurs in several lists gets one part only.
      if (FindEntryObject(entry)) continue;
      KbObject* part = CreateSheetInstance("DXF", 0);
      kb::SetSlot(part, PredefinedSymbol(names::kSymEntryName), kb::Symbol{S(entry)});
      const std::string name = entry;
      // The entry name decides the marks: AR_ME3 gets one green circle at (6144, 12288), AL_PE1 a
      // green one at y 4096 and a red one at y 20480, and a cell such as C3P has just the line.
      const bool mechanical = name.find("_ME") != std::string::npos;
      const bool pilot_electric = name.find("_PE") != std::string::npos;
      ResetDxfPrimitiveListBuilder();
      AddLinePrimitive(0, 0, 12288, 0);
      if (mechanical) AddCirclePrimitive(kMarkX, kMechanicalMarkY, 512, kGreen, 2, nullptr, 0);
      if (pilot_electric) {
        AddCirclePrimitive(kMarkX, kGreenMarkY, 512, kGreen, 2, nullptr, 0);
        AddCirclePrimitive(kMarkX, kRedMarkY, 512, kRed, 2, nullptr, 0);
      }
      // The list must end in null before its head is stored in the part's drawing slot.
      TerminateDxfPrimitiveList(nullptr);
      SetSlotValue(part, circuit_file::DrawingSlot(), kKbNone,
                   kb::WordOf(GetDxfPrimitiveListHead()));
      // The records now hang from the part, so the builder has to forget them, or a later append
      // would extend this part's drawing.
      ResetDxfPrimitiveListBuilder();
    }
  }

  // A valve of `body` on sheet 1 at (102400, 0), turned by `angle`, gates "gate5" to "gate10".
  KbObject* MakeValve(const char* name, const char* body, int angle) {
    KbObject* valve = Make(name, body, 1, 102400, 0, 163840, 24576);
    kb::SetSlot(valve, PredefinedSymbol(names::kSymAngle), angle);
    kb::SetSlot(valve, PredefinedSymbol(names::kSymEntryName), kb::Symbol{S("CV")});
    // Names the first of the six gates. With a value such as "gateX" the configuration still
    // writes its slots, but places no gate and reports an error.
    kb::SetSlot(valve, "PLCtrl", kb::Symbol{S("gate5")});
    for (int g = 5; g <= 10; ++g) {
      KbObject* port = CreateSheetInstance("PConnection", 1);
      port->sheet_row = 1;
      // An unplaced gate is a square at the origin, so a box[0] still at 0 tells a test that the
      // gate was not moved.
      port->box[2] = port->box[3] = 10240;
      // Ports are added in gate order, 5 first, which the save and read test relies on when it
      // compares the marks. Each port is also reachable through its own gate slot and points back
      // to the valve as its owner.
      AddSlotValue(valve, PredefinedSymbol(names::kSymPortList), 0, kKbObjectValue,
                   kb::WordOf(port));
      kb::SetSlot(port, PredefinedSymbol(names::kSymOwner), valve);
      kb::SetSlot(valve, ("gate" + std::to_string(g)).c_str(), port);
    }
    return valve;
  }

  // Keeps table order, so the last element is the matching object with the highest table index.
  static std::vector<KbObject*> Objects(int row) {
    std::vector<KbObject*> out;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (ObjectTableEntry(i)->sheet_row == row && ObjectTableEntry(i)->child_count == -1)
        out.push_back(ObjectTableEntry(i));
    return out;
  }

  KbObject* Gate(KbObject* valve, int g) {
    return kb::SlotObject(valve, ("gate" + std::to_string(g)).c_str());
  }

  // Answers the dialog with `choice` (cells by name of the valve's body).
  void Answer(std::vector<const char*> cells, int rest, std::array<int, 6> actuations = {},
              bool spring_left = false, bool spring_right = false) {
    // The list of names is captured by reference and must outlive the dialog call; the arguments
    // are copied because the answer runs after this method has returned.
    const std::vector<const char*>& names = ValveCellNames(valve_);
    dialog_.answer = [=, &names](ValveChoice& c) {
      // Starts from no cells, so positions not given stay 0, meaning none: C3P and C3B on a 3-way
      // body give {2, 5, 0, 0}. At most four cells fit. The symbol name is left as shown.
      c.cells = {};
      for (std::size_t i = 0; i < cells.size(); ++i)
        c.cells[i] = ValveChoiceOfCell(names, cells[i]);
      c.rest_position = rest;
      c.actuations = actuations;
      c.spring_left = spring_left;
      c.spring_right = spring_right;
    };
  }

  static std::string Text(KbObject* o, const char* slot) {
    const char* text = kb::SlotText(o, slot);
    return text ? text : "<none>";
  }
  static std::string FacetText(KbObject* o, const char* slot, const char* facet) {
    const char* text = kb::ValueFacetText(FindFacetRecord(o, slot, facet));
    return text ? text : "<none>";
  }
  // -999 stands for a slot that yields no integer, so a comparison fails instead of reading an
  // empty optional.
  static int Int(KbObject* o, const char* slot) {
    return kb::ReadSlot<int>(o, slot).value_or(-999);
  }

  // Every own slot of the object with its value words, to tell whether anything changed.
  static std::string Slots(KbObject* o) {
    // Writes values as raw words, so an object replaced by an equal one at another address counts
    // as a change. The box is not a slot and is added at the end.
    std::string out;
    for (int s = 0; s < o->slot_count; ++s) {
      const KbSlot* slot = o->slots[s];
      out += slot->name;
      for (int f = 0; f < slot->facet_count; ++f)
        out += "|" + std::string(slot->facets[f]->name ? slot->facets[f]->name : "") + "=" +
               std::to_string(slot->facets[f]->type) + ":" + std::to_string(slot->facets[f]->value);
      out += "\n";
    }
    for (int v : o->box) out += std::to_string(v) + " ";
    return out;
  }

  ScriptedValveDialog dialog_;
  CombiValveServices* previous_services_ = nullptr;
  KbObject* valve_ = nullptr;
};

}  // namespace entry_library_test
