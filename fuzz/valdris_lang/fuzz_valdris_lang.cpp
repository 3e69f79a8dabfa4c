// The language-file loader on arbitrary file contents: every line is deciphered and applied
// to the text tables; nothing may read or write outside them.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "valdris/texts/language_file.h"
#include "valdris/texts/text_tables.h"
#include "valdris/valdris.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  valdris_texts::DiscardTextCopies();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  valdris_texts::ApplyLanguageStream(in);

  // Every slot must still read as a NUL-terminated text.
  std::size_t total = 0;
  for (int number = 0; number < valdris_texts::kMessageTextCount; ++number)
    total += std::string(DLLGetMessageText(number)).size();
  for (int number = 0; number < valdris_texts::kResourceTextCount; ++number)
    total += std::string(DLLGetRscText(number)).size();
  return total == static_cast<std::size_t>(-1);
}
