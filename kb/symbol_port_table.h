#pragma once
// The symbol port table: for every symbol of the component library its size, origin offsets
// and drawing elements, among them its ports. Loaded once from the program's bin folder and
// kept in memory; FindSymbolPortEntry looks a symbol up by name.
//
// File layout (little-endian): a 16-bit record count N, N records of 36 bytes sorted by name
// (name[13] upper case, a 4-byte field the loader ignores, signed 16-bit element count, width,
// height, x offset, y offset, one unused byte), then the element blocks of the records in
// record order, 33 bytes per element (kind byte, w1..w4, x1, y1, x2, y2).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kSymbolPortTableFileName = "symports.tab";
inline constexpr int kSymbolNameBytes = 13;  // 12 characters and the NUL
inline constexpr int kSymbolPortRecordBytes = 36;
inline constexpr int kSymbolElementBytes = 33;

enum SymbolElementKind : std::uint8_t {
  kElementLine = 1,
  kElementRect = 2,
  kElementCircle = 3,
  kElementArc = 4,
  kElementDot = 5,
  kElementPolygon = 6,
  kElementLineStyle3 = 7,
  kElementLineStyle5 = 8,
  kElementFirstPort = 10,  // ports of port kind 1..6 are kinds 10..15
  kElementLastPort = 15,
};

struct SymbolElement {
  std::uint8_t kind;
  std::int32_t w1, w2, w3, w4;
  std::int32_t x1, y1, x2, y2;
};

inline bool IsPortElement(const SymbolElement& e) {
  return e.kind >= kElementFirstPort && e.kind <= kElementLastPort;
}
// Port kind 1..6 of a port element.
inline int PortElementKind(const SymbolElement& e) { return e.kind - kElementFirstPort + 1; }
// Port number of a port element: the first byte of w4; 0 means the next running number.
inline int PortElementNumber(const SymbolElement& e) {
  return static_cast<int>(static_cast<std::uint32_t>(e.w4) & 0xFF);
}

struct SymbolPortRecord {
  char name[kSymbolNameBytes];  // upper case, NUL-terminated
  SymbolElement* elements;      // element_count + 1 entries, the last one zero
  int element_count;            // 0..32767
  std::int32_t width, height;
  std::int32_t x_offset, y_offset;
};

// Loads the table from the base folder's bin folder (found through the circuit host);
// 1 when loaded, 0 when the file is missing, unreadable or damaged (reported by name).
int LoadSymbolPortTable();
// Loads from one file; on failure the previous table stays and `error` says why.
bool LoadSymbolPortTableFromFile(const std::string& path, std::string* error);
// Loads from bytes already read (the file reader and the fuzzer share this).
bool LoadSymbolPortTableFromBytes(const unsigned char* data, std::size_t size, std::string* error);
// Frees the table; later searches find nothing until a table is loaded again.
void UnloadSymbolPortTable();

// The record of `symbol_name` (compared upper-cased), or null: for a null name (reported as
// internal error 820), a name longer than 31 characters, or one the table does not hold.
const SymbolPortRecord* FindSymbolPortEntry(const char* symbol_name);
int SymbolPortRecordCount();

// A port of a symbol as a component gets it: kind 1..6, its number (the explicit number, or
// the running number, which only unnumbered ports advance), and its point relative to the
// symbol's centre (entry point + origin offset - half the size).
struct SymbolPort {
  int kind;
  int number;
  int x;
  int y;
};
std::vector<SymbolPort> ListSymbolPorts(const SymbolPortRecord& record);
