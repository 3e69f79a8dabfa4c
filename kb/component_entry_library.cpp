#include "kb/component_entry_library.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "platform/code_page.h"
#include "platform/paths.h"

using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

struct AcpEntry {
  std::unique_ptr<char[]> name;  // kept for the whole run: FindAcpEntryOffset hands it out
  std::int64_t offset = 0;
  std::int32_t length = 0;
};

// Names live as long as the process: a second load replaces the table but keeps the old names,
// since callers may hold the pointers FindAcpEntryOffset compares.
std::vector<AcpEntry> g_entries;
std::vector<std::unique_ptr<char[]>> g_retired_names;
AcpEntryReader g_reader = nullptr;

std::int32_t LittleEndian32(const unsigned char* bytes) {
  const std::uint32_t value = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                              (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
  return static_cast<std::int32_t>(value);
}

bool EqualFolded(const char* a, const char* b) {
  for (;; ++a, ++b) {
    if (platform::ToUpperCp(*a, platform::kCodePageWestern) !=
        platform::ToUpperCp(*b, platform::kCodePageWestern))
      return false;
    if (*a == '\0') return true;
  }
}

// The index pass. Stops at the end of the file, after kAcpMaxEntries entries, and at the first
// entry that is not whole (a name without its NUL, a length that is negative or runs past the
// end, another entry after the last the table holds); `damaged` says whether it stopped early.
std::vector<AcpEntry> IndexEntries(std::ifstream& file, std::int64_t file_size, bool* damaged) {
  std::vector<AcpEntry> entries;
  *damaged = false;
  std::int64_t position = 0;
  while (file_size - position >= kAcpNameBytes) {
    if (static_cast<int>(entries.size()) == kAcpMaxEntries ||
        file_size - position < kAcpHeadBytes) {
      *damaged = true;
      break;
    }
    unsigned char head[kAcpHeadBytes];
    file.seekg(position);
    if (!file.read(reinterpret_cast<char*>(head), kAcpHeadBytes)) {
      *damaged = true;
      break;
    }
    const void* nul = std::memchr(head, '\0', kAcpNameBytes);
    const std::int32_t length = LittleEndian32(head + kAcpNameBytes);
    const std::int64_t data = position + kAcpHeadBytes;
    if (!nul || length < 0 || length > file_size - data) {
      *damaged = true;
      break;
    }
    AcpEntry entry;
    const std::size_t name_length = static_cast<const unsigned char*>(nul) - head;
    entry.name = std::make_unique<char[]>(name_length + 1);
    std::memcpy(entry.name.get(), head, name_length);
    entry.name[name_length] = '\0';
    entry.offset = data;
    entry.length = length;
    entries.push_back(std::move(entry));
    position = data + length;
  }
  return entries;
}

// Reads one entry's data through the installed reader and tags the object it defined: the
// last object it made on sheet row 0 that is still marked new. Objects from before the read
// are never tagged.
void LoadEntry(std::ifstream& file, const char* path, const AcpEntry& entry) {
  if (!g_reader || entry.length == 0) return;
  std::vector<char> data(static_cast<std::size_t>(entry.length));
  file.clear();
  file.seekg(entry.offset);
  if (!file.read(data.data(), entry.length)) return;
  std::FILE* stream = fmemopen(data.data(), data.size(), "rb");
  if (!stream) return;
  const int before = ObjectTableCount();
  g_reader(stream, path);
  std::fclose(stream);
  for (int i = ObjectTableCount() - 1; i >= before && i >= 3; --i) {
    KbObject* object = ObjectTableEntry(i);
    if (!object || object->sheet_row != 0 || object->mark != 1) continue;
    kb::SetSlot(object, Sym(names::kSymEntryName), kb::Symbol{MakeSymbol(entry.name.get(), 1)});
    object->mark = 0;
    break;
  }
}

}  // namespace

void SetAcpEntryReader(AcpEntryReader reader) { g_reader = reader; }

int LoadAcpKnowledgeBase() {
  const std::string folder = GetCircuitHost().GetBaseFolder();
  const std::string path = platform::JoinPath(platform::JoinPath(folder, kAcpFolder), kAcpFileName);
  LoadAcpFile(path.c_str());
  return 1;
}

int LoadAcpFile(const char* path) {
  CircuitHost& host = GetCircuitHost();
  std::ifstream file(path ? path : "", std::ios::binary);
  if (!path || !file) {
    host.ReportFileError(path ? path : "");
    return 0;
  }
  file.seekg(0, std::ios::end);
  const std::int64_t file_size = static_cast<std::int64_t>(file.tellg());
  if (file_size < kAcpNameBytes) return 0;

  bool damaged = false;
  std::vector<AcpEntry> entries = IndexEntries(file, file_size, &damaged);
  for (AcpEntry& old : g_entries) g_retired_names.push_back(std::move(old.name));
  g_entries = std::move(entries);
  if (damaged) host.ReportFileError(path);
  for (const AcpEntry& entry : g_entries) LoadEntry(file, path, entry);
  return g_entries.empty() ? 0 : 1;
}

std::int64_t FindAcpEntryOffset(const char* name) {
  if (!name) return -1;
  for (const AcpEntry& entry : g_entries)
    if (entry.name.get() == name || EqualFolded(entry.name.get(), name)) return entry.offset;
  return -1;
}

int AcpEntryCount() { return static_cast<int>(g_entries.size()); }

const char* AcpEntryName(int index) {
  if (index < 0 || index >= AcpEntryCount()) return nullptr;
  return g_entries[static_cast<std::size_t>(index)].name.get();
}

void ResetAcpLibrary() {
  g_entries.clear();
  g_retired_names.clear();
}

void ReleaseAcpEntryDrawings() {
  const char* tag_slot = Sym(names::kSymEntryName);
  const char* drawing_slot = Str(names::kStrDrawingListSlot);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (!object || object->sheet_row != 0 || object->child_count != -1) continue;
    if (FindOwnSlot(object, tag_slot) < 0 || FindOwnSlot(object, drawing_slot) < 0) continue;
    if (GetSlotValueType(object, drawing_slot) != kKbNone) continue;
    if (const KbValue list = GetSlotValue(object, drawing_slot)) {
      GetCircuitHost().FreeDrawingList(kb::PointerOf<void>(list));
      SetSlotValue(object, drawing_slot, kKbInt, 0);
    }
  }
}

int IsFirstUmConnection(KbObject* port, KbObject* component) {
  const char* number_slot = Str(names::kStrUmConnectionNumberSlot);
  const char* um_class = Str(names::kStrPortClassKind5);
  if (const auto number = kb::ReadSlot<int>(port, number_slot); number && *number > 0)
    return *number == 1 ? 1 : 0;
  if (!component) return 0;
  int result = 0;
  int count = 0;
  char slot[32];
  for (long n = 1;; ++n) {
    std::snprintf(slot, sizeof slot, Str(names::kStrNumberedPortFormat), n);
    const KbFacet* facet = FindSlotValueFacet(component, slot);
    if (!facet) break;
    KbObject* member = kb::Decode<KbObject*>(facet).value_or(nullptr);
    if (!member || !IsValidObject(member)) continue;
    // IsConnectionObject classifies a port not yet classified as it tests it.
    if (!IsConnectionObject(member)) continue;
    if (!IsInstanceOf(member, um_class)) continue;
    kb::SetSlot(member, number_slot, ++count);
    if (member == port && count == 1) result = 1;
  }
  return result;
}
