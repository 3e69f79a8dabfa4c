#pragma once
// A second decoder of the compressed stream, written apart from the program's expander and
// deliberately plain: whole input in, whole output out, one byte at a time, straight from
// the token table, the "PREVIEW" preset and the dictionary rules. It checks that what the
// compressor writes is the format, not only something our own expander agrees with.

#include <optional>
#include <vector>

std::optional<std::vector<unsigned char>> ReferenceDecode(const std::vector<unsigned char>& file);
