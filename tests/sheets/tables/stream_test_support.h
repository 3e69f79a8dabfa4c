#pragma once
// Compresses and expands through real files, as the program does.

#include <cstdio>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// The bytes of `file` from its start.
Bytes ReadWholeFile(std::FILE* file);
// Writes `data` through CompressToFile (mode 0, mode 1 in `piece`-byte calls, mode 3) with
// the given variant; returns the file's bytes.
Bytes CompressBytes(const Bytes& data, bool short_window, size_t piece = 32759);
// Expands `stream` through ExpandFromFile with requests of `request` bytes.
Bytes ExpandBytes(const Bytes& stream, int request = 16000);
// Deterministic test data.
Bytes RandomBytes(size_t n, unsigned seed);
Bytes CircuitLikeText(size_t n, unsigned seed);
