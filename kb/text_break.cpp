/*
 * Measures text through the circuit host, with a fixed width per character as fallback, and breaks
 * a line in place at a blank. The multi-line measure splits at the same '|' that BreakTextAtBlank
 * writes, so the parts of a broken text count as separate lines.
 */
#include "kb/text_break.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "kb/circuit_host.h"

int MeasureTextWidth(int sheet_row, const char* text) {
  if (!text) return 0;
  int width = 0;
  if (GetCircuitHost().MeasureSheetText(sheet_row, text, &width)) return width;
  // Multiplied in 64 bits and capped, since from 190651 characters on the product exceeds an int.
  const long long unmeasured = static_cast<long long>(std::strlen(text)) * kUnmeasuredCharWidth;
  return static_cast<int>(std::min<long long>(unmeasured, 0x7FFFFFFF));
}

int MeasureMultilineTextWidth(int sheet_row, const char* text) {
  if (!text) return kMultilineTextMargin;
  const std::string measured(text, strnlen(text, kMeasuredTextLimit));
  int widest = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = measured.find('|', start);
    const std::string part = measured.substr(start, bar == std::string::npos ? bar : bar - start);
    widest = std::max(widest, MeasureTextWidth(sheet_row, part.c_str()));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return widest + kMultilineTextMargin;
}

int BreakTextAtBlank(char* text, int middle, int length) {
  // A break needs a character on each side of it.
  if (!text || length < 3 || middle < 0 || middle >= length) return 0;
  // Keeps both end characters. In "a bc d" with middle 3 it tries 3, then 2 and 4, and breaks at
  // 4.
  int left = std::clamp(middle, 1, length - 2);
  int right = left;
  while (true) {
    if (text[left] == ' ') {
      text[left] = '|';
      return 1;
    }
    if (text[right] == ' ') {
      text[right] = '|';
      return 1;
    }
    if (left <= 1 || right >= length - 2) return 0;
    --left;
    ++right;
  }
}
