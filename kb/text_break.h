#pragma once
// Text helpers of the view: measuring a text as the symbol drawer draws it, the widest of the
// '|'-separated lines of a text, and breaking a text at the blank nearest its middle.

// Width of a character when the text cannot be measured, in 1/1024 units.
inline constexpr int kUnmeasuredCharWidth = 11264;
// Added to the widest line of a multi-line text.
inline constexpr int kMultilineTextMargin = 8192;
// A multi-line text is measured over at most this many characters.
inline constexpr int kMeasuredTextLimit = 950;

// Width of the text in drawing coordinates; length x 11264 when it cannot be measured, 0 for
// a null text.
int MeasureTextWidth(int sheet_row, const char* text);
// The widest of the text's '|'-separated parts (its first 950 characters), plus 8192.
int MeasureMultilineTextWidth(int sheet_row, const char* text);
// Replaces the blank nearest `middle` (searching outward, left first) by '|' and returns 1;
// 0 when there is none, for a middle outside the text or a text under three characters.
int BreakTextAtBlank(char* text, int middle, int length);
