/*
 * Runs an external converter library on a drawing and turns what it calls back with into sheet
 * objects. Connection points gather in a pending list, and the next object callback uses them up,
 * making either a junction or a drawing with numbered ports; points must therefore be added before
 * their object. Shortages and refused objects are only noted in one static state while the
 * converter runs, and are raised or shown after it has returned and been unloaded. The size of a
 * drawing is read separately, straight from the file's text, without the converter.
 */
#include "view/dxf_import.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/checked_format.h"
#include "core/error_report.h"
#include "core/message_texts.h"
#include "core/out_of_memory.h"
#include "kb/class_names.h"
#include "kb/edit_selection.h"
#include "kb/kb_value.h"
#include "kb/message_boxes.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/record_pool.h"
#include "kb/selection.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/dynamic_library.h"
#include "platform/message_box.h"
#include "units/number_text.h"
#include "view/drawing_list_helpers.h"
#include "view/dxf_import_guard.h"
#include "view/dxf_import_survey.h"

namespace {

constexpr int kJunctionPortSlots[4] = {names::kSymTPort1, names::kSymTPort2, names::kSymTPort3,
                                       names::kSymTPort4};
// Stands for a corner value not read yet. It lies far outside the absurd limit, so no usable
// coordinate can be mistaken for it.
constexpr double kExtentUnset = -1e40;
constexpr double kExtentAbsurd = 1e10;
constexpr int kExtentLineBytes = 90;
// Comparing only the start of a line leaves the line end, which is kept in the buffer, out of the
// match.
constexpr int kExtentNameCompared = 7;
constexpr int kShortNameMin = 2;
constexpr int kShortNameMax = 8;

// The callbacks take no context argument, so they reach this record through State(). It outlives a
// call, which is how a library without the expected export stays held until the next one.
struct ImportState {
  platform::DynamicLibrary library;
  bool shortage = false;  // a callback ran out of memory
  int not_made = 0;       // objects refused for want of room
};
ImportState& State() {
  static ImportState state;
  return state;
}

const char* ImportText(int index) { return names::StringTableText(index); }

KbSymbol Interned(const char* text) { return MakeSymbol(text, 1); }

void SetSymbolSlot(KbObject* object, const char* slot, const char* text) {
  kb::SetSlot(object, slot, kb::Symbol{Interned(text)});
}

void Drop(DxfPrimitive* list) { FreeDxfPrimitiveList(list); }

// Takes the centre already shifted and checked by CreateDxfObject, whose upper limit leaves room
// for adding the half side. A centre of 20480 gives a box from 14336 to 26624.
int MakeJunction(int sheet, long long x1, long long y1) {
  KbObject* junction = CreateSheetInstance(ImportText(names::kStrJunctionClass), sheet);
  if (!junction) {
    ++State().not_made;
    return 0;
  }
  junction->sheet_row = static_cast<std::uint8_t>(sheet);
  junction->mark = kMarkSelected;
  junction->box[0] = static_cast<int>(x1 - kDxfJunctionHalfSide);
  junction->box[1] = static_cast<int>(y1 - kDxfJunctionHalfSide);
  junction->box[2] = static_cast<int>(x1 + kDxfJunctionHalfSide);
  junction->box[3] = static_cast<int>(y1 + kDxfJunctionHalfSide);
  for (int slot : kJunctionPortSlots) {
    KbObject* port = CreatePort(junction, sheet, junction->box[0], junction->box[1], 0, 0,
                                kPortPneumatic, nullptr);
    // A port that could not be made leaves its slot unset; the junction itself stays.
    if (port) kb::SetSlot(junction, PredefinedSymbol(slot), port);
  }
  return 0;
}

// The pending points are one T-junction point: three entries, all equal.
bool PendingIsJunction(const PendingConnectionPoints& points) {
  // The count must be exactly three: two or four equal points still become ordinary ports of a
  // drawing.
  return points.count == 3 && points.x[0] == points.x[1] && points.x[1] == points.x[2] &&
         points.y[0] == points.y[1] && points.y[1] == points.y[2];
}

// The value of an extents line as atof reads it, except that spelled-out infinities and NaN
// count as absurd instead of 0.
double ExtentValue(const char* line) {
  std::string_view text(line);
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Looks past one sign, so "-inf" is caught too. The sign of the answer does not matter, as the
  // value only has to fail the Absurd test.
  if (i < text.size() && std::strchr("nNiI", text[i]) != nullptr) return kExtentAbsurd;
  return ReadNumber(text);
}

// The file's lines as fgets with a 90-byte buffer gives them (a longer line comes in pieces),
// read in large blocks: a drawing without extents is read to its end.
class ExtentLines {
 public:
  explicit ExtentLines(std::FILE* file) : file_(file) {}
  // Answers false only when the file gave nothing more; a last line without a line end is still
  // delivered. A line of 200 bytes comes as pieces of 89, 89 and 22.
  bool Next(char (&line)[kExtentLineBytes]) {
    std::size_t n = 0;
    while (n + 1 < sizeof line) {
      if (at_ == end_ && !Fill()) break;
      // Takes no more than the line buffer can hold beside its terminator, nor more than the block
      // still has. A line cut by the block's end is continued after the next Fill.
      const std::size_t room = std::min(sizeof line - 1 - n, end_ - at_);
      const char* from = block_ + at_;
      const void* feed = std::memchr(from, '\n', room);
      const std::size_t take = feed ? static_cast<const char*>(feed) - from + 1 : room;
      std::memcpy(line + n, from, take);
      n += take;
      at_ += take;
      if (feed) break;
    }
    line[n] = '\0';
    return n > 0;
  }

 private:
  // Overwrites the block, so it may be called only once all of it has been handed out.
  bool Fill() {
    end_ = std::fread(block_, 1, sizeof block_, file_);
    at_ = 0;
    return end_ > 0;
  }
  std::FILE* file_;
  char block_[1 << 16];
  std::size_t at_ = 0, end_ = 0;
};

// The line read as atol would, where it can be 10 or 20; else -1 without reading further.
long GroupCode(const char* line) {
  const char* p = line;
  while (*p == ' ' || *p == '\t') ++p;
  // A plus sign or a leading zero passes because "+10" and "010" also read as 10. Turning the
  // other lines away by their first character spares a number conversion on most of a large file.
  if (*p != '1' && *p != '2' && *p != '+' && *p != '0' && *p != '\n' && *p != '\r') return -1;
  return ReadLong(line);
}

// Written as a negated comparison so that NaN, which compares false, counts as absurd; so does
// exactly 1e10.
bool Absurd(double value) { return !(std::fabs(value) < kExtentAbsurd); }

// The difference in whole hundredths, cut toward zero.
double Hundredths(double high, double low) { return std::trunc((high - low) * 100.0) * 0.01; }

// ---- the callbacks the converter gets --------------------------------------------------------

int ObjectCallback(int sheet, int x1, int y1, int x2, int y2, DxfPrimitive* list,
                   const char* block_name, int /*one*/) {
  // After a shortage the converter sees the same 0 as for a refused object; the noted flag is what
  // tells the two apart.
  return GuardDxfCallback(0,
                          [&] { return CreateDxfObject(sheet, x1, y1, x2, y2, list, block_name); });
}

void* AllocCallback(int bytes) {
  // A negative count would turn into an enormous size in the cast below.
  if (bytes < 0) return nullptr;
  return GuardDxfCallback<void*>(nullptr,
                                 [&] { return AllocBlock(static_cast<std::size_t>(bytes)); });
}

char* DupCallback(const char* text) { return DupString(text); }

void PointCallback(int x, int y, int kind) { AddConnectionPoint(x, y, kind); }

// The converter passes over the entity kinds it does not read without a word: the user is
// told which, and how many of each, once the drawing is in.
void TellWhatWasLeftOut(int sheet, const char* dxf_path) {
  // Reads the drawing a second time, independently of the converter.
  const std::string list = DxfLeftOutList(SurveyDxfDrawing(dxf_path));
  if (list.empty()) return;
  const char* format = GetMessageText(kMessageDxfKindsLeftOut);
  platform::ShowMessageBox(sheet,
                           FormatChecked(format && *format ? format : kDxfKindsLeftOutText, {list}),
                           platform::kMbOk | platform::kMbIconInformation);
}

}  // namespace

// Called from a handler inside a noexcept function, so it must do no more than set the flag;
// ImportDxfFile throws later.
void NoteDxfCallbackShortage() { State().shortage = true; }

unsigned DxfImportFlags(const DxfImportSettings& settings) {
  unsigned flags = 0;
  // With blocks as objects the other choice is dropped: 1 and 1 give flags 1, while 0 and 1 give
  // 2.
  if (settings.each_block_is_object == 1) flags |= 1u;
  if (settings.each_block_is_object == 0 && settings.ignore_ungrouped == 1) flags |= 2u;
  return flags;
}

DxfImportCallbacks ProgramDxfImportCallbacks() {
  return {ObjectCallback, AllocCallback, DupCallback, PointCallback};
}

bool IsDxfConverterHeld() { return State().library.is_open(); }

int DxfObjectsNotMade() { return State().not_made; }

int ImportDxfFile(int sheet, const char* dxf_path, unsigned flags, const char* option_folder,
                  const char* library_path, double scale, char* message,
                  const DxfImportCallbacks& callbacks) {
  ImportState& state = State();
  // Comes before the path check, so that a call with a null path still frees a held library.
  state.library.Close();
  if (dxf_path == nullptr || ::access(dxf_path, R_OK) != 0) return 0;
  state.library = platform::DynamicLibrary::Open(library_path ? library_path : "");
  if (!state.library.is_open()) {
    ReportFileError(library_path ? library_path : "");
    return 0;
  }
  using ConvertFn = decltype(&DLLConvertDXF);
  auto convert = state.library.Symbol<ConvertFn>("DLLConvertDXF");
  if (!convert) return 0;  // kept: the next call frees it

  // Points left by an earlier import (or the circuit reader) belong to no object here.
  ClearPendingConnectionPoints();
  state.shortage = false;
  state.not_made = 0;
  // All callbacks run inside this call, while the library is loaded.
  const int result =
      convert(sheet, dxf_path, flags, option_folder, scale, message, callbacks.create_object,
              callbacks.alloc_block, callbacks.dup_string, callbacks.add_point);
  // Unloading and clearing come before the throw below; otherwise a shortage would leave the
  // library held and stale points behind.
  state.library.Close();
  ClearPendingConnectionPoints();
  if (state.shortage) {
    state.shortage = false;
    throw OutOfMemory();
  }
  if (state.not_made > 0) ShowMessageById(kMessageSheetFull, sheet, platform::kMbOk);
  if (result == 0) TellWhatWasLeftOut(sheet, dxf_path);
  return result == 0 ? 1 : 0;
}

void ReadDxfExtents(const char* dxf_path, double* width, double* height) {
  *width = 0.0;
  *height = 0.0;
  double min_x = kExtentUnset, min_y = kExtentUnset, max_x = kExtentUnset, max_y = kExtentUnset;
  std::FILE* file = dxf_path ? std::fopen(dxf_path, "r") : nullptr;
  if (!file) return;
  const char* min_name = ImportText(names::kStrDxfExtentsMinimum);
  const char* max_name = ImportText(names::kStrDxfExtentsMaximum);
  bool in_min = false, in_max = false, want_x = false, want_y = false;
  ExtentLines lines(file);
  char line[kExtentLineBytes];
  while (lines.Next(line)) {
    // Values are tested for first, so a coordinate of 20 is not taken for a group code.
    if (in_min && (want_x || want_y)) {
      (want_x ? min_x : min_y) = ExtentValue(line);
      in_max = want_x = want_y = false;
    } else if (in_max && (want_x || want_y)) {
      (want_x ? max_x : max_y) = ExtentValue(line);
      in_min = want_x = want_y = false;
    } else if (line[0] == min_name[0] && std::strncmp(line, min_name, kExtentNameCompared) == 0) {
      in_min = true;
      in_max = want_x = want_y = false;
    } else if (line[0] == max_name[0] && std::strncmp(line, max_name, kExtentNameCompared) == 0) {
      in_max = true;
      in_min = want_x = want_y = false;
    } else if (const long code = GroupCode(line); code == 10 || code == 20) {
      want_x = code == 10;
      want_y = code == 20;
    } else if (min_x > kExtentUnset && min_y > kExtentUnset && max_x > kExtentUnset &&
               max_y > kExtentUnset) {
      // Reached at the first other line once all four values are in, such as the group code 30 of
      // a corner with a z value, and spares reading the rest of the drawing.
      break;
    }
  }
  std::fclose(file);
  if (min_x == kExtentUnset || min_y == kExtentUnset || max_x == kExtentUnset ||
      max_y == kExtentUnset) {
    // No extents in the header, as many writers leave them: the size the entities cover.
    const DxfDrawingSurvey survey = SurveyDxfDrawing(dxf_path);
    // One missing value is enough to come here; without a measurement both results stay 0.0.
    if (survey.measured) *width = survey.width, *height = survey.height;
    return;
  }
  if (Absurd(min_x) || Absurd(min_y) || Absurd(max_x) || Absurd(max_y)) return;
  *width = Hundredths(max_x, min_x);
  *height = Hundredths(max_y, min_y);
}

int CreateDxfObject(int sheet, int x1, int y1, int x2, int y2, DxfPrimitive* list,
                    const char* block_name) {
  // Shifted in 64 bits, so corners near the int limits are compared correctly before they are
  // narrowed.
  const long long sx1 = static_cast<long long>(x1) + kDxfImportShift;
  const long long sy1 = static_cast<long long>(y1) + kDxfImportShift;
  const long long sx2 = static_cast<long long>(x2) + kDxfImportShift;
  const long long sy2 = static_cast<long long>(y2) + kDxfImportShift;
  const long long far = static_cast<long long>(INT_MAX) - kDxfJunctionHalfSide;
  // An x1 of -9216 lands on 1024 and is accepted, -9217 is refused. The first corner stops short
  // of INT_MAX so that a junction's half side still fits.
  if (sx1 < kDxfSheetEdge || sy1 < kDxfSheetEdge || sx1 > far || sy1 > far || sx2 > INT_MAX ||
      sy2 > INT_MAX) {
    // Off the sheet: nothing is made, and its own points go with it.
    ClearPendingConnectionPoints();
    Drop(list);
    return 0;
  }

  const PendingConnectionPoints& points = GetPendingConnectionPoints();
  // Tested before the drawing object is created, since a junction has no use for the list or the
  // block name.
  if (PendingIsJunction(points)) {
    ClearPendingConnectionPoints();
    Drop(list);
    return MakeJunction(sheet, sx1, sy1);
  }

  KbObject* object = CreateSheetInstance(kb_class::kDxf, sheet);
  if (!object) {
    // Counted rather than reported here, so the user gets one message for the whole import.
    ++State().not_made;
    ClearPendingConnectionPoints();
    Drop(list);
    return 0;
  }
  object->sheet_row = static_cast<std::uint8_t>(sheet);
  object->mark = kMarkSelected;
  object->box[0] = static_cast<int>(sx1);
  object->box[1] = static_cast<int>(sy1);
  object->box[2] = static_cast<int>(sx2);
  object->box[3] = static_cast<int>(sy2);
  if (block_name) {
    SetSymbolSlot(object, ImportText(names::kStrDxfBlockNameSlot), block_name);
    // A name of 2 to 8 bytes goes into the short name slot as well: "VALVE_12" does, "VALVE_123"
    // does not.
    const std::size_t length = std::strlen(block_name);
    if (length >= kShortNameMin && length <= kShortNameMax)
      SetSymbolSlot(object, ImportText(names::kStrDxfShortNameSlot), block_name);
  }
  // From here on the object holds the list, so no later path may drop it.
  SetSlotValue(object, ImportText(names::kStrDrawingListSlot), kKbNone, kb::WordOf(list));
  // Tells this import's drawings from those the sheet held before.
  kb::SetSlot(object, ImportText(names::kStrDxfImportOriginSlot), 1);

  // Half the size, from the unshifted corners because the shift cancels out. With x1 0 and x2
  // 8192, points at 0 and 8192 become port offsets of -4096 and 4096.
  const int hx = static_cast<int>((static_cast<long long>(x2) - x1) / 2);
  const int hy = static_cast<int>((static_cast<long long>(y2) - y1) / 2);
  const int count = points.count;
  for (int i = 1; i <= count; ++i) {
    KbObject* port = CreatePort(object, sheet, object->box[0], object->box[1], points.x[i - 1] - hx,
                                points.y[i - 1] - hy, kPortPneumatic, nullptr);
    // The slot number follows the point's position, so the third port keeps number 3 even if the
    // second was not made.
    if (!port) continue;
    char slot[64];
    std::snprintf(slot, sizeof slot, ImportText(names::kStrNumberedPortFormat),
                  static_cast<long>(i));
    kb::SetSlot(object, slot, port);
  }
  if (count > 0) object->port_count = count;
  // Must wait until the loop has read the points, and must happen before the next object, which
  // would otherwise get these ports too.
  ClearPendingConnectionPoints();
  return 1;
}
