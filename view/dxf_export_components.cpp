#include <algorithm>
#include <climits>
#include <optional>
#include <cstdlib>
#include <string>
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
#include "view/actuating_elements.h"
#include "view/component_state.h"
#include "view/dxf_export.h"
#include "view/dxf_export_context.h"
#include "view/dxf_export_output.h"
#include "view/shown_symbol.h"
#include "view/table_symbol.h"
#include "kb/symbol_port_table.h"

namespace {

constexpr int kComponentShift = kDxfPlacementOffset;
constexpr int kLabelHeight = 2;
constexpr int kFlagLeft = 1;
constexpr int kFlagCentred = 16;
constexpr char kTextLineSeparator = '|';
constexpr int kTextRoomMargin = 2048;
constexpr int kValueDisplayKind = 22;
constexpr int kFrameLineType = 1;
constexpr int kBearerMechanical = 1, kBearerElectrical = 2;

const char* CompStr(int index) { return names::StringTableText(index); }

int ClampToInt(long long v) {
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

struct ComponentGeometry : DxfComponentPlace {
  std::string layer;
};

ComponentGeometry GeometryOf(const DxfExportContext& c, KbObject* o) {
  ComponentGeometry g;
  g.x1 = o->box[0];
  g.y1 = o->box[1];
  g.w = ClampToInt((static_cast<long long>(o->box[2]) - o->box[0]) / 2);
  g.z = ClampToInt((static_cast<long long>(o->box[3]) - o->box[1]) / 2);
  g.angle = DxfObjectAngle(o);
  g.rotation = g.angle == 180 ? 0 : g.angle;
  g.e = g.angle == 180 ? kComponentShift : -kComponentShift;
  g.yf = ClampToInt(static_cast<long long>(c.ymin) + c.ymax - g.y1);
  g.mx = ClampToInt(static_cast<long long>(g.x1) + g.w);
  g.my = ClampToInt(static_cast<long long>(g.yf) - g.z);
  g.layer = DxfLayerName(c, o);
  return g;
}

bool TakesPart(const DxfExportContext& c, KbObject* o) {
  if (!o || o->sheet_row != c.row) return false;
  ClassifyObject(o);
  if (o->class_code == 1 || o->class_code == 2) return false;
  if (o->class_code == kKindConnection) return false;
  return InheritsFrom(o, kb_class::kFramedSymbol) != 0;
}

// The "l1" and "l2" labels; each framed when the sheet frames labels of the kind of element
// that bears it (the first through its link slot, as the painter looks it up).
void WriteLabels(DxfOutput& out, const DxfExportContext& c, KbObject* o, const ComponentGeometry& g,
                 bool mechanical_frame, bool electric_frame) {
  struct Label {
    int slot;
    bool normalized;
    int link_slot;      // 0: none
    int anchors[4][2];  // by angle 0, 90, 180, 270
  };
  static constexpr Label kLabels[] = {
      {names::kStrLabelSlot1,
       true,
       names::kStrLinkNameSlot,
       {{0, -20480}, {10240, -20480}, {10240, -20480}, {0, -10240}}},
      {names::kStrLabelSlot2, false, 0, {{0, 20480}, {10240, 20480}, {10240, 20480}, {0, 30720}}},
  };
  for (const Label& label : kLabels) {
    const char* text = kb::SlotText(o, CompStr(label.slot));
    if (!text) continue;
    if (label.normalized) text = GetNormalizedName(text);
    if (!text) continue;
    // The normalised name lives in a shared buffer: keep a copy past the bearer's lookup.
    const std::string shown = text;
    int px = 0, py = 0;
    if (g.angle % 90 == 0 && g.angle >= 0 && g.angle < 360) {
      px = label.anchors[g.angle / 90][0];
      py = label.anchors[g.angle / 90][1];
    }
    if (mechanical_frame || electric_frame) {
      const char* link = label.link_slot ? CompStr(label.link_slot) : nullptr;
      const int bearer = FindObjectByDesignation(o, c.row, shown.c_str(), link, false);
      if ((bearer == kBearerMechanical && mechanical_frame) ||
          (bearer == kBearerElectrical && electric_frame)) {
        const long long w = EstimateExportTextWidth(shown.c_str(), kLabelHeight);
        out.Rectangle(g.angle, g.mx, g.my, px, ClampToInt(static_cast<long long>(g.e) + py - 8192),
                      ClampToInt(px + 8 * w), ClampToInt(static_cast<long long>(g.e) + py + 8192),
                      kFrameLineType, "0");
      }
    }
    out.Text(g.angle, g.rotation, kFlagLeft, kLabelHeight, g.mx, g.my, px, py, shown.c_str(), 0.0,
             "TEXT");
  }
}

// How a component's symbol offset was found, which decides how its INSERT is placed.
enum class SymbolAnchor {
  kOrigin,  // the painter's own drawing origin of a table symbol, at every angle
  kFrame,   // the corner of the object it sits on
  kFacets,  // its offset facets, turned with it
};

// The symbol's offset from the centre at `scale` percent, as the painter places the symbol's
// origin: from the corner of the object it sits on, else from the symbol's origin (its offset
// facets or the table's origin offsets, turned with it); rectangles and ellipses, and symbols
// the table does not hold, take their facets only.
SymbolAnchor SymbolOffset(KbObject* o, const ComponentGeometry& g, const SymbolPortRecord* record,
                          int scale, int* sx, int* sy) {
  const char* slot = PredefinedSymbol(names::kSymSymbolName);
  const auto fx = kb::ReadFacet<int>(o, slot, PredefinedSymbol(names::kSymXFacet));
  const auto fy = kb::ReadFacet<int>(o, slot, PredefinedSymbol(names::kSymYFacet));
  const bool cad = IsCadRectObject(o) || IsCadEllipseObject(o);
  if (record && !SymbolFrameObject(o) && !cad) {
    ComponentFrame frame;
    frame.object = o;
    frame.x = g.x1;
    frame.y = g.y1;
    frame.half_width = g.w;
    frame.half_height = g.z;
    frame.angle = g.angle;
    const platform::Point origin = view::SymbolOrigin(frame, *record, scale);
    *sx = ClampToInt(static_cast<long long>(origin.x) - g.x1 - g.w);
    *sy = ClampToInt(static_cast<long long>(origin.y) - g.y1 - g.z);
    return SymbolAnchor::kOrigin;
  }
  KbObject* frame = SymbolFrameObject(o);
  if (frame && !cad) {
    *sx = ClampToInt(static_cast<long long>(frame->box[0]) - g.w - g.x1 + kComponentShift);
    *sy = ClampToInt(static_cast<long long>(frame->box[1]) - g.z - g.y1 + kComponentShift);
    return SymbolAnchor::kFrame;
  }
  RotateQuadrantOffset(g.angle, ClampToInt(static_cast<long long>(fx.value_or(0)) * scale / 100),
                       ClampToInt(static_cast<long long>(fy.value_or(0)) * scale / 100), sx, sy);
  return SymbolAnchor::kFacets;
}

// The percentage the sheet draws the component's symbol at: on a knowledge-base sheet a large
// table symbol is shrunk by the painter whatever any slot holds, so the export asks the same
// rule; a symbol the table does not hold keeps the symbol-scale slot (0 counting as 100).
int DrawnSymbolScale(KbObject* o, bool kb_sheet, const SymbolPortRecord* record) {
  if (!kb_sheet) return 100;
  if (record) return view::KnowledgeBaseSymbolScale(record->width, record->height);
  int scale = kb::ReadSlot<int>(o, CompStr(names::kStrSymbolScaleSlot)).value_or(0);
  if (scale <= 0) scale = kb::ReadSlot<int>(o, CompStr(names::kStrScaleSlot)).value_or(0);
  return scale > 0 ? scale : 100;
}

// A text object's lines, each a TEXT in its share of the box.
void WriteTextObject(DxfOutput& out, const DxfExportContext& c, KbObject* o,
                     const ComponentGeometry& g) {
  const int layer_number = kb::ReadSlot<int>(o, PredefinedSymbol(names::kSymLayer)).value_or(1);
  if (!IsLayerShown(c.row, layer_number)) return;
  const char* text = kb::SlotText(o, CompStr(names::kStrTextObjectTextSlot));
  if (!text) return;
  const long long size =
      static_cast<long long>(
          kb::ReadSlot<int>(o, CompStr(names::kStrTextObjectSizeSlot)).value_or(0)) *
      1024;
  int flags =
      kb::ReadSlot<int>(o, CompStr(names::kStrTextObjectAlignmentSlot)).value_or(0) & 0xFFFF;
  if (flags == 0) flags = kFlagCentred;
  std::vector<std::string> lines(1);
  for (const char* p = text; *p; ++p) {
    if (*p == kTextLineSeparator)
      lines.emplace_back();
    else
      lines.back() += *p;
  }
  const int n = static_cast<int>(lines.size());
  const long long width = static_cast<long long>(o->box[2]) - o->box[0];
  const long long height = static_cast<long long>(o->box[3]) - o->box[1];
  const long long h = height / n, v = width / n;
  const bool upright = g.angle == 90 || g.angle == 270;
  const long long room = (upright ? height : width) - kTextRoomMargin;
  const long long w2 = width / 2 * 2, z2 = height / 2 * 2;  // 2W and 2Z
  const int a = flags & 3;
  for (int i = 0; i < n; ++i) {
    const int estimate = EstimateExportTextWidth(lines[i].c_str(), static_cast<int>(size / 1024));
    // A factor only where there is an estimate and room above 0.
    const double factor =
        estimate > 0 && room > 0 && estimate > room ? double(room) / estimate : 0.0;
    long long x = 0, y = 0;
    int line_flags = flags;
    switch (g.angle) {
      case 0:
        x = g.x1 - 5120LL + (a == 1 ? 0 : a == 2 ? w2 : g.w);
        y = g.yf + 5120LL - (i * h + h - h / 4);
        break;
      case 90:
        x = g.x1 - 5120LL + i * v + v - v / 4;
        y = g.yf + 5120LL - (a == 1 ? z2 : a == 2 ? 0 : g.z);
        break;
      case 180:
        if (a == 1 || a == 2) line_flags = (flags & ~3) | (3 - a);
        x = g.x1 - 5120LL + (a == 1 ? w2 : a == 2 ? 0 : g.w);
        y = g.yf + 2048LL - (h / 4 + z2 - h - i * h);
        break;
      case 270:
        x = g.x1 - 3072LL + v / 4 + w2 - v - i * v;
        y = g.yf + 5120LL - (a == 1 ? 0 : a == 2 ? z2 : g.z);
        break;
      default:
        return;
    }
    out.Text(g.angle, g.angle, line_flags, size / 4096.0 * 0.5, ClampToInt(x), ClampToInt(y), 0, 0,
             lines[i].c_str(), factor, g.layer.c_str());
  }
  const KbFacet* frame = FindSlotValueFacet(o, CompStr(names::kStrTextObjectFrameSlot));
  if (frame && frame->type != kKbNone && frame->value != 0) {
    out.Rectangle(0, ClampToInt(g.x1 - 5120LL), ClampToInt(g.yf + 5120LL), 0, 0,
                  ClampToInt(2LL * g.w), ClampToInt(2LL * g.z), 1, "0");
  }
}

// A value display's value, centred below its symbol; a 0 moved right.
void WriteValueDisplay(DxfOutput& out, KbObject* o, const ComponentGeometry& g) {
  if (!IsOfDrawKind(o, kValueDisplayKind)) return;
  const std::optional<ValueDisplayReading> reading = ReadValueDisplay(o);
  if (!reading) return;
  const long long shift = reading->value == 0.0 ? 4096 : 0;
  out.Text(g.angle, g.rotation, kFlagCentred, kLabelHeight,
           ClampToInt(static_cast<long long>(g.x1) + g.w + shift), g.my, -5120, -12288,
           reading->text.c_str(), 0.0, "TEXT");
}

}  // namespace

void WriteDxfComponents(DxfOutput& out, DxfExportContext& c) {
  const SheetRow* sheet = GetSheetRow(c.row);
  const bool electric_frame = sheet && sheet->view_options[kViewMarkElectrical] != 0;
  const bool mechanical_frame = sheet && sheet->view_options[kViewMarkMechanical] != 0;
  const bool kb_sheet = sheet && sheet->type == kSheetKnowledgeBase;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!TakesPart(c, o)) continue;
    ComponentGeometry g = GeometryOf(c, o);
    if (IsInstanceOf(o, CompStr(names::kStrSensorRailClass))) {
      // A rail shows its marks only: no INSERT, labels or ports of its own.
      WriteDxfScaleMarks(out, c, o, g, mechanical_frame, electric_frame);
      WriteValueDisplay(out, o, g);
      continue;
    }
    WriteDxfPortMarks(out, c, o, g.angle, g.x1, g.y1, g.w, g.z);
    WriteLabels(out, c, o, g, mechanical_frame, electric_frame);
    // The symbol the sheet shows: that of the switched position or switching state.
    const char* symbol =
        WriteDxfDesignation(out, c, o, g, view::ShownSymbolName(o, c.row), electric_frame);
    const SymbolPortRecord* record = symbol ? FindSymbolPortEntry(symbol) : nullptr;
    const int scale = DrawnSymbolScale(o, kb_sheet, record);
    int sx = 0, sy = 0;
    // A symbol placed from its own origin is inserted where the painter draws it: the
    // writers' half-port shift taken back, as the ports and wires have it.
    const bool at_origin = SymbolOffset(o, g, record, scale, &sx, &sy) == SymbolAnchor::kOrigin;
    const int unshift = at_origin ? kComponentShift : 0;
    // Objects that bring a block of their own are placed by its corner, not a symbol's origin.
    const bool own_block = IsDxfObject(o) || IsObjectOfKind(o, kKindPartList);
    if (IsTextObject(o)) {
      WriteTextObject(out, c, o, g);
      continue;
    }
    int w = g.w, z = g.z;
    if (IsDxfObject(o) && !SymbolFrameObject(o)) {
      // The block's base point is the drawing's corner that the angle brings to the top left.
      switch (g.angle) {
        case 0:
          w = z = 0;
          break;
        case 90:
          w = 10240, z = ClampToInt(2LL * g.z);
          break;
        case 180:
          w = ClampToInt(2LL * g.w), z = ClampToInt(2LL * g.z);
          break;
        case 270:
          w = ClampToInt(2LL * g.w), z = 10240;
          break;
        default:
          break;
      }
    }
    // The offset is already at the drawn scale: the painter scales the symbol about its origin.
    WriteDxfInsert(out, c, o, symbol, ClampToInt(static_cast<long long>(g.x1) + w + sx - unshift),
                   ClampToInt(static_cast<long long>(g.yf) - z - sy + unshift), scale,
                   at_origin && !own_block);
    if (IsLayerShown(c.row, kb::ReadSlot<int>(o, PredefinedSymbol(names::kSymLayer)).value_or(1)))
      WriteDxfMovingParts(out, c, o, g.angle, g.layer);
    WriteDxfMarkers(out, c, o, DxfMarkerPlace{g.x1, g.yf, w, z, g.angle, g.rotation, sx, sy});
    WriteValueDisplay(out, o, g);
  }
}

void WriteDxfInsert(DxfOutput& out, DxfExportContext& c, KbObject* object, const char* symbol,
                    int x, int y, int scale, bool at_symbol_origin) {
  ClassifyObject(object);
  const bool cad = IsCadRectObject(object) || IsCadEllipseObject(object);
  const bool own_block = IsDxfObject(object) || cad || IsObjectOfKind(object, kKindPartList);
  const int rotation = cad ? 0 : DxfObjectAngle(object);
  std::string name;
  if (own_block) {
    name = c.names.ForObject(object, object->name ? object->name : "");
  } else {
    if (!symbol) symbol = kb::SlotText(object, PredefinedSymbol(names::kSymSymbolName));
    if (!symbol) return;
    name = c.names.ForSymbol(symbol);
  }
  const int layer_number =
      kb::ReadSlot<int>(object, PredefinedSymbol(names::kSymLayer)).value_or(1);
  const char* random_slot = CompStr(names::kStrRandomBlockNameSlot);
  if (!IsLayerShown(c.row, layer_number)) {
    // Hidden: no INSERT, and the random name is not left behind.
    if (int slot = FindOwnSlot(object, random_slot); slot >= 0) DeleteSlot(object, slot);
    return;
  }
  if (c.random_names) {
    if (const char* random = kb::SlotText(object, random_slot)) name = random;
    if (int slot = FindOwnSlot(object, random_slot); slot >= 0) DeleteSlot(object, slot);
  }
  c.names.MarkUsed(name);
  const std::string layer = DxfLayerName(c, object);
  const double X = static_cast<double>(x) - kComponentShift;
  const double Y = static_cast<double>(y) + kComponentShift;
  // Objects on a frame object are placed from its corner, half a port further in.
  const bool framed = SymbolFrameObject(object) && !IsTriconnectionObject(object) && !cad;
  const SheetRow* sheet = GetSheetRow(c.row);
  const bool scaled = sheet && sheet->type == kSheetKnowledgeBase && scale != 100;
  if (at_symbol_origin) {
    // The painter turns and scales a table symbol about its drawing origin: the block's origin
    // goes there at every angle, or the symbol would stand off its ports and wires when turned.
    out.Printf("INSERT\n  8\n%s\n  2\n%s\n 10\n%0.12lg\n 20\n%0.12lg\n", layer.c_str(),
               name.c_str(), X / kDxfUnit, Y / kDxfUnit);
    if (scaled) out.Printf(" 41\n%0.12lg\n 42\n%0.12lg\n", scale * 0.01, scale * 0.01);
    if (rotation != 0) out.Printf(" 50\n%0.12lg\n", static_cast<double>(rotation));
    out.Printf("  0\n");
    return;
  }
  if (rotation != 0) {
    const double u = framed ? kComponentShift : 2 * kComponentShift;
    out.Printf("INSERT\n  8\n%s\n  2\n%s\n 10\n%0.12lg\n 20\n%0.12lg\n 50\n%0.12lg\n  0\n",
               layer.c_str(), name.c_str(), (X - u) / kDxfUnit, (Y + u) / kDxfUnit,
               static_cast<double>(rotation));
    return;
  }
  if (scaled) {
    out.Printf(
        "INSERT\n  8\n%s\n  2\n%s\n 10\n%0.12lg\n 20\n%0.12lg\n 41\n%0.12lg\n 42\n%0.12lg\n\t0\n",
        layer.c_str(), name.c_str(), X / kDxfUnit, Y / kDxfUnit, scale * 0.01, scale * 0.01);
    return;
  }
  const double inward = framed ? kComponentShift : 0;
  out.Printf("INSERT\n  8\n%s\n  2\n%s\n 10\n%0.12lg\n 20\n%0.12lg\n  0\n", layer.c_str(),
             name.c_str(), (X - inward) / kDxfUnit, (Y + inward) / kDxfUnit);
}
