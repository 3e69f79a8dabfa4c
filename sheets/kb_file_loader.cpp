// Reading a knowledge-base file: every line a command, after the loader has taken the
// sheet-assignment and geometry lines itself.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/out_of_memory.h"
#include "kb/circuit_host.h"
#include "kb/kb_command.h"
#include "kb/kb_context.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "sheets/circuit_lines.h"
#include "sheets/kb_file.h"
#include "sheets/line_cipher.h"
#include "sheets/sheet_table.h"

namespace {

constexpr int kStatusReadingKb = 37;
constexpr int kFirstSheetObject = 2;
constexpr long long kOlderGridUnit = 1024;
constexpr unsigned char kHighByte = 0x80;

const char* Str(int entry) { return names::StringTableText(entry); }

// The text of a line form up to its first operand: "KBX1(" of "KBX1(%s %ld)".
std::string Opening(int entry) {
  const std::string format = Str(entry);
  return format.substr(0, format.find('%'));
}

bool StartsWith(const char* line, const std::string& opening) {
  return std::strncmp(line, opening.c_str(), opening.size()) == 0;
}

// Reads one raw line (without its line feed) of at most the limit; a longer one is read past
// whole. False at the end of the file.
bool ReadRawLine(std::FILE* stream, std::string* line, bool* too_long) {
  line->clear();
  *too_long = false;
  int c = 0;
  bool any = false;
  while ((c = getc_unlocked(stream)) != EOF) {
    any = true;
    if (c == '\n') return true;
    if (line->size() < static_cast<std::size_t>(kKbFileLineLimit))
      line->push_back(static_cast<char>(c));
    else
      *too_long = true;
  }
  return any;
}

// The line as the current read mode gives it (as ReadCircuitLine converts a line).
char* ConvertByReadMode(char* line) {
  const int mode = GetReadMode();
  if (mode == kReadEnciphered) return GetLineCipher().decipher(line);
  if (mode == kReadOldCipher && static_cast<unsigned char>(line[0]) >= kHighByte)
    return GetLineCipher().encipher_old(line);
  return line;
}

// "NAME VALUE)" after a form's opening: the object name and the number.
bool ReadNameAndNumber(const char* rest, std::string* name, long long* value) {
  const char* blank = std::strchr(rest, ' ');
  if (!blank || blank == rest) return false;
  name->assign(rest, blank);
  char* end = nullptr;
  errno = 0;
  *value = std::strtoll(blank + 1, &end, 10);
  return end != blank + 1 && errno == 0;
}

// The first two operands of a command line ("OAV(object slot ...").
bool ReadTwoOperands(const char* rest, std::string* first, std::string* second) {
  const char* blank = std::strchr(rest, ' ');
  if (!blank) return false;
  first->assign(rest, blank);
  const char* next = blank + 1;
  const std::size_t length = std::strcspn(next, " )\r\n");
  second->assign(next, length);
  return !first->empty() && !second->empty();
}

class KbFileLoader {
 public:
  explicit KbFileLoader(int row) : row_(row) {
    sheet_opening_ = Opening(names::kStrKbSheetFormat);
    const int plain[] = {names::kStrKbGeometryX1Format, names::kStrKbGeometryY1Format,
                         names::kStrKbGeometryX2Format, names::kStrKbGeometryY2Format};
    const int exact[] = {names::kStrKbExactX1Format, names::kStrKbExactY1Format,
                         names::kStrKbExactX2Format, names::kStrKbExactY2Format};
    for (int k = 0; k < 4; ++k) {
      plain_[k] = Opening(plain[k]);
      exact_[k] = Opening(exact[k]);
    }
  }

  void Run(char* line) {
    if (StartsWith(line, sheet_opening_)) return AssignSheet(line + sheet_opening_.size());
    for (int k = 0; k < 4; ++k) {
      if (StartsWith(line, exact_[k])) return SetCorner(k, line + exact_[k].size(), false);
      if (StartsWith(line, plain_[k])) return SetCorner(k, line + plain_[k].size(), true);
    }
    if (StartsWith(line, "OAV("))
      StartList(line + 4);
    else if (StartsWith(line, "add_value("))
      StartList(line + 10);
    else if (StartsWith(line, "OCO("))
      TakeParents(line + 4);
    ExecuteKbCommand(line);
  }

 private:
  // The row in the line is the one the sheet had when written; the object joins this one.
  void AssignSheet(const char* rest) {
    std::string name;
    long long ignored = 0;
    if (!ReadNameAndNumber(rest, &name, &ignored)) return;
    if (KbObject* object = FindObject(name.c_str()))
      object->sheet_row = static_cast<std::uint8_t>(row_);
  }

  // Values below 1024 in the plain form are older grid units; a value that would leave the
  // range of a box word changes nothing.
  void SetCorner(int corner, const char* rest, bool older_units) {
    std::string name;
    long long value = 0;
    if (!ReadNameAndNumber(rest, &name, &value)) return;
    if (older_units && value < kOlderGridUnit) {
      if (value < LLONG_MIN / kOlderGridUnit) return;
      value *= kOlderGridUnit;
    }
    if (value < INT_MIN || value > INT_MAX) return;
    if (KbObject* object = FindObject(name.c_str())) object->box[corner] = static_cast<int>(value);
  }

  // The first add-value line of a slot in this load starts its list afresh: the values already
  // in the store (seeded ones, or a previous load's) would otherwise be kept and grow the list
  // each time. An object without its own slot gets an empty one, so nothing of its class is
  // copied down.
  void StartList(const char* rest) {
    std::string object_name, slot_name;
    if (!ReadTwoOperands(rest, &object_name, &slot_name)) return;
    if (!started_.insert({object_name, slot_name}).second) return;
    KbObject* object = FindObject(object_name.c_str());
    if (!object) return;
    if (FindOwnSlot(object, slot_name.c_str()) >= 0)
      SetSlotValue(object, slot_name.c_str(), kKbNone, 0);
    else
      AddSlot(object, slot_name.c_str());
  }

  // A value line can name an object before its creation line (start-up's own commands make
  // "DXF" and "group" that way); such an object, still a bare class under ROOT, takes the
  // parents its creation line names.
  void TakeParents(const char* rest) {
    const char* blank = std::strchr(rest, ' ');
    if (!blank || blank[1] != '[') return;
    KbObject* object = FindObject(std::string(rest, blank).c_str());
    KbObject* root = KbRoot();
    if (!object || object->child_count < 0 || object->parent_count != 1 ||
        object->parents[0] != root)
      return;
    std::string list(blank + 2);
    list = list.substr(0, list.find(']'));
    std::vector<std::string> parents;
    for (std::size_t at = 0; at <= list.size();) {
      const std::size_t comma = std::min(list.find(',', at), list.size());
      if (comma > at) parents.push_back(list.substr(at, comma - at));
      at = comma + 1;
    }
    if (parents.empty() || parents.size() > static_cast<std::size_t>(kMaxParentNames)) return;
    for (const std::string& name : parents)
      if (name.size() > static_cast<std::size_t>(kMaxParentNameLength) || name == object->name)
        return;
    for (const std::string& name : parents) {
      KbObject* parent = FindObject(name.c_str());
      if (!parent) parent = CreateObject(name.c_str(), nullptr);
      if (!parent || parent->child_count < 0 || parent == root || IsDescendantOf(parent, object))
        continue;
      AddParent(object, parent);
      AddChild(parent, object);
    }
    if (object->parent_count > 1) {
      RemoveChild(object, root);
      RemoveParent(root, object);
    }
  }

  int row_;
  std::string sheet_opening_;
  std::string plain_[4];
  std::string exact_[4];
  std::set<std::pair<std::string, std::string>> started_;
};

bool IsKnowledgeBaseRow(int row) {
  if (row == 0) return true;
  const SheetRow* r = GetSheetRow(row);
  return r && r->type == kSheetKnowledgeBase;
}

void SortObjectTable() {
  std::vector<KbObject*>& table = Kb().table;
  if (table.size() <= static_cast<std::size_t>(kFirstSheetObject)) return;
  std::stable_sort(
      table.begin() + kFirstSheetObject, table.end(),
      [](const KbObject* a, const KbObject* b) { return PositionKey(a) < PositionKey(b); });
  for (std::size_t i = 0; i < table.size(); ++i) table[i]->table_index = static_cast<int>(i);
}

}  // namespace

std::int64_t PositionKey(const KbObject* object) {
  // Integer division as the comparison has it: bands of 30 in y1, steps of 60 in x1.
  return static_cast<std::int64_t>(object->box[1] / 30) * 1000 + object->box[0] / 60;
}

int CompareObjectsByPosition(const KbObject* a, const KbObject* b) {
  const std::int64_t key = PositionKey(a) - PositionKey(b);
  return key < 0 ? -1 : (key > 0 ? 1 : 0);
}

int LoadKbCommandFile(int sheet_row, std::FILE* stream) {
  if (!stream) return 0;
  CircuitHost& host = GetCircuitHost();
  host.ShowStatusText(kStatusReadingKb);
  int result = 1;
  try {
    KbFileLoader loader(sheet_row);
    std::string raw;
    std::vector<char> line;
    bool too_long = false;
    while (ReadRawLine(stream, &raw, &too_long)) {
      // An over-long line is skipped whole: a part of it could be a command of its own.
      if (too_long) continue;
      line.assign(raw.begin(), raw.end());
      line.push_back('\n');
      line.push_back('\0');
      loader.Run(ConvertByReadMode(line.data()));
    }
    if (IsKnowledgeBaseRow(sheet_row)) {
      DefinePortsFromSymbols(sheet_row);
      SortObjectTable();
    }
  } catch (const OutOfMemory&) {
    result = 0;
  } catch (const std::bad_alloc&) {
    result = 0;
  }
  host.ShowStatusText(0);
  return result;
}
