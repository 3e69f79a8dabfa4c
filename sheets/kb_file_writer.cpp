// Writing a knowledge-base sheet as command lines.
#include <charconv>
#include <cstdarg>
#include <cstring>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/error_report.h"
#include "core/out_of_memory.h"
#include "kb/circuit_host.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/circuit_lines.h"
#include "sheets/kb_file.h"
#include "sheets/sheet_table.h"

namespace {

constexpr int kStatusWritingKb = 34;
constexpr int kFirstSheetObject = 2;
constexpr std::size_t kInternalPrefixLength = 8;
constexpr int kDepthLimit = 1000;

bool g_kb_load_flag = false;
void (*g_object_hook)(int) = nullptr;

const char* Str(int entry) { return names::StringTableText(entry); }
const char* SymText(int index) { return names::PredefinedSymbolTexts()[index]; }

// Slots generated or relinked after a load, never written.
constexpr int kInternalSlots[] = {
    names::kSymWire,      names::kSymPeer,     names::kSymSegmentLink, names::kSymGate,
    names::kSymLocalData, names::kSymPortList, names::kSymOwner,       names::kSymSegmentIndex,
};

// A name the command language reads back as one operand.
bool IsOperand(const char* text) { return text && *text && !std::strpbrk(text, " \t\r\n"); }

// The reader splits lines at line feeds, and the line cipher stops at a carriage return.
bool HoldsLineBreak(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}

void Refuse() { ReportErrorCode(kKbLineRefusedError, kKbModuleA, kKbModuleB); }

// A double in the shortest form that reads back to the same value, without the locale.
std::string RealText(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// The type word and value text of one value, or false when the file cannot carry it.
struct ValueText {
  const char* type_word = nullptr;
  std::string text;
};

bool DescribeValue(const KbObject* holder, int type, KbValue word, bool in_list, bool in_facet,
                   ValueText* out) {
  switch (type) {
    case kKbInt:
      out->type_word = "INT";
      out->text = std::to_string(static_cast<long long>(word));
      return true;
    case kKbBoolean:
      out->type_word = "BOOLEAN";
      out->text = word ? "TRUE" : "FALSE";
      return true;
    case kKbFloat: {
      if (!kb::PointerOf<const double>(word)) return false;
      out->type_word = "FLOAT";
      out->text = RealText(kb::Decode<double>(type, word).value_or(0.0));
      return true;
    }
    case kKbString: {
      const char* text = kb::PointerOf<const char>(word);
      if (!text) return false;
      out->type_word = "STRING";
      out->text = text;
      return true;
    }
    case kKbSymbolValue: {
      const char* text = kb::PointerOf<const char>(word);
      if (!text) return false;
      out->type_word = "SYMBOL";
      out->text = text;
      return true;
    }
    case kKbObjectValue: {
      // The set-facet command takes no OBJECT; a value must name an object of the same sheet.
      KbObject* target = kb::PointerOf<KbObject>(word);
      if (in_facet || !IsValidObject(target) || target->sheet_row != holder->sheet_row)
        return false;
      out->type_word = "OBJECT";
      out->text = target->name;
      return true;
    }
    case kKbRule: {
      // Only the set-value command takes a RULE: its text names the rule object first.
      KbObject* rule = kb::PointerOf<KbObject>(word);
      if (in_list || in_facet || !IsValidObject(rule)) return false;
      const char* text = kb::SlotText(rule, kRuleTextSlot);
      if (!text) return false;
      out->type_word = "RULE";
      out->text = text;
      return true;
    }
    default:
      return false;  // no value, heap strings and pointers have no line
  }
}

class KbLineWriter {
 public:
  void Begin(std::FILE* stream) { stream_ = stream; }

  // Writes the line held in `line_`; a line the reader could not take whole is reported and
  // left out. False only when the write itself failed.
  bool Emit() {
    if (line_.size() > static_cast<std::size_t>(kKbFileLineLimit)) {
      Refuse();
      return true;
    }
    line_ += '\n';
    return WriteEncipheredLine(line_.data(), stream_) != nullptr;
  }

  std::string& line() { return line_; }

 private:
  std::FILE* stream_ = nullptr;
  std::string line_;
};

KbLineWriter& Writer() {
  static KbLineWriter writer;
  return writer;
}

bool WriteFormatted(std::FILE* stream, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
bool WriteFormatted(std::FILE* stream, const char* format, ...) {
  KbLineWriter& writer = Writer();
  writer.Begin(stream);
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int wanted = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string& line = writer.line();
  if (wanted < 0) {
    va_end(again);
    return true;
  }
  line.resize(static_cast<std::size_t>(wanted) + 1);
  std::vsnprintf(line.data(), line.size(), format, again);
  va_end(again);
  line.resize(static_cast<std::size_t>(wanted));
  return writer.Emit();
}

// The parents' names joined by the separator, or false when the command language would cut
// or refuse the list.
bool JoinParents(const KbObject* object, std::string* out) {
  out->clear();
  int count = 0;
  for (int i = 0; i < object->parent_count; ++i) {
    const KbObject* parent = object->parents[i];
    if (!parent || parent == KbRoot()) continue;
    const char* name = parent->name;
    if (++count > kMaxParentNames ||
        std::strlen(name) > static_cast<std::size_t>(kMaxParentNameLength) || !IsOperand(name) ||
        std::strpbrk(name, ",[]"))
      return false;
    if (!out->empty()) *out += ',';
    *out += name;
  }
  return true;
}

// Creation lines go parents first: a child written before its parent would make the parent
// under ROOT when the file is read.
std::vector<KbObject*> WritingOrder(int row) {
  std::vector<KbObject*> order;
  std::unordered_set<const KbObject*> placed;
  struct Place {
    static void Object(KbObject* o, int row, int depth, std::vector<KbObject*>& order,
                       std::unordered_set<const KbObject*>& placed) {
      if (!placed.insert(o).second) return;
      if (depth < kDepthLimit) {
        for (int i = 0; i < o->parent_count; ++i) {
          KbObject* p = o->parents[i];
          if (p && p != KbRoot() && p != KbNil() && p->sheet_row == row && IsValidObject(p))
            Object(p, row, depth + 1, order, placed);
        }
      }
      order.push_back(o);
    }
  };
  for (int i = kFirstSheetObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row) Place::Object(o, row, 0, order, placed);
  }
  return order;
}

bool NameListed(KbObject* object, const char* list, const char* slot_name) {
  KbValue ignored = 0;
  if (!HasSlot(object, list, &ignored)) return false;
  const int count = std::max(1, GetSlotValueCount(object, list));
  const int type = kb::ReadSlotWord(object, list).type;
  for (int i = 0; i < count; ++i) {
    const char* name = kb::TextOf({type, GetSlotListValue(object, list, i)});
    if (name && std::strcmp(name, slot_name) == 0) return true;
  }
  return false;
}

// Restores an object's mark word however its lines end.
class MarkCleared {
 public:
  MarkCleared(KbObject* object, bool clear) : object_(object), mark_(object->mark) {
    if (clear) object_->mark = 0;
  }
  ~MarkCleared() { object_->mark = mark_; }
  MarkCleared(const MarkCleared&) = delete;
  MarkCleared& operator=(const MarkCleared&) = delete;

 private:
  KbObject* object_;
  int mark_;
};

bool WriteValueLine(std::FILE* stream, const KbObject* object, const char* slot, bool in_list,
                    const ValueText& value) {
  if (HoldsLineBreak(value.text)) {
    Refuse();
    return true;
  }
  if (in_list)
    return WriteFormatted(stream, Str(names::kStrKbAddValueFormat), object->name, slot,
                          value.type_word, value.text.c_str());
  return WriteFormatted(stream, Str(names::kStrKbSetValueFormat), object->name, slot,
                        value.type_word, value.text.c_str());
}

// The box corners: values below 1024 other than 0 go in the exact form, since the plain one
// reads them as older grid units.
bool WriteGeometry(std::FILE* stream, const KbObject* object) {
  static constexpr int kPlain[] = {names::kStrKbGeometryX1Format, names::kStrKbGeometryY1Format,
                                   names::kStrKbGeometryX2Format, names::kStrKbGeometryY2Format};
  static constexpr int kExact[] = {names::kStrKbExactX1Format, names::kStrKbExactY1Format,
                                   names::kStrKbExactX2Format, names::kStrKbExactY2Format};
  for (int k = 0; k < 4; ++k) {
    const long value = object->box[k];
    const bool exact = value != 0 && value < 1024;
    if (!WriteFormatted(stream, Str(exact ? kExact[k] : kPlain[k]), object->name, value))
      return false;
  }
  return true;
}

bool WriteSlotLines(std::FILE* stream, KbObject* object, const KbSlot* slot) {
  const char* name = slot->name;
  const KbFacet* value_facet = slot->facets[0];
  const int count = GetValueCount(slot);
  bool wrote_value = false;
  ValueText value;
  if (count >= 0) {
    const auto* elements = kb::PointerOf<const KbValue>(value_facet->value);
    for (int i = 0; i < count && elements; ++i) {
      if (!DescribeValue(object, value_facet->type, elements[i], true, false, &value)) continue;
      if (!WriteValueLine(stream, object, name, true, value)) return false;
      wrote_value = true;
    }
  } else if (DescribeValue(object, value_facet->type, value_facet->value, false, false, &value)) {
    if (!WriteValueLine(stream, object, name, false, value)) return false;
    wrote_value = true;
  }
  // Without a value line the slot is made empty first, so that its facets land in an own slot
  // and nothing of the class is copied down.
  if (!wrote_value && !WriteFormatted(stream, Str(names::kStrKbAddSlotFormat), object->name, name))
    return false;
  const KbSymbol count_facet = PredefinedSymbol(names::kSymCountFacet);
  for (int f = 1; f < slot->facet_count; ++f) {
    const KbFacet* facet = slot->facets[f];
    if (facet->name == count_facet || !IsWrittenFacet(facet->name)) continue;
    if (!IsOperand(facet->name)) {
      Refuse();
      continue;
    }
    if (facet->type == kKbNone) {
      if (!WriteFormatted(stream, Str(names::kStrKbAddFacetFormat), object->name, name,
                          facet->name))
        return false;
      continue;
    }
    if (!DescribeValue(object, facet->type, facet->value, false, true, &value)) continue;
    if (HoldsLineBreak(value.text)) {
      Refuse();
      continue;
    }
    if (!WriteFormatted(stream, Str(names::kStrKbSetFacetFormat), object->name, name, facet->name,
                        value.type_word, value.text.c_str()))
      return false;
  }
  return true;
}

}  // namespace

void SetKbLoadFlag(bool on) { g_kb_load_flag = on; }
bool GetKbLoadFlag() { return g_kb_load_flag; }
void SetKbWriteObjectHook(void (*hook)(int place)) { g_object_hook = hook; }

int IsWrittenFacet(const char* facet_name) {
  if (!facet_name) return 0;
  // The run-time marker and result facets are reset by every run; they are not knowledge.
  return std::strcmp(facet_name, SymText(names::kSymMarkerFacet)) != 0 &&
                 std::strcmp(facet_name, SymText(names::kSymResultFacet)) != 0
             ? 1
             : 0;
}

int IsWrittenSlot(KbObject* object, const char* slot_name) {
  if (!object || !slot_name) return 0;
  if (NameListed(object, Str(names::kStrSavedSlotsList), slot_name) ||
      NameListed(object, SymText(names::kSymStateList1), slot_name))
    return 0;
  if (std::strcmp(slot_name, Str(names::kStrLengthSlot)) == 0) return 1;
  if (std::strncmp(slot_name, Str(names::kStrKbInternalPrefix), kInternalPrefixLength) == 0)
    return 0;
  for (int index : kInternalSlots)
    if (std::strcmp(slot_name, SymText(index)) == 0) return 0;
  return 1;
}

int WriteKbObjectLine(KbObject* object, std::FILE* stream) {
  if (!object) return 0;
  std::string parents;
  if (!IsOperand(object->name) || !JoinParents(object, &parents)) {
    Refuse();
    return 0;
  }
  const int format = GetChildCount(object) < 0 ? names::kStrKbCreateInstanceFormat
                                               : names::kStrKbCreateClassFormat;
  if (!WriteFormatted(stream, Str(format), object->name, parents.c_str())) return 0;
  // The sheet line puts the object on the sheet the file is loaded into; without it an object
  // made by an instance line would stay on row 0.
  return WriteFormatted(stream, Str(names::kStrKbSheetFormat), object->name,
                        static_cast<long>(object->sheet_row))
             ? 1
             : 0;
}

int WriteKbObjectValues(KbObject* object, std::FILE* stream) {
  if (!object || !IsOperand(object->name)) return 0;
  if (object->box[0] != object->box[2] && !WriteGeometry(stream, object)) return 0;
  for (int s = 0; s < object->slot_count; ++s) {
    const KbSlot* slot = object->slots[s];
    if (!IsWrittenSlot(object, slot->name)) continue;
    if (!IsOperand(slot->name)) {
      Refuse();
      continue;
    }
    if (!WriteSlotLines(stream, object, slot)) return 0;
  }
  return 1;
}

int WriteKbFile(int sheet_row, std::FILE* stream) {
  if (!stream) return 0;
  ClearLineWriteError();
  CircuitHost& host = GetCircuitHost();
  host.ShowStatusText(kStatusWritingKb);
  SetKbWriteFlag(1);
  int result = 1;
  try {
    const SheetRow* row = GetSheetRow(sheet_row);
    const std::string scale = RealText(sheet_row >= 1 ? GetSheetScale(sheet_row) : 1.0);
    WriteFormatted(stream, Str(names::kStrKbPositionFormat),
                   static_cast<long>(row ? row->width : 0),
                   static_cast<long>(row ? row->height : 0), scale.c_str());
    const std::vector<KbObject*> order = WritingOrder(sheet_row);
    for (KbObject* object : order) WriteKbObjectLine(object, stream);
    const bool clear_marks = !GetKbLoadFlag();
    int place = 0;
    for (KbObject* object : order) {
      MarkCleared cleared(object, clear_marks);
      if (g_object_hook) g_object_hook(place);
      ++place;
      WriteKbObjectValues(object, stream);
      if (LineWriteFailed()) break;
    }
  } catch (const OutOfMemory&) {
    result = 0;
  } catch (const std::bad_alloc&) {
    result = 0;
  }
  if (LineWriteFailed() || std::fflush(stream) != 0 || std::ferror(stream)) result = 0;
  SetKbWriteFlag(0);
  host.ShowStatusText(0);
  return result;
}
