// The three tables of numbered texts and the exports that read them.
#include "valdris/texts/text_tables.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <vector>

#include "valdris/texts/stored_lisp_messages.h"
#include "valdris/valdris.h"

namespace valdris_texts {
namespace {

struct SlotRange {
  int first;
  int last;
};

// The slots that hold the empty text before a language file is read; every other slot of
// the two tables is null and reads as kMissingText until a language line sets it.
constexpr SlotRange kEmptyMessageSlots[] = {
    {0, 95},    {97, 130},  {135, 157}, {161, 215}, {220, 226}, {230, 236}, {240, 243},
    {250, 256}, {260, 266}, {270, 284}, {290, 354}, {356, 392}, {395, 524}, {533, 625}};
constexpr SlotRange kEmptyResourceSlots[] = {{0, 297}, {300, 337}};

// Writable, since the deciphering pass runs over every non-null slot.
char g_empty_text[1] = {'\0'};

char* g_message_texts[kMessageTextCount];
char* g_resource_texts[kResourceTextCount];
char* g_lisp_messages[kLispMessageCount];

using CopyOwner = std::vector<std::unique_ptr<char[]>>;

// Owns every copy the tables ever held. A replaced text is kept here, so a pointer handed out
// earlier stays valid; the owner lives until the library is unloaded (ReleaseTextTables), not
// only until static destruction, for callers that ask at exit.
CopyOwner*& CopyOwnerPointer() {
  static CopyOwner* owner = nullptr;
  return owner;
}

CopyOwner& CopyStore() {
  CopyOwner*& owner = CopyOwnerPointer();
  if (owner == nullptr) owner = new CopyOwner();
  return *owner;
}

// A NUL-terminated copy of TEXT kept for the life of the process; null when memory ran out.
char* KeepCopy(std::string_view text) noexcept {
  try {
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    CopyStore().push_back(std::move(copy));
    return CopyStore().back().get();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

char** Slots(TextTable table, int number) {
  if (table == TextTable::kMessage)
    return number >= 0 && number < kMessageTextCount ? &g_message_texts[number] : nullptr;
  return number >= 0 && number < kResourceTextCount ? &g_resource_texts[number] : nullptr;
}

template <std::size_t N>
void PointAtEmptyText(char** slots, const SlotRange (&ranges)[N]) {
  for (const SlotRange& range : ranges)
    for (int k = range.first; k <= range.last; ++k) slots[k] = g_empty_text;
}

const char* TextOrMissing(const char* text) { return text != nullptr ? text : kMissingText; }

}  // namespace

bool StoreText(TextTable table, int number, std::string_view text) {
  char** slot = Slots(table, number);
  if (slot == nullptr) return false;
  *slot = KeepCopy(text);
  return true;
}

const char* TextSlot(TextTable table, int number) {
  char** slot = Slots(table, number);
  return slot != nullptr ? *slot : nullptr;
}

}  // namespace valdris_texts

using namespace valdris_texts;

void InitTextTables() {
  std::fill(std::begin(g_message_texts), std::end(g_message_texts), nullptr);
  std::fill(std::begin(g_resource_texts), std::end(g_resource_texts), nullptr);
  std::fill(std::begin(g_lisp_messages), std::end(g_lisp_messages), nullptr);
  g_empty_text[0] = '\0';

  // The stored messages are copied before deciphering, so the tables can be filled again.
  for (int k = 0; k < kStoredLispMessageCount; ++k)
    g_lisp_messages[k] = KeepCopy(kStoredLispMessages[k]);
  PointAtEmptyText(g_message_texts, kEmptyMessageSlots);
  PointAtEmptyText(g_resource_texts, kEmptyResourceSlots);

  // Every stored text is deciphered in place; the shared empty text stays empty, so only the
  // built-in messages change.
  for (char* text : g_lisp_messages)
    if (text != nullptr && text != g_empty_text) DLLDecryptStr3(text);
}

void valdris_texts::ReleaseTextTables() {
  std::fill(std::begin(g_message_texts), std::end(g_message_texts), nullptr);
  std::fill(std::begin(g_resource_texts), std::end(g_resource_texts), nullptr);
  std::fill(std::begin(g_lisp_messages), std::end(g_lisp_messages), nullptr);
  delete CopyOwnerPointer();
  CopyOwnerPointer() = nullptr;
}

void valdris_texts::DiscardTextCopies() {
  CopyStore().clear();
  InitTextTables();
}

extern "C" {

// Numbers outside the table read as a missing text rather than reading past it.
const char* DLLGetMessageText(int number) {
  return TextOrMissing(TextSlot(TextTable::kMessage, number));
}

const char* DLLGetRscText(int number) {
  return TextOrMissing(TextSlot(TextTable::kResource, number));
}

int DLLGetLispMsgTxt(int number, char* destination) {
  if (number < 0 || number >= kLispMessageCount || destination == nullptr) return -1;
  const char* text = g_lisp_messages[number];
  if (text == nullptr) return -1;
  const std::size_t length = std::strlen(text);
  std::memcpy(destination, text, length + 1);
  return static_cast<int>(length);
}

}  // extern "C"
