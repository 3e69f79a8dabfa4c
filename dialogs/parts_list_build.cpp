/*
 * Turns the drawing objects in a list's scope into tab-separated rows, column widths and a new box
 * for the list object. Components on open sheets come from the object table; closed project files
 * are loaded into the list's own sheet, stored in the file cache and removed again, which must
 * happen before the table is scanned. The items then pass through column arrangement, sorting,
 * numbering and measuring, in that order. A build also writes to the objects: designations, the
 * column arrangement and, when the setting asks for it, the removal of empty attribute slots.
 */
#include "dialogs/parts_list_build.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <unordered_set>

#include "core/message_texts.h"
#include "dialogs/parts_file_cache.h"
#include "dialogs/parts_list_designation.h"
#include "dialogs/parts_list_rows.h"
#include "dialogs/parts_list_slots.h"
#include "kb/kb_value.h"
#include "kb/delete_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "platform/ascii_case.h"
#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "sheets/project_files.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"

namespace {

namespace slot = parts_list_slots;
using circuit_slots::Str;
using circuit_slots::Sym;

constexpr int kFirstObject = 2;
constexpr long kPartNumberColumnText = 464;
constexpr long kItemNumberTitle = 591;
constexpr long kSummaryTitle = 461;
constexpr long kItemListTitle = 480;
// Added to each column's widest field, and once more to the total width of the box.
constexpr int kFieldMargin = 10240;
constexpr int kUnmeasuredWidth = 11264;
constexpr char kClearKey[] = "CLEAR_PARTS_LIST";

PartsListServices g_default_services;
// Never null, because installing null puts the default back. The pointer is not owned, so an
// installed object must outlive its use here.
PartsListServices* g_services = &g_default_services;

std::string Message(long number) {
  const char* text = GetMessageText(number);
  return text ? text : "";
}

// An integer slot, or the number a text slot holds; 0 for none.
long long SlotNumber(KbObject* object, const char* slot_name) {
  const kb::TypedWord word = kb::ReadSlotWord(object, slot_name);
  if (word.type == kKbInt || word.type == kKbBoolean) return static_cast<int>(word.word);
  // Only a leading number counts: "12 mm" reads as 12, and a text that starts with no number reads
  // as 0.
  if (const char* text = kb::TextOf(word)) return std::strtoll(text, nullptr, 10);
  return 0;
}

// Every element of a list slot as text (STRING or SYMBOL); an element of another type reads
// as empty.
std::vector<std::string> SlotTexts(KbObject* object, const char* slot_name) {
  std::vector<std::string> texts;
  const int count = GetSlotValueCount(object, slot_name);
  // The type is read once for the slot and applied to each element, since the list access returns
  // bare words.
  const int type = kb::ReadSlotWord(object, slot_name).type;
  for (int i = 0; i < count; ++i) {
    const char* text = kb::TextOf({type, GetSlotListValue(object, slot_name, i)});
    texts.emplace_back(text ? text : "");
  }
  return texts;
}

bool Qualifies(KbObject* o) {
  if (!IsObjectOfKind(o, kKindDxf) && !IsObjectOfKind(o, kKindText) &&
      !IsObjectOfKind(o, kKindGroup))
    return false;
  // A member of a group counts through its group while the sheet is edited.
  const SheetRow* row = GetSheetRow(o->sheet_row);
  // A sheet without a row is treated as being edited. In another run state a grouped object passes
  // on its own.
  const bool editing = row == nullptr || row->run_state == kRunEditing;
  return !(editing && IsSlotSet(o, Sym(names::kSymGroup)));
}

// Attributes alternate name and value, so only the odd positions are tested: {"Maker", "",
// "Price", ""} is all empty. An empty list is too, and a last name without a value is ignored.
bool AllEmpty(const std::vector<std::string>& attributes) {
  for (std::size_t i = 1; i < attributes.size(); i += 2)
    if (!attributes[i].empty()) return false;
  return true;
}

bool AnyText(const KbObject*) { return true; }

// The labels of each sheet, read when a sheet's first component asks.
class SheetLabels {
 public:
  explicit SheetLabels(bool (*candidate)(const KbObject*)) : candidate_(candidate) {}
  // The map keeps its elements in place as it grows, so a returned reference stays good when
  // another sheet's labels are added. Labels are read once per sheet and do not follow later
  // changes to its texts.
  const DesignationLabels& For(int sheet) {
    auto found = labels_.find(sheet);
    if (found == labels_.end())
      found = labels_.emplace(sheet, DesignationLabels(sheet, candidate_)).first;
    return found->second;
  }

 private:
  bool (*candidate_)(const KbObject*);
  std::map<int, DesignationLabels> labels_;
};

// The item a component gives, or none when it stays out of the list.
std::optional<PartsListItem> Collect(KbObject* o, bool clear_empty,
                                     const DesignationLabels& labels) {
  std::vector<std::string> attributes = SlotTexts(o, slot::kAttributes);
  // This runs before the not-listed test, so even a component kept out of the list loses its empty
  // attributes. Once they are cleared, only a part number can still bring it in.
  if (clear_empty && AllEmpty(attributes)) {
    circuit_slots::DeleteOwnSlotNamed(o, slot::kAttributes);
    attributes.clear();
  }
  if (IsSlotSet(o, slot::kNotListed)) return std::nullopt;
  const char* part_number = kb::SlotText(o, slot::kPartNumber);
  const bool has_part_number = part_number != nullptr && *part_number != '\0';
  if (attributes.empty() && !has_part_number) return std::nullopt;
  PartsListItem item;
  // This also stores the designation in the component's slot, but only for components that reach
  // the list.
  item.designation = GetComponentDesignation(o, labels);
  if (part_number) item.part_number = part_number;
  item.attributes = std::move(attributes);
  return item;
}

// The slot holds name and place in turn: {"Price", "3", "Maker"} gives Price place 3 and Maker,
// whose place is missing, place 0.
std::vector<ColumnPlace> ReadArrangement(KbObject* list) {
  const std::vector<std::string> texts = SlotTexts(list, slot::kAttributes);
  std::vector<ColumnPlace> arrangement;
  for (std::size_t i = 0; i < texts.size(); i += 2) {
    const long long place =
        i + 1 < texts.size() ? std::strtoll(texts[i + 1].c_str(), nullptr, 10) : 0;
    arrangement.push_back(
        {texts[i], static_cast<int>(std::clamp<long long>(place, std::numeric_limits<int>::min(),
                                                          std::numeric_limits<int>::max()))});
  }
  return arrangement;
}

// `keep` is the number of leading entries the slot already holds; 0 replaces the whole slot. With
// 3 entries and `keep` 2, only the third name and its place are appended.
void WriteArrangement(KbObject* list, const std::vector<ColumnPlace>& arrangement,
                      std::size_t keep) {
  if (keep == 0) circuit_slots::DeleteOwnSlotNamed(list, slot::kAttributes);
  for (std::size_t i = keep; i < arrangement.size(); ++i) {
    kb::AppendSlot(list, slot::kAttributes, arrangement[i].name.c_str());
    kb::AppendSlot(list, slot::kAttributes, std::to_string(arrangement[i].index).c_str());
  }
}

// Every column's width: its widest field plus a margin.
std::vector<int> MeasureColumns(int sheet, const std::vector<std::string>& rows, int height) {
  std::vector<std::int64_t> widths;
  for (const std::string& row : rows) {
    std::size_t start = 0, column = 0;
    for (;;) {
      // Rows may differ in their number of fields; the width list grows with the longest row.
      // Unmeasured, "Pump" takes 4 * 11264 + 10240 = 55296.
      const std::size_t tab = row.find('\t', start);
      const std::string field = row.substr(start, tab == std::string::npos ? tab : tab - start);
      const std::int64_t w =
          std::int64_t{MeasurePartsListText(sheet, field.c_str(), height)} + kFieldMargin;
      if (column >= widths.size())
        widths.push_back(w);
      else
        widths[column] = std::max(widths[column], w);
      ++column;
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
  }
  std::vector<int> out;
  for (std::int64_t w : widths)
    out.push_back(static_cast<int>(std::min<std::int64_t>(w, std::numeric_limits<int>::max())));
  return out;
}

int ClampEdge(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

void FitPartsListBox(KbObject* list, std::size_t rows, std::int64_t height_units,
                     std::int64_t width) {
  // The division comes before the scaling by 1024, so fractions of a unit are dropped. Three rows
  // of height 12 give 3 * 12 * 14 / 12 = 42, then 42 * 1024 + 8192 = 51200; one row of height 10
  // gives 11 units, or 19456.
  const std::int64_t height =
      static_cast<std::int64_t>(rows) * height_units * 14 / 12 * 1024 + 8192;
  int* box = list->box;
  // Each case recomputes two edges from the two it keeps: 1 keeps box[2] and box[1], 2 keeps
  // box[0] and box[3], 3 keeps box[2] and box[3]. Other values, an unset slot among them, keep
  // box[0] and box[1].
  switch (SlotNumber(list, slot::kAnchor)) {
    case 1:
      box[3] = ClampEdge(std::int64_t{box[1]} + height);
      box[0] = ClampEdge(std::int64_t{box[2]} - width);
      break;
    case 2:
      box[1] = ClampEdge(std::int64_t{box[3]} - height);
      box[2] = ClampEdge(std::int64_t{box[0]} + width);
      break;
    case 3:
      box[1] = ClampEdge(std::int64_t{box[3]} - height);
      box[0] = ClampEdge(std::int64_t{box[2]} - width);
      break;
    default:
      box[2] = ClampEdge(std::int64_t{box[0]} + width);
      box[3] = ClampEdge(std::int64_t{box[1]} + height);
      break;
  }
  ReleaseDrawingCache(list);
}

namespace {

bool IsProjectMember(const std::string& path) {
  const ProjectRecord* project = GetProjectRecord();
  if (project == nullptr) return false;
  return std::any_of(project->members.begin(), project->members.end(), [&](const std::string& m) {
    return platform::EqualsIgnoringAsciiCase(m, path);
  });
}

bool IsFileOpenInSheet(const std::string& path) {
  // Row 0 is passed over, and rows without a name match no file.
  for (int r = 1; r < SheetRowCount(); ++r) {
    const SheetRow* row = GetSheetRow(r);
    if (row && row->name && platform::EqualsIgnoringAsciiCase(*row->name, path)) return true;
  }
  return false;
}

bool ClearEmptyAttributes() {
  return platform::GetProfileInt(g_services->IniSection(), kClearKey, 0, g_services->IniPath()) !=
         0;
}

std::vector<KbObject*> ObjectsOn(int sheet) {
  std::vector<KbObject*> objects;
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet) objects.push_back(o);
  }
  return objects;
}

// Puts the sheet's marks, layer block and flag word back on every way out (an exception
// among them); the sheet's own objects start deselected.
class SheetMarksKeeper {
 public:
  explicit SheetMarksKeeper(int sheet) : sheet_(sheet) {
    for (KbObject* o : ObjectsOn(sheet)) {
      marks_.emplace_back(o, o->mark);
      // Once these are cleared, mark 1 on this sheet means "read from the file", which is how the
      // cache picks the parts to keep.
      if (o->mark == 1) o->mark = 0;
    }
    if (const SheetRow* row = GetSheetRow(sheet)) {
      flags_ = row->flags;
      if (row->layers) layers_ = *row->layers;
    }
  }
  ~SheetMarksKeeper() {
    // An object may have been deleted since its mark was saved, so each pointer is checked before
    // it is written through.
    for (const auto& [o, mark] : marks_)
      if (IsValidObject(o)) o->mark = mark;
    if (SheetRow* row = GetSheetRow(sheet_)) {
      row->flags = flags_;
      if (layers_ && row->layers) *row->layers = *layers_;
    }
  }
  SheetMarksKeeper(const SheetMarksKeeper&) = delete;
  SheetMarksKeeper& operator=(const SheetMarksKeeper&) = delete;

 private:
  int sheet_;
  int flags_ = 0;
  std::vector<std::pair<KbObject*, int>> marks_;
  std::optional<SheetLayerBlock> layers_;
};

// Reads each closed member file not cached yet into the list's sheet, keeps its parts in the
// cache and takes its objects out again. The sheet's own objects, their marks and the layer
// block are as they were afterwards, whatever the load did.
void CacheClosedMembers(int sheet, const std::string& own_file) {
  const ProjectRecord* project = GetProjectRecord();
  SheetRow* row = GetSheetRow(sheet);
  if (project == nullptr || row == nullptr) return;
  const SheetMarksKeeper keeper(sheet);
  // The loop runs over a copy, so it stays valid even if a load changes the project's member list.
  const std::vector<std::string> members = project->members;
  for (const std::string& member : members) {
    // A file cached as unreadable also counts as found and is not loaded again until it changes.
    // One whose status cannot be read gets no entry, so each build tries it again.
    if (platform::EqualsIgnoringAsciiCase(member, own_file) || IsFileOpenInSheet(member) ||
        FindPartsFileInCache(member) != nullptr)
      continue;
    // A load gives no list of what it added, so the new objects are found as the difference
    // between the sheet before and after.
    const std::vector<KbObject*> before = ObjectsOn(sheet);
    const std::unordered_set<KbObject*> kept(before.begin(), before.end());
    const int loaded = LoadCircuitFile(sheet, member.c_str(), 1, 0, -1);
    // What the load added, selected as it leaves them; nothing when it failed.
    std::vector<KbObject*> read;
    for (KbObject* o : ObjectsOn(sheet))
      if (!kept.count(o)) read.push_back(o);
    for (KbObject* o : read) o->mark = 1;
    if (loaded)
      AddPartsFileToCache(sheet, member);
    else
      AddUnreadablePartsFile(member);
    // Objects go before the next member is read, even after a failed load; left in place with mark
    // 1, they would be collected as parts of that member. The check skips those an earlier
    // deletion took along.
    for (KbObject* o : read)
      if (IsValidObject(o)) DeleteCircuitObject(o);
    CleanUpObjectLinks();
  }
}

// What the build switches off while it runs, put back on every way out.
class BuildGuard {
 public:
  // Undo recording is suspended because the build itself writes slots and loads and deletes
  // objects. The update option is saved and put back, so a build started with it off leaves it
  // off.
  BuildGuard() : update_(GetSheetTable().options.part_list_update) {
    GetSheetTable().options.part_list_update = false;
    SuspendUndoRecording(1);
  }
  ~BuildGuard() {
    SuspendUndoRecording(0);
    GetSheetTable().options.part_list_update = update_;
  }
  BuildGuard(const BuildGuard&) = delete;
  BuildGuard& operator=(const BuildGuard&) = delete;

 private:
  bool update_;
};

}  // namespace

// The setting is read from the settings file for each part, and it can remove the part's attribute
// slot, as it does for components on open sheets.
std::optional<PartsListItem> CollectReadPart(KbObject* object, const DesignationLabels& labels) {
  if (!Qualifies(object)) return std::nullopt;
  return Collect(object, ClearEmptyAttributes(), labels);
}

std::string PartsListServices::IniPath() { return platform::SettingsFilePath(); }

std::vector<std::string> PartsListServices::CurrentRows(KbObject* list) {
  // The default keeps no rows between calls: each call runs a full build, with its writes to the
  // list's slots and box.
  return BuildPartsList(list).rows;
}

PartsListServices& GetPartsListServices() { return *g_services; }
void SetPartsListServices(PartsListServices* services) {
  g_services = services ? services : &g_default_services;
}

int MeasurePartsListText(int sheet_row, const char* text, int height) {
  if (text == nullptr) return 0;
  if (const std::optional<int> width = g_services->MeasureText(sheet_row, text, height))
    return *width;
  // The guess counts bytes, and a large product is cut to the largest int.
  const std::int64_t guess = static_cast<std::int64_t>(std::strlen(text)) * kUnmeasuredWidth;
  return static_cast<int>(std::min<std::int64_t>(guess, std::numeric_limits<int>::max()));
}

// In project scope the object's own sheet must be a named member file, so a list on a sheet
// outside the project does not count that sheet's components.
bool IsObjectInPartsListScope(KbObject* object, KbObject* list, int sheet_row) {
  if (GetProjectRecord() == nullptr || !IsSlotSet(list, slot::kWholeProject))
    return object->sheet_row == sheet_row;
  const SheetRow* row = GetSheetRow(object->sheet_row);
  return row != nullptr && row->name && IsProjectMember(*row->name);
}

PartsListTable BuildPartsList(KbObject* list) {
  PartsListTable table;
  if (list == nullptr) return table;
  const int sheet = list->sheet_row;
  SheetRow* row = GetSheetRow(sheet);
  // Saved here and put back at the end, so that rebuilding the list leaves the sheet's flag word
  // as it was.
  const int flags = row ? row->flags : 0;
  BuildGuard guard;
  const std::int64_t height = SlotNumber(list, Str(names::kStrTextSizeSlot));
  const bool clear_empty = ClearEmptyAttributes();
  const bool whole_project = GetProjectRecord() != nullptr && IsSlotSet(list, slot::kWholeProject);
  const std::string own_file = row && row->name ? *row->name : std::string();
  if (whole_project) CacheClosedMembers(sheet, own_file);

  std::vector<PartsListItem> items;
  SheetLabels labels(AnyText);
  for (int i = kFirstObject; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o == nullptr || o == list || !IsObjectInPartsListScope(o, list, sheet) || !Qualifies(o))
      continue;
    if (std::optional<PartsListItem> item = Collect(o, clear_empty, labels.For(o->sheet_row)))
      items.push_back(std::move(*item));
  }
  if (whole_project) {
    for (const std::string& member : GetProjectRecord()->members) {
      // Parts of open members came from the object table above; taking them from the cache as well
      // would list them twice.
      if (IsFileOpenInSheet(member)) continue;
      // The entry's items are copied at once, because a miss on a later member can erase entries
      // and move the rest.
      if (const PartsFileCacheEntry* entry = FindPartsFileInCache(member))
        items.insert(items.end(), entry->items.begin(), entry->items.end());
    }
  }

  const int code_page = platform::CodePageForLanguage(g_services->LanguageNumber());
  const std::vector<std::string> names =
      CollectColumnNames(Message(kPartNumberColumnText), items, code_page);
  PartsListLayout layout;
  layout.code_page = code_page;
  layout.summary = IsSlotSet(list, slot::kSummary);
  layout.numbered = !IsSlotSet(list, slot::kNoItemNumbers);
  layout.item_number_title = Message(kItemNumberTitle);
  layout.kind_title = Message(layout.summary ? kSummaryTitle : kItemListTitle);
  layout.part_number_column = Message(kPartNumberColumnText);
  // Fewer than four values, that is less than two full name and place pairs, count as no
  // arrangement; the default is then used and stored.
  if (GetSlotValueCount(list, slot::kAttributes) > 3) {
    layout.arrangement = ReadArrangement(list);
    const std::size_t known = layout.arrangement.size();
    const bool renamed =
        NamePartNumberColumn(layout.arrangement, names, layout.part_number_column, code_page);
    ExtendArrangement(layout.arrangement, names, code_page);
    // A renamed column changes an entry already stored, so the slot is rewritten in full.
    // Otherwise only the added columns are appended, and nothing is written when there are none.
    if (renamed)
      WriteArrangement(list, layout.arrangement, 0);
    else if (layout.arrangement.size() > known)
      WriteArrangement(list, layout.arrangement, known);
  } else {
    layout.arrangement = DefaultArrangement(names);
    WriteArrangement(list, layout.arrangement, 0);
  }

  table.rows = MakePartsListRows(layout, items);
  // 0 or less leaves the rows unsorted, 1 sorts ascending and a larger number descending.
  if (SlotNumber(list, slot::kSortDirection) > 0) {
    PartsListSort sort;
    sort.numeric = SlotNumber(list, slot::kSortAsNumbers) == 1;
    sort.direction = SlotNumber(list, slot::kSortDirection) == 1 ? SortDirection::kAscending
                                                                 : SortDirection::kDescending;
    const long long column = SlotNumber(list, slot::kSortColumn);
    // Stored column 3 gives a skip of 2 in a numbered list and 1 in an unnumbered one; results
    // below 0 become 0.
    sort.skip = static_cast<int>(std::clamp<long long>(column - (layout.numbered ? 1 : 2), 0,
                                                       std::numeric_limits<int>::max()));
    SortPartsListRows(table.rows, sort);
  }
  // Numbering follows sorting, so item numbers run in the final order, and comes before measuring,
  // so their column gets its width.
  if (layout.numbered) NumberPartsListRows(table.rows);
  table.widths = MeasureColumns(
      sheet, table.rows,
      static_cast<int>(std::clamp<std::int64_t>(height, 0, std::numeric_limits<int>::max())));
  // Columns of 55296 and 21504 give 10240 + 76800 = 87040. The sum is 64-bit because each width
  // alone may be as large as an int.
  std::int64_t width = kFieldMargin;
  for (int w : table.widths) width += w;
  FitPartsListBox(list, table.rows.size(), height, width);
  if (row) row->flags = flags;
  table.result = 1;
  return table;
}
