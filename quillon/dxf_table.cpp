/*
 * Holds a drawing's names, texts, entities and polylines, and gives out pointers to them that stay
 * valid while the table grows. New entities go to the current entry, which OpenEntry changes.
 * Blocks and layers are looked up by the address of their name, so names given to OpenEntry and to
 * the pointer lookups must come from Intern.
 */
#include "quillon/dxf_table.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

namespace quillon {

namespace {
constexpr size_t kTextChunkBytes = 64 * 1024;
// A small drawing takes a small block; a large one wastes at most one part-filled block.
constexpr size_t kFirstEntityBlock = 64;
constexpr size_t kLargestEntityBlock = 512;
// Blocks are released as raw bytes, without running any entity's destructor.
static_assert(std::is_trivially_destructible_v<DxfEntity>);
// Every entity of a drawing is one of these: most of what a large drawing costs.
static_assert(sizeof(DxfEntity) <= 160);
constexpr char kTablesName[] = "TABLES";
}  // namespace

DxfBlockTable::DxfBlockTable() { entries_.emplace_back(); }

const char* DxfBlockTable::Intern(std::string_view text) {
  // Equal texts give the same pointer, and set nodes do not move on a rehash, so it lasts as long
  // as the table.
  return interned_.emplace(text).first->c_str();
}

const char* DxfBlockTable::StoreText(std::string_view text) {
  const size_t need = text.size() + 1;
  if (chunk_size_ - chunk_used_ < need) {
    // A text longer than a chunk gets one of its own size: 65536 characters need 65537 bytes with
    // the NUL. What was left of the previous chunk stays unused.
    const size_t size = std::max(need, kTextChunkBytes);
    text_chunks_.push_back(std::make_unique<char[]>(size));
    chunk_size_ = size;
    chunk_used_ = 0;
  }
  char* out = text_chunks_.back().get() + chunk_used_;
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  chunk_used_ += need;
  return out;
}

bool DxfBlockTable::OpenEntry(const char* name) {
  if (static_cast<int>(entries_.size()) >= kMaxDxfBlockEntries) return false;
  entries_.emplace_back();
  entries_.back().name = name;
  current_ = static_cast<int>(entries_.size()) - 1;
  // emplace does not replace an existing key, so the first of several entries with one name is the
  // one found.
  block_index_.emplace(name, current_);
  if (tables_entry_ < 0 && std::strcmp(name, kTablesName) == 0) tables_entry_ = current_;
  return true;
}

DxfEntity& DxfBlockTable::AppendEntity() {
  // Capacities run 64, 128, 256, 512 and then stay at 512. A full block is left where it is, which
  // keeps the next pointers valid.
  if (block_used_ == block_capacity_) {
    block_capacity_ =
        block_capacity_ ? std::min(2 * block_capacity_, kLargestEntityBlock) : kFirstEntityBlock;
    entity_blocks_.push_back(
        std::make_unique_for_overwrite<std::byte[]>(block_capacity_ * sizeof(DxfEntity)));
    block_used_ = 0;
  }
  std::byte* slot = entity_blocks_.back().get() + block_used_ * sizeof(DxfEntity);
  ++block_used_;
  DxfEntity& entity = *new (slot) DxfEntity();
  DxfBlockEntry& entry = entries_[current_];
  if (entry.last) {
    entry.last->next = &entity;
  } else {
    entry.first = &entity;
  }
  entry.last = &entity;
  ++entry.entity_count;
  return entity;
}

DxfPolylineData& DxfBlockTable::NewPolylineData() { return polylines_.emplace_back(); }

const DxfBlockEntry* DxfBlockTable::FindBlock(const char* name) const {
  if (!name) return nullptr;
  const auto it = block_index_.find(name);
  // The pointer leads into a vector, so a later OpenEntry may invalidate it.
  return it == block_index_.end() ? nullptr : &entries_[it->second];
}

const DxfBlockEntry* DxfBlockTable::FindBlock(std::string_view name) const {
  // Searches without interning, so asking for an unknown name adds nothing to the table.
  const auto it = interned_.find(std::string(name));
  return it == interned_.end() ? nullptr : FindBlock(it->c_str());
}

const DxfEntity* DxfBlockTable::FindLayer(const char* name) const {
  if (!name) return nullptr;
  const auto it = layers_.find(name);
  return it == layers_.end() ? nullptr : it->second;
}

void DxfBlockTable::NoteLayer(const DxfEntity& layer) {
  // Before a TABLES entry exists tables_entry_ is -1, which no current index equals, so no layer
  // is noted.
  if (current_ != tables_entry_ || !layer.name) return;
  layers_.emplace(layer.name, &layer);
}

}  // namespace quillon
