/*
 * Hands out fixed-size records from large blocks and takes them back. InitRecordPools must run
 * before the first allocation, because it sets the record sizes and creates the address index that
 * OpenBlock writes to. An allocation asks PoolAlloc for a free record and turns to the heap when
 * that returns null. A free goes through PoolFree, which looks the address up in the index and so
 * tells pool records from heap ones without help from the caller. The shared state is g_pools,
 * which has no locking of its own.
 */
#include "kb/record_pool.h"

#include <cstdlib>
#include <cstring>

#include "core/error_report.h"
#include "core/out_of_memory.h"
#include "kb/draw_primitive.h"

namespace {

constexpr long kErrorEmptyBlockMissing = 179;
constexpr long kErrorEmptyBlockFlagsMissing = 180;
constexpr long kErrorFreeNullRecord = 193;

RecordPool g_pools[kPoolCount];

void* CheckedCalloc(std::size_t count, std::size_t size) {
  void* p = std::calloc(count, size);
  if (!p) HandleOutOfMemory();
  return p;
}

// Records per block are one fewer than a block would hold.
void SetPoolShape(PoolId id, std::size_t record_size) {
  // A 64-byte record gives 16000 / 64 - 1 = 249 records per block, and an 8-byte one 1999.
  // InitRecordPool leaves both fields alone, so the shape can be set before the tables are
  // cleared.
  g_pools[id].record_size = static_cast<int>(record_size);
  g_pools[id].records_per_block = kPoolBlockBytes / static_cast<int>(record_size) - 1;
}

int FindBlockSlot(const RecordPool& pool, const void* record) {
  if (!pool.block_index || pool.block_index->empty()) return -1;
  auto* p = static_cast<const unsigned char*>(record);
  // upper_bound finds the first block that starts after p, so the one before it is the only block
  // that can contain p. The check against the block's end then rejects heap addresses lying in the
  // gap between two blocks.
  auto it = pool.block_index->upper_bound(p);
  if (it == pool.block_index->begin()) return -1;
  --it;
  if (p >= it->first + kPoolBlockBytes) return -1;
  return it->second;
}

void OpenBlock(RecordPool& pool, int slot) {
  // The block is zeroed here and each record is zeroed again when freed, so PoolAlloc need not
  // clear what it hands out.
  pool.blocks[slot] = static_cast<unsigned char*>(CheckedCalloc(1, kPoolBlockBytes));
  pool.in_use[slot] = static_cast<std::uint8_t*>(CheckedCalloc(pool.records_per_block, 1));
  pool.free_counts[slot] = pool.records_per_block;
  pool.next_free_hints[slot] = 0;
  (*pool.block_index)[pool.blocks[slot]] = slot;
  if (slot > pool.highest_block) pool.highest_block = slot;
}

void CloseBlock(RecordPool& pool, int slot) {
  // The index entry goes first, as its key is the block address, which is lost once the slot is
  // cleared. A stale entry would make a later heap record at that address look like a pool record.
  pool.block_index->erase(pool.blocks[slot]);
  std::free(pool.blocks[slot]);
  std::free(pool.in_use[slot]);
  pool.blocks[slot] = nullptr;
  pool.in_use[slot] = nullptr;
  pool.free_counts[slot] = 0;
  pool.next_free_hints[slot] = 0;
}

template <typename T>
T* AllocRecord(PoolId id) {
  RecordPool& pool = g_pools[id];
  int index = 0;
  // PoolAlloc returns the block's base, not the record, so the index is scaled by the record size
  // here. The heap fallback uses the same size, and PoolFree later recognises it by its absence
  // from every block.
  if (unsigned char* base = PoolAlloc(pool, &index))
    return reinterpret_cast<T*>(base + static_cast<std::size_t>(index) * pool.record_size);
  return static_cast<T*>(CheckedCalloc(1, pool.record_size));
}

}  // namespace

RecordPool& GetRecordPool(PoolId id) { return g_pools[id]; }

void InitRecordPool(RecordPool& pool) {
  std::memset(pool.free_counts, 0, sizeof pool.free_counts);
  std::memset(pool.blocks, 0, sizeof pool.blocks);
  std::memset(pool.in_use, 0, sizeof pool.in_use);
  std::memset(pool.next_free_hints, 0, sizeof pool.next_free_hints);
  pool.highest_block = 0;
  pool.first_candidate_block = 0;
  pool.block_index = new std::map<const unsigned char*, int>();
}

int InitRecordPools() {
  SetPoolShape(kPoolReals, sizeof(double));
  SetPoolShape(kPoolObjects, sizeof(KbObject));
  SetPoolShape(kPoolSlots, sizeof(KbSlot));
  SetPoolShape(kPoolFacets, sizeof(KbFacet));
  SetPoolShape(kPoolDrawPrimitives, sizeof(DrawPrimitive));
  SetPoolShape(kPoolPointerArrays, kPooledPointerArrayEntries * sizeof(void*));
  SetPoolShape(kPoolShortStrings, kShortStringRecordBytes);
  SetPoolShape(kPoolSmallBlocks, kSmallBlockRecordBytes);
  for (RecordPool& pool : g_pools) InitRecordPool(pool);
  return 1;
}

void ReleaseRecordPools() {
  for (RecordPool& pool : g_pools) {
    // A pool without an index was never set up or is already released, so a second call does
    // nothing. After a release, InitRecordPools has to run again before the next allocation.
    if (!pool.block_index) continue;
    for (int slot = 0; slot < kPoolMaxBlocks; ++slot)
      if (pool.blocks[slot]) CloseBlock(pool, slot);
    delete pool.block_index;
    pool.block_index = nullptr;
    pool.highest_block = 0;
    pool.first_candidate_block = 0;
  }
}

unsigned char* PoolAlloc(RecordPool& pool, int* out_index) {
  for (int slot = pool.first_candidate_block; slot < kPoolMaxBlocks; ++slot) {
    // A slot without a block gets one on the spot, so emptied slots are refilled before higher
    // ones are opened.
    if (!pool.in_use[slot]) OpenBlock(pool, slot);
    if (pool.free_counts[slot] > 0) {
      std::uint8_t* flags = pool.in_use[slot];
      // Every record below the hint is in use: an allocation moves the hint just past the record
      // taken, and a free sets it back to 0. With a free count above zero the loop therefore
      // always finds a record.
      for (int j = pool.next_free_hints[slot]; j < pool.records_per_block; ++j) {
        if (flags[j]) continue;
        flags[j] = 1;
        --pool.free_counts[slot];
        pool.next_free_hints[slot] = j + 1;
        pool.first_candidate_block = slot;
        *out_index = j;
        return pool.blocks[slot];
      }
    }
    pool.next_free_hints[slot] = 0;
  }
  // With every slot full, later calls skip the scan and return null at once, until a free lowers
  // the candidate again.
  pool.first_candidate_block = kPoolMaxBlocks;
  return nullptr;
}

bool PoolOwns(const RecordPool& pool, const void* record) {
  return FindBlockSlot(pool, record) >= 0;
}

void PoolFree(RecordPool& pool, void* record) {
  if (!record) {
    ReportErrorCode(kErrorFreeNullRecord, kKbModuleA, kKbModuleB);
    return;
  }
  const int slot = FindBlockSlot(pool, record);
  if (slot < 0) {
    // The address lies in no block of this pool, so it is taken for a heap fallback. A record must
    // therefore be freed through the pool it came from, or free() would get an address inside
    // another pool's block.
    std::free(record);
    return;
  }
  // The byte offset into the block divided by the record size gives the flag to clear: with
  // 64-byte records, offset 192 is record 3.
  const std::size_t index =
      static_cast<std::size_t>(static_cast<unsigned char*>(record) - pool.blocks[slot]) /
      pool.record_size;
  pool.in_use[slot][index] = 0;
  ++pool.free_counts[slot];
  pool.next_free_hints[slot] = 0;
  std::memset(record, 0, pool.record_size);
  // This comes before the early return below, because a block that was full has room again and
  // must not lie under the search start.
  if (slot < pool.first_candidate_block) pool.first_candidate_block = slot;

  if (pool.free_counts[slot] != pool.records_per_block) return;
  // The block is empty: give it back to the heap.
  if (!pool.blocks[slot]) {
    ReportErrorCode(kErrorEmptyBlockMissing, kKbModuleA, kKbModuleB);
    return;
  }
  if (!pool.in_use[slot]) {
    ReportErrorCode(kErrorEmptyBlockFlagsMissing, kKbModuleA, kKbModuleB);
    return;
  }
  CloseBlock(pool, slot);
  if (slot == pool.highest_block) {
    while (pool.highest_block > 0 && !pool.blocks[pool.highest_block]) --pool.highest_block;
  }
}

double* AllocRealRecord() { return AllocRecord<double>(kPoolReals); }
void FreeRealRecord(double* record) { PoolFree(g_pools[kPoolReals], record); }
KbObject* AllocObjectRecord() { return AllocRecord<KbObject>(kPoolObjects); }
void FreeObjectRecord(KbObject* record) { PoolFree(g_pools[kPoolObjects], record); }
KbSlot* AllocSlotRecord() { return AllocRecord<KbSlot>(kPoolSlots); }
void FreeSlotRecord(KbSlot* record) { PoolFree(g_pools[kPoolSlots], record); }
KbFacet* AllocFacetRecord() { return AllocRecord<KbFacet>(kPoolFacets); }
void FreeFacetRecord(KbFacet* record) { PoolFree(g_pools[kPoolFacets], record); }
DrawPrimitive* AllocDrawPrimitive() { return AllocRecord<DrawPrimitive>(kPoolDrawPrimitives); }
void FreeDrawPrimitive(DrawPrimitive* record) { PoolFree(g_pools[kPoolDrawPrimitives], record); }

void** AllocPointerArray(int count) {
  if (count <= kPooledPointerArrayEntries) return AllocRecord<void*>(kPoolPointerArrays);
  return static_cast<void**>(CheckedCalloc(count, sizeof(void*)));
}

void FreePointerArray(void* array) {
  if (array) PoolFree(g_pools[kPoolPointerArrays], array);
}

void** GrowPointerArray(void** array, int old_count, int new_count) {
  RecordPool& pool = g_pools[kPoolPointerArrays];
  if (PoolOwns(pool, array)) {
    if (new_count <= kPooledPointerArrayEntries) return array;
    void** grown = static_cast<void**>(CheckedCalloc(new_count, sizeof(void*)));
    // All 8 entries of the pool record are copied, whatever old_count says, and the rest of the
    // new array stays zero from calloc. The copy must precede PoolFree, which wipes the record.
    std::memcpy(grown, array, kPooledPointerArrayEntries * sizeof(void*));
    PoolFree(pool, array);
    return grown;
  }
  void** grown = static_cast<void**>(std::realloc(array, new_count * sizeof(void*)));
  if (!grown) HandleOutOfMemory();
  // Zeroing starts at old_count, so entries from there on are taken as unused. GrowForAppend at
  // count 15 asks for 32 and gets entries 15 to 31 cleared.
  if (new_count > old_count)
    std::memset(grown + old_count, 0, (new_count - old_count) * sizeof(void*));
  return grown;
}

char* CopyKbString(const char* text) {
  if (!text) text = "";
  const std::size_t length = std::strlen(text);
  char* copy = nullptr;
  // A text of 15 characters takes 16 bytes with its terminator and fits a record easily; 16
  // characters go to the heap. A null text is copied as an empty one, so the result can still be
  // freed with FreeKbString.
  if (length < kShortStringLimit) {
    RecordPool& pool = g_pools[kPoolShortStrings];
    int index = 0;
    if (unsigned char* base = PoolAlloc(pool, &index))
      copy = reinterpret_cast<char*>(base + static_cast<std::size_t>(index) * pool.record_size);
  }
  if (!copy) {
    copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy) HandleOutOfMemory();
  }
  std::memcpy(copy, text, length + 1);
  return copy;
}

void FreeKbString(char* copy) {
  if (copy) PoolFree(g_pools[kPoolShortStrings], copy);
}

void* AllocBlock(std::size_t size) {
  if (size <= kSmallBlockLimit) {
    RecordPool& pool = g_pools[kPoolSmallBlocks];
    int index = 0;
    if (unsigned char* base = PoolAlloc(pool, &index))
      return base + static_cast<std::size_t>(index) * pool.record_size;
  }
  // A request for 0 bytes gets here only when the small-block pool is full, and still asks calloc
  // for one byte, since calloc may return null for size zero.
  return CheckedCalloc(1, size ? size : 1);
}

void FreeBlock(void* block) {
  if (block) PoolFree(g_pools[kPoolSmallBlocks], block);
}
