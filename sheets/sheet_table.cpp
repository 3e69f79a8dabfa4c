/*
 * Holds the one table of open sheets and answers questions about its rows: names, titles, flags,
 * layers, and the objects lying on a sheet. A row's number is also its window's number, so names
 * and flags live in the row while titles and captions live in the window record that the window
 * layer returns. Objects are not listed in the row; they are found by scanning the object table
 * for a matching sheet_row. Lookups accept row numbers outside the table and answer with null, 0
 * or a default.
 */
#include "sheets/sheet_table.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "kb/circuit_check.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "names/predefined_symbols.h"
#include "platform/clock.h"

namespace {
constexpr char kConnectionClass[] = "Connection";
constexpr int kConnectionPointCode = 3;
constexpr int kUnclassified = 255;
constexpr int kFirstSheetObject = 2;

// Returns the pointer by reference so that ResetSheetTable can replace the table. The first call
// creates one with a plain window layer, so windows is not null even before any reset.
SheetTable*& Slot() {
  static SheetTable* table = [] {
    auto* t = new SheetTable();
    static SheetWindowLayer no_windows;
    t->windows = &no_windows;
    return t;
  }();
  return table;
}

bool Named(const SheetRow& r) { return r.name.has_value(); }
}  // namespace

// The leading :: reaches the global function; without it the method would call itself endlessly.
void SheetWindowLayer::ClearWarnings(int sheet) { ::ClearWarnings(sheet); }

bool SheetWindowLayer::IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

SheetTable& GetSheetTable() { return *Slot(); }

// Deletes the old table, so references and row pointers into it become invalid. The options must
// not be those of the current table, which is gone before they are copied. A null layer selects
// the plain one.
void ResetSheetTable(SheetWindowLayer* windows, const SheetTableOptions& options) {
  static SheetWindowLayer no_windows;
  delete Slot();
  Slot() = new SheetTable();
  Slot()->windows = windows ? windows : &no_windows;
  Slot()->options = options;
}

int SheetRowCount() { return static_cast<int>(GetSheetTable().rows.size()); }

// The pointer holds only until the row vector is resized.
SheetRow* GetSheetRow(int row) {
  auto& rows = GetSheetTable().rows;
  return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(row)]
                                                         : nullptr;
}

// Ignores case and leaves out row 0. All names are tried before any title, so a sheet whose name
// matches wins over an earlier row whose title does.
int FindSheetByName(const char* text) {
  SheetTable& t = GetSheetTable();
  if (t.rows.empty() || !text) return -1;
  for (int i = 1; i < SheetRowCount(); ++i) {
    const SheetRow& r = t.rows[static_cast<size_t>(i)];
    if (Named(r) && strcasecmp(r.name->c_str(), text) == 0) return i;
  }
  for (int i = 1; i < SheetRowCount(); ++i) {
    const char* title = GetSheetTitle(i);
    if (Named(t.rows[static_cast<size_t>(i)]) && title && strcasecmp(title, text) == 0) return i;
  }
  return -1;
}

const char* GetSheetName(int row) {
  const SheetRow* r = GetSheetRow(row);
  return r && r->name ? r->name->c_str() : nullptr;
}

int RenameSheet(int row, const char* new_name) {
  SheetRow* r = GetSheetRow(row);
  SheetWindowInfo* info = GetSheetTable().windows->GetSheetWindowInfo(row);
  if (!r || !info || !new_name) return 0;
  // Nothing to apply when the window already carries this title; the row's name is then left as it
  // is.
  if (info->title == new_name) return 1;
  info->title = new_name;
  r->name = std::string(new_name);
  return GetSheetTable().windows->ApplySheetWindowInfo(info);
}

// The text belongs to the window record, so the pointer is good only until that title changes.
const char* GetSheetTitle(int row) {
  if (!GetSheetRow(row)) return nullptr;
  SheetWindowInfo* info = GetSheetTable().windows->GetSheetWindowInfo(row);
  if (!info) return nullptr;
  return info->second_name.empty() ? info->title.c_str() : info->second_name.c_str();
}

int SetSheetCaption(int row, const char* text) {
  SheetWindowInfo* info =
      GetSheetRow(row) ? GetSheetTable().windows->GetSheetWindowInfo(row) : nullptr;
  if (!info) return 0;
  // The caption shows; nothing of it is kept in the record.
  info->second_name = text ? text : "";
  GetSheetTable().windows->ApplySheetWindowInfo(info);
  // With the second name empty again, GetSheetTitle and FindSheetByName go on using the real
  // title.
  info->second_name.clear();
  return 0;
}

void ShowLibrarySheetCaption(int row) {
  const char* name = GetSheetName(row);
  std::string title;
  // A library without a readable title keeps the caption it has.
  if (name && GetSheetTable().windows->ReadLibraryTitle(name, &title)) {
    SetSheetCaption(row, title.c_str());
  }
}

// Row 0 reads as 0 here, although SetSheetFlags and ClearSheetFlags do write to it.
int GetSheetFlags(int row) {
  const SheetRow* r = row >= 1 ? GetSheetRow(row) : nullptr;
  return r ? r->flags : 0;
}

// Replaces the whole flag word, so a caller adding one bit must pass the old ones too. Passing
// 0x08 stores 0x108. Warnings on display are cleared with any change of flags, even to the same
// value.
void SetSheetFlags(int row, int flags) {
  SheetRow* r = GetSheetRow(row);
  if (!r) return;
  r->flags = (flags & kSheetModified) ? (flags | kSheetModifiedSeen) : flags;
  if (r->warnings_shown) {
    GetSheetTable().windows->ClearWarnings(row);
    r->warnings_shown = 0;
  }
}

// Clearing kSheetModified alone leaves kSheetModifiedSeen set.
void ClearSheetFlags(int row, int bits) {
  if (SheetRow* r = GetSheetRow(row)) r->flags &= ~bits;
}

// Stamps the sheet as just used. With part_list_update on, the other open sheets of the project
// are stamped and redrawn as well.
void TouchSheet(int row) {
  SheetRow* r = row >= 1 ? GetSheetRow(row) : nullptr;
  if (!r) return;
  SheetTable& t = GetSheetTable();
  r->last_use_clock = platform::NowMs();
  if (!t.options.part_list_update) return;
  for (const std::string& member : t.windows->OpenProjectMembers()) {
    if (r->name && strcasecmp(r->name->c_str(), member.c_str()) == 0) continue;
    for (int i = 1; i < SheetRowCount(); ++i) {
      SheetRow& other = t.rows[static_cast<size_t>(i)];
      if (other.name && strcasecmp(other.name->c_str(), member.c_str()) == 0) {
        other.last_use_clock = platform::NowMs();
        t.windows->RedrawSheetViews(i, false);
      }
    }
  }
}

void ClearSheetMarks() {
  for (int i = 1; i < SheetRowCount(); ++i) GetSheetTable().rows[static_cast<size_t>(i)].marker = 0;
}

// Layers of 0 or less count as layer 1, and those above 8 are always shown. Layer n is bit n - 1:
// a mask of 5 shows layers 1 and 3 but not 2.
bool IsLayerShown(int row, int layer) {
  if (layer <= 0) layer = 1;
  if (layer > kLayerCount) return true;
  const SheetRow* r = GetSheetRow(row);
  if (!r || !r->layers) return true;
  return (r->layers->show_mask >> (layer - 1)) & 1;
}

bool IsLayerEditable(int row, int layer) {
  if (layer <= 0) layer = 1;
  if (layer > kLayerCount) return true;
  const SheetRow* r = GetSheetRow(row);
  if (!r || !r->layers) return true;
  const int bit = 1 << (layer - 1);
  // A hidden layer is not editable, whatever its edit bit says.
  return (r->layers->show_mask & bit) && (r->layers->edit_mask & bit);
}

void DeselectObjectsOnLockedLayers(int row) {
  if (!GetSheetRow(row)) return;
  const char* layer_slot = names::PredefinedSymbolTexts()[names::kSymLayer];
  for (int i = kFirstSheetObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row || o->mark != 1) continue;
    // An object inside a group follows the layer of the group object, not its own.
    KbObject* holder = GetSheetTable().outer_group ? GetSheetTable().outer_group(o) : nullptr;
    const int layer = static_cast<int>(GetSlotValue(holder ? holder : o, layer_slot));
    if (!IsLayerEditable(row, layer)) o->mark = 0;
  }
}

int CountSheetObjects(int row, bool selected_only) {
  int count = 0;
  for (int i = kFirstSheetObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row && (!selected_only || o->mark == 1)) ++count;
  }
  return count;
}

int CountPlacedObjects(int row) {
  int count = 0;
  for (int i = kFirstSheetObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == row && !IsLineSegmentObject(o)) ++count;
  }
  return count;
}

int CountSheetComponents(int row, bool selected_only) {
  int count = 0;
  for (int i = kFirstSheetObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != row || (selected_only && o->mark != 1)) continue;
    // Counting also settles the class code of objects not yet classified: a connection gets its
    // code here, and later calls need no class lookup.
    if (o->class_code == kUnclassified && IsInstanceOf(o, kConnectionClass)) {
      o->class_code = kConnectionPointCode;
    }
    if (o->class_code != kConnectionPointCode) ++count;
  }
  return count;
}

int GetSheetPageValue(int row) {
  const SheetRow* r = row >= 1 ? GetSheetRow(row) : nullptr;
  return r ? r->page_value : 0;
}

// Compares only the start of the path, ignoring case: a "/sym" folder gives 1, "/lib" gives 2, and
// "/lib2/x" gives 3, as atoi stops at the slash and 1 is added. Anything else gives 0.
int GetLibrarySheetNumber(int row) {
  const SheetRow* r = row >= 1 ? GetSheetRow(row) : nullptr;
  if (!r || !r->name || r->type != kSheetLibrary) return 0;
  const std::string& base = GetSheetTable().options.base_folder;
  const std::string sym = base + "/sym", lib = base + "/lib";
  const std::string& name = *r->name;
  if (strncasecmp(name.c_str(), sym.c_str(), sym.size()) == 0) return 1;
  if (strncasecmp(name.c_str(), lib.c_str(), lib.size()) == 0) {
    const char* rest = name.c_str() + lib.size();
    if (*rest == '\0' || *rest == '/' || *rest == '\\') return 2;
    return std::atoi(rest) + 1;
  }
  return 0;
}

// Reads a single byte, so a missing, unreadable or empty file gives 0 alike.
int IsFileNonEmpty(const char* path) {
  std::FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return 0;
  const int c = std::fgetc(f);
  std::fclose(f);
  return c != EOF ? 1 : 0;
}

int IsFolder(const char* path) {
  return path && GetSheetTable().windows->IsDirectory(path) ? 1 : 0;
}

// Works in place and returns the same pointer. A result of another length is dropped, since the
// caller's buffer may have no room for it; with equal lengths the old terminator still fits.
char* NormalizeSheetPath(char* path) {
  if (!path) return path;
  std::string spelled = path;
  GetSheetTable().windows->NormalizePathCase(spelled);
  // Only the spelling of each component changes, never the length.
  if (spelled.size() == std::strlen(path)) std::memcpy(path, spelled.data(), spelled.size());
  return path;
}
