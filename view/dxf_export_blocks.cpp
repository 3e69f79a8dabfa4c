/*
 * Writes the blocks section of a sheet's DXF export. WriteDxfBlocks first handles the symbols the
 * sheet shows, then the objects that draw their own geometry: rectangles, ellipses, drawing lists
 * and parts lists, with the ports of objects that have a frame object. Block names come from
 * c.names, and MarkWritten records there which blocks exist. An object's body is built in its own
 * buffer, so that an empty one can be dropped. The section is left open, because the caller adds
 * missing blocks before closing it.
 */
#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/error_report.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbol_port_table.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "sheets/dxf_primitive.h"
#include "sheets/sheet_table.h"
#include "view/dxf_export.h"
#include "view/dxf_export_context.h"
#include "view/dxf_export_output.h"
#include "view/embedded_drawing.h"
#include "view/shown_symbol.h"
#include "view/sheet_painter_services.h"

namespace {

constexpr char kProgramIniSection[] = "KESTROLM";
constexpr int kBlockShift = kDxfPlacementOffset;
constexpr int kSolidLineStyle = 2;
constexpr int kDotColour = 0xC0C0C0;
constexpr int kWhite = 0xFFFFFF;
constexpr int kMaxHalfWidth = 10;
constexpr int kEllipseFullTurnPlus = 361 * 1024;
constexpr int kInternalMark = 4;
constexpr char kConnectionsLayer[] = "CONNECTIONS";

// A seed once set serves each later export until it is replaced, so those exports draw the same
// row of random numbers.
std::optional<unsigned>& RandomSeed() {
  static std::optional<unsigned> seed;
  return seed;
}

const char* BlockStr(int index) { return names::StringTableText(index); }

// Symbol blocks are written in DXF units directly; the writers' placement at (5,120, -5,120)
// with angle 0 gives exactly x / 4,096 and -y / 4,096.
constexpr int kSymbolX = kBlockShift;
constexpr int kSymbolY = -kBlockShift;

void WriteSymbolElements(DxfOutput& out, const SymbolPortRecord& record) {
  for (int i = 0; i < record.element_count; ++i) {
    const SymbolElement& e = record.elements[i];
    // The fields change meaning with the kind: w3 is the radius of a circle or arc and the size of
    // a dot, w1 and w2 are an arc's start and end, and a polygon takes its third corner from w3,
    // w4 and its fourth from w1, w2. In DXF, entities on layer "0" inside a block take the layer
    // of the INSERT, so one block serves all layers.
    switch (e.kind) {
      case kElementLine:
        out.Line(0, kSymbolX, kSymbolY, e.x1, e.y1, e.x2, e.y2, 0, "0");
        break;
      case kElementRect:
        out.Rectangle(0, kSymbolX, kSymbolY, e.x1, e.y1, e.x2, e.y2, 0, "0");
        break;
      case kElementCircle:
        out.Circle(0, kSymbolX, kSymbolY, e.x1, e.y1, e.w3, 0, "0");
        break;
      case kElementArc:
        out.Arc(0, kSymbolX, kSymbolY, e.x1, e.y1, e.w3, e.w1, e.w2, 0, "0");
        break;
      case kElementDot:
        out.FilledDot(0, kSymbolX, kSymbolY, e.x1, e.y1, e.w3, "0");
        break;
      case kElementPolygon:
        out.Solid(0, kSymbolX, kSymbolY, e.x1, e.y1, e.x2, e.y2, e.w3, e.w4, e.w1, e.w2, "0");
        break;
      case kElementLineStyle3:
        out.Line(0, kSymbolX, kSymbolY, e.x1, e.y1, e.x2, e.y2, 3, "0");
        break;
      case kElementLineStyle5:
        out.Line(0, kSymbolX, kSymbolY, e.x1, e.y1, e.x2, e.y2, 5, "0");
        break;
      default:
        break;  // ports draw nothing
    }
  }
}

void WriteConnectionDot(DxfOutput& out, const std::string& name, const SymbolPortRecord& record) {
  static constexpr char kLayer[] = "TCONNECTIONS";
  out.Printf(dxf_format::kLayerBlockHead, kLayer, name.c_str(), 0.0, 0.0);
  // The dot is read from the second element. With fewer than two elements the block stays empty
  // but still exists for the INSERTs that name it.
  if (record.element_count >= 2) {
    const SymbolElement& e = record.elements[1];
    const double xc = (static_cast<double>(e.x1) - kBlockShift) / kDxfUnit;
    // Subtracting y from the shift turns the axis over, since DXF counts y upwards.
    const double yc = (kBlockShift - static_cast<double>(e.y1)) / kDxfUnit;
    const double r = static_cast<double>(e.w3) / kDxfUnit;
    out.Printf(dxf_format::kConnectionDot, kLayer, kDxfColour, 2 * r, 2 * r, kLayer, xc - r / 2, yc,
               kLayer, xc + r / 2, yc, kLayer);
  }
  out.Printf("%s", dxf_format::kBlockEnd);
}

void WriteSymbolBlocks(DxfOutput& out, DxfExportContext& c, const std::vector<std::string>& list) {
  const std::string dot_symbol = BlockStr(names::kStrDxfConnectionDotSymbol);
  for (const std::string& symbol : list) {
    const SymbolPortRecord* record = FindSymbolPortEntry(symbol.c_str());
    if (!record) {
      // The export goes on without this symbol. Its name is not marked as written, so
      // FormatDxfExport adds an empty block if an INSERT uses it.
      ReportErrorCode(kErrorSymbolWithoutBlock, kKbModuleA, kKbModuleB);
      continue;
    }
    // Named from the symbol's text, as the INSERTs that show it name it.
    const std::string& name = c.names.ForSymbol(symbol);
    c.names.MarkWritten(name);
    if (name == dot_symbol) {
      WriteConnectionDot(out, name, *record);
      continue;
    }
    out.Printf(dxf_format::kBlockHead, name.c_str(), 0.0, 0.0);
    WriteSymbolElements(out, *record);
    out.Printf("%s", dxf_format::kBlockEnd);
  }
}

// Keeps nulls and duplicates out of the list, so that no symbol is written twice. Blocks follow
// the order in which symbols were first met.
void AddSymbol(std::vector<std::string>* list, const char* symbol) {
  if (!symbol) return;
  for (const std::string& s : *list)
    if (s == symbol) return;
  list->push_back(symbol);
}

std::vector<std::string> CollectSymbols(int row) {
  std::vector<std::string> list;
  // This marker's symbol is added whatever the sheet holds; the other two depend on the objects
  // found below.
  if (KbObject* marker = FindObject(BlockStr(names::kStrSecondMarkerObject)))
    AddSymbol(&list, kb::SlotText(marker, PredefinedSymbol(names::kSymSymbolName)));
  bool markers_added = false;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row) continue;
    // The symbol its INSERT will name: that of its state where an element decides it.
    AddSymbol(&list, DxfSideOf(o, view::ShownSymbolName(o, row)).symbol);
    // A switched-position component may be marked with the first or the third marker.
    const char* position = kb::SlotText(o, BlockStr(names::kStrPositionASlot));
    // One object with a position text is enough: the marker symbols do not depend on which object
    // it was, so they are looked up once.
    if (!markers_added && position && position[0]) {
      markers_added = true;
      for (int marker : {names::kStrFirstMarkerObject, names::kStrThirdMarkerObject})
        if (KbObject* m = FindObject(BlockStr(marker)))
          AddSymbol(&list, kb::SlotText(m, PredefinedSymbol(names::kSymSymbolName)));
    }
  }
  return list;
}

// How far an object's block content lies from the corner of its frame object.
struct FrameOffset {
  int dx = 0, dy = 0;
};

// Callers form sums and differences of coordinates in long long, where they cannot overflow, and
// bring the result back into int range here.
int Clamped(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Each record of a drawing list, placed at (hw + dx, -(hh + dy)) with its points shifted by
// (-hw, -hh).
void WriteDrawingList(DxfOutput& out, const DxfExportContext& c, KbObject* o, int hw, int hh,
                      FrameOffset offset, const std::string& layer) {
  // The list of the state the sheet shows it in.
  const DxfPrimitive* list = view::EmbeddedDrawingList(o);
  const SheetRow* sheet = GetSheetRow(c.row);
  const bool port_labels = sheet && sheet->view_options[kViewPortLabels] != 0;
  const bool diagram_lines = GetSlotValueCount(o, "dsd_prim_list") > 0;
  const char* l = layer.c_str();
  const int x = Clamped(static_cast<long long>(hw) + offset.dx);
  const int y = Clamped(-(static_cast<long long>(hh) + offset.dy));
  // Points are measured from the object's centre, while x and y put the half size back. With hw =
  // 2,048, dx = 1,024 and v = 3,072, x is 3,072 and px gives 1,024; together they make v + dx =
  // 4,096.
  auto px = [&](int v) { return static_cast<int>(static_cast<long long>(v) - hw); };
  auto py = [&](int v) { return static_cast<int>(static_cast<long long>(v) - hh); };
  int guard = 0;
  // The guard ends the walk even when a damaged list links back to itself.
  for (const DxfPrimitive* p = list; p && guard < 10000000; p = p->next, ++guard) {
    switch (p->type) {
      case kDxfPrimitiveLine: {
        const auto* r = static_cast<const DxfLinePrimitive*>(p);
        out.Line(0, x, y, px(r->x1), py(r->y1), px(r->x2), py(r->y2), kSolidLineStyle, l);
        break;
      }
      case kDxfPrimitiveStyledLine: {
        const auto* r = static_cast<const DxfStyledLinePrimitive*>(p);
        // Widths from 1,024 up are taken as 1,024ths, so 3,072 becomes 3, while 5 stays 5.
        const int width = r->width >= 1024 ? r->width / 1024 : r->width;
        if (width <= 1) {
          out.Line(0, x, y, px(r->x1), py(r->y1), px(r->x2), py(r->y2), r->style, l);
          break;
        }
        // A width of 3 gives h = 1.5 * 1,024 = 1,536; from 20 upwards h stays at 10 * 1,024 =
        // 10,240.
        const int h = static_cast<int>(std::min(width * 0.5, double{kMaxHalfWidth}) * 1024);
        const int ax = px(r->x1), ay = py(r->y1), bx = px(r->x2), by = py(r->y2);
        // Two bands make up the thick line, one widened sideways and one up and down. For a level
        // line the first collapses to nothing and the second carries the thickness; for an upright
        // line it is the other way round.
        out.Solid(0, x, y, ax - h, ay, bx - h, by, bx + h, by, ax + h, ay, l);
        out.Solid(0, x, y, ax, ay - h, bx, by - h, bx, by + h, ax, ay + h, l);
        break;
      }
      case kDxfPrimitiveCircle: {
        const auto* r = static_cast<const DxfCirclePrimitive*>(p);
        // The colour picks the shape here: a circle in this one grey is written as a filled dot,
        // others as outlines.
        if (r->colour == kDotColour)
          out.FilledDot(0, x, y, px(r->cx), py(r->cy), r->radius, l);
        else
          out.Circle(0, x, y, px(r->cx), py(r->cy), r->radius, kSolidLineStyle, l);
        break;
      }
      case kDxfPrimitiveArc: {
        const auto* r = static_cast<const DxfArcPrimitive*>(p);
        out.Arc(0, x, y, px(r->cx), py(r->cy), r->radius, r->start, r->end, kSolidLineStyle, l);
        break;
      }
      case kDxfPrimitiveSolid: {
        const auto* r = static_cast<const DxfSolidPrimitive*>(p);
        // White solids are left out only for objects that hold dsd_prim_list values; elsewhere
        // they are written like other solids.
        if (r->colour == kWhite && diagram_lines) break;
        out.Solid(0, x, y, px(r->x1), py(r->y1), px(r->x2), py(r->y2), px(r->x3), py(r->y3),
                  px(r->x4), py(r->y4), l);
        break;
      }
      case kDxfPrimitiveDot: {
        const auto* r = static_cast<const DxfDotPrimitive*>(p);
        out.FilledDot(0, x, y, px(r->cx), py(r->cy), r->size, l);
        break;
      }
      case kDxfPrimitiveText: {
        if (!port_labels) break;
        const auto* r = static_cast<const DxfTextPrimitive*>(p);
        // The two parts are added into one alignment value: h_justify 1 with v_align 3 gives 16 +
        // 4 = 20. Values not listed fall back to 1 and 8, together 9.
        const int horizontal = r->h_justify == 0   ? 1
                               : r->h_justify == 2 ? 2
                               : (r->h_justify == 1 || (r->h_justify >= 3 && r->h_justify <= 5))
                                   ? 16
                                   : 1;
        const int vertical = r->v_align == 2 ? 16 : r->v_align == 3 ? 4 : 8;
        // A record height of 8 comes out as 8 * 1,024 / 4,096 * 0.5 = 1. The text is placed by the
        // bare offset, because r->x and r->y are passed without the half-size shift that px and py
        // apply.
        out.Text(0, r->rotation, horizontal + vertical, r->height * 1024.0 / 4096.0 * 0.5,
                 offset.dx, Clamped(-static_cast<long long>(offset.dy)), r->x, r->y, r->text, 0.0,
                 "TEXT");
        break;
      }
      default:
        return;  // not a drawing record: the rest is not to be trusted
    }
  }
}

void WritePartsList(DxfOutput& out, KbObject* o, int hw, int hh, FrameOffset offset,
                    const std::string& layer) {
  const long long dx = offset.dx, dy = offset.dy;
  const int s = kb::ReadSlot<int>(o, BlockStr(names::kStrTextSizeSlot)).value_or(0);
  const PartsListContent content = GetSheetPainterServices().BuildPartsList(o);
  const long long w = static_cast<long long>(o->box[2]) - o->box[0];
  const int y0 = Clamped(hh - 3072LL - dy), x0 = Clamped(dx - hw + kBlockShift);
  const int length = static_cast<int>(std::clamp<long long>(w - 10240, INT_MIN, INT_MAX));
  const char* l = layer.c_str();
  int r = 0;
  for (const std::string& row : content.rows) {
    // A rule above each row. Rows are s * 1,024 apart, so with s = 10 the second rule lies 10,240
    // below the first.
    out.Line(0, x0, y0 - r * s * 1024, 0, 0, length, 0, kSolidLineStyle, l);
    std::size_t start = 0;
    long long before = 0;
    // A row that ends in a separator leaves start equal to row.size(), which substr accepts and
    // turns into an empty text.
    for (std::size_t column = 0; column < content.widths.size() && start <= row.size(); ++column) {
      const std::size_t end = row.find(dxf_format::kColumnSeparator, start);
      const std::string text = row.substr(start, end == std::string::npos ? end : end - start);
      const long long tx = 15360 + before - hw + dx;
      // With s = 10 and r = 1 the text lies (5 + 10 + 5) * 1,024 = 20,480 below hh, between the
      // rules at 13,312 and 23,552, before dy is taken off.
      const long long ty = hh - (static_cast<long long>(s) / 2 + r * s + 5) * 1024 - dy;
      out.Text(0, 0, 1, s * 0.1, Clamped(tx), Clamped(ty), 0, 0, text.c_str(), 0.0, "0");
      // A width of 0 or less ends the columns, but only after this column's text has been written.
      if (content.widths[column] <= 0) break;
      before += content.widths[column];
      if (end == std::string::npos) break;
      start = end + 1;
    }
    ++r;
  }
  const int n = r;
  // The closing rule under the last row. The 3 * 1,024 here is the 3,072 in y0, so it lies n * s *
  // 1,024 below the first rule and falls on it when there are no rows.
  out.Line(0, x0, Clamped(hh - (static_cast<long long>(n) * s + 3) * 1024 - dy), 0, 0, length, 0,
           kSolidLineStyle, l);
  const int height = n * s * 1024;
  out.Line(0, x0, y0, 0, 0, 0, height, kSolidLineStyle, l);
  long long sum = 0;
  // One upright rule at the right edge of each column: widths of 4,096 and 6,144 put them 4,096
  // and 10,240 from the left edge.
  for (int width : content.widths) {
    if (width <= 0) break;
    sum += width;
    out.Line(0, Clamped(kBlockShift + sum - hw + dx), y0, 0, 0, 0, height, kSolidLineStyle, l);
  }
}

FrameOffset OffsetFromFrame(KbObject* o, KbObject* g, int angle) {
  const long long x1 = o->box[0], y1 = o->box[1], x2 = o->box[2], y2 = o->box[3];
  const long long gx1 = g->box[0], gy1 = g->box[1], gx2 = g->box[2], gy2 = g->box[3];
  // The angle decides which edges are compared, as the offset is wanted along the block's own
  // axes. At 90, an object whose bottom lies 10,240 above the frame's and whose left edge lies
  // 1,024 inside it gives (10,240, 1,024). Other angles give no offset.
  switch (angle) {
    case 0:
      return {Clamped(x1 - gx1), Clamped(y1 - gy1)};
    case 90:
      return {Clamped(gy2 - y2), Clamped(x1 - gx1)};
    case 180:
      return {Clamped(gx2 - x2), Clamped(gy2 - y2)};
    case 270:
      return {Clamped(y1 - gy1), Clamped(gx2 - x2)};
    default:
      return {};
  }
}

// The object's ports as circles of radius 0 on "CONNECTIONS", placed from the frame object's
// corner (rectangles and ellipses from their centre); internal ones only for T-junctions.
void WriteObjectPorts(DxfOutput& out, KbObject* o, KbObject* g, int angle, int hw, int hh) {
  const int n = GetSlotValueCount(o, PredefinedSymbol(names::kSymPortList));
  // The count on the object is refreshed here as a side effect of the export.
  o->port_count = n;
  const bool centred = IsCadRectObject(o) || IsCadEllipseObject(o);
  const bool junction = IsTriconnectionObject(o);
  const long long gx = g->box[0], gy = g->box[1];
  for (int k = 1; k <= n; ++k) {
    char slot[64];
    std::snprintf(slot, sizeof slot, BlockStr(names::kStrNumberedPortFormat), static_cast<long>(k));
    KbObject* p = kb::SlotObject(o, slot);
    // A numbered slot may be empty or name an object that is no longer valid; the remaining
    // numbers are still tried.
    if (!p || !IsValidObject(p)) continue;
    if (p->mark == kInternalMark && !junction) continue;
    const long long px = p->box[0], py = p->box[1];
    long long x = 0, y = 0;
    if (centred) {
      x = px - (o->box[0] + static_cast<long long>(hw)) + kBlockShift;
      y = (o->box[1] + static_cast<long long>(hh)) - py - kBlockShift;
    } else {
      // At angle 0 a port 2,048 to the right of the frame's corner and 1,024 below it gives x =
      // 7,168 and y = -6,144. The 5,120 in both is the placement shift that the writers take off
      // again.
      switch (angle) {
        case 0:
          x = px - gx + kBlockShift, y = gy - py - kBlockShift;
          break;
        case 90:
          x = gy - py + kBlockShift, y = gx - px - kBlockShift;
          break;
        case 180:
          x = gx - px + kBlockShift, y = py - gy - kBlockShift;
          break;
        case 270:
          x = py - gy + kBlockShift, y = px - gx - kBlockShift;
          break;
        default:
          continue;  // no place defined
      }
    }
    out.Circle(0, Clamped(x), Clamped(y), 0, 0, 0, kSolidLineStyle, kConnectionsLayer);
  }
}

void WriteObjectBlock(DxfOutput& out, DxfExportContext& c, KbObject* o, int index,
                      std::mt19937& random) {
  std::string name = o->name ? o->name : "";
  if (c.random_names) {
    char text[32];
    // The index is cut to its last three digits, so objects 1,005 and 2,005 both start from 5 and
    // differ only through the two random numbers.
    std::snprintf(text, sizeof text, BlockStr(names::kStrDxfRandomBlockFormat),
                  static_cast<long>(index % 1000), static_cast<int>(random() % 1000),
                  static_cast<int>(random() % 1000));
    name = text;
  }
  const std::string& block = c.names.ForObject(o, name);
  // The name that ForObject returned is stored, not the one asked for. It is set even if the block
  // turns out empty; the sweep in FormatDxfExport clears what is left.
  if (c.random_names) kb::SetSlot(o, BlockStr(names::kStrRandomBlockNameSlot), block.c_str());
  const std::string layer = DxfLayerName(c, o);
  const int angle = DxfObjectAngle(o);
  // An object that draws nothing itself (a table symbol's component off any frame object, a
  // wire's point) gets no block: a reader would list a pile of empty ones. An INSERT that names
  // it all the same still finds an (empty) block, added with the other missing ones.
  DxfOutput body;
  const int hw = static_cast<int>((static_cast<long long>(o->box[2]) - o->box[0]) / 2);
  const int hh = static_cast<int>((static_cast<long long>(o->box[3]) - o->box[1]) / 2);
  FrameOffset offset;
  // Without a frame object the offset stays (0, 0) and no ports are written.
  if (KbObject* frame = SymbolFrameObject(o)) {
    offset = OffsetFromFrame(o, frame, angle);
    WriteObjectPorts(body, o, frame, angle, hw, hh);
  }
  const int pen = kb::ReadSlot<int>(o, BlockStr(names::kStrPenStyleSlot)).value_or(kSolidLineStyle);
  if (IsCadRectObject(o)) {
    // The four sides are laid around the block's origin, which is the rectangle's centre.
    body.Line(0, 0, 0, -hw, -hh, hw, -hh, pen, layer.c_str());
    body.Line(0, 0, 0, -hw, -hh, -hw, hh, pen, layer.c_str());
    body.Line(0, 0, 0, -hw, hh, hw, hh, pen, layer.c_str());
    body.Line(0, 0, 0, hw, hh, hw, -hh, pen, layer.c_str());
  } else if (IsCadEllipseObject(o)) {
    // Angles are scaled to 1,024ths, so 90 becomes 92,160.
    const double start = GetSlotReal(o, BlockStr(names::kStrStartAngleSlot)) * 1024;
    const double end = GetSlotReal(o, BlockStr(names::kStrEndAngleSlot)) * 1024;
    // Angles no int holds draw nothing.
    if (std::isfinite(start) && std::isfinite(end) && std::fabs(start) < INT_MAX &&
        std::fabs(end) < INT_MAX - kEllipseFullTurnPlus) {
      const int s = static_cast<int>(start);
      int e = static_cast<int>(end);
      // Equal angles mean a whole ellipse, so the end is moved 361 * 1,024 on, a little past the
      // start. The limit on `end` above leaves room for this sum.
      if (s == e) e = s + kEllipseFullTurnPlus;
      body.EllipticArc(angle, 0, 0, 0, 0, hw, hh, s, e, pen, layer.c_str());
    }
  } else if (IsDxfObject(o)) {
    WriteDrawingList(body, c, o, hw, hh, offset, layer);
  } else if (IsObjectOfKind(o, kKindPartList)) {
    WritePartsList(body, o, hw, hh, offset, layer);
  }
  // Leaving before MarkWritten keeps the name listed as missing, which is how an INSERT that uses
  // it gets its empty block.
  if (body.text().empty()) return;
  c.names.MarkWritten(block);
  out.Printf(dxf_format::kBlockHead, block.c_str(), 0.0, 0.0);
  out.Append(body.text());
  out.Printf("%s", dxf_format::kBlockEnd);
}

void WriteObjectBlocks(DxfOutput& out, DxfExportContext& c) {
  // Must be settled before the loop, since WriteObjectBlock reads it to choose each name.
  c.random_names =
      platform::GetProfileInt(kProgramIniSection, BlockStr(names::kStrRandomBlockNamesKey), 0,
                              platform::SettingsFilePath()) != 0;
  // One generator runs through all objects, so with a fixed seed the names repeat only while the
  // same objects come in the same order.
  std::mt19937 random(RandomSeed().value_or(
      static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count())));
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != c.row) continue;
    // Comes before the tests below, which read class_code. Codes 1 and 2 get no block of their
    // own, and a connection gets one only when its mark is 1.
    ClassifyObject(o);
    if (o->class_code == 1 || o->class_code == 2) continue;
    if (o->class_code == kKindConnection && o->mark != 1) continue;
    WriteObjectBlock(out, c, o, i, random);
  }
}

}  // namespace

void SetDxfRandomSeed(std::optional<unsigned> seed) { RandomSeed() = seed; }

void WriteDxfBlocks(DxfOutput& out, DxfExportContext& c) {
  out.Printf("%s", dxf_format::kBlocksOpener);
  // Symbols go first, so their names are entered in c.names before those of the objects.
  WriteSymbolBlocks(out, c, CollectSymbols(c.row));
  WriteObjectBlocks(out, c);
}
