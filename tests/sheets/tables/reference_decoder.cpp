/*
 * Decodes a whole stream held in memory. The header gives the XOR byte, the window and the offset
 * bits; each token then adds to the output and, except for some repeat runs, to the dictionary
 * that later matches copy from. A wrong first word or an end inside a token gives nullopt, while
 * an end between tokens is the normal finish.
 */
#include "tests/sheets/tables/reference_decoder.h"

#include <cstring>

namespace {

struct Dictionary {
  unsigned char bytes[4096];
  int position;
  int window;

  Dictionary(int w) : window(w) {
    std::memset(bytes, 0, sizeof bytes);
    std::memcpy(bytes, "PREVIEW", 8);
    position = 7;
  }
  unsigned char Get(int i) const { return i < 4096 ? bytes[i] : 0; }
  // A literal run: when it would reach the window's end, the bytes up to position
  // window - 2 are written, the position goes to 0 and the rest follows from there.
  void Literals(const std::vector<unsigned char>& run) {
    size_t k = 0;
    // With window 512 and position 500, a run of 20 puts 11 bytes at 500 to 510 and the other 9 at
    // 0 to 8.
    if (position + static_cast<int>(run.size()) >= window) {
      for (; position <= window - 2; ++k) bytes[position++] = run[k];
      position = 0;
    }
    for (; k < run.size(); ++k) bytes[position++] = run[k];
  }
};

}  // namespace

std::optional<std::vector<unsigned char>> ReferenceDecode(const std::vector<unsigned char>& file) {
  if (file.size() < 6) return std::nullopt;
  const bool plain = file[0] == 1 && file[1] == 0;
  unsigned char x = plain ? 0 : 0x5E;
  auto word = [&](size_t at) { return (file[at] ^ x) | ((file[at + 1] ^ x) << 8); };
  if (word(0) != 1) return std::nullopt;
  int window, bits;
  bool long_form = word(2) == 0;
  size_t at;
  if (long_form) {
    if (file.size() < 14) return std::nullopt;
    window = word(6);
    bits = word(10);
    x = file[12] ^ x;
    at = 14;
  } else {
    window = word(2);
    // The short form stores no offset bits, so they follow from the window; 512 takes the final 9.
    bits = window == 128 ? 8 : window == 1024 ? 10 : window == 2048 ? 11 : window == 4096 ? 12 : 9;
    at = 6;
  }
  // By now x may hold the long header's own XOR byte, so the first one is applied by hand.
  const int longest = long_form
                          ? ((file[8] ^ (plain ? 0 : 0x5E)) | ((file[9] ^ (plain ? 0 : 0x5E)) << 8))
                          : word(4);
  Dictionary dict(window);
  std::vector<unsigned char> out;
  auto next = [&](unsigned char* b) {
    if (at >= file.size()) return false;
    *b = file[at++] ^ x;
    return true;
  };
  unsigned char b0, b1, b2;
  while (next(&b0)) {
    if (b0 >= 0x80) {
      std::vector<unsigned char> run;
      for (int k = 0; k < b0 - 0x80; ++k) {
        if (!next(&b1)) return std::nullopt;
        run.push_back(b1);
      }
      out.insert(out.end(), run.begin(), run.end());
      dict.Literals(run);
      continue;
    }
    if (!next(&b1)) return std::nullopt;
    const int w = (b0 << 8) | b1;
    const int code = w >> bits;
    const int low = w & (window - 1);
    if (code == 0) {
      if (!next(&b2)) return std::nullopt;
      for (int k = 0; k < low; ++k) out.push_back(b2);
      // A run that is too long or would reach the window's end leaves dictionary and position
      // untouched, without a wrap.
      if (low <= longest && dict.position + low < window) {
        for (int k = 0; k < low; ++k) dict.bytes[dict.position++] = b2;
      }
      continue;
    }
    int length = code + 1;
    if (code == 1 && long_form) {
      if (!next(&b2)) return std::nullopt;
      length = b2;
    }
    std::vector<unsigned char> copied;
    // All bytes are read before the first is written, since source and target may overlap.
    for (int k = 0; k < length; ++k) copied.push_back(dict.Get(low + k));
    // With window 512 a 64-byte match wraps from position 447 on, as 447 + 64 + 1 = 512.
    if (dict.position + length + 1 >= window) dict.position = 0;
    for (unsigned char c : copied) dict.bytes[dict.position++] = c;
    out.insert(out.end(), copied.begin(), copied.end());
  }
  return out;
}
