#pragma once
// The drawing as read from a DXF file: a table of entries (entry 0 for what precedes the first
// SECTION, then one per SECTION or BLOCK header), each with a linked list of entities. Names
// (layers, blocks) are interned once, so entities compare them by pointer and block and layer
// lookups are hash lookups; texts live in an arena owned by the table.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quillon {

// Entity codes of the keyword table.
enum DxfCode : int {
  kDxfNone = 0,
  kDxfText = 2,
  kDxfLine = 3,
  kDxfCircle = 4,
  kDxfArc = 5,
  kDxfPolyline = 6,
  kDxfVertex = 7,
  kDxfAttrib = 8,
  kDxfSeqend = 9,
  kDxfSolid = 10,
  kDxfHeader = 11,  // SECTION, BLOCK
  kDxfLayer = 12,
  kDxfEnd = 13,  // ENDBLK, ENDSEC
  kDxfInsert = 14,
  kDxfTable = 15,
  kDxfEof = 16,
  kDxfAttdef = 17,
};

inline constexpr int kMaxDxfBlockEntries = 11428;
inline constexpr int kMaxPolylineVertices = 8000;
inline constexpr int kMaxPolylineFaces = 8000;

// Vertices (and, for a polyface mesh, faces) of one POLYLINE.
struct DxfPolylineData {
  std::vector<double> x, y, bulge;
  std::vector<int> faces[4];  // groups 71..74 of each face record
};

struct DxfEntity {
  DxfEntity* next = nullptr;
  const char* layer = nullptr;  // interned, never null once stored
  const char* name = nullptr;   // interned: INSERT's block, LAYER's own name
  const char* text = nullptr;   // TEXT, ATTRIB, ATTDEF after conversion
  DxfPolylineData* polyline = nullptr;
  double x[4] = {}, y[4] = {};  // points: TEXT/CIRCLE/ARC/INSERT 1, LINE 2, SOLID 4
  double angle[2] = {};         // TEXT/INSERT: group 50; CIRCLE/ARC: start and end
  // TEXT height or radius; INSERT x-scale and y-scale; POLYLINE start width (group 40).
  double value[2] = {};
  int flags70 = 0;    // TEXT, POLYLINE, LAYER
  int justify72 = 0;  // TEXT
  int align73 = 0;    // TEXT
  int colour = 0;
  int point_count = 0;
  std::uint8_t code = 0;
  std::uint8_t line_style = 0;
  bool paper_space = false;
  bool mirrored = false;  // INSERT: group 230 negative

  bool Mirrored() const { return mirrored; }
  double StartWidth() const { return value[0]; }
  // The coordinates of point i, for every kind that has points.
  double PointX(int i) const { return polyline ? polyline->x[i] : x[i]; }
  double PointY(int i) const { return polyline ? polyline->y[i] : y[i]; }
};

struct DxfBlockEntry {
  const char* name = nullptr;  // interned; null for entry 0
  int entity_count = 0;
  DxfEntity* first = nullptr;
  DxfEntity* last = nullptr;
};

class DxfBlockTable {
 public:
  DxfBlockTable();

  const char* Intern(std::string_view text);
  const char* StoreText(std::string_view text);

  // Opens the next entry (false when the table is full). The new entry becomes current.
  bool OpenEntry(const char* name);
  DxfBlockEntry& Current() { return entries_[current_]; }
  int CurrentIndex() const { return current_; }
  const std::vector<DxfBlockEntry>& Entries() const { return entries_; }

  // A zeroed entity appended to the current entry.
  DxfEntity& AppendEntity();
  DxfPolylineData& NewPolylineData();

  // The first entry with exactly that (interned) name, or null.
  const DxfBlockEntry* FindBlock(const char* name) const;
  const DxfBlockEntry* FindBlock(std::string_view name) const;
  // The first LAYER of that name within the first entry named TABLES, or null.
  const DxfEntity* FindLayer(const char* name) const;

  // Called after a LAYER entity was stored in the current entry.
  void NoteLayer(const DxfEntity& layer);

 private:
  std::vector<DxfBlockEntry> entries_;
  int current_ = 0;
  int tables_entry_ = -1;
  std::unordered_set<std::string> interned_;
  std::unordered_map<const char*, int> block_index_;
  std::unordered_map<const char*, const DxfEntity*> layers_;
  // Entities live in blocks that never move, growing in size up to a limit, so a large
  // drawing costs little more than the entities themselves.
  std::vector<std::unique_ptr<std::byte[]>> entity_blocks_;
  size_t block_capacity_ = 0;
  size_t block_used_ = 0;
  std::deque<DxfPolylineData> polylines_;
  std::vector<std::unique_ptr<char[]>> text_chunks_;
  size_t chunk_used_ = 0;
  size_t chunk_size_ = 0;
};

}  // namespace quillon
