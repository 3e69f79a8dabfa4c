#pragma once
// The outline of a sheet: while the circuit-file writer records one, every symbol drawing
// routine appends a text line describing its primitive; DrawOutlineList draws such lines back.
#include <string>
#include <vector>

inline constexpr int kOutlineMaxLines = 200;

// Outline line kinds.
inline constexpr int kOutlineLine = 1;
inline constexpr int kOutlineStyledLine = 2;
inline constexpr int kOutlineCircle = 3;
inline constexpr int kOutlineArc = 4;
inline constexpr int kOutlineQuadrilateral = 5;  // two lines
inline constexpr int kOutlineDot = 6;
inline constexpr int kOutlineText = 7;        // two lines
inline constexpr int kOutlineEllipseArc = 8;  // two lines
inline constexpr int kOutlineRectangle = 9;

// Starts recording: coordinates are stored as (value - origin) / divisor (drawing units per
// outline unit; 0 or less counts as 1).
void BeginOutlineRecording(int origin_x, int origin_y, int divisor);
void EndOutlineRecording();
bool IsOutlineRecording();
const std::vector<std::string>& OutlineLines();

// For the drawing routines: an outline coordinate and length.
int OutlineX(int x);
int OutlineY(int y);
int OutlineLength(int length);
int OutlineDivisor();
// Appends one line, or two that belong together; nothing (and false) when not recording or
// when the list has no room for all of them.
bool RecordOutlineLine(const std::string& line);
bool RecordOutlinePair(const std::string& first, const std::string& second);

// Draws outline lines back at (ox, oy); reads at most `count` lines.
void DrawOutlineList(int row, int mark, const char* const* lines, int count, int ox, int oy);
