#pragma once
// A library entry keeps its symbol file's preview (metafile bytes, NULs and all) in a text slot
// of the knowledge base, which holds only NUL-terminated texts: the bytes go in as hex digits
// and come out again where the card draws them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A card draws a picture of this many bytes; a smaller one is no picture, a larger one too
// much for a card.
inline bool IsCardPictureSize(std::size_t bytes) { return bytes > 100 && bytes < 4000; }

inline std::string LibraryPictureText(const std::vector<unsigned char>& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0x0F]);
  }
  return text;
}

// The bytes of a picture text; empty when the text is no whole run of hex digit pairs.
inline std::vector<std::uint8_t> LibraryPictureBytes(const char* text) {
  std::vector<std::uint8_t> bytes;
  if (text == nullptr) return bytes;
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (const char* p = text; *p; p += 2) {
    const int high = digit(p[0]);
    const int low = p[1] ? digit(p[1]) : -1;
    if (high < 0 || low < 0) return {};
    bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
  }
  return bytes;
}
