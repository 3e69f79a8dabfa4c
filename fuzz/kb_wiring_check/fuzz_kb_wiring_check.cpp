// A sheet as a damaged file could leave it (ports, wires, junctions and segments with any
// links, boxes and marks), then linking, joining coincident points, the circuit check with
// scripted answers and pointer queries during a drag, in the order the input gives: none may
// crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "kb/circuit_check.h"
#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/connect_ports.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/pointer_action.h"
#include "kb/selection.h"
#include "kb/selection_predicates.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "kb/testing/fake_circuit_host.h"
#include "kb/text_break.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/message_box.h"

namespace {

// Hands out the fuzz input one byte at a time and turns bytes into choices and coordinates. One
// instance is shared by setup, Link, Operate and the message box answers, so each read moves the
// position for whatever runs next. It only borrows the buffer.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  // Past the end it gives 0 without moving, so a choice made on used-up input always takes its
  // first option.
  unsigned Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // The range must be above 0 because it is a divisor, and one byte caps the result at 255
  // whatever the range.
  int Small(int range) { return static_cast<int>(Byte() % static_cast<unsigned>(range)); }
  // Mostly values near each other in 1/1024 units, sometimes the extremes a file may hold.
  int Coordinate() {
    const unsigned tag = Byte();
    if (tag == 255) return INT32_MAX;
    if (tag == 254) return INT32_MIN;
    const int value = static_cast<int>(Byte()) - 128;
    // Tag 3 then byte 130 gives 2 * 1024 = 2048, while tag 4 then 130 gives 2 * 256 + 2 = 514, so
    // points can miss each other by a few units. Used-up input gives -131072, not 0.
    return tag % 3 == 0 ? value * 1024 : value * 256 + static_cast<int>(tag % 5) - 2;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Answers each message from the input.
class InputAnswers final : public platform::MessageBoxService {
 public:
  explicit InputAnswers(Bytes* in) : in_(in) {}
  int Show(int, const std::string&, unsigned) override {
    const int answers[] = {1, 2, 6, 7, 8};
    // The answer comes from the same byte stream as the operations, so a message shown during an
    // operation shifts what later steps read.
    return answers[in_->Small(5)];
  }

 private:
  Bytes* in_;
};

// Sym and Str both take a plain int but index different tables, so a constant passed to the wrong
// one still compiles and names something else.
const char* Sym(int index) { return PredefinedSymbol(index); }
const char* Str(int index) { return names::StringTableText(index); }

constexpr int kMaxObjects = 28;

std::string ObjectName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "0003o%d", i);
  return name;
}

// Needs a count of at least 1. The result may be null, and two calls may give the same object, so
// an object can be linked to itself.
KbObject* Pick(Bytes& in, int count) { return FindObject(ObjectName(in.Small(count)).c_str()); }

void Seed() {
  // Every class in brackets stands on an earlier line; keep that order when adding one. Each name
  // ClassOf returns has to appear here too.
  const char* lines[] = {
      "OCO(rechteck [])",
      "OCO(Connection [])",
      "OCO(PConnection [Connection])",
      "OCO(HConnection [Connection])",
      "OCO(EConnection [Connection])",
      "OCO(Valve [rechteck])",
      "OCO(Triconnection [rechteck])",
      "OCO(PTriconnection [Triconnection])",
      "OCO(HTriconnection [Triconnection])",
      "OCO(linie [])",
      "OCO(Leitung [linie])",
      "OCO(PLine [])",
      "OCO(HLine [])",
      "OCO(group [rechteck])",
      "OCO(TEXT [rechteck])",
      "OCO(DXF [rechteck])",
      "OCO(DDEOutput [DXF])",
      "OCO(AttachableSwitch [rechteck])",
      "OCO(CAD_RECT [rechteck])",
      "OCO(DIAGRAM [CAD_RECT])",
  };
  for (const char* line : lines) ExecuteKbCommand(line);
  for (const char* junction : {"PTriconnection", "HTriconnection"}) {
    KbObject* c = FindObject(junction);
    if (c) c->box[2] = c->box[3] = 10240;
  }
}

const char* ClassOf(int kind) {
  const char* classes[] = {
      "Valve", "PConnection", "HConnection", "EConnection", "PTriconnection",   "Leitung",
      "PLine", "group",       "TEXT",        "DDEOutput",   "AttachableSwitch", "DIAGRAM"};
  // The 12 must match the number of names above, as must the range the caller draws from.
  return classes[kind % 12];
}

void Link(Bytes& in, int count) {
  KbObject* a = Pick(in, count);
  KbObject* b = Pick(in, count);
  if (!a || !b) return;
  // Most links are set on one side only, so a port may name an owner whose list lacks it. Range 10
  // leaves just 9 for the default branch.
  switch (in.Small(10)) {
    case 0:
      kb::AppendSlot(a, Sym(names::kSymPortList), b);
      break;
    case 1:
      kb::SetSlot(a, Sym(names::kSymOwner), b);
      break;
    case 2:
      kb::SetSlot(a, Sym(names::kSymPeer), b);
      break;
    case 3:
      kb::SetSlot(a, Sym(names::kSymWire), b);
      break;
    case 4: {
      const char* slots[] = {Sym(names::kSymGeometryX1), Sym(names::kSymGeometryX2),
                             Sym(names::kSymGeometryY1), Sym(names::kSymGeometryY2)};
      // Up to five rounds, each slot skipped about once in eight, so the four coordinate lists can
      // end up with different lengths.
      for (int n = in.Small(6); n > 0; --n)
        for (const char* slot : slots)
          if (in.Small(8)) kb::AppendSlot(a, slot, in.Coordinate());
      break;
    }
    case 5:
      kb::SetSlot(a, Sym(names::kSymGate), b);
      break;
    case 6: {
      const int slots[] = {names::kSymTPort1, names::kSymTPort2, names::kSymTPort3,
                           names::kSymTPort4};
      kb::SetSlot(a, Sym(slots[in.Small(4)]), b);
      break;
    }
    case 7: {
      // Labels and addresses, as texts or as words of other types.
      const char* slots[] = {Sym(names::kSymLabel), Sym(names::kSymTag),
                             Str(names::kStrAddressSlot), "address_2",
                             Str(names::kStrDuvLabelSlot)};
      const char* slot = slots[in.Small(5)];
      // Only two texts exist, differing in case, so separate objects often share a label;
      // otherwise the slot holds an object instead of text.
      if (in.Small(3))
        kb::SetSlot(a, slot, in.Small(2) ? "K" : "k");
      else
        kb::SetSlot(a, slot, b);
      if (in.Small(2)) kb::SetSlot(a, "all_trans", 1);
      break;
    }
    case 8:
      kb::AppendSlot(a, Str(names::kStrMemberSlot), b);
      kb::SetSlot(b, Sym(names::kSymGroup), a);
      break;
    default:
      if (in.Small(2))
        SetSlotValue(a, Sym(names::kSymPortFlag), kKbBoolean, 1);
      else
        SetSlotReal(a, "R_H", in.Small(2) * 0.5);
      break;
  }
}

void Operate(Bytes& in, int count, kb::testing::FakeCircuitHost& host) {
  const int row = 2 + in.Small(2);
  KbObject* a = Pick(in, count);
  KbObject* b = Pick(in, count);
  switch (in.Small(7)) {
    case 0:
      ConnectPorts(a, b, in.Small(2), in.Coordinate(), in.Coordinate());
      break;
    case 1:
      AutoConnectCoincidentPorts(row);
      break;
    case 2:
      host.sheet(row).flags = in.Small(2) ? 0x40 : 0;
      CheckCircuit(row, in.Small(2));
      break;
    case 3:
      if (a) a->mark = in.Small(3);
      break;
    case 4: {
      // The index is either a raw number from the input, which need not belong to any object, or
      // the place of a picked one.
      const int index = in.Small(4) == 0 ? in.Small(1 << 15) : LocateObject(b);
      // Otherwise the cache stays as earlier steps left it, so a query can run against state from
      // before the last change.
      if (in.Small(4) == 0) SetSelectionCacheActive(false);
      host.view_dragging = in.Small(2);
      GetActionAtPoint(row, 2 + in.Small(2), index, in.Coordinate(), in.Coordinate(),
                       1 << in.Small(4), in.Small(2));
      break;
    }
    case 5: {
      char text[12] = "ab cd ef gh";
      // Gives -2 to 13 for a text of 11 characters, so positions before its start and past its end
      // are tried as well.
      const int middle = in.Small(16) - 2;
      BreakTextAtBlank(text, middle, in.Small(12));
      break;
    }
    default:
      ClearWarnings(row);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  InputAnswers answers(&in);
  platform::MessageBoxService* previous = platform::SetMessageBoxService(&answers);
  kb::testing::FakeCircuitHost host;
  ScopedCircuitHost scoped(&host);
  host.active_sheet = 2;
  host.sheet(2).has_window = in.Small(2);
  host.sheet(3).run_state = in.Small(2) ? 16 : 0;
  host.sheet(2).page =
      SheetPage{in.Small(8), in.Small(2) != 0, in.Small(2) != 0, in.Coordinate(), in.Coordinate()};
  if (!InitKnowledgeBase()) return 0;
  // The fuzzer runs many inputs in one process, so state outside this function is reset to keep a
  // result dependent on its own input.
  ResetCircuitGeometryContext();
  ResetSelectionState();
  SetSelectionCacheActive(false);
  Seed();

  // From 1 to 28, so Pick never divides by zero.
  const int count = 1 + in.Small(kMaxObjects);
  for (int i = 0; i < count; ++i) {
    const std::string name = ObjectName(i);
    CreateNamedInstance(ClassOf(in.Small(12)), name.c_str());
    KbObject* o = FindObject(name.c_str());
    if (!o) continue;
    o->sheet_row = static_cast<std::uint8_t>(2 + in.Small(2));
    // Gives mark 4 about a quarter of the time, 1 another quarter and 0 otherwise. The second byte
    // is read only when the first choice fails.
    o->mark = in.Small(4) == 0 ? 4 : in.Small(3) == 0 ? 1 : 0;
    // Corners are drawn independently and not sorted, so a box may be inverted or reach the int
    // limits.
    for (int& corner : o->box) corner = in.Coordinate();
  }
  for (int links = in.Small(96); links > 0 && !in.empty(); --links) Link(in, count);
  // The step limit bounds the run, and stopping at the end of input avoids repeating the same
  // all-zero operation.
  for (int steps = 0; steps < 64 && !in.empty(); ++steps) Operate(in, count, host);
  SetSelectionCacheActive(false);
  ShutdownKnowledgeBase();
  platform::SetMessageBoxService(previous);
  return 0;
}
