#pragma once
// DXF export of one circuit sheet: HEADER with the sheet's extent, TABLES with its layers,
// BLOCKS (one per symbol shown and one per object drawn from its own geometry) and ENTITIES
// (connection lines as polylines, per component its INSERT with its texts). The whole file is
// formatted in memory first, so that every INSERT names a block that exists.
#include <cstdio>
#include <optional>
#include <string>

struct KbObject;
class DxfOutput;

inline constexpr int kStatusExportingDxf = 40;
inline constexpr int kMessageDxfNotWritten = 10;
inline constexpr long kErrorSymbolWithoutBlock = 551;
// Export extents are rounded toward zero to this many sheet units.
inline constexpr int kDxfExtentStep = 6144;

// 1 when the sheet was written to `file` and flushed; 0 when it has no extent (nothing
// written) or the file refused the text.
int ExportDxf(int sheet_row, std::FILE* file);

// The text ExportDxf writes, or nothing when the sheet has no extent.
std::optional<std::string> FormatDxfExport(int sheet_row);

// The extent as the header takes it: each value rounded toward zero to 6,144, the minimum at
// least 0.
void RoundDxfExtent(int* xmin, int* ymin, int* xmax, int* ymax);

// The text-width callback the export hands to the extents: twice the measured width of the
// text at font size 4, with capital I measured as 1; 6,144 per character when unmeasurable.
int MeasureExportTextWidth(int sheet_row, const char* text);

// Turns an offset by a quarter-turn angle; any other angle gives it unturned.
void RotateQuadrantOffset(int angle, int dx, int dy, int* out_x, int* out_y);

// The seed of the random block names; none: the current time (the default).
void SetDxfRandomSeed(std::optional<unsigned> seed);
