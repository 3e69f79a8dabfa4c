#pragma once
// Appending the model-library text into its fixed buffer.

#include <cstddef>

#include "valdris/model_library/model_text_families.h"

// The buffer's size and the length the finished text must stay below (100 bytes of headroom).
inline constexpr std::size_t kModelTextBufferSize = 80000;
inline constexpr std::size_t kModelTextLengthLimit = 79900;

// Makes `buffer` the empty text and appends the families in order, never writing past
// `capacity` (room for the NUL included); a family that does not fit is cut off. Returns the
// length of the text.
std::size_t AssembleModelText(char* buffer, std::size_t capacity, const ModelTextFamily* families,
                              std::size_t count);

// Ends the process with status -1 when the text has reached the limit: the outside process
// must never receive a text cut short.
void EnforceModelTextLimit(std::size_t length);
