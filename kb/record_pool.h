#pragma once
// Fixed-size record pools. The knowledge base holds tens of thousands of small records; a pool
// hands them out of 16000-byte blocks (no heap call per record), gives a block back to the heap
// as soon as it is empty, and falls back to the heap when all 1024 of its blocks are full.
// Records come out zeroed, from a pool or from the heap, and callers rely on that.
#include <cstddef>
#include <cstdint>
#include <map>

#include "kb/kb_types.h"

inline constexpr int kPoolBlockBytes = 16000;
inline constexpr int kPoolMaxBlocks = 1024;

struct RecordPool {
  int free_counts[kPoolMaxBlocks];        // free records per block slot, 0 where no block
  unsigned char* blocks[kPoolMaxBlocks];  // the blocks, null where none
  std::uint8_t* in_use[kPoolMaxBlocks];   // per block one flag per record
  int next_free_hints[kPoolMaxBlocks];    // where the next search in a block starts
  int record_size;
  int records_per_block;
  int highest_block;
  // Below this slot every block exists and is full: the search for a free record starts here.
  // It only skips slots the full scan would pass over, so the lowest free record is still used.
  int first_candidate_block;
  // Block address -> slot, so that a free finds its block without scanning every slot.
  std::map<const unsigned char*, int>* block_index;
};

enum PoolId : int {
  kPoolReals,
  kPoolObjects,
  kPoolSlots,
  kPoolFacets,
  kPoolDrawPrimitives,
  kPoolPointerArrays,
  kPoolShortStrings,
  kPoolSmallBlocks,
  kPoolCount
};

// Pointer arrays of up to this many entries live in a pool record.
inline constexpr int kPooledPointerArrayEntries = 8;
// Texts shorter than this (terminator excluded) are copied into a short-string record.
inline constexpr std::size_t kShortStringLimit = 16;
inline constexpr int kShortStringRecordBytes = 64;
// AllocBlock requests up to this size take a small-block record.
inline constexpr std::size_t kSmallBlockLimit = 42;
inline constexpr int kSmallBlockRecordBytes = 168;

void InitRecordPool(RecordPool& pool);
// Sets up the eight pools; returns 1.
int InitRecordPools();
// Frees every block and table of every pool (end of the program, or a test's reset).
void ReleaseRecordPools();
RecordPool& GetRecordPool(PoolId id);

// Returns the base of a block with a free record and stores the record's index, or null when
// all blocks are full.
unsigned char* PoolAlloc(RecordPool& pool, int* out_index);
// Frees a pool record, or a heap record (one that lies in no block of the pool).
void PoolFree(RecordPool& pool, void* record);
// 1 if the record lies in one of the pool's blocks.
bool PoolOwns(const RecordPool& pool, const void* record);

double* AllocRealRecord();
void FreeRealRecord(double* record);
KbObject* AllocObjectRecord();
void FreeObjectRecord(KbObject* record);
KbSlot* AllocSlotRecord();
void FreeSlotRecord(KbSlot* record);
KbFacet* AllocFacetRecord();
void FreeFacetRecord(KbFacet* record);
DrawPrimitive* AllocDrawPrimitive();
void FreeDrawPrimitive(DrawPrimitive* record);

// An array of count pointers (zeroed); up to 8 from the pointer-array pool.
void** AllocPointerArray(int count);
void FreePointerArray(void* array);
// Enlarges an array to hold new_count pointers: a pooled array stays while new_count <= 8,
// else moves to a zeroed heap array; a heap array is reallocated (new entries zeroed).
void** GrowPointerArray(void** array, int old_count, int new_count);

// The same arrays typed by what they hold: record pointers, or the words of a list's elements.
// Pool arrays are untyped storage; these are the only places that give them a type.
template <typename T>
T** AllocArrayOf(int count) {
  return reinterpret_cast<T**>(AllocPointerArray(count));
}
inline KbValue* AllocWordArray(int count) {
  return reinterpret_cast<KbValue*>(AllocPointerArray(count));
}

// Grows an array, if needed, before entry `count` is added: when count + 1 is a power of two
// the capacity becomes 2 * (count + 1), so capacities run 2, 4, 8, 16, ... and exceed count.
template <typename T>
T** GrowForAppend(T** array, int count) {
  if (!array) return AllocArrayOf<T>(2);
  const unsigned next = static_cast<unsigned>(count) + 1;
  if (count > 0 && (next & (next - 1)) == 0)
    return reinterpret_cast<T**>(
        GrowPointerArray(reinterpret_cast<void**>(array), count, static_cast<int>(2 * next)));
  return array;
}
inline KbValue* GrowWordsForAppend(KbValue* words, int count) {
  return reinterpret_cast<KbValue*>(GrowForAppend(reinterpret_cast<void**>(words), count));
}

// The capacity the doubling rule gives an array that holds `count` entries.
inline int PointerArrayCapacityFor(int count) {
  int capacity = 2;
  while (capacity <= count) capacity *= 2;
  return capacity;
}

// A private copy of a text: short ones in a short-string record, longer ones on the heap.
char* CopyKbString(const char* text);
void FreeKbString(char* copy);

// Memory for a small record; up to 42 bytes from the small-block pool, else the heap.
void* AllocBlock(std::size_t size);
void FreeBlock(void* block);
