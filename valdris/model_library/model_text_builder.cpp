/*
 * Joins the stored texts, in order, into one NUL-terminated buffer and ends the process once the
 * joined length reaches the limit; the returned length is what the check needs.
 */
#include "valdris/model_library/model_text_builder.h"

#include <cstdlib>
#include <cstring>

std::size_t AssembleModelText(char* buffer, std::size_t capacity, const ModelTextFamily* families,
                              std::size_t count) {
  if (capacity == 0) return 0;
  std::size_t length = 0;
  buffer[0] = '\0';
  for (std::size_t i = 0; i < count; ++i) {
    // One byte stays reserved for the NUL: with capacity 10 and length 6, room is 3.
    const std::size_t room = capacity - 1 - length;
    const std::size_t take = families[i].size < room ? families[i].size : room;
    std::memcpy(buffer + length, families[i].text, take);
    length += take;
    buffer[length] = '\0';
    // A cut text is capacity - 1 bytes long, 79999 for the model buffer, which is above the 79900
    // limit.
    if (take < families[i].size) break;
  }
  return length;
}

void EnforceModelTextLimit(std::size_t length) {
  if (length >= kModelTextLengthLimit) std::exit(-1);
}
