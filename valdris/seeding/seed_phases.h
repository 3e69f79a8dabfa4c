#pragma once
// The seeding phases: each a table of object blocks run through the seven knowledge-base
// callbacks that the program hands to DLLInitKB.
//
// Notation of a row's statements (separated by "; "), names given as name-table entries ek:
//   eS = V            set slot eS               eS += V      append V to the list slot eS
//   eS.eF = V         set facet eF of slot eS   box X1 Y1 X2 Y2  write the object's box
//   eS = real X, eS.eF = real X: the floating setters
//   eA..eB in place of a slot: the same statement for each entry from eA to eB
// Values V: true, false (BOOLEAN 1, 0), int N (INT), ek (the SYMBOL name of entry k).
#include <cstddef>

#include "valdris/valdris.h"

// The eight arguments of DLLInitKB (KbSeedCallbacks, valdris.h) go unchanged to every phase.

// A row's parent for an object that is looked up rather than created.
inline constexpr int kFindObject = -1;

struct SeedRow {
  int object;              // name-table entry of the object
  int parent;              // entry of its parent, or kFindObject
  const char* statements;  // in the notation above; "" for none
};

struct SeedRowTable {
  const SeedRow* rows;
  std::size_t count;
};

extern const SeedRowTable kSeedPhase1Rows;
extern const SeedRowTable kSeedPhase2Rows;
extern const SeedRowTable kSeedPhase3Rows;
extern const SeedRowTable kSeedPhase4Rows;
extern const SeedRowTable kSeedPhase5Rows;
extern const SeedRowTable kSeedPhase6Rows;
extern const SeedRowTable kSeedPhase7Rows;
extern const SeedRowTable kSeedPhase8Rows;
extern const SeedRowTable kSeedPhase9Rows;
extern const SeedRowTable kSeedPhase10Rows;

// Runs the rows top to bottom through the callbacks, taking names from NAMES (the deciphered
// name table). Returns false if a statement could not be read or names an entry the table
// lacks; such a statement is skipped and the rest still run.
bool RunSeedRows(const SeedRowTable& table, const KbSeedCallbacks& callbacks,
                 const char* const* names, int name_count);

void SeedPhase1(const KbSeedCallbacks& callbacks);
void SeedPhase2(const KbSeedCallbacks& callbacks);
void SeedPhase3(const KbSeedCallbacks& callbacks);
void SeedPhase4(const KbSeedCallbacks& callbacks);
void SeedPhase5(const KbSeedCallbacks& callbacks);
void SeedPhase6(const KbSeedCallbacks& callbacks);
void SeedPhase7(const KbSeedCallbacks& callbacks);
void SeedPhase8(const KbSeedCallbacks& callbacks);
void SeedPhase9(const KbSeedCallbacks& callbacks);
void SeedPhase10(const KbSeedCallbacks& callbacks);
