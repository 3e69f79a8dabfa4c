// A sheet as a damaged file could leave it (any list lengths, missing owners and peers, group
// and port-list cycles, any orientation and place, grid steps 0 to 10), then the geometry
// operations in the order the input gives: none may crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/connection_pass.h"
#include "kb/copy_objects.h"
#include "kb/cylinders.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "kb/testing/fake_circuit_host.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/message_box.h"

namespace {

// Answers at once with the first button the flags offer, so a report raised by a damaged sheet
// does not hold up the run.
class QuietMessageBox final : public platform::MessageBoxService {
 public:
  int Show(int, const std::string&, unsigned flags) override {
    return platform::FirstButtonAnswer(flags);
  }
};

// Turns the input into choices, front to back. Past the end Byte gives 0 and does not fail, so a
// step begun on the last bytes still completes with defined values; callers that loop must ask
// empty().
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  unsigned Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Gives 0 to range - 1, so range must be positive. Byte 250 with range 96 gives 58.
  int Small(int range) { return static_cast<int>(Byte() % static_cast<unsigned>(range)); }
  // Mostly sheet-sized values in 1/1024 units, sometimes the extremes a file may hold.
  int Coordinate() {
    const unsigned tag = Byte();
    if (tag == 255) return INT32_MAX;
    if (tag == 254) return INT32_MIN;
    // Two bytes give -32768 to 32767, and an odd tag widens that by 512, which still fits an int.
    // With both bytes 0x80 the value is 128, or 65536 after an odd tag. Once the input is used up,
    // the result is -32768.
    const int value = static_cast<int>(Byte() | (Byte() << 8)) - 32768;
    return tag % 2 ? value * 512 : value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

const char* Sym(int index) { return PredefinedSymbol(index); }
const char* Str(int index) { return names::StringTableText(index); }

constexpr int kMaxObjects = 24;

// The name depends on the number alone, so Pick can find an object again without a list of
// pointers that an operation might leave stale.
std::string ObjectName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "0001o%d", i);
  return name;
}

// May return null, for instance when the instance was not created. Link gives up in that case,
// while Operate mostly passes the null on to the operation.
KbObject* Pick(Bytes& in, int count) { return FindObject(ObjectName(in.Small(count)).c_str()); }

void Seed() {
  const std::string draw = Sym(names::kSymDrawType);
  // Base classes come before the classes that name them, and the draw types follow once their
  // classes are there.
  const std::string lines[] = {
      "OCO(Connection [])",
      "OCO(PConnection [Connection])",
      "OCO(rechteck [])",
      "OCO(Valve [rechteck])",
      "OCO(Triconnection [rechteck])",
      "OCO(Leitung [])",
      "OCO(group [rechteck])",
      "OCO(icon [])",
      std::string("OCO(") + Str(names::kStrCopyableClass) + " [rechteck])",
      std::string("OCO(") + Str(names::kStrCylinderClass) + " [rechteck])",
      std::string("OCO(") + Str(names::kStrSixLabelClass) + " [rechteck])",
      "OSV(rechteck " + draw + " INT 5)",
      "OSV(Connection " + draw + " INT 5)",
      "OSV(Leitung " + draw + " INT 2)",
      "OSV(icon " + draw + " INT 1)",
  };
  for (const std::string& line : lines) ExecuteKbCommand(line.c_str());
}

const char* ClassOf(int kind) {
  switch (kind) {
    case 0:
      return "Valve";
    case 1:
      return "PConnection";
    case 2:
      return "Triconnection";
    case 3:
      return "group";
    case 4:
      return "Leitung";
    case 5:
      return Str(names::kStrCylinderClass);
    case 6:
      return Str(names::kStrSixLabelClass);
    case 7:
      return "icon";
    default:
      return Str(names::kStrCopyableClass);
  }
}

// Adds one relation between two picked objects. Both picks may be the same object and neither
// class is checked, which is how self-references, cycles and slots on unsuitable classes arise.
void Link(Bytes& in, int count) {
  KbObject* a = Pick(in, count);
  KbObject* b = Pick(in, count);
  if (!a || !b) return;
  switch (in.Small(12)) {
    case 0:
      kb::AppendSlot(a, Sym(names::kSymPortList), b);
      break;
    case 1:
      kb::SetSlot(a, Sym(names::kSymOwner), b);
      break;
    case 2:
      kb::SetSlot(a, Sym(names::kSymPeer), b);
      break;
    case 3: {
      const char* slots[] = {Sym(names::kSymGeometryX1), Sym(names::kSymGeometryX2),
                             Sym(names::kSymGeometryY1), Sym(names::kSymGeometryY2)};
      // Each list is skipped on its own about one time in eight, so repeated links leave the four
      // corner lists with different lengths.
      for (const char* slot : slots)
        if (in.Small(8)) kb::AppendSlot(a, slot, in.Coordinate());
      break;
    }
    case 4:
      kb::AppendSlot(a, Str(names::kStrMemberSlot), b);
      break;
    case 5:
      kb::SetSlot(a, Sym(names::kSymGroup), b);
      break;
    case 6:
      kb::SetSlot(a, Sym(names::kSymGate), b);
      // Gives -1 to 6, so an index before the first segment occurs as well.
      kb::SetSlot(a, Sym(names::kSymSegmentIndex), in.Small(8) - 1);
      break;
    case 7: {
      const int slots[] = {names::kSymTPort1, names::kSymTPort2, names::kSymTPort3,
                           names::kSymTPort4};
      kb::SetSlot(a, Sym(slots[in.Small(4)]), b);
      break;
    }
    case 8:
      kb::SetSlot(a, Str(names::kStrAttachmentSlot), b);
      break;
    case 9: {
      const int facets[] = {names::kStrPlacementLengthFacet, names::kStrPlacementOffsetFacet,
                            names::kStrPlacementSideFacet, names::kStrPlacementReachFacet,
                            names::kStrPlacementEndOffsetFacet};
      kb::SetFacet(a, Str(names::kStrCylinderPlacementSlot), Str(facets[in.Small(5)]),
                   in.Coordinate());
      break;
    }
    case 10: {
      // The gate number and the definition number are drawn separately, each 1 to 4, so gate2 can
      // exist without pdef2.
      char slot[32];
      std::snprintf(slot, sizeof slot, "gate%d", in.Small(4) + 1);
      kb::SetSlot(a, slot, b);
      char definition[32];
      std::snprintf(definition, sizeof definition, "pdef%d", in.Small(4) + 1);
      kb::SetFacet(a, definition, Str(names::kStrPortKindFacet), in.Small(8));
      kb::SetFacet(a, definition, Sym(names::kSymXFacet), in.Coordinate());
      kb::SetFacet(a, definition, Sym(names::kSymYFacet), in.Coordinate());
      break;
    }
    default:
      kb::SetSlot(a, Sym(names::kSymSegmentLink), b);
      break;
  }
}

// Reads a row, an object and an operation before anything else. These three bytes per call are
// what bring the caller's loop to its end.
void Operate(Bytes& in, int count) {
  const int row = in.Small(4);
  KbObject* object = Pick(in, count);
  switch (in.Small(11)) {
    case 0:
      UpdateConnections(row, in.Small(2));
      break;
    case 1:
      MoveObject(object, row, in.Coordinate(), in.Coordinate(), in.Small(2));
      break;
    case 2:
      RotateObject(object, in.Coordinate());
      break;
    case 3:
      StretchObjectPorts(object, in.Coordinate(), in.Coordinate(), in.Coordinate(),
                         in.Coordinate());
      break;
    case 4:
      AlignWithNearestCylinder(row, object);
      break;
    case 5: {
      KbObject* cylinder = Pick(in, count);
      // The last argument is 0 to start the walk and 1 to continue it. The loop has no bound of
      // its own, so a walk that never returned null would show as a hang.
      for (KbObject* o = FindNextAttachedObject(row, cylinder, 0); o;
           o = FindNextAttachedObject(row, cylinder, 1)) {
      }
      break;
    }
    case 6:
      CopyObjectToSheet(object, row, in.Coordinate(), in.Coordinate());
      break;
    case 7: {
      int l, r, u, d;
      GetFreeTeeDirections(object, &l, &r, &u, &d);
      break;
    }
    case 8:
      ReleaseLinePrimitives(row);
      break;
    case 9:
      MarkConnectionsForUpdate(object);
      break;
    default:
      // The only object operation here that is kept from a null object.
      if (object)
        CylinderDistance(object, in.Coordinate(), in.Coordinate(), in.Coordinate(),
                         in.Coordinate());
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietMessageBox boxes;
  platform::SetMessageBoxService(&boxes);
  Bytes in(data, size);
  kb::testing::FakeCircuitHost host;
  // Declared after host, so it is destroyed first and never outlives the host it points to.
  ScopedCircuitHost scoped(&host);
  host.sheet(1).type = kHostSheetKnowledgeBase;
  host.sheet(3).type = kHostSheetLibrary;
  host.sheet(2).run_state = in.Small(2) ? 16 : 0;
  host.options.grid_step_x = in.Small(11);
  host.options.grid_step_y = in.Small(11);
  host.options.grid_snap = in.Small(2);
  host.view_dragging = in.Small(2);
  host.no_align = in.Small(2);
  if (!InitKnowledgeBase()) return 0;
  // One process runs many inputs, so the store, the geometry context and the file mode are set
  // again each time; otherwise a result could depend on the input before.
  ResetCircuitGeometryContext();
  SetKbFileMode(in.Small(2));
  Seed();

  // At least 1, because Pick uses count as the divisor in Small.
  const int count = 1 + in.Small(kMaxObjects);
  for (int i = 0; i < count; ++i) {
    const std::string name = ObjectName(i);
    CreateNamedInstance(ClassOf(in.Small(9)), name.c_str());
    KbObject* o = FindObject(name.c_str());
    if (!o) continue;
    // Rows 0 to 3 are the same range that Operate draws from.
    o->sheet_row = static_cast<std::uint8_t>(in.Small(4));
    o->mark = in.Small(3) == 0 ? 1 : 0;
    // Corners are drawn independently, so a box may be inverted or reach the int limits.
    for (int& corner : o->box) corner = in.Coordinate();
    if (in.Small(2)) kb::SetSlot(o, Sym(names::kSymAngle), in.Coordinate());
  }
  // Stops early when the input ends. Further links would read only zeros and keep appending object
  // 0 to its own port list.
  for (int links = in.Small(96); links > 0 && !in.empty(); --links) Link(in, count);
  while (!in.empty()) Operate(in, count);
  // Ends the store while the fake host is still installed, since scoped lasts until the return.
  ShutdownKnowledgeBase();
  return 0;
}
