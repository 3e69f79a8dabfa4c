/*
 * Stores equal-sized entries back to back in one byte vector. The count is in entries but the
 * capacity is in bytes, and the vector's size equals the capacity, so bytes behind the last entry
 * are allocated but not part of the content. An array needs init() before entries can be inserted;
 * appending raw bytes sets up a one-byte entry size by itself. Both readers check the sizes and
 * load the data into a temporary buffer before they set up the array, so bad input leaves it
 * empty.
 */
#include "wendrel/byte_array.h"

#include <algorithm>
#include <cstring>

#include "wendrel/record_io.h"

namespace wendrel {

void ByteArray::init(int32_t entry_size, int32_t initial_capacity) {
  entry_size_ = std::max<int32_t>(entry_size, 1);
  // Capacity is in bytes and holds at least one entry: init(8, 3) allocates 8 bytes, not 3.
  capacity_ = std::max(initial_capacity, entry_size_);
  data_.assign(static_cast<size_t>(capacity_), 0);
  count_ = 0;
  rewind();
}

void ByteArray::clear() {
  data_.clear();
  data_.shrink_to_fit();
  // The entry size goes to 0 as well, so insertAt() refuses until init() is called again.
  capacity_ = count_ = entry_size_ = cursor_index_ = 0;
  cursor_offset_ = 0;
}

void ByteArray::release() { clear(); }

// The pointer is good only until the array grows or is cleared, since either can move or free the
// storage.
uint8_t* ByteArray::itemAt(int32_t index) {
  if (index < 0 || index >= count_) return nullptr;
  return data_.data() + static_cast<size_t>(index) * entry_size_;
}

const uint8_t* ByteArray::itemAt(int32_t index) const {
  return const_cast<ByteArray*>(this)->itemAt(index);
}

// Growth takes the largest of one and a half times the capacity, capacity plus step, and the need
// itself. From 8 bytes with a step of 8 it goes to 16 (12 would be too small a step); from 100
// with a step of 4 it goes to 150. Growing past INT32_MAX is refused with nothing changed.
bool ByteArray::reserveFor(int64_t needed_bytes, int64_t step) {
  if (capacity_ >= needed_bytes) return true;
  int64_t grown = std::max<int64_t>(static_cast<int64_t>(capacity_ * 1.5), capacity_ + step);
  grown = std::max(grown, needed_bytes);
  if (grown > INT32_MAX) return false;
  capacity_ = static_cast<int32_t>(grown);
  data_.resize(static_cast<size_t>(capacity_), 0);
  return true;
}

// An index equal to the count appends, and a null entry inserts zeros. The entry must not point
// into this array, because growing and shifting move the bytes it would refer to.
bool ByteArray::insertAt(const void* entry, int32_t index) {
  if (entry_size_ <= 0 || index < 0 || index > count_) return false;
  if (!reserveFor(static_cast<int64_t>(entry_size_) * (count_ + 1), entry_size_)) return false;
  // Taken only after reserving, because the resize may have moved the data.
  uint8_t* slot = data_.data() + static_cast<size_t>(index) * entry_size_;
  std::memmove(slot + entry_size_, slot, static_cast<size_t>(count_ - index) * entry_size_);
  if (entry != nullptr)
    std::memcpy(slot, entry, static_cast<size_t>(entry_size_));
  else
    std::memset(slot, 0, static_cast<size_t>(entry_size_));
  ++count_;
  if (index < cursor_index_) {
    --cursor_index_;
    cursor_offset_ -= entry_size_;
  }
  return true;
}

bool ByteArray::setAt(const void* entry, int32_t index) {
  uint8_t* slot = itemAt(index);
  if (slot == nullptr) return false;
  if (entry != nullptr)
    std::memcpy(slot, entry, static_cast<size_t>(entry_size_));
  else
    std::memset(slot, 0, static_cast<size_t>(entry_size_));
  return true;
}

// Compares raw bytes, so padding inside a struct entry counts too; the first match wins and -1
// means none.
int32_t ByteArray::indexOf(const void* entry) const {
  for (int32_t i = 0; i < count_; ++i) {
    if (std::memcmp(itemAt(i), entry, static_cast<size_t>(entry_size_)) == 0) return i;
  }
  return -1;
}

// Returns the count, unchanged when nothing was added, so a caller detects failure by comparing it
// with the earlier count.
int32_t ByteArray::appendBytes(const void* bytes, int32_t length) {
  if (length <= 0) return count_;
  if (entry_size_ <= 0) init(1, length);
  const int64_t used = static_cast<int64_t>(count_) * entry_size_;
  if (!reserveFor(used + length, length)) return count_;
  std::memcpy(data_.data() + used, bytes, static_cast<size_t>(length));
  // Only whole entries count: 10 bytes added to 4-byte entries raise the count by 2, and the last
  // 2 bytes lie beyond the content, where the next append overwrites them.
  count_ += length / entry_size_;
  return count_;
}

// Later entries move down by one to keep their order; the capacity stays as it is.
bool ByteArray::removeAt(int32_t index) {
  uint8_t* slot = itemAt(index);
  if (slot == nullptr) return false;
  std::memmove(slot, slot + entry_size_, static_cast<size_t>(count_ - index - 1) * entry_size_);
  --count_;
  return true;
}

// Removes the first match only, and rewinds the cursor even when nothing matches.
bool ByteArray::removeEqual(const void* entry) {
  rewind();
  const int32_t index = indexOf(entry);
  return index >= 0 && removeAt(index);
}

void ByteArray::setCount(int32_t count) {
  if (count >= 0 && count < count_) count_ = count;
}

void ByteArray::rewind() {
  cursor_index_ = 0;
  cursor_offset_ = 0;
}

bool ByteArray::next(void* out_entry) {
  // The index is checked against the current count, so a loop ends properly after entries were
  // dropped during it.
  if (cursor_index_ >= count_ || cursor_index_ < 0) return false;
  std::memcpy(out_entry, data_.data() + static_cast<size_t>(cursor_index_) * entry_size_,
              static_cast<size_t>(entry_size_));
  ++cursor_index_;
  cursor_offset_ += entry_size_;
  return true;
}

// Hands out a pointer into the array without copying, so it must be used before the array changes.
// The cursor index advances by the byte length, which equals whole entries when the entry size is
// 1.
bool ByteArray::readBytes(const uint8_t** out, int32_t length) {
  if (cursor_index_ >= count_ || length < 0) return false;
  const int64_t total = static_cast<int64_t>(count_) * entry_size_;
  if (cursor_offset_ + length > total) return false;  // never hand out bytes past the data
  *out = data_.data() + cursor_offset_;
  cursor_offset_ += length;
  cursor_index_ += length;
  return true;
}

// Also gives -1 for a bad index or entries that are not 4 bytes wide, so a stored -1 cannot be
// told from a failure.
int32_t ByteArray::intAt(int32_t index) const {
  const uint8_t* item = itemAt(index);
  if (item == nullptr || entry_size_ != 4) return -1;
  int32_t value;
  std::memcpy(&value, item, 4);
  return value;
}

// Two 4-byte entries give the numbers 2, 4 and 8, then 16 hex digits. The total is redundant, and
// readText() uses it as a check.
void ByteArray::writeText(LineWriter& out) const {
  const int64_t total = static_cast<int64_t>(count_) * entry_size_;
  out.append(" numOfEntries %d objSize %d %ld ", count_, entry_size_, static_cast<long>(total));
  for (int64_t i = 0; i < total; ++i) out.append("%02X", data_[static_cast<size_t>(i)]);
}

bool ByteArray::readText(TokenReader& in, int64_t max_bytes) {
  clear();
  if (!in.expectKey("numOfEntries")) return false;
  const auto count = in.nextInteger();
  if (!count || !in.expectKey("objSize")) return false;
  const auto size = in.nextInteger();
  const auto total = in.nextInteger();
  if (!size || !total) return false;
  // The entry size is bounded even for an empty array: init() allocates one entry.
  if (*count < 0 || *count > INT32_MAX || *size <= 0 || *size > max_bytes) return false;
  const int64_t bytes = *count * *size;  // both below 2^31: no overflow in 64 bits
  if (bytes != *total || bytes > max_bytes) return false;
  // Every byte takes two hex digits of what is left of the stream.
  if (bytes > static_cast<int64_t>(in.remainingChars() / 2)) return false;
  std::vector<uint8_t> data(static_cast<size_t>(bytes));
  if (bytes > 0 && in.nextHexByte(true) < 0) return false;
  for (auto& byte : data) {
    const int value = in.nextHexByte(false);
    if (value < 0) return false;
    byte = static_cast<uint8_t>(value);
  }
  // An empty array still gets room for one entry, as init() would give it anyway.
  init(static_cast<int32_t>(*size), static_cast<int32_t>(std::max<int64_t>(bytes, *size)));
  if (bytes > 0) std::memcpy(data_.data(), data.data(), data.size());
  count_ = static_cast<int32_t>(*count);
  return true;
}

void ByteArray::writeBinary(BinaryWriter& out) const {
  out.putI32(capacity_);
  out.putI32(count_);
  out.putI32(entry_size_);
  out.putI32(cursor_index_);
  const int64_t total = static_cast<int64_t>(count_) * entry_size_;
  out.putBytes(data_.data(), static_cast<size_t>(total));
}

bool ByteArray::readBinary(BinaryReader& in, int64_t max_bytes) {
  clear();
  int32_t capacity, count, size, cursor;
  if (!in.getI32(&capacity) || !in.getI32(&count) || !in.getI32(&size) || !in.getI32(&cursor))
    return false;
  // Checked before anything is allocated, so a damaged count cannot ask for more memory than the
  // limit or the remaining input allows.
  if (count < 0 || size <= 0 || size > max_bytes) return false;
  const int64_t bytes = static_cast<int64_t>(count) * size;
  if (bytes > max_bytes || bytes > static_cast<int64_t>(in.remaining())) return false;
  std::vector<uint8_t> data(static_cast<size_t>(bytes));
  if (!in.getBytes(data.data(), data.size())) return false;
  // The stored capacity and cursor are read only to get past them: capacity is worked out from the
  // data and the cursor starts at 0.
  init(size, static_cast<int32_t>(std::max<int64_t>(bytes, size)));
  if (bytes > 0) std::memcpy(data_.data(), data.data(), data.size());
  count_ = count;
  return true;
}

}  // namespace wendrel
