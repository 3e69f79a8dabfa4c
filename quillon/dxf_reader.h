#pragma once
// Reads an ASCII DXF drawing into a DxfBlockTable: pairs of a group-code line and a value
// line, the entities the converter draws, their texts converted and their line styles taken
// from their layers where they have none of their own.
#include <string>

#include "quillon/dxf_options.h"
#include "quillon/dxf_table.h"
#include "quillon/line_source.h"

namespace quillon {

inline constexpr size_t kDxfLineChars = 511;
inline constexpr long kMaxDxfPairs = 1000001;
// Coordinates, radii, heights and scales beyond this, or not finite, are held at it and refused.
inline constexpr double kMaxDxfCoordinate = 1e38;

enum class DxfReadResult { kRead, kCannotOpen, kDamaged };

// Reads the whole drawing from `lines`. kDamaged for a code line without a value line, more
// than kMaxDxfPairs pairs, a closed polyline past the vertex limit or a block base point that
// does not fit an int.
DxfReadResult ReadDxf(LineSource& lines, const DxfOptions& options, DxfBlockTable& table);

// The same from a file; kCannotOpen when it cannot be opened.
DxfReadResult ReadDxfFile(const std::string& path, const DxfOptions& options, DxfBlockTable& table);

}  // namespace quillon
