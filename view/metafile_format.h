#pragma once
// Windows metafiles (WMF): the writer of the preview picture (one device-independent bitmap
// copied at the origin) and a player for the records pictures and previews hold. Every size,
// count, index and bitmap field is checked against the bytes really there; a damaged record
// ends the playing, what was drawn stays.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "view/dib_format.h"

namespace view {

inline constexpr std::uint32_t kPlaceableMetafileKey = 0x9AC6CDD7;
inline constexpr std::size_t kPlaceableHeaderSize = 22;
inline constexpr std::size_t kMetafileHeaderSize = 18;

// Record functions the player knows and the writer uses.
inline constexpr std::uint16_t kMetaEof = 0x0000;
inline constexpr std::uint16_t kMetaSetBkMode = 0x0102;
inline constexpr std::uint16_t kMetaSetWindowOrg = 0x020B;
inline constexpr std::uint16_t kMetaSetWindowExt = 0x020C;
inline constexpr std::uint16_t kMetaSetTextColor = 0x0209;
inline constexpr std::uint16_t kMetaSetBkColor = 0x0201;
inline constexpr std::uint16_t kMetaLineTo = 0x0213;
inline constexpr std::uint16_t kMetaMoveTo = 0x0214;
inline constexpr std::uint16_t kMetaSelectObject = 0x012D;
inline constexpr std::uint16_t kMetaDeleteObject = 0x01F0;
inline constexpr std::uint16_t kMetaCreatePenIndirect = 0x02FA;
inline constexpr std::uint16_t kMetaCreateBrushIndirect = 0x02FC;
inline constexpr std::uint16_t kMetaRectangle = 0x041B;
inline constexpr std::uint16_t kMetaEllipse = 0x0418;
inline constexpr std::uint16_t kMetaPolygon = 0x0324;
inline constexpr std::uint16_t kMetaPolyline = 0x0325;
inline constexpr std::uint16_t kMetaDibBitBlt = 0x0940;
inline constexpr std::uint16_t kMetaDibStretchBlt = 0x0B41;
inline constexpr std::uint16_t kMetaStretchDib = 0x0F43;

inline constexpr std::uint32_t kRopSrcCopy = 0x00CC0020;
inline constexpr std::uint32_t kRopSrcAnd = 0x008800C6;

// How a blit's raster operation combines the source with what is there.
platform::BlitOp BlitOpOfRop(std::uint32_t rop);

// What both metafile players (WMF and EMF) draw alike: a pen and a brush as their records give
// them (style word, width in device units, colour; style, colour, hatch), and a rectangle or an
// ellipse between two mapped corners.
platform::Pen MetafilePen(unsigned style, int width, std::uint32_t color);
platform::Brush MetafileBrush(unsigned style, std::uint32_t color, unsigned hatch);
void DrawMetafileBox(platform::Canvas& canvas, platform::Point a, platform::Point b, bool ellipse);

// The placeable header of a metafile file: bounds in its own units, `units_per_inch` of them
// to the inch.
struct PlaceableHeader {
  platform::Rect bounds;
  int units_per_inch = 0;
};

// A memory metafile of one META_DIBBITBLT: `image` (uncompressed) copied to (0, 0) at its size.
std::vector<std::uint8_t> WriteBitmapMetafile(const DibData& image);

// The 22-byte placeable header (with its checksum) in front of a memory metafile.
std::vector<std::uint8_t> AddPlaceableHeader(const std::vector<std::uint8_t>& metafile,
                                             const platform::Rect& bounds, int units_per_inch);

// Reads the placeable header at the start of `data`; false when there is none.
bool ReadPlaceableHeader(const std::uint8_t* data, std::size_t size, PlaceableHeader* header);

// A device-independent bitmap as records carry it (info header, colours, bits: no file header),
// read through the checked BMP reader.
bool ParsePackedDib(const std::uint8_t* data, std::size_t size, DibData* out);

// Plays the memory metafile `data` (no placeable header) into `dest` of `canvas`. Logical
// coordinates map through the window origin and extent records when the file sets an extent,
// else through `logical` when given (a placeable file's bounds), else one to one from dest's
// corner. False when the header is damaged or a record is cut (what came before is drawn).
bool PlayMetafile(const std::uint8_t* data, std::size_t size, platform::Canvas& canvas,
                  const platform::Rect& dest, const platform::Rect* logical);

// Plays a placeable metafile file's bytes fitted into `box` with its aspect kept and centred.
// False for a file that is not placeable, a units-per-inch of 0 or bounds under a unit.
bool PlayPlaceableFitted(const std::uint8_t* data, std::size_t size, platform::Canvas& canvas,
                         const platform::Rect& box);

}  // namespace view
