// Reads arbitrary bytes as a parts-catalogue reply: whatever it holds, every token comes out
// whole from the reply, no part promises more entries than the reply has, and a part without a
// symbol of its own never asks for more copies than the maximum count.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/command_switch/catalogue_reply.h"

namespace {
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_command_switch_reply: %s\n", what);
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the maximum count, -2..253.
  const int max_count = static_cast<int>(data[0]) - 2;
  const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);
  CatalogueReplyWords words;
  words.pieces_word = "Stk.";
  const auto tokens = SplitCatalogueTokens(reply, words.delimiters);
  const auto parts = ReadCatalogueReply(reply, words, max_count);
  Check(parts.size() <= tokens.size(), "more parts than tokens");
  std::size_t values = 0;
  for (const CataloguePart& part : parts) {
    Check(reply.find(part.token) != std::string_view::npos, "a token that is not in the reply");
    Check(part.own_symbol || part.quantity <= max_count, "too many copies of a substitute");
    values += 2 * part.attributes.size();
  }
  Check(values <= tokens.size(), "more attribute values than tokens");
  return 0;
}
