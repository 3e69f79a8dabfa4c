#pragma once
// Reading the seeding rows in tests: running them with the deciphered name table, the phases
// before the late ones, and the entries and words the rows' statements use.
#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "valdris/seeding/seed_name_table.h"
#include "valdris/seeding/seed_phases.h"

// Runs one table of rows through CALLBACKS with the deciphered name table.
inline bool RunRows(const SeedRowTable& rows, const KbSeedCallbacks& callbacks) {
  return RunSeedRows(rows, callbacks, DecipherNameTable(), SeedNameTableSize());
}

// Phases 1 to 7, in the order the seeding runs them.
inline const SeedRowTable* const kSeedPhasesThrough7[] = {
    &kSeedPhase1Rows, &kSeedPhase2Rows, &kSeedPhase3Rows, &kSeedPhase4Rows,
    &kSeedPhase5Rows, &kSeedPhase6Rows, &kSeedPhase7Rows,
};

// Runs phases 1 to 7 (all of them, even after one fails); true if every statement read.
inline bool RunPhasesThrough7(const KbSeedCallbacks& callbacks) {
  bool all_read = true;
  for (const SeedRowTable* rows : kSeedPhasesThrough7) all_read &= RunRows(*rows, callbacks);
  return all_read;
}

// How often WORD stands in the rows' statements.
inline int CountWord(const SeedRowTable& rows, const char* word) {
  int n = 0;
  for (std::size_t r = 0; r < rows.count; ++r)
    for (const char* p = rows.rows[r].statements; (p = std::strstr(p, word)) != nullptr; ++p) ++n;
  return n;
}

// The entry of every object, slot, facet and SYMBOL value that a row uses (a range eA..eB uses
// every entry from A to B).
inline void CollectEntries(const SeedRow& row, std::set<int>* used) {
  used->insert(row.object);
  if (row.parent != kFindObject) used->insert(row.parent);
  const std::string text = row.statements;
  int range_from = -1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != 'e' || (i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1]))))
      continue;
    std::size_t end = i + 1;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end == i + 1) continue;
    const int k = std::stoi(text.substr(i + 1, end - i - 1));
    for (int j = range_from >= 0 ? range_from : k; j <= k; ++j) used->insert(j);
    range_from = text.compare(end, 2, "..") == 0 ? k : -1;
  }
}
