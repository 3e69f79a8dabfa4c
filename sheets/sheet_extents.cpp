#include "sheets/sheet_extents.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "kb/class_names.h"
#include "kb/connection_pass.h"
#include "kb/kb_context.h"
#include "kb/move_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "sheets/inert_sheet_extents_services.h"
#include "sheets/sheet_table.h"

namespace {

// The wire classes, looked up once a walk rather than once an object.
struct WireClasses {
  const char* texts[3] = {nullptr, nullptr, nullptr};
  KbObject* classes[3] = {nullptr, nullptr, nullptr};
  WireClasses() {
    int n = 0;
    for (int entry : {names::kStrPneumaticWireClass, names::kStrHydraulicWireClass,
                      names::kStrElectricWireClass}) {
      texts[n] = names::StringTableText(entry);
      classes[n] = FindObject(texts[n]);
      ++n;
    }
  }
  bool operator==(const WireClasses&) const = default;
};

// IsInstanceOf with the class object found beforehand: the same answer without a name lookup.
bool IsInstanceOfClass(KbObject* o, const char* class_name, KbObject* class_object) {
  if (o == nullptr || o->parent_count == 0) return false;
  if (class_name == o->name) return true;
  if (class_object == nullptr) return false;
  for (int i = 0; i < o->parent_count; ++i) {
    KbObject* parent = o->parents[i];
    if (parent == class_object || IsDescendantOf(parent, class_object)) return true;
  }
  return false;
}

// A wire object joins two ports and draws nothing itself: its line segments are objects of
// their own. Its box stays empty at the origin, which would pull every wired sheet's extent
// there (zoom to fit, the shift into the positive area and the live-move limit all read it).
bool IsWireObject(KbObject* o, const WireClasses& wires) {
  for (int i = 0; i < 3; ++i)
    if (IsInstanceOfClass(o, wires.texts[i], wires.classes[i])) return true;
  return false;
}

constexpr int kUnit = 1024;
constexpr int kGrow = 10 * kUnit;
constexpr int kNearEdge = 160 * kUnit;
constexpr int kMarkInternal = 4;
constexpr int kSymbolKindCylinderA = 24;
constexpr int kSymbolKindCylinderB = 38;

// Before the program installs its services.
InertSheetExtentsServices g_default_services;
SheetExtentsServices* g_services = &g_default_services;

// In 64 bits: a box at the ends of int grows past them by its margin, rods and labels; the
// area is brought back within int once, when it is reported.
struct Box {
  std::int64_t left, top, right, bottom;
};

// Grows the side the object faces (0 right, 90 top, 180 left, 270 bottom) or the opposite one.
void GrowSide(Box& box, int angle, std::int64_t amount, bool opposite) {
  int side = ((angle % 360) + 360) % 360;
  if (opposite) side = (side + 180) % 360;
  if (side == 0)
    box.right += amount;
  else if (side == 90)
    box.top -= amount;
  else if (side == 180)
    box.left -= amount;
  else
    box.bottom += amount;
}

// A double as int, saturating; NaN is 0 (the cast of either is undefined).
int SaturatedInt(double value) {
  if (!(value == value)) return 0;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  return static_cast<int>(value);
}

int Scaled(double value) { return SaturatedInt(std::abs(value) < 1024 ? value * 1024 : value); }

bool IsComponent(KbObject* o) {
  const int code = o->class_code;
  if (code == kKindFramed || code == kKindText || code == kKindTriconnection) return true;
  return IsUnclassifiedKind(o->class_code) && IsInstanceOf(o, kb_class::kFramedSymbol);
}

void AddComponentExtras(int row, KbObject* o, Box& box, int angle, TextWidthCallback width_of,
                        bool no_value_bars) {
  SheetExtentsServices& s = *g_services;
  const int kind = o->circuit_word_b;
  double stroke = 0, rod = 0;
  if ((kind == kSymbolKindCylinderA || kind == kSymbolKindCylinderB) &&
      s.RodValues(o, &stroke, &rod)) {
    const std::int64_t l = Scaled(stroke), n = Scaled(rod);
    if (n < l) GrowSide(box, angle, l - n, false);
    if (l < n) GrowSide(box, angle, n - l, true);
  }
  double value = 0, range = 0, number = 0;
  bool far_side = false;
  if (!s.ValueBar(o, &value, &range, &number, &far_side)) return;
  int text_width = 0;
  if (width_of != nullptr) text_width = width_of(row, s.FormatValue(number).c_str());
  const double h = range == 0.0 ? 100.0 : range;
  const double i = (value < 0 || no_value_bars) ? 0.0 : value;
  const double k = std::min(h, i) / h;
  std::int64_t near = SaturatedInt(k * 61440 + 10240);
  const SheetRow* sheet = GetSheetRow(row);
  if (!no_value_bars && sheet != nullptr && sheet->run_state == kRunRunning &&
      (sheet->view_options[kViewValues] & 0x1800) != 0) {
    near += text_width;
  }
  const std::int64_t far = far_side ? SaturatedInt((1 - k) * 61440 + 5120) : 0;
  GrowSide(box, angle, near, false);
  GrowSide(box, angle, far, true);
}

void AddLabel(int row, KbObject* o, Box& box, int angle, TextWidthCallback width_of) {
  SheetExtentsServices& s = *g_services;
  const char* label = s.LabelText(o);
  if (label == nullptr || label[0] == '\0') return;
  const std::int64_t w = std::int64_t{width_of != nullptr ? width_of(row, label) : 0} + 4 * kUnit;
  KbObject* attached = s.AttachedObject(o);
  if (attached == nullptr) {
    GrowSide(box, angle, w, false);
    return;
  }
  const std::int64_t a_left = std::min(attached->box[0], attached->box[2]);
  const std::int64_t a_right = std::max(attached->box[0], attached->box[2]);
  const std::int64_t a_top = std::min(attached->box[1], attached->box[3]);
  const std::int64_t a_bottom = std::max(attached->box[1], attached->box[3]);
  const std::int64_t inside = 12 * kUnit;
  // Each side grows unless the object's edge lies well inside the attached object's.
  if (box.left + kGrow < a_left + inside) box.left -= w;
  if (box.right - kGrow > a_right - inside) box.right += w;
  if (box.top + kGrow < a_top + inside) box.top -= w;
  if (box.bottom - kGrow > a_bottom - inside) box.bottom += w;
}

}  // namespace

std::string PlainValueText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

SheetExtentsServices& GetSheetExtentsServices() { return *g_services; }
void SetSheetExtentsServices(SheetExtentsServices* services) {
  g_services = services ? services : &g_default_services;
}

namespace {

struct Area {
  int any = 0;
  int min_x = INT_MAX, min_y = INT_MAX, max_x = INT_MIN, max_y = INT_MIN;
};

Area ComputeSheetExtents(int row, const WireClasses& wires, TextWidthCallback width_of,
                         bool selected_only, bool no_value_bars, bool layers_shown_only) {
  SheetExtentsServices& s = *g_services;
  bool any = false;
  Box area{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o->sheet_row != row) continue;
    if (IsConnectionObject(o) || IsWireObject(o, wires)) continue;
    if (layers_shown_only && !IsLayerShown(row, s.Layer(o))) continue;
    if (selected_only) {
      KbObject* attached = s.AttachedObject(o);
      if (o->mark != 1 && !(attached != nullptr && attached->mark == 1)) continue;
    }
    if (o->mark == kMarkInternal) continue;
    Box box{std::int64_t{std::min(o->box[0], o->box[2])} - kGrow,
            std::int64_t{std::min(o->box[1], o->box[3])} - kGrow,
            std::int64_t{std::max(o->box[0], o->box[2])} + kGrow,
            std::int64_t{std::max(o->box[1], o->box[3])} + kGrow};
    const bool near_edge = !any || box.left < area.left + kNearEdge ||
                           box.right > area.right - kNearEdge || box.top < area.top + kNearEdge ||
                           box.bottom > area.bottom - kNearEdge;
    if (near_edge) {
      const int angle = s.RotationAngle(o);
      if (!IsLineSegmentObject(o) && IsComponent(o)) {
        AddComponentExtras(row, o, box, angle, width_of, no_value_bars);
      }
      AddLabel(row, o, box, angle, width_of);
    }
    area.left = std::min(area.left, box.left);
    area.top = std::min(area.top, box.top);
    area.right = std::max(area.right, box.right);
    area.bottom = std::max(area.bottom, box.bottom);
    any = true;
    if (area.bottom - area.top < 30 * kUnit) {  // a flat drawing keeps some height
      area.top -= 8 * kUnit;
      area.bottom += 8 * kUnit;
    }
  }
  if (!any) return Area{};
  const auto within = [](std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
  };
  return Area{1, within(area.left), within(area.top), within(area.right), within(area.bottom)};
}

// What a whole-sheet extent was computed from. With the default services the extent reads
// only the objects' boxes, marks and classes: those of the sheet's objects, and every entry of
// the object table, are folded into one stamp, so that any edit that moves, adds, deletes,
// turns internal or reclassifies an object (wherever it writes the fields) changes it.
struct ExtentKey {
  int row = -1;
  TextWidthCallback width_of = nullptr;
  bool no_value_bars = false;
  int sheet_type = 0;
  int run_state = 0;
  int view_values = 0;
  WireClasses wires;
  int table_count = 0;
  std::uint64_t objects = 0;
  bool operator==(const ExtentKey&) const = default;
};

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x9E3779B97F4A7C15ull; }

std::uint64_t Pair(int a, int b) {
  return static_cast<std::uint32_t>(a) | std::uint64_t{static_cast<std::uint32_t>(b)} << 32;
}

// One read of each object of the sheet, nothing it points to: an added parent grows the
// parent count, and a class deleted under an object changes the table's entries.
std::uint64_t StampObjects(int row) {
  std::uint64_t h = 0;
  const std::vector<KbObject*>& table = Kb().table;
  for (std::size_t i = 2; i < table.size(); ++i) {
    const KbObject* o = table[i];
    h = Mix(h, reinterpret_cast<std::uintptr_t>(o));
    if (o == nullptr || o->sheet_row != row) continue;
    h = Mix(h, Pair(o->box[0], o->box[1]));
    h = Mix(h, Pair(o->box[2], o->box[3]));
    h = Mix(h, Pair((o->mark == kMarkInternal) | o->class_code << 1 | o->parent_count << 9,
                    o->circuit_word_b));
    h = Mix(h, reinterpret_cast<std::uintptr_t>(o->parents));
  }
  return h;
}

ExtentKey KeyOf(int row, const SheetRow& sheet, const WireClasses& wires,
                TextWidthCallback width_of, bool no_value_bars) {
  return ExtentKey{row,        width_of,           no_value_bars,
                   sheet.type, sheet.run_state,    sheet.view_options[kViewValues],
                   wires,      ObjectTableCount(), StampObjects(row)};
}

struct ExtentCache {
  bool valid = false;
  ExtentKey key;
  Area area;
};
ExtentCache g_cache;

int Report(const Area& area, int* min_x, int* min_y, int* max_x, int* max_y) {
  if (!area.any) return 0;
  *min_x = area.min_x;
  *min_y = area.min_y;
  *max_x = area.max_x;
  *max_y = area.max_y;
  return 1;
}

}  // namespace

int GetSheetExtents(int row, int* min_x, int* min_y, int* max_x, int* max_y,
                    TextWidthCallback width_of, bool selected_only, bool no_value_bars,
                    bool layers_shown_only) {
  *min_x = INT_MAX;
  *min_y = INT_MAX;
  *max_x = INT_MIN;
  *max_y = INT_MIN;
  const SheetRow* sheet = GetSheetRow(row);
  if (sheet == nullptr) return 0;
  const bool has_extents = row == 0 || sheet->type == kSheetCircuit || sheet->type == kSheetLibrary;
  if (!has_extents) return 0;
  const WireClasses wires;
  // The whole sheet's extent is asked for on every half-second repaint of a running sheet
  // with many animated objects: kept while nothing it was computed from has changed. Other
  // services may read slots and outside state, so only the default's answers are kept.
  const bool keep = !selected_only && !layers_shown_only && g_services == &g_default_services;
  if (!keep) {
    const Area area =
        ComputeSheetExtents(row, wires, width_of, selected_only, no_value_bars, layers_shown_only);
    return Report(area, min_x, min_y, max_x, max_y);
  }
  const ExtentKey key = KeyOf(row, *sheet, wires, width_of, no_value_bars);
  if (!g_cache.valid || !(g_cache.key == key)) {
    g_cache.area = ComputeSheetExtents(row, wires, width_of, false, no_value_bars, false);
    // The walk classifies objects it had not met before: the key is taken after it.
    g_cache.key = KeyOf(row, *sheet, wires, width_of, no_value_bars);
    g_cache.valid = true;
  }
  return Report(g_cache.area, min_x, min_y, max_x, max_y);
}
