#include "view/component_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/named_object_cache.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "sheets/sheet_table.h"
#include "view/actuating_elements.h"
#include "view/component_parts.h"
#include "view/number_format.h"
#include "view/painter_drawing.h"
#include "view/primitive_drawer.h"
#include "view/sheet_painter.h"
#include "view/sheet_painter_services.h"
#include "view/symbol_paint_options.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

constexpr int kWindowBackground = 0x2000000;
constexpr int kLabelSize = -1;
constexpr long long kSoundInterval = 900;
constexpr int kValuesOfFlagged = 0x200;
constexpr int kValuesOfAll = 0x400;
constexpr int kCountersOfFlagged = 0x2000;
constexpr int kCountersOfAll = 0x4000;
constexpr int kAppendUnit = 0x8000;

// The order in which an unclassified object is tested; the first class it belongs to decides.
// The switched-position kinds come last: they are drawn only on circuit sheets.
// Drawing kinds run from 2 to 42.
constexpr int kDrawKindClassCount = 43;

constexpr int kClassifyOrder[] = {kDrawKindCylinder,
                                  kDrawKindSolenoid,
                                  kDrawKindPressureSwitch,
                                  kDrawKindIndicatorLight,
                                  kDrawKindOffDelayRelay,
                                  kDrawKindRelay,
                                  kDrawKindOnDelayRelay,
                                  kDrawKindLatchingRelay,
                                  kDrawKindLatchingOnDelayRelay,
                                  kDrawKindLatchingOffDelayRelay,
                                  kDrawKindCounter,
                                  kDrawKindPresetCounter,
                                  kDrawKindDownCounter,
                                  kDrawKindCountingRelay,
                                  kDrawKindDifferenceCounter,
                                  kDrawKindLimitButton,
                                  kDrawKindRollerValve,
                                  kDrawKindPushButton,
                                  kDrawKindSwitch,
                                  kDrawKindTimeRelay,
                                  kDrawKindProximitySwitch,
                                  kDrawKindEndSwitch,
                                  kDrawKindMakePushButton,
                                  kDrawKindBreakPushButton,
                                  kDrawKindMotor,
                                  kDrawKindBuzzer,
                                  kDrawKindLamp,
                                  kDrawKindMakeContact,
                                  kDrawKindBreakContact,
                                  kDrawKindChangeoverContact,
                                  kDrawKindPressureGauge,
                                  kDrawKindLevelDisplay,
                                  kDrawKindPressureDisplay,
                                  kDrawKindTemperatureDisplay,
                                  kDrawKindDistanceMeter,
                                  kDrawKindFlowDisplay,
                                  kDrawKindValueDisplay,
                                  kDrawKindSwitchedPosition,
                                  kDrawKindSecondSwitchedPosition};

long long g_last_sound_clock = 0;

// Objects being drawn up the call chain: a marker object that shows itself cannot recurse.
std::vector<KbObject*>& DrawingChain() {
  static std::vector<KbObject*> chain;
  return chain;
}

class ChainEntry {
 public:
  explicit ChainEntry(KbObject* object) { DrawingChain().push_back(object); }
  ~ChainEntry() { DrawingChain().pop_back(); }
  ChainEntry(const ChainEntry&) = delete;
  ChainEntry& operator=(const ChainEntry&) = delete;
};

int Clamp(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

bool FlagSet(KbObject* object, const char* slot) {
  const kb::TypedWord word = kb::ReadSlotWord(object, slot);
  return (word.type == kKbInt || word.type == kKbBoolean) && word.word != 0;
}

// An integer label's value: an INT, or a FLOAT that fits an int; none for NaN or out of range.
std::optional<long> IntegerValue(KbObject* object, const char* slot) {
  const kb::TypedWord word = kb::ReadSlotWord(object, slot);
  if (word.type == kKbInt) {
    if (word.word < INT32_MIN || word.word > INT32_MAX) return std::nullopt;
    return static_cast<long>(word.word);
  }
  if (word.type == kKbFloat) {
    const double v = kb::Decode<double>(word).value_or(0.0);
    if (!std::isfinite(v) || v >= 2147483648.0 || v <= -2147483649.0) return std::nullopt;
    return static_cast<long>(v);
  }
  return std::nullopt;
}

std::optional<double> RealValue(KbObject* object, const char* slot) {
  const kb::TypedWord word = kb::ReadSlotWord(object, slot);
  if (word.type == kKbInt) return static_cast<double>(word.word);
  if (word.type == kKbFloat) return kb::Decode<double>(word);
  return std::nullopt;
}

bool HasNoValueFacet(KbObject* object, const char* slot) {
  return HasFacet(object, slot, Str(names::kStrNoValueFacet)) != 0;
}

std::string FormatLong(int format_entry, long value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, Str(format_entry), value);
  return buffer;
}

std::string WithUnit(const ComponentFrame& f, std::string text) {
  if (f.values_mask & kAppendUnit) {
    if (const char* unit = kb::SlotText(f.object, Str(names::kStrUnitSlot))) {
      text += ' ';
      text += unit;
    }
  }
  return text;
}

void Label(const ComponentFrame& f, int dx, int dy, int alignment, const char* text, int frame) {
  if (text == nullptr || text[0] == '\0') return;
  const platform::Point centre{Clamp(std::int64_t{f.x} + f.half_width),
                               Clamp(std::int64_t{f.y} + f.half_height)};
  GetPainterDrawing().Label(f.sheet, f.angle, f.mark, 0, kWindowBackground, centre, {dx, dy},
                            alignment, text, kLabelSize, frame);
}

const char* Designation(KbObject* object) {
  const char* text = kb::SlotText(object, Str(names::kStrDesignationSlot));
  return text ? GetNormalizedName(text) : nullptr;
}

void DesignationLabel(const ComponentFrame& f, int dx, int dy, int alignment) {
  Label(f, dx, dy, alignment, Designation(f.object), f.mark_electrical);
}

bool CountersShown(const ComponentFrame& f) {
  return ((f.values_mask & kCountersOfAll) && !f.knowledge_base_sheet) ||
         ((f.values_mask & kCountersOfFlagged) &&
          FlagSet(f.object, Str(names::kStrShowCounterSlot)));
}

void CounterLabel(const ComponentFrame& f, int dx, int dy) {
  if (!CountersShown(f)) return;
  if (auto value = IntegerValue(f.object, Str(names::kStrCounterSlot))) {
    Label(f, dx, dy, kAlignCentre, FormatLong(names::kStrCounterFormat, *value).c_str(), 0);
  }
}

// The frame of a limit valve's text: by the kind of object that bears it.
int LimitTextFrame(const ComponentFrame& f, const char* text, const char* link_slot) {
  if (!f.mark_mechanical && !f.mark_electrical) return 0;
  switch (FindObjectByDesignation(f.object, f.sheet, text, link_slot)) {
    case 1:
      return f.mark_mechanical;
    case 2:
      return f.mark_electrical;
    default:
      return 0;
  }
}

void CylinderValue(const ComponentFrame& f, int m) {
  if (!f.running || f.knowledge_base_sheet) return;
  const bool shown =
      (f.values_mask & kValuesOfAll) ||
      ((f.values_mask & kValuesOfFlagged) && FlagSet(f.object, Str(names::kStrShowValuesSlot)));
  const char* slot = Str(names::kStrDisplayValueSlot);
  if (!shown || HasNoValueFacet(f.object, slot)) return;
  const std::optional<double> value = RealValue(f.object, slot);
  if (!value) return;
  Label(f, Clamp(std::int64_t{m} + 5120), 10240, kAlignLeft,
        WithUnit(f, CylinderValueText(*value)).c_str(), 0);
}

void ValueDisplay(const ComponentFrame& f) {
  if (const std::optional<ValueDisplayReading> reading = ReadValueDisplay(f.object))
    Label(f, -5120, -12288, kAlignCentre, reading->text.c_str(), 0);
}

}  // namespace

int ContactLabelOffset(KbObject* object) {
  const char* designation = Designation(object);
  KbObject* element = designation ? FindVariantObject(object, designation) : nullptr;
  if (element) {
    for (int kind : {kDrawKindRelay, kDrawKindOnDelayRelay, kDrawKindLatchingOnDelayRelay,
                     kDrawKindLatchingOffDelayRelay}) {
      if (IsOfDrawKind(element, kind)) return 10240;
    }
    if (IsOfDrawKind(element, kDrawKindPressureSwitch)) return 22528;
    if (IsOfDrawKind(element, kDrawKindOffDelayRelay)) return 0;
  }
  return kb::ReadSlot<int>(object, Str(names::kStrSwitchTypeSlot)).value_or(0) > 0 ? 18432 : 0;
}

std::optional<DesignationPlace> KindDesignationPlace(int kind, int half_width, int half_height,
                                                     int contact_offset) {
  const std::int64_t n = std::min(half_width, half_height), m = std::max(half_width, half_height);
  switch (kind) {
    case kDrawKindSolenoid:
    case kDrawKindRelay:
    case kDrawKindOnDelayRelay:
    case kDrawKindCountingRelay:
      return DesignationPlace{Clamp(-m - 3072), 0, kAlignRight};
    case kDrawKindPressureSwitch:
      return DesignationPlace{Clamp(m + 2048), 0, kAlignLeft};
    case kDrawKindIndicatorLight:
      return DesignationPlace{Clamp(-m), 8192, kAlignRight};
    case kDrawKindOffDelayRelay:
    case kDrawKindLimitButton:
    case kDrawKindSwitch:
    case kDrawKindMotor:
    case kDrawKindLamp:
      return DesignationPlace{Clamp(-n - 3072), 0, kAlignRight};
    case kDrawKindPushButton:
      return DesignationPlace{Clamp(10240 - n), 0, kAlignRight};
    case kDrawKindMakeContact:
    case kDrawKindBreakContact:
    case kDrawKindChangeoverContact:
      return DesignationPlace{Clamp(-n - contact_offset), 0, kAlignRight};
    case kDrawKindTimeRelay:
    case kDrawKindEndSwitch:
    case kDrawKindMakePushButton:
    case kDrawKindBreakPushButton:
    case kDrawKindProximitySwitch:
      return DesignationPlace{0, Clamp(-n - 6144), kAlignCentre};
    case kDrawKindBuzzer:
      return DesignationPlace{0, Clamp(-n - 2048), kAlignCentre};
    case kDrawKindLatchingRelay:
    case kDrawKindLatchingOnDelayRelay:
    case kDrawKindLatchingOffDelayRelay:
      return DesignationPlace{0, Clamp(-n - 8192), kAlignCentre};
    default:
      return std::nullopt;
  }
}

namespace {

void KindLabels(ComponentFrame& f) {
  const int n = std::min(f.half_width, f.half_height), m = std::max(f.half_width, f.half_height);
  ComponentParts& parts = GetComponentParts();
  const std::int64_t n64 = n;
  if (const auto place =
          KindDesignationPlace(f.kind, f.half_width, f.half_height, f.contact_offset))
    DesignationLabel(f, place->dx, place->dy, place->alignment);
  switch (f.kind) {
    case kDrawKindCylinder:
      parts.DrawCylinder(f);
      CylinderValue(f, m);
      break;
    case kDrawKindCountingRelay:
      if (!f.knowledge_base_sheet) {
        if (auto value = IntegerValue(f.object, Str(names::kStrValueSlot))) {
          Label(f, 6144, 0, kAlignCentre, FormatLong(names::kStrIntegerFormat, *value).c_str(), 0);
        }
      }
      break;
    case kDrawKindRollerValve: {
      const char* l1 = kb::SlotText(f.object, Str(names::kStrLabelSlot1));
      const char* l2 = kb::SlotText(f.object, Str(names::kStrLabelSlot2));
      if (l1)
        Label(f, 2048, Clamp(-n64 - 8192), kAlignLeft, l1,
              LimitTextFrame(f, l1, Str(names::kStrLinkNameSlot)));
      if (l2) Label(f, 2048, Clamp(n64 + 8192), kAlignLeft, l2, LimitTextFrame(f, l2, nullptr));
      break;
    }
    case kDrawKindCounter:
      CounterLabel(f, 0, Clamp(-n64 - 4096));
      break;
    case kDrawKindPresetCounter:
    case kDrawKindDownCounter:
      CounterLabel(f, -58368, 25600);
      break;
    case kDrawKindDifferenceCounter:
      if (!f.knowledge_base_sheet) {
        auto a = IntegerValue(f.object, Str(names::kStrValueSlot));
        auto b = IntegerValue(f.object, Str(names::kStrSecondValueSlot));
        if (a && b)
          Label(f, -14336, 0, kAlignCentre, FormatLong(names::kStrIntegerFormat, *a - *b).c_str(),
                0);
      }
      break;
    case kDrawKindValueDisplay:
      ValueDisplay(f);
      break;
    default:
      break;  // value displays and switched positions are drawn with the symbol
  }
}

// The symbol name to show; while running an animation list steps every half second.
const char* ChooseSymbol(ComponentFrame& f) {
  KbObject* o = f.object;
  const char* symbol_slot = Sym(names::kSymSymbolName);
  if (!f.running) {
    const char* stopped = kb::SlotText(o, Str(names::kStrStoppedSymbolSlot));
    return stopped ? stopped : kb::SlotText(o, symbol_slot);
  }
  const char* list = Str(names::kStrAnimationSlot);
  const kb::TypedWord first = kb::ReadSlotWord(o, list);
  if (first.type == 0) return kb::SlotText(o, symbol_slot);
  const int count = GetSlotValueCount(o, list);
  if (count < 2) return kb::TextOf({first.type, GetSlotListValue(o, list, 0)});
  SheetPainterServices& services = GetSheetPainterServices();
  const long long step = services.AnimationStep();
  const int index = static_cast<int>(((step % count) + count) % count);
  const char* symbol = kb::TextOf({first.type, GetSlotListValue(o, list, index)});
  if (index == 1) {
    const long long now = services.ClockMilliseconds();
    if (now - g_last_sound_clock >= kSoundInterval) {
      CircuitHost& host = GetCircuitHost();
      if (services.SoundsOn() && host.GetActiveSheet() == f.sheet && symbol) {
        char name[512];
        std::snprintf(name, sizeof name, Str(names::kStrSoundFileFormat), symbol);
        host.PlaySoundFile(host.GetBaseFolder() + "/" + name);
      }
      g_last_sound_clock = now;
    }
  }
  // The timer repaints the listed objects; each is listed once.
  if (SheetRow* row = GetSheetRow(f.sheet); row && f.sheet > 0) {
    const int table_index = LocateObject(o);
    auto& animated = row->animated_objects;
    if (table_index >= 0 &&
        std::find(animated.begin(), animated.end(), table_index) == animated.end()) {
      animated.push_back(table_index);
    }
  }
  return symbol;
}

}  // namespace

const char* DrawKindClass(int kind) {
  switch (kind) {
    case kDrawKindCylinder:
      return Str(names::kStrCylinderClass);
    case kDrawKindSolenoid:
      return Str(names::kStrSolenoidKindClass);
    case kDrawKindPressureSwitch:
      return Str(names::kStrPressureSwitchKindClass);
    case kDrawKindIndicatorLight:
      return Str(names::kStrIndicatorLightKindClass);
    case kDrawKindOffDelayRelay:
      return Str(names::kStrOffDelayRelayKindClass);
    case kDrawKindRelay:
      return Str(names::kStrRelayKindClass);
    case kDrawKindOnDelayRelay:
      return Str(names::kStrOnDelayRelayKindClass);
    case kDrawKindCountingRelay:
      return Str(names::kStrCountingRelayKindClass);
    case kDrawKindPushButton:
      return Str(names::kStrPushButtonKindClass);
    case kDrawKindLimitButton:
      return Str(names::kStrLimitButtonKindClass);
    case kDrawKindSwitch:
      return Str(names::kStrSwitchKindClass);
    case kDrawKindMotor:
      return Str(names::kStrMotorKindClass);
    case kDrawKindLamp:
      return Str(names::kStrLampKindClass);
    case kDrawKindMakeContact:
      return Str(names::kStrMakeContactKindClass);
    case kDrawKindBreakContact:
      return Str(names::kStrBreakContactKindClass);
    case kDrawKindChangeoverContact:
      return Str(names::kStrChangeoverContactKindClass);
    case kDrawKindPressureGauge:
      return Str(names::kStrPressureGaugeKindClass);
    case kDrawKindFlowDisplay:
      return Str(names::kStrFlowDisplayKindClass);
    case kDrawKindPressureDisplay:
      return Str(names::kStrPressureDisplayKindClass);
    case kDrawKindDistanceMeter:
      return Str(names::kStrDistanceMeterKindClass);
    case kDrawKindValueDisplay:
      return Str(names::kStrValueDisplayKindClass);
    case kDrawKindSwitchedPosition:
      return Str(names::kStrSwitchedPositionKindClass);
    case kDrawKindCounter:
      return Str(names::kStrCounterKindClass);
    case kDrawKindPresetCounter:
      return Str(names::kStrPresetCounterKindClass);
    case kDrawKindDownCounter:
      return Str(names::kStrDownCounterKindClass);
    case kDrawKindDifferenceCounter:
      return Str(names::kStrDifferenceCounterKindClass);
    case kDrawKindLevelDisplay:
      return Str(names::kStrLevelDisplayKindClass);
    case kDrawKindTemperatureDisplay:
      return Str(names::kStrTemperatureDisplayKindClass);
    case kDrawKindRollerValve:
      return Str(names::kStrRollerValveKindClass);
    case kDrawKindTimeRelay:
      return Str(names::kStrTimeRelayKindClass);
    case kDrawKindBuzzer:
      return Str(names::kStrBuzzerKindClass);
    case kDrawKindEndSwitch:
      return Str(names::kStrEndSwitchKindClass);
    case kDrawKindMakePushButton:
      return Str(names::kStrMakePushButtonKindClass);
    case kDrawKindBreakPushButton:
      return Str(names::kStrBreakPushButtonKindClass);
    case kDrawKindProximitySwitch:
      return Str(names::kStrProximitySwitchKindClass);
    case kDrawKindSecondSwitchedPosition:
      return Str(names::kStrSecondSwitchedPositionKindClass);
    case kDrawKindLatchingRelay:
      return Str(names::kStrLatchingRelayKindClass);
    case kDrawKindLatchingOnDelayRelay:
      return Str(names::kStrLatchingOnDelayRelayKindClass);
    case kDrawKindLatchingOffDelayRelay:
      return Str(names::kStrLatchingOffDelayRelayKindClass);
    default:
      return nullptr;
  }
}

bool IsOfDrawKind(KbObject* object, int kind) {
  static NamedObjectCache classes[kDrawKindClassCount];
  if (kind < 0 || kind >= kDrawKindClassCount) return false;
  return IsInstanceOfClass(object, classes[kind].Find(DrawKindClass(kind))) != 0;
}

int ComponentDrawKind(KbObject* object) {
  if (object == nullptr) return kDrawKindNone;
  if (object->circuit_word_a != kDrawKindUnknown) return object->circuit_word_a;
  int kind = kDrawKindNone;
  for (int candidate : kClassifyOrder) {
    if (IsOfDrawKind(object, candidate)) {
      kind = candidate;
      break;
    }
  }
  object->circuit_word_a = kind;
  return kind;
}

std::string CylinderValueText(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude > 0.00001 && magnitude <= 0.001) {
    return Str(value > 0 ? names::kStrSmallPositiveText : names::kStrSmallNegativeText);
  }
  return view::FormatNumberTrimmed("", value, magnitude > 0.01 ? 2 : 3);
}

std::optional<ValueDisplayReading> ReadValueDisplay(KbObject* object) {
  const char* slot = Str(names::kStrValueSlot);
  if (HasNoValueFacet(object, slot)) return std::nullopt;
  const std::optional<double> value = RealValue(object, slot);
  if (!value || std::isnan(*value)) return std::nullopt;
  char buffer[64];
  if (*value > 0)
    std::snprintf(buffer, sizeof buffer, Str(names::kStrPositiveValueFormat), *value);
  else if (*value < 0)
    std::snprintf(buffer, sizeof buffer, Str(names::kStrNegativeValueFormat), -*value);
  else
    std::snprintf(buffer, sizeof buffer, "%s", Str(names::kStrZeroValueFormat));
  return ValueDisplayReading{*value, buffer};
}

void ResetComponentStateClock() { g_last_sound_clock = 0; }

void DrawComponentState(int sheet, KbObject* object, int x, int y) {
  if (object == nullptr) return;
  auto& chain = DrawingChain();
  if (std::find(chain.begin(), chain.end(), object) != chain.end()) return;
  ChainEntry entry(object);

  ComponentFrame f;
  f.sheet = sheet;
  f.object = object;
  f.x = x;
  f.y = y;
  f.mark = object->mark;
  f.half_width = Clamp((std::int64_t{object->box[2]} - object->box[0]) / 2);
  f.half_height = Clamp((std::int64_t{object->box[3]} - object->box[1]) / 2);
  int angle = kb::ReadSlot<int>(object, Sym(names::kSymAngle)).value_or(0);
  if (angle > 1024) angle /= 1024;
  f.angle = angle;
  // A row of 0 or less is no sheet: drawn like an editing circuit sheet without options.
  const SheetRow* row = sheet > 0 ? GetSheetRow(sheet) : nullptr;
  f.scale = sheet > 0 ? GetSheetScale(sheet) : 1.0;
  if (row) {
    f.running = row->run_state != 0;
    f.knowledge_base_sheet = row->type == kSheetKnowledgeBase;
    f.library_sheet = row->type == kSheetLibrary;
    f.circuit_sheet = row->type == kSheetCircuit;
    f.values_mask = row->view_options[kViewValues];
    f.mark_electrical = row->view_options[kViewMarkElectrical];
    f.mark_mechanical = row->view_options[kViewMarkMechanical];
    f.port_labels = row->view_options[kViewPortLabels];
  } else if (sheet <= 0) {
    f.circuit_sheet = true;
  }
  const int marker_names[3] = {names::kStrFirstMarkerObject, names::kStrSecondMarkerObject,
                               names::kStrThirdMarkerObject};
  static NamedObjectCache markers[3];
  for (int i = 0; i < 3; ++i) f.markers[i] = markers[i].Find(Str(marker_names[i]));

  ComponentParts& parts = GetComponentParts();
  GetPainterDrawing().SelectLineWidth(object);
  if (f.library_sheet) {
    parts.DrawLibraryEntry(f);
    return;
  }
  if (IsTextObject(object)) {
    parts.DrawTextObject(f);
    return;
  }
  const char* symbol = ChooseSymbol(f);
  static NamedObjectCache sensor_rail;
  static NamedObjectCache combi_valve;
  if (!f.knowledge_base_sheet &&
      IsInstanceOfClass(object, sensor_rail.Find(Str(names::kStrSensorRailClass)))) {
    const int before[2] = {object->box[0], object->box[1]};
    if (KbObject* cylinder = parts.AlignWithNearestCylinder(object)) {
      // Aligning may move the rail onto its cylinder: draw it where it now lies.
      f.x = Clamp(std::int64_t{f.x} + object->box[0] - before[0]);
      f.y = Clamp(std::int64_t{f.y} + object->box[1] - before[1]);
      f.half_width = Clamp((std::int64_t{object->box[2]} - object->box[0]) / 2);
      f.half_height = Clamp((std::int64_t{object->box[3]} - object->box[1]) / 2);
      parts.DrawSensorRail(f, cylinder);
      symbol = nullptr;  // a rail has no table symbol of its own
    }
  }
  f.kind = ComponentDrawKind(object);
  if (f.kind == kDrawKindMakeContact || f.kind == kDrawKindBreakContact ||
      f.kind == kDrawKindChangeoverContact)
    f.contact_offset = ContactLabelOffset(object);
  if (f.kind != kDrawKindNone) KindLabels(f);
  if (f.circuit_sheet &&
      (f.kind == kDrawKindSwitchedPosition || f.kind == kDrawKindSecondSwitchedPosition))
    symbol = parts.DrawSwitchedPosition(f);
  else if (f.circuit_sheet && IsDxfObject(object) &&
           IsInstanceOfClass(object, combi_valve.Find(Str(names::kStrCombiValveClass))))
    parts.FollowValvePosition(f);
  if (!f.knowledge_base_sheet || f.running) {
    if (const char* state_symbol = parts.StateSymbolName(f)) symbol = state_symbol;
  }
  if (IsDxfObject(object)) {
    parts.DrawEmbeddedDrawing(f);
    if (f.port_labels && !f.knowledge_base_sheet && !GetSymbolPaintOptions().preview_mode) {
      parts.DrawComponentPorts(object, f.mark, f.angle, x, y, f.half_width, f.half_height);
      parts.DrawFirstPortText(f);
    }
  }
  if (symbol) parts.DrawSymbol(f, symbol);
}
