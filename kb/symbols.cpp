/*
 * Keeps one pointer per symbol text and finds objects by name, through two open-addressed hashes
 * in the KbContext that share one hash function and one probing lookup. An empty slot ends a
 * probe, so nothing here may punch a hole into a chain. InitSymbolTables must run before names are
 * entered, and LoadSymbolTable before the first interning, since a predefined text interned
 * earlier would get a pointer of its own. The rest trims, folds and compares label names under the
 * two case options in the context.
 */
#include "kb/symbols.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/out_of_memory.h"
#include "kb/kb_context.h"
#include "names/predefined_symbols.h"
#include "platform/code_page.h"

namespace {

const char* const* GeneratedSymbolTable(int* count) {
  *count = names::kPredefinedSymbolCount;
  return names::PredefinedSymbolTexts();
}

SymbolTableSource g_symbol_table_source = GeneratedSymbolTable;

constexpr std::size_t kNormalizedNameBytes = 512;
// One buffer for all callers of GetNormalizedName; a later call that normalizes overwrites the
// earlier result.
char g_normalized_name[kNormalizedNameBytes];

// Two bytes of a group as one 16-bit word: the first byte sign-extended, the second above it.
std::uint32_t HashWord(unsigned char low, unsigned char high) {
  // For 'a' (0x61) and 'b' (0x62) the result is 0x6261. A first byte of 0x80 or more fills the
  // upper half with ones: 0xE4 widens to 0xFFE4, and the second byte then changes nothing.
  const std::uint16_t widened =
      static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(low)));
  return static_cast<std::uint16_t>(widened | (static_cast<std::uint16_t>(high) << 8));
}

bool SameText(const char* a, const char* b) {
  // Neither pointer may be null unless both are. Comparing the first characters spares most
  // mismatches along a chain the strcmp call.
  return a == b || (*a == *b && std::strcmp(a, b) == 0);
}

int NextSlot(int slot) { return slot + 1 == kNameHashSlots ? 0 : slot + 1; }

// Probes from the home of `name` for an entry whose text is `name`; on a hit away from home
// the entry moves one slot toward it, so names in frequent use drift to the front of the chain.
template <typename Entry, typename TextOf>
Entry* LookUp(Entry* hash, const char* name, TextOf text_of, int* end_slot) {
  const int home = NameHashHome(name);
  int slot = home;
  for (int probes = 0; probes < kNameHashSlots; ++probes, slot = NextSlot(slot)) {
    Entry& entry = hash[slot];
    if (!entry) {
      *end_slot = slot;
      // The empty slot goes back to the caller, so InternSymbol can fill it without probing again.
      return nullptr;
    }
    if (SameText(text_of(entry), name)) {
      // In slot 0 the entry before it in a wrapped chain is the last slot, not slot - 1, so no
      // swap is made there. Swapping two filled neighbours opens no gap, and the displaced entry
      // stays reachable from its own home.
      if (slot != home && slot != 0) {
        std::swap(hash[slot], hash[slot - 1]);
        return &hash[slot - 1];
      }
      return &entry;
    }
  }
  *end_slot = -1;
  // All slots are taken and none matches; the -1 tells InternSymbol that there is no room for a
  // new name.
  return nullptr;
}

const char* ObjectText(const KbObject* object) { return object->name; }
const char* SymbolText(KbSymbol symbol) { return symbol; }

// One byte in, one byte out, so folding a name does not change its length.
unsigned char UpperByte(unsigned char c) {
  return static_cast<unsigned char>(
      platform::ToUpperCp(static_cast<char>(c), platform::kCodePageWestern));
}

}  // namespace

// Takes effect at the next LoadSymbolTable; the table already in the context stays. Null restores
// the generated table.
void SetSymbolTableSource(SymbolTableSource source) {
  g_symbol_table_source = source ? source : GeneratedSymbolTable;
}

void LoadSymbolTable() {
  KbContext& kb = Kb();
  int count = 0;
  kb.predefined = g_symbol_table_source(&count);
  // A source without a table counts as empty, whatever count it reported.
  kb.predefined_count = kb.predefined ? count : 0;
}

KbSymbol PredefinedSymbol(int index) {
  const KbContext& kb = Kb();
  return index >= 0 && index < kb.predefined_count ? kb.predefined[index] : nullptr;
}

int PredefinedSymbolCount() { return Kb().predefined_count; }

bool IsPredefinedSymbol(const char* name) {
  const KbContext& kb = Kb();
  if (!name || kb.predefined_count == 0) return false;
  // Compared as integers, because ordering pointers into unrelated blocks is unspecified in C++.
  // The test needs the table's first text at the lowest address and its last text at the highest.
  auto p = reinterpret_cast<std::uintptr_t>(name);
  return p >= reinterpret_cast<std::uintptr_t>(kb.predefined[0]) &&
         p <= reinterpret_cast<std::uintptr_t>(kb.predefined[kb.predefined_count - 1]);
}

// Takes the name in groups of four bytes, testing for the end before each further read so that
// nothing past the terminator is touched. "abc" gives 0x6261, then 0x63 shifted up by 16, together
// 0x636261, reduced to a slot by the remainder.
int NameHashHome(const char* name) {
  if (!name) return 0;
  std::uint32_t h = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(name);
  while (*p) {
    const unsigned char c0 = p[0];
    const unsigned char c1 = p[1];
    h ^= HashWord(c0, c1);
    if (!c1) break;
    const unsigned char c2 = p[2];
    if (!c2) break;
    const unsigned char c3 = p[3];
    h ^= HashWord(c2, c3) << 16;
    if (!c3) break;
    p += 4;
  }
  return static_cast<int>(h % kNameHashSlots);
}

KbSymbol InternSymbol(const char* name, int create) {
  KbContext& kb = Kb();
  if (!name || !kb.symbol_hash) return nullptr;
  int end_slot = -1;
  // The hit may just have moved one slot, so the entry is read through the returned pointer.
  if (KbSymbol* hit = LookUp(kb.symbol_hash, name, SymbolText, &end_slot)) return *hit;
  if (!create || end_slot < 0) return nullptr;

  // A predefined text is entered with the table's own pointer, so that both ways to the symbol, by
  // index and by name, give equal pointers.
  KbSymbol symbol = nullptr;
  for (int i = 0; i < kb.predefined_count && !symbol; ++i)
    if (SameText(kb.predefined[i], name)) symbol = kb.predefined[i];
  if (!symbol) {
    char* copy = strdup(name);
    if (!copy) HandleOutOfMemory();
    // Remembers which texts came from strdup; ReleaseSymbolTables frees these and leaves the
    // table's texts alone.
    kb.owned_symbol_texts.push_back(copy);
    symbol = copy;
  }
  kb.symbol_list.push_back(symbol);
  kb.symbol_hash[end_slot] = symbol;
  return symbol;
}

KbSymbol MakeSymbol(const char* name, int create) {
  // Returned even when `create` is 0 and the name is not yet in the hash.
  if (IsPredefinedSymbol(name)) return name;
  return InternSymbol(name, create);
}

KbObject* FindObject(const char* name) {
  KbContext& kb = Kb();
  if (!name || !kb.object_hash) return nullptr;
  int end_slot = -1;
  KbObject** hit = LookUp(kb.object_hash, name, ObjectText, &end_slot);
  return hit ? *hit : nullptr;
}

// A removed name leaves the nil object in its slot, so that lookups walk on past it; the nil
// object's own name is one such slot too: the first in its chain, which a lookup of its name
// stops at. That slot must never be taken for a removed one, or the nil object is lost.
namespace {
int NilObjectSlot() {
  const KbContext& kb = Kb();
  if (!kb.nil) return -1;
  int slot = NameHashHome(kb.nil->name);
  for (int probes = 0; probes < kNameHashSlots; ++probes, slot = NextSlot(slot)) {
    const KbObject* entry = kb.object_hash[slot];
    if (!entry) return -1;
    if (entry == kb.nil) return slot;
  }
  return -1;
}
}  // namespace

void EnterObjectName(KbObject* object) {
  KbContext& kb = Kb();
  // Found before probing, so that the nil object's own entry is not reused as a removed slot. The
  // nil object itself may go only into an empty slot.
  const int nil_slot = object == kb.nil ? -1 : NilObjectSlot();
  int slot = NameHashHome(object->name);
  for (int probes = 0; probes < kNameHashSlots; ++probes, slot = NextSlot(slot)) {
    KbObject*& entry = kb.object_hash[slot];
    if (!entry || (kb.nil && entry == kb.nil && object != kb.nil && slot != nil_slot)) {
      entry = object;
      return;
    }
  }
}

void RemoveObjectName(const char* name, KbObject* /*object*/) {
  KbContext& kb = Kb();
  if (!name || !kb.object_hash) return;
  int slot = NameHashHome(name);
  for (int probes = 0; probes < kNameHashSlots; ++probes, slot = NextSlot(slot)) {
    KbObject*& entry = kb.object_hash[slot];
    if (!entry) return;
    // Only the text is compared, so with equal names the first one in the chain is removed.
    if (SameText(entry->name, name)) {
      entry = kb.nil;
      return;
    }
  }
}

// Works in place, as the result cannot be longer than the input. With display_case off, " new name
// " becomes "NEW_NAME"; outer blanks go, and inner blanks become one underscore each.
char* NormalizeName(char* text) {
  if (!text) return text;
  const bool keep_case = Kb().display_case;
  std::size_t end = std::strlen(text);
  while (end > 0 && text[end - 1] == ' ') --end;
  std::size_t start = 0;
  while (start < end && text[start] == ' ') ++start;
  std::size_t out = 0;
  for (std::size_t i = start; i < end; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    text[out++] = c == ' ' ? '_' : static_cast<char>(keep_case ? c : UpperByte(c));
  }
  text[out] = '\0';
  return text;
}

const char* GetNormalizedName(const char* name) {
  // With display_case on, the caller's own pointer comes back, blanks included.
  if (Kb().display_case || !name) return name;
  // Cuts the name at 511 bytes; strncpy adds no terminator to a longer one, hence the next line.
  std::strncpy(g_normalized_name, name, kNormalizedNameBytes - 1);
  g_normalized_name[kNormalizedNameBytes - 1] = '\0';
  return NormalizeName(g_normalized_name);
}

int CompareNames(const char* a, const char* b) {
  const KbContext& kb = Kb();
  if (a == b) return 0;
  // A null against a name gives 1 in either order, so the sign means nothing there.
  if (!a || !b) return 1;
  const auto* x = reinterpret_cast<const unsigned char*>(a);
  const auto* y = reinterpret_cast<const unsigned char*>(b);
  // Case counts only when both options are on. NameComparisonKey uses the same condition and must
  // change with this one.
  const bool exact = kb.display_case && kb.case_sensitive;
  for (;; ++x, ++y) {
    const unsigned char cx = exact ? *x : UpperByte(*x);
    const unsigned char cy = exact ? *y : UpperByte(*y);
    if (cx != cy) return cx < cy ? -1 : 1;
    if (!cx) return 0;
  }
}

std::string NameComparisonKey(const char* name) {
  std::string key = name ? name : "";
  const KbContext& kb = Kb();
  if (!(kb.display_case && kb.case_sensitive))
    for (char& c : key) c = static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
  return key;
}

void SetNameCaseOptions(bool display_case, bool case_sensitive) {
  // Names that compared equal may no longer.
  if (Kb().display_case != display_case || Kb().case_sensitive != case_sensitive) NoteWatchedEdit();
  Kb().display_case = display_case;
  Kb().case_sensitive = case_sensitive;
}

void InitSymbolTables() {
  KbContext& kb = Kb();
  // calloc matters: a null entry is what marks a slot as free.
  kb.symbol_hash = static_cast<KbSymbol*>(std::calloc(kNameHashSlots, sizeof(KbSymbol)));
  kb.object_hash = static_cast<KbObject**>(std::calloc(kNameHashSlots, sizeof(KbObject*)));
  if (!kb.symbol_hash || !kb.object_hash) HandleOutOfMemory();
  kb.symbol_list.clear();
  kb.symbol_list.reserve(1024);
}

void ReleaseSymbolTables() {
  KbContext& kb = Kb();
  std::free(kb.symbol_hash);
  std::free(kb.object_hash);
  kb.symbol_hash = nullptr;
  kb.object_hash = nullptr;
  // Symbols made from these copies dangle from here on; predefined ones stay usable.
  for (char* text : kb.owned_symbol_texts) std::free(text);
  kb.owned_symbol_texts.clear();
  kb.symbol_list.clear();
}
