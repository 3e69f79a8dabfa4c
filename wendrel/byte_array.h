#pragma once
// A growable array of fixed-size entries with a read cursor: child lists, point lists, the
// drawing cache and byte streams of the diagram editor. Growth and cursor rules are the
// editor's own (capacity grows by half, never by less than one entry), so sizes stay
// predictable for the records written from it.

#include <cstdint>
#include <vector>

namespace wendrel {

class LineWriter;
class TokenReader;
class BinaryWriter;
class BinaryReader;

class ByteArray {
 public:
  ByteArray() = default;
  ByteArray(int32_t entry_size, int32_t initial_capacity) { init(entry_size, initial_capacity); }

  void init(int32_t entry_size, int32_t initial_capacity);
  void clear();    // every field zero, no data
  void release();  // frees the data

  int32_t count() const { return count_; }
  int32_t entrySize() const { return entry_size_; }
  int32_t capacity() const { return capacity_; }
  int32_t cursorIndex() const { return cursor_index_; }
  const uint8_t* data() const { return data_.data(); }

  uint8_t* itemAt(int32_t index);
  const uint8_t* itemAt(int32_t index) const;
  bool insertAt(const void* entry, int32_t index);
  bool append(const void* entry) { return insertAt(entry, count_); }
  bool setAt(const void* entry, int32_t index);
  int32_t indexOf(const void* entry) const;
  int32_t appendBytes(const void* bytes, int32_t length);
  bool removeAt(int32_t index);
  bool removeEqual(const void* entry);
  void setCount(int32_t count);  // only lowers the count (drops entries from the end)

  void rewind();
  bool next(void* out_entry);
  bool readBytes(const uint8_t** out, int32_t length);

  // Text form: "%s numOfEntries %d objSize %d %ld " then the data as hex pairs.
  void writeText(LineWriter& out) const;
  // Reads the text form; `max_bytes` bounds the data and the entry size a damaged file may ask
  // for, and no more is taken than the rest of the stream can hold. On failure the
  // array is left empty and false is returned.
  bool readText(TokenReader& in, int64_t max_bytes);
  void writeBinary(BinaryWriter& out) const;
  bool readBinary(BinaryReader& in, int64_t max_bytes);

  // int32 entries, for child and id lists.
  int32_t intAt(int32_t index) const;

 private:
  bool reserveFor(int64_t needed_bytes, int64_t step);

  std::vector<uint8_t> data_;
  int32_t capacity_ = 0;
  int32_t count_ = 0;
  int32_t entry_size_ = 0;
  int32_t cursor_index_ = 0;
  int64_t cursor_offset_ = 0;  // bytes from the start where the cursor reads next
};

// Absolute counts helper: number of entries of an optional array.
inline int32_t countOf(const ByteArray* array) { return array != nullptr ? array->count() : 0; }

}  // namespace wendrel
