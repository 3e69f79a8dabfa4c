#pragma once
// The numbered texts of the library: message texts and resource (user-interface) texts, which
// a language file fills, and the built-in messages for the outside computing process.
// Every text belongs to the library; a pointer once handed out stays valid for the life of the
// process, also when its slot is later set again.

#include <string_view>

namespace valdris_texts {

inline constexpr int kMessageTextCount = 658;   // numbers 0..657
inline constexpr int kResourceTextCount = 391;  // numbers 0..390
inline constexpr int kLispMessageCount = 32;    // numbers 0..31
inline constexpr int kStoredLispMessageCount = 26;

// What a slot without a text reads as.
inline constexpr char kMissingText[] = "messagefile corrupted";

enum class TextTable { kMessage, kResource };

// Sets slot NUMBER of TABLE to a copy of TEXT. False (and nothing changed) for a number
// outside the table; a copy that fails for lack of memory leaves the slot null.
bool StoreText(TextTable table, int number, std::string_view text);

// The slot as it is: null for a slot without a text, also for numbers outside the table.
const char* TextSlot(TextTable table, int number);

// Frees every text copy ever made and fills the tables as at load. Only for a caller that
// holds no text pointer any more (the fuzzer, which loads millions of files in one process).
void DiscardTextCopies();

// Frees every text copy and empties the tables: the library is being unloaded, and a process
// that loads and unloads it again must not keep the old copies.
void ReleaseTextTables();

}  // namespace valdris_texts

// Fills the three tables as they are at load: the shared empty text in the slots that have
// one, null elsewhere, and the built-in messages deciphered. Calling it again starts over
// (earlier copies stay allocated, so pointers already handed out stay valid).
void InitTextTables();
