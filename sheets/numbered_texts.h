#pragma once
// Message and resource texts by number, over the language library. Two things are added to
// the library's lookup: a numbered display mode for translators (every text shows its
// number) and the product name replaced by the edition name. What is built is cached, so a
// repeated request returns the same pointer without allocating.

#include "sheets/language_texts.h"

inline constexpr char kProductName[] = "Kestrane";
inline constexpr char kEditionName[] = "Kestrolm";
inline constexpr int kTextCacheSlots = 1000;
inline constexpr long kResourceNumberBase = 3000;

// Installs the library's text functions (returns the previous ones) and routes the shell's
// GetMessageText hook here.
LanguageTextSource SetLanguageTextSource(const LanguageTextSource& source);
// On when the configured language number is 0 or negative; set once at start-up.
void SetTextNumberSwitch(bool on);
bool TextNumberSwitch();
// Forgets every cached text, the switch and the source: for tests.
void ResetNumberedTexts();

// Message text N: the library's own pointer or a cached copy; never freed by the caller.
const char* GetNumberedMessageText(long number);
// Resource text N; numbers above 2,999 are taken minus 3,000.
const char* GetResourceText(long number);
