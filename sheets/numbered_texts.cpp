/*
 * Serves message and resource texts by number from an installed source. Both getters pass the
 * source's text to Lookup, which returns it untouched, or a copy with a number prefix or a changed
 * name, kept in one cache for each kind. SetLanguageTextSource also registers MessageHook, so
 * message requests from the shell come the same way. All of it hangs on the one object behind
 * State().
 */
#include "sheets/numbered_texts.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "core/message_texts.h"

namespace {

// One set of texts: slots 0..999 and, with the number switch on, a keep for numbers that
// have no slot. Entries are made once and never changed, so their pointers stay valid.
struct TextCache {
  std::unique_ptr<std::string> slots[kTextCacheSlots];
  std::map<long, std::string> outside;

  const char* Find(long n) const {
    if (n >= 0 && n < kTextCacheSlots) return slots[n] ? slots[n]->c_str() : nullptr;
    const auto it = outside.find(n);
    return it == outside.end() ? nullptr : it->second.c_str();
  }
  const char* Keep(long n, std::string text) {
    if (n >= 0 && n < kTextCacheSlots) {
      // Lookup calls this only after Find returned null: filling a slot again would free the
      // string whose pointer was handed out.
      slots[n] = std::make_unique<std::string>(std::move(text));
      return slots[n]->c_str();
    }
    return outside.emplace(n, std::move(text)).first->second.c_str();
  }
};

struct NumberedTexts {
  LanguageTextSource source{nullptr, nullptr};
  bool number_switch = false;
  TextCache messages;
  TextCache resources;
};

NumberedTexts*& State() {
  static NumberedTexts* state = new NumberedTexts();
  return state;
}

const char* Lookup(TextCache& cache, const char* library_text, long number, const char* tag) {
  if (!library_text) return nullptr;
  // Both modes use the same cache, so the switch has to be set before texts are asked for: a text
  // kept as "C12:..." could otherwise still be found by the plain branch.
  if (State()->number_switch) {
    if (const char* kept = cache.Find(number)) return kept;
    const std::string prefix = tag + std::to_string(number) + ":";
    return cache.Keep(number, prefix + library_text);
  }
  // Only texts with a slot are edited; others (and negative numbers) pass as they are.
  if (number < 0 || number >= kTextCacheSlots) return library_text;
  const std::string text = library_text;
  const size_t at = text.find(kProductName);
  if (at == std::string::npos) return library_text;
  if (const char* kept = cache.Find(number)) return kept;
  std::string edited = text;
  edited.replace(at, sizeof kProductName - 1, kEditionName);
  return cache.Keep(number, std::move(edited));
}

const char* MessageHook(long number) { return GetNumberedMessageText(number); }

}  // namespace

LanguageTextSource SetLanguageTextSource(const LanguageTextSource& source) {
  const LanguageTextSource previous = State()->source;
  State()->source = source;
  SetMessageTextProvider(&MessageHook);
  return previous;
}

void SetTextNumberSwitch(bool on) { State()->number_switch = on; }

bool TextNumberSwitch() { return State()->number_switch; }

void ResetNumberedTexts() {
  // Frees the strings too, so pointers handed out before must not be used afterwards.
  delete State();
  State() = new NumberedTexts();
}

const char* GetNumberedMessageText(long number) {
  NumberedTexts& s = *State();
  if (!s.source.message_text) return nullptr;
  return Lookup(s.messages, s.source.message_text(static_cast<int>(number)), number, "C");
}

const char* GetResourceText(long number) {
  NumberedTexts& s = *State();
  // 3012 becomes 12, so both numbers share a slot and show as R12; 2999 stays as it is.
  if (number > kResourceNumberBase - 1) number -= kResourceNumberBase;
  if (!s.source.resource_text) return nullptr;
  return Lookup(s.resources, s.source.resource_text(static_cast<int>(number)), number, "R");
}
