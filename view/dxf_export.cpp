/*
 * Builds the DXF text of one sheet in memory and writes it to a file in one go. FormatDxfExport
 * takes the sheet's extent, then fills three outputs: head, blocks and entities. Blocks and
 * entities share one context, whose name table tells which blocks were used and which were
 * written. Names used without a block get an empty one before the blocks section is closed and the
 * three texts are joined. The layer and angle helpers also serve the block writer.
 */
#include "view/dxf_export.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "kb/circuit_host.h"
#include "kb/draw_primitive.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/canvas.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_table.h"
#include "view/dxf_export_context.h"
#include "view/dxf_export_output.h"
#include "view/measure_primitive.h"

namespace {

constexpr int kDxfSheetLayers = 8;
constexpr int kConnectionShift = 10240;
constexpr int kMeasureFontSize = 4;
constexpr int kUnmeasuredCharacterWidth = 6144;
constexpr int kNonInstanceClassCodes[] = {1, 2};

const char* ExportSym(int index) { return PredefinedSymbol(index); }

// Rounded toward zero to the export step.
int RoundExtent(int value) { return value / kDxfExtentStep * kDxfExtentStep; }

std::vector<std::string> SheetLayerNames(int row) {
  const SheetRow* sheet = GetSheetRow(row);
  // An unknown sheet or one without layers gives an empty list, which makes DxfLayerName fall back
  // to plain numbers.
  if (!sheet || !sheet->layers) return {};
  return DxfLayerNames(
      std::vector<std::string>(sheet->layers->names.begin(), sheet->layers->names.end()));
}

// Connection lines: a polyline through the starts of the segments and the last end.
void WriteConnectionLines(DxfOutput& out, const DxfExportContext& c) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != c.row || !IsConnectionObject(o)) continue;
    KbObject* wire = kb::SlotObject(o, ExportSym(names::kSymWire));
    if (!wire) continue;
    const std::vector<int> x1 = kb::ReadSlotElements<int>(o, ExportSym(names::kSymGeometryX1));
    const std::vector<int> x2 = kb::ReadSlotElements<int>(o, ExportSym(names::kSymGeometryX2));
    const std::vector<int> y1 = kb::ReadSlotElements<int>(o, ExportSym(names::kSymGeometryY1));
    const std::vector<int> y2 = kb::ReadSlotElements<int>(o, ExportSym(names::kSymGeometryY2));
    // n from the shortest list: a damaged line never reads past one of them.
    const std::size_t count = std::min({x1.size(), x2.size(), y1.size(), y2.size()});
    if (count < 2) continue;
    // Mirrors y within the rounded extent. With ymin 0 and ymax 61,440, the point (10,240, 10,240)
    // becomes x = 0 and y = 61,440 - 10,240 + 10,240 = 61,440. The sum is formed in long long so
    // that it cannot overflow.
    const long long flip = static_cast<long long>(c.ymin) + c.ymax;
    // Segments of no length leave repeated points: each point is written once.
    bool first = true;
    int last_x = 0, last_y = 0;
    auto vertex = [&](int x, int y) {
      if (!first && x == last_x && y == last_y) return;
      first = false;
      last_x = x, last_y = y;
      out.Vertex(static_cast<int>(static_cast<long long>(x) - kConnectionShift),
                 static_cast<int>(flip - y + kConnectionShift), "LINES");
    };
    // Drawn in the wire's pen, as the sheet draws its segments.
    out.PolyLine(kb::ReadSlot<int>(wire, ExportSym(names::kSymLineWidth)).value_or(0), "LINES");
    std::size_t last = 0;
    for (std::size_t k = 0; k < count; ++k) {
      // A segment of four zeros ends the used part of the lists. `last` stays on the segment
      // before it, whose end point closes the polyline.
      if (x1[k] == 0 && x2[k] == 0 && y1[k] == 0 && y2[k] == 0) break;
      vertex(x1[k], y1[k]);
      last = k;
    }
    vertex(x2[last], y2[last]);
    out.Seqend();
  }
}

// Removes the random block names an export left on objects that got no INSERT.
class RandomNameSweep {
 public:
  explicit RandomNameSweep(int row) : row_(row) {}
  // Runs as FormatDxfExport returns, so the names set by the block writer are still there while
  // the entities are formatted.
  ~RandomNameSweep() {
    const char* slot = names::StringTableText(names::kStrRandomBlockNameSlot);
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (!o || o->sheet_row != row_) continue;
      if (const int own = FindOwnSlot(o, slot); own >= 0) DeleteSlot(o, own);
    }
  }
  RandomNameSweep(const RandomNameSweep&) = delete;
  RandomNameSweep& operator=(const RandomNameSweep&) = delete;

 private:
  int row_;
};

}  // namespace

std::string DxfLayerName(const DxfExportContext& c, KbObject* object) {
  int layer = kb::ReadSlot<int>(object, ExportSym(names::kSymLayer)).value_or(1);
  // Layers count from 1, so layer 3 takes c.layers[2]. A number outside 1 to 8 becomes 1. A list
  // that is not empty must hold eight names, as the number is held to that range and not to the
  // list's size.
  if (layer < 1 || layer > kDxfSheetLayers) layer = 1;
  if (!c.layers.empty()) return c.layers[layer - 1];
  return std::to_string(layer);
}

int DxfObjectAngle(KbObject* object) {
  return kb::ReadSlot<int>(object, ExportSym(names::kSymAngle)).value_or(0);
}

void RotateQuadrantOffset(int angle, int dx, int dy, int* out_x, int* out_y) {
  *out_x = dx;
  *out_y = dy;
  // For the offset (3, 1), 90 gives (1, -3), 180 gives (-3, -1) and 270 gives (-1, 3).
  switch (angle) {
    case 90:
      *out_x = dy, *out_y = -dx;
      break;
    case 180:
      *out_x = -dx, *out_y = -dy;
      break;
    case 270:
      *out_x = -dy, *out_y = dx;
      break;
    default:
      break;
  }
}

int MeasureExportTextWidth(int /*sheet_row*/, const char* text) {
  if (!text) return 0;
  static DrawPrimitive record = [] {
    DrawPrimitive r{};
    r.type = DrawPrimitiveType::kText;
    r.object_index = -1;
    return r;
  }();
  static std::string copy;  // replaced, never leaked, on each call
  copy = text;
  std::replace(copy.begin(), copy.end(), 'I', '1');
  // The record points into the static copy, so the text stays alive after the call. Both are
  // shared by all calls, which therefore must not overlap.
  record.text = copy.data();
  SetFontSize(record, kMeasureFontSize);
  platform::Rect box;
  // When measuring fails, three characters count as 3 * 6,144 = 18,432; the product is capped at
  // INT_MAX before the cast.
  if (!MeasurePrimitive(record, &box, true))
    return static_cast<int>(
        std::min<std::size_t>(copy.size() * kUnmeasuredCharacterWidth, INT_MAX));
  return 2 * (box.right - box.left);
}

// With a step of 6,144, 20,000 becomes 18,432, and a minimum of -7,000 becomes -6,144 and is then
// lifted to 0. The maximum gets no such floor.
void RoundDxfExtent(int* xmin, int* ymin, int* xmax, int* ymax) {
  *xmin = std::max(RoundExtent(*xmin), 0);
  *ymin = std::max(RoundExtent(*ymin), 0);
  *xmax = RoundExtent(*xmax);
  *ymax = RoundExtent(*ymax);
}

std::optional<std::string> FormatDxfExport(int sheet_row) {
  CircuitHost& host = GetCircuitHost();
  host.ShowStatusText(kStatusExportingDxf);
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  if (!GetSheetExtents(sheet_row, &xmin, &ymin, &xmax, &ymax, MeasureExportTextWidth, false, false,
                       false)) {
    host.ShowStatusText(0);
    return std::nullopt;
  }
  DxfExportContext c;
  c.row = sheet_row;
  // Rounding comes before ymin and ymax enter the context, so the header and the mirrored y values
  // work from the same figures.
  RoundDxfExtent(&xmin, &ymin, &xmax, &ymax);
  c.ymin = ymin;
  c.ymax = ymax;
  c.layers = SheetLayerNames(sheet_row);

  DxfOutput head;
  head.Header(xmin, xmax, ymin, ymax);
  // These pointers lead into c.layers, which must not change until Tables has run.
  std::vector<const char*> layer_texts;
  for (const std::string& name : c.layers) layer_texts.push_back(name.c_str());
  head.Tables(layer_texts.empty() ? nullptr : layer_texts.data());

  // Random block names live only for one export, whatever way it ends.
  const RandomNameSweep sweep(sheet_row);
  DxfOutput blocks;
  WriteDxfBlocks(blocks, c);
  DxfOutput entities;
  entities.Printf("%s", dxf_format::kEntitiesOpener);
  WriteConnectionLines(entities, c);
  WriteDxfComponents(entities, c);
  entities.Printf("%s", dxf_format::kFileEnd);

  // An INSERT whose symbol has no block still names one that exists.
  for (const std::string& name : c.names.UsedButNotWritten()) {
    blocks.Printf(dxf_format::kBlockHead, name.c_str(), 0.0, 0.0);
    blocks.Printf("%s", dxf_format::kBlockEnd);
  }
  // Closed only now, so that the blocks added above still fall inside the section.
  blocks.Printf("%s", dxf_format::kSectionEnd);
  host.ShowStatusText(0);
  return head.text() + blocks.text() + entities.text();
}

int ExportDxf(int sheet_row, std::FILE* file) {
  const std::optional<std::string> text = FormatDxfExport(sheet_row);
  if (!text || !file) return 0;
  if (std::fwrite(text->data(), 1, text->size(), file) != text->size()) return 0;
  // Flushing here makes a late write error, such as a full disk, count as a failure. The file
  // stays open for the caller to close.
  return std::fflush(file) == 0 && !std::ferror(file) ? 1 : 0;
}
