// The string table as the program receives it: the stored (scrambled) texts in 1,800 slots,
// entries 0 to 94 the predefined names, and the substitution that turns a stored text back
// into plain text.
#include "names/predefined_symbols.h"
#include "names/stored_string_table.h"
#include "pilgrew/pilgrew.h"
#include "pilgrew/string_substitution.h"

namespace {

struct StringTable {
  const char* slots[PILGREW_STRING_SLOTS] = {};
  const unsigned char* substitution = nullptr;
};

// Filled when the library is loaded; read-only afterwards.
const StringTable g_table = [] {
  StringTable table;
  const char* const* stored = names::StoredStringTexts();
  for (int i = 0; i < names::kStringTableSize; ++i) table.slots[i] = stored[i];
  table.substitution = names::StringSubstitutionTable();
  return table;
}();

char g_str_buffer[PILGREW_STR_BUFFER_BYTES];

}  // namespace

extern "C" const char* const* DLLGetSymbols(int* count) {
  if (count) *count = names::kPredefinedSymbolCount;
  return g_table.slots;
}

extern "C" const char* DLLGetStr(int index) {
  if (index < 0 || index >= PILGREW_STRING_SLOTS || !g_table.slots[index]) return nullptr;
  // Bounded copy: no entry outgrows the buffer, but the buffer does not depend on that.
  pilgrew::SubstituteText(g_table.slots[index], g_table.substitution, g_str_buffer,
                          sizeof g_str_buffer);
  return g_str_buffer;
}
