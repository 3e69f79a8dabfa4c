// The port marks and port labels of one component in the DXF export: the plug of a closed
// port, the outlet mark of a port open to the air, the stub of a configurable valve's ports and
// the framed labels of the electrical and mechanical connection ports.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "view/component_ports.h"
#include "view/dxf_export_context.h"
#include "view/dxf_export_output.h"
#include "view/port_marks.h"

namespace {

constexpr int kInternalPortMark = 4;
constexpr int kPortMarkLineType = 2;
constexpr int kPortFrameLineType = 1;
constexpr int kPortSideReach = 10240;
constexpr int kValveStubLength = 6144;
constexpr int kPortLabelHeight = 2;
constexpr int kPortLabelGap = 5120;
constexpr int kPortLabelLeft = 1;
constexpr int kPortLabelRight = 2;

const char* PortStr(int index) { return names::StringTableText(index); }

// Sums of coordinates are formed in 64 bits and narrowed here, so a value out of range stops at
// the int limit instead of wrapping round to the opposite side.
int ClampPortCoordinate(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// An absent slot or one of type none is unset and an int or boolean is set when nonzero; a value
// of any other type counts as set just by being there.
bool IsPortFlagSet(KbObject* object, const char* slot) {
  const KbFacet* facet = FindSlotValueFacet(object, slot);
  if (!facet || facet->type == kKbNone) return false;
  if (facet->type == kKbInt || facet->type == kKbBoolean) return facet->value != 0;
  return true;
}

// Null is compared as empty text, so a port without a type matches an empty type name and strcmp
// never gets a null pointer.
bool SamePortType(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

// The side of the component's box the port lies on, as the mark's angle.
int PortMarkAngle(KbObject* component, KbObject* port) {
  const std::int64_t px = port->box[0], py = port->box[1];
  // The y tests come first and win in a corner. With a component box from 0 to 40960 both ways, a
  // port at (35000, 35000) reaches 45240 on both axes and answers 0, while (35000, 20480) passes
  // the y tests and answers 90.
  if (py + kPortSideReach > component->box[3]) return 0;
  if (py < component->box[1]) return 180;
  if (px + kPortSideReach > component->box[2]) return 90;
  if (px < component->box[0]) return 270;
  return 0;
}

}  // namespace

void WriteDxfPortMarks(DxfOutput& out, const DxfExportContext& c, KbObject* component, int angle,
                       int x1, int y1, int w, int z) {
  const std::vector<KbObject*> ports =
      kb::ReadSlotElements<KbObject*>(component, PredefinedSymbol(names::kSymPortList));
  if (ports.empty()) return;
  const SheetRow* sheet = GetSheetRow(c.row);
  const bool frame_electrical = sheet && sheet->view_options[kViewMarkElectrical] != 0;
  const bool frame_mechanical = sheet && sheet->view_options[kViewMarkMechanical] != 0;
  const bool combi = IsInstanceOf(component, PortStr(names::kStrCombiValveClass)) != 0;
  // At 180 the label's rotation becomes 0, which keeps it from standing upside down, and e changes
  // sign along with the offset that h gets below.
  const int rotation = angle == 180 ? 0 : angle;
  const int e = angle == 180 ? kDxfPlacementOffset : -kDxfPlacementOffset;
  // The y axis is mirrored within the drawing's range: with ymin 0 and ymax 1000, a y1 of 300
  // becomes 700. For the same reason the centre is found by adding w but subtracting z.
  const std::int64_t yf = std::int64_t{c.ymin} + c.ymax - y1;
  const int mx = ClampPortCoordinate(std::int64_t{x1} + w), my = ClampPortCoordinate(yf - z);
  for (KbObject* port : ports) {
    if (!port || !IsValidObject(port) || port->mark == kInternalPortMark) continue;
    const int mark_angle = PortMarkAngle(component, port);
    const int px = port->box[0];
    const int py = ClampPortCoordinate(std::int64_t{c.ymin} + c.ymax - port->box[1]);
    auto lines = [&](std::span<const view::PortMarkSegment> segments) {
      for (const view::PortMarkSegment& s : segments)
        out.Line(mark_angle, px, py, s.from.x, s.from.y, s.to.x, s.to.y, kPortMarkLineType, "0");
    };
    const char* type = kb::SlotText(port, PortStr(names::kStrPortExTypeSlot));
    // Closed takes precedence: such a port gets the plug even if its reset value is positive. A
    // missing reset value reads as 0.0 and draws nothing.
    if (IsPortFlagSet(port, PortStr(names::kStrPortClosedSlot))) {
      lines(view::PortPlugSegments());
    } else if (kb::ReadSlot<double>(port, kb_slot::kResetValue).value_or(0.0) > 0.0) {
      lines(view::PortOutletSegments(type ? type : ""));
    }
    if (combi && IsConnectionObject(port) &&
        !SamePortType(type, PortStr(names::kStrSecondStublessType)) &&
        !view::NamedIn(component, PortStr(names::kStrLeftPortsSlot), port) &&
        !view::NamedIn(component, PortStr(names::kStrRightPortsSlot), port)) {
      out.Line(mark_angle, px, py, 0, 0, 0, -kValveStubLength, kPortMarkLineType, "0");
    }
    const bool electrical = IsInstanceOf(port, PortStr(names::kStrPortClassKind4)) != 0;
    const bool mechanical = IsInstanceOf(port, PortStr(names::kStrPortClassKind5)) != 0;
    const char* designation = kb::SlotText(port, PortStr(names::kStrDesignationSlot));
    // The marks above need no designation, so this test must stay below them.
    if ((!electrical && !mechanical) || !designation) continue;
    const char* label = GetNormalizedName(designation);
    if (!label) continue;
    // The port's corner relative to the centre, in the component's unturned frame.
    const std::int64_t dx = std::int64_t{port->box[0]} - x1 - w;
    const std::int64_t dy = std::int64_t{port->box[1]} - y1 - z;
    // Turns the offset back by the component's angle. At 90, dx 3000 and dy -5000 give g 5000 and
    // h 3000 plus the placement offset.
    std::int64_t g = dx, h = dy + kDxfPlacementOffset;
    if (angle == 90) {
      g = -dy, h = dx + kDxfPlacementOffset;
    } else if (angle == 180) {
      g = -dx, h = -dy - kDxfPlacementOffset;
    } else if (angle == 270) {
      g = dy, h = -dx + kDxfPlacementOffset;
    }
    // The label runs away from the centre: g 5000 starts it at 10120, g -5000 ends it at -10120.
    const bool right_aligned = g < 0;
    const std::int64_t anchor = right_aligned ? g - kPortLabelGap : g + kPortLabelGap;
    out.Text(angle, rotation, right_aligned ? kPortLabelRight : kPortLabelLeft, kPortLabelHeight,
             mx, my, ClampPortCoordinate(anchor), ClampPortCoordinate(h), label, 0.0, "TEXT");
    // A port of both classes follows the electrical setting alone.
    if (!(electrical ? frame_electrical : frame_mechanical)) continue;
    const std::int64_t width = 8LL * EstimateExportTextWidth(label, kPortLabelHeight);
    const std::int64_t left = right_aligned ? anchor - width : anchor;
    const std::int64_t right = right_aligned ? anchor : anchor + width;
    // The offset in e cancels the one in h at each angle, so the frame reaches 8192 to either side
    // of the port's own coordinate.
    out.Rectangle(angle, mx, my, ClampPortCoordinate(left), ClampPortCoordinate(e + h - 8192),
                  ClampPortCoordinate(right), ClampPortCoordinate(e + h + 8192), kPortFrameLineType,
                  "0");
  }
}
