/*
 * Reads symbol records and their drawing elements from a file into memory, then answers name
 * lookups and port lists from them. The loaders nest: one finds the file, one reads it, and one
 * checks the bytes and builds the table. The new table is built aside and replaces the global one
 * only when complete, so a failed load changes nothing. Record pointers handed out by a search go
 * stale when a table is loaded or unloaded. Loading and searching share the global table without a
 * lock and must not overlap.
 */
#include "kb/symbol_port_table.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/error_report.h"
#include "kb/circuit_host.h"
#include "platform/code_page.h"
#include "platform/paths.h"

namespace {

constexpr int kNullNameError = 820;
constexpr int kLoadingStatusText = 97;
// Names are compared in a 32-byte buffer: 31 characters and the NUL.
constexpr std::size_t kMaxKeyLength = 31;
// A table larger than this is taken as damaged rather than read into memory.
constexpr std::size_t kMaxTableBytes = 64u << 20;
constexpr int kNameCodePage = 1252;

struct SymbolPortTable {
  std::vector<SymbolPortRecord> records;
  // One block per record; the record's element pointer points into it, so the file's
  // 4-byte pointer field is never used.
  std::vector<std::vector<SymbolElement>> blocks;
};

SymbolPortTable g_table;

// Built from single bytes, so it works at odd offsets and on a host of either byte order: 2C 01 00
// 00 gives 300.
std::int32_t ReadInt32(const unsigned char* p) {
  std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                    std::uint32_t(p[3]) << 24;
  return static_cast<std::int32_t>(v);
}

// The cast brings back the sign: FF FF gives -1, which the loader can then refuse as an element
// count.
std::int16_t ReadInt16(const unsigned char* p) {
  return static_cast<std::int16_t>(std::uint16_t(p[0]) | std::uint16_t(p[1]) << 8);
}

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// Unsigned byte order, a shorter text first.
int CompareNameBytes(const char* a, const char* b) { return std::strcmp(a, b); }

}  // namespace

bool LoadSymbolPortTableFromBytes(const unsigned char* data, std::size_t size, std::string* error) {
  if (data == nullptr || size < 2) return Fail(error, "the table is shorter than its count");
  const std::size_t count = std::uint16_t(data[0] | data[1] << 8);
  // The count is at most 65535, so this is at most 2,359,262 and cannot overflow.
  const std::size_t records_end = 2 + count * kSymbolPortRecordBytes;
  if (records_end > size) return Fail(error, "the table holds fewer records than its count");

  SymbolPortTable table;
  table.records.resize(count);
  table.blocks.resize(count);
  std::size_t total_elements = 0;
  // The first pass checks every record and adds up the elements before any element is read.
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* r = data + 2 + i * kSymbolPortRecordBytes;
    SymbolPortRecord& record = table.records[i];
    std::memcpy(record.name, r, kSymbolNameBytes);
    // Must come before the name comparison below, which reads up to a NUL.
    if (std::memchr(record.name, 0, kSymbolNameBytes) == nullptr)
      return Fail(error, "record " + std::to_string(i) + " has an unterminated name");
    // The 13 name bytes and the ignored 4-byte field put the count at offset 17; the four sizes
    // and offsets follow from 19 in steps of 4.
    const int element_count = ReadInt16(r + 17);
    if (element_count < 0)
      return Fail(error, "record " + std::to_string(i) + " has a negative element count");
    record.element_count = element_count;
    record.width = ReadInt32(r + 19);
    record.height = ReadInt32(r + 23);
    record.x_offset = ReadInt32(r + 27);
    record.y_offset = ReadInt32(r + 31);
    // Equal neighbours pass, but a falling name is refused because the lookup is a binary search.
    if (i > 0 && CompareNameBytes(table.records[i - 1].name, record.name) > 0)
      return Fail(error, "record " + std::to_string(i) + " is out of name order");
    total_elements += static_cast<std::size_t>(element_count);
  }
  // The size must match exactly, so trailing bytes are refused too. Two records with 3 and 1
  // elements need 2 + 72 + 132 = 206 bytes. This check is what lets the second pass read without
  // testing bounds.
  if (size - records_end != total_elements * kSymbolElementBytes)
    return Fail(error, "the element blocks do not match the records' element counts");

  const unsigned char* e = data + records_end;
  for (std::size_t i = 0; i < count; ++i) {
    SymbolPortRecord& record = table.records[i];
    // One zero element beyond the count, as readers of a block expect.
    std::vector<SymbolElement>& block = table.blocks[i];
    block.assign(static_cast<std::size_t>(record.element_count) + 1, SymbolElement{});
    // The read position is not reset per record, since the blocks follow one another in record
    // order.
    for (int k = 0; k < record.element_count; ++k, e += kSymbolElementBytes) {
      SymbolElement& element = block[k];
      element.kind = e[0];
      element.w1 = ReadInt32(e + 1);
      element.w2 = ReadInt32(e + 5);
      element.w3 = ReadInt32(e + 9);
      element.w4 = ReadInt32(e + 13);
      element.x1 = ReadInt32(e + 17);
      element.y1 = ReadInt32(e + 21);
      element.x2 = ReadInt32(e + 25);
      element.y2 = ReadInt32(e + 29);
    }
    record.elements = block.data();
  }
  // Moving the vector of blocks keeps each block's storage, so the element pointers stay good.
  g_table = std::move(table);
  return true;
}

bool LoadSymbolPortTableFromFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot open " + path);
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  // A failed tellg gives -1 and ends here with the same message as an oversized file. An empty
  // file passes and is refused by the byte loader.
  if (length < 0 || static_cast<std::size_t>(length) > kMaxTableBytes)
    return Fail(error, path + " is too large for a symbol port table");
  in.seekg(0, std::ios::beg);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
  if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length))
    return Fail(error, "cannot read " + path);
  // A string of its own lets the path be put before the reason, and works when the caller passes
  // no error string.
  std::string why;
  if (!LoadSymbolPortTableFromBytes(bytes.data(), bytes.size(), &why))
    return Fail(error, path + ": " + why);
  return true;
}

int LoadSymbolPortTable() {
  CircuitHost& host = GetCircuitHost();
  const std::string relative = std::string("bin/") + kSymbolPortTableFileName;
  std::string path = platform::JoinPath(host.GetBaseFolder(), relative);
  // These streams only test whether the file opens; the reading is done by
  // LoadSymbolPortTableFromFile. The base folder is tried before the host is asked to locate the
  // file.
  if (!std::ifstream(path, std::ios::binary)) {
    std::string other;
    if (!host.LocateDataFile(relative, &other) || !std::ifstream(other, std::ios::binary)) {
      host.ReportFileError(kSymbolPortTableFileName);
      return 0;
    }
    path = other;
  }
  host.ShowStatusText(kLoadingStatusText);
  std::string error;
  const bool loaded = LoadSymbolPortTableFromFile(path, &error);
  // Comes before the result is tested, so the loading text is replaced after a failure as well.
  host.ShowStatusText(0);
  if (!loaded) {
    // A damaged table is reported like a missing one; whatever was loaded before stays.
    host.ReportFileError(kSymbolPortTableFileName);
    return 0;
  }
  return 1;
}

void UnloadSymbolPortTable() { g_table = SymbolPortTable{}; }

int SymbolPortRecordCount() { return static_cast<int>(g_table.records.size()); }

const SymbolPortRecord* FindSymbolPortEntry(const char* symbol_name) {
  if (symbol_name == nullptr) {
    ReportErrorCode(kNullNameError, kKbModuleA, kKbModuleB);
    return nullptr;
  }
  // A longer key would not fit the comparison buffer; no record name comes near it anyway.
  const std::size_t length = std::strlen(symbol_name);
  if (length > kMaxKeyLength) return nullptr;
  // Stored names are upper case and compared byte by byte, so the key must be raised first: "r12"
  // finds "R12".
  const std::string key = platform::ToUpperCp(std::string_view(symbol_name, length), kNameCodePage);

  // The match, if any, lies from low up to but not including high. With 5 records the first probe
  // is 2; if that name sorts before the key, low becomes 3 and the next probe is 4. Among equal
  // names, the first one probed is returned.
  std::size_t low = 0, high = g_table.records.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    const int order = CompareNameBytes(g_table.records[mid].name, key.c_str());
    if (order == 0) return &g_table.records[mid];
    if (order < 0)
      low = mid + 1;
    else
      high = mid;
  }
  return nullptr;
}

// Ports come out in element order. Numbers 0, 5, 0 become 1, 5, 2, because an explicit number does
// not advance the running one.
std::vector<SymbolPort> ListSymbolPorts(const SymbolPortRecord& record) {
  std::vector<SymbolPort> ports;
  int running = 1;
  for (int i = 0; i < record.element_count && record.elements != nullptr; ++i) {
    const SymbolElement& e = record.elements[i];
    if (!IsPortElement(e)) continue;
    int number = PortElementNumber(e);
    if (number == 0) number = running++;
    // 64-bit sums kept in the int range: a damaged table must not overflow here.
    auto point = [](std::int32_t p, std::int32_t offset, std::int32_t size) {
      // An x1 of 10 with offset 5 and width 40 gives 10 + 5 - 20 = -5. The half is an integer
      // division, so a width of 41 gives the same.
      const std::int64_t v = std::int64_t(p) + offset - size / 2;
      return static_cast<int>(v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : v));
    };
    ports.push_back({PortElementKind(e), number, point(e.x1, record.x_offset, record.width),
                     point(e.y1, record.y_offset, record.height)});
  }
  return ports;
}
