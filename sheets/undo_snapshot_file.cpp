// The geometry snapshot file's layout, written and read field by field.
#include "sheets/undo_snapshot_file.h"

#include <cstdint>

namespace {

// Turns a geometry snapshot into bytes and back. The encoder appends to one string in a fixed
// order: names before, names after, then the items. The decoder walks the same order with a
// Reader, whose position moves on with each value, so a change to the order on one side needs the
// same change on the other. Counts are checked against the bytes left before memory is sized by
// them, and the first failure ends the whole read.
constexpr int kEndMarkX2 = 1;

// Keeps the low 32 bits and puts the lowest byte first whatever the machine's own byte order: 258
// becomes 02 01 00 00.
void PutInt(std::string& out, std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutNames(std::string& out, const std::vector<std::string>& names) {
  PutInt(out, static_cast<std::int64_t>(names.size()));
  for (const std::string& name : names) {
    PutInt(out, static_cast<std::int64_t>(name.size()));
    out += name;
  }
}

void PutList(std::string& out, const std::vector<int>& values, int end_mark) {
  for (int v : values) PutInt(out, v);
  PutInt(out, end_mark);
}

class Reader {
 public:
  Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  bool Int(int* value) {
    // at_ never passes size_, so this unsigned subtraction cannot wrap around.
    if (size_ - at_ < 4) return false;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[at_ + i]) << (8 * i);
    at_ += 4;
    *value = static_cast<std::int32_t>(v);
    return true;
  }
  // A count of items each taking at least `item_bytes`: never more than the data can hold.
  bool Count(int* value, std::size_t item_bytes) {
    // The sign is tested before the cast, which would turn -1 into a huge count. Dividing the
    // bytes left avoids a product that could overflow: 20 bytes left at 4 per item allow a count
    // of 5 at most.
    return Int(value) && *value >= 0 && static_cast<std::size_t>(*value) <= Left() / item_bytes;
  }
  bool Text(std::string* text) {
    int length = 0;
    if (!Count(&length, 1)) return false;
    text->assign(reinterpret_cast<const char*>(data_ + at_), static_cast<std::size_t>(length));
    at_ += static_cast<std::size_t>(length);
    return true;
  }
  bool Names(std::vector<std::string>* names) {
    int count = 0;
    if (!Count(&count, 4)) return false;
    names->resize(static_cast<std::size_t>(count));
    for (std::string& name : *names)
      if (!Text(&name)) return false;
    return true;
  }
  // Resizes before it reads, so the caller must first hold k against the bytes left, as ReadItem
  // does.
  bool List(int k, std::vector<int>* values) {
    values->resize(static_cast<std::size_t>(k));
    for (int& v : *values)
      if (!Int(&v)) return false;
    return true;
  }
  std::size_t Left() const { return size_ - at_; }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

bool ReadItem(Reader& in, UndoGeometryItem* item) {
  if (!in.Text(&item->name)) return false;
  int k[3], y2_count = 0;
  for (int& v : k)
    if (!in.Int(&v)) return false;
  if (!in.Int(&y2_count)) return false;
  // A length of at least 1 is what allows pop_back and front further down.
  if (k[0] < 1 || k[1] != k[0] || k[2] != k[0]) return false;
  if (y2_count != 0 && y2_count != k[0]) return false;
  item->has_y2 = y2_count != 0;
  const int lists = item->has_y2 ? 4 : 3;
  // All lists are checked together before the first is sized: k = 3 with four lists needs 48
  // bytes.
  if (static_cast<std::size_t>(k[0]) > in.Left() / (4u * static_cast<unsigned>(lists)))
    return false;
  if (!in.List(k[0], &item->x1) || !in.List(k[0], &item->x2) || !in.List(k[0], &item->y1))
    return false;
  if (item->has_y2) {
    if (!in.List(k[0], &item->y2)) return false;
    // The end marks are no coordinates.
    item->x1.pop_back();
    item->x2.pop_back();
    item->y1.pop_back();
    item->y2.pop_back();
  } else {
    // A box record: its corner alone.
    item->x = item->x1.front();
    item->y = item->y1.front();
    item->x1.clear();
    item->x2.clear();
    item->y1.clear();
  }
  return true;
}

}  // namespace

std::string EncodeGeometrySnapshot(const GeometrySnapshot& snapshot) {
  std::string out;
  PutNames(out, snapshot.selected_before);
  PutNames(out, snapshot.selected_after);
  PutInt(out, static_cast<std::int64_t>(snapshot.items.size()));
  for (const UndoGeometryItem& item : snapshot.items) {
    PutInt(out, static_cast<std::int64_t>(item.name.size()));
    out += item.name;
    if (item.has_y2) {
      // One more than the coordinates, for the end mark: two values per list give k = 3, and its
      // fourth copy serves as the y2 count. Only x1 is measured, so x2, y1 and y2 must be as long
      // as x1.
      const auto k = static_cast<std::int64_t>(item.x1.size() + 1);
      for (int i = 0; i < 4; ++i) PutInt(out, k);
      PutList(out, item.x1, 0);
      PutList(out, item.x2, kEndMarkX2);
      PutList(out, item.y1, 0);
      PutList(out, item.y2, 0);
    } else {
      // A box goes out as lists of one value: lengths 1, 1, 1 and 0, then x, the end mark and y.
      for (int i = 0; i < 3; ++i) PutInt(out, 1);
      PutInt(out, 0);
      PutInt(out, item.x);
      PutInt(out, kEndMarkX2);
      PutInt(out, item.y);
    }
  }
  return out;
}

bool DecodeGeometrySnapshot(const unsigned char* data, std::size_t size, GeometrySnapshot* out) {
  Reader in(data, size);
  // Filled aside and handed over at the end, so a failed read leaves the caller's snapshot as it
  // was.
  GeometrySnapshot s;
  if (!in.Names(&s.selected_before) || !in.Names(&s.selected_after)) return false;
  int count = 0;
  // An item takes at least 36 bytes: name length, four counts and three values.
  if (!in.Count(&count, 36)) return false;
  s.items.resize(static_cast<std::size_t>(count));
  for (UndoGeometryItem& item : s.items)
    if (!ReadItem(in, &item)) return false;
  // Bytes left over after the last item refuse the data too.
  if (in.Left() != 0) return false;
  *out = std::move(s);
  return true;
}
