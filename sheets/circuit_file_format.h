#pragma once
// The words and line formats of circuit files, in one place: the writer, the reader and the
// header and preview readers of the project and knowledge-base code all take them from here.
// Texts that come from the format-string table are looked up in the names registry.
#include <cstdint>
#include <string>

#include "names/string_table.h"

namespace circuit_file {

inline const char* Text(int string_table_index) {
  return names::StringTableText(string_table_index);
}

// Fixed by the format itself.
inline constexpr const char kCompressLine[] = "COMPRESS";
inline constexpr const char kPreviewKeyword[] = "PREVIEW";
inline constexpr const char kDescriptionKeywords[3][7] = {"DESCR1", "DESCR2", "DESCR3"};
inline constexpr const char kPosFormat[] = "POS %04ld %04ld %lf 1\n";
inline constexpr const char kLayerPensWrite[] = "LAYERPENS %d*%d*%d*%d*%d*%d*%d*%d\n";
inline constexpr const char kLayerPensScan[] = "LAYERPENS %d*%d*%d*%d*%d*%d*%d*%d*";
inline constexpr const char kDiagramsBegin[] = "BEGINDSD";
inline constexpr const char kDiagramFormat[] = "DSD %ld";
inline constexpr const char kDiagramsEnd[] = "ENDDSD";
inline constexpr const char kSymbolsBegin[] = "BEGINSYM";

// Limits of the format.
inline constexpr int kMaxFileObjects = 32000;
inline constexpr int kObjectTableReserve = 500;
inline constexpr int kMaxPreviewBytes = 8192;
inline constexpr int kMaxOutlineLines = 199;
inline constexpr int kOutlineCells = 128;
inline constexpr int kMaxClasses = 512;
inline constexpr int kOwnerTableLimit = 32000;  // drawing and diagram numbers 0 .. 31,999
inline constexpr int kFirstNumberedDrawing = 2;
inline constexpr int kLastNumberedDrawing = 17;
inline constexpr long kLongestReadLine = 1L << 20;  // lines this reader takes (1 MiB)
inline constexpr int kHeaderLineLimit = 1000;

// Date and time of header line 1.
struct CircuitFileStamp {
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
};

// Header line 1 with its line feed: product word, type word, date, time.
std::string FormatHeaderLine1(const char* type_word, const CircuitFileStamp& stamp);
// Header line 2 with its line feed.
std::string FormatHeaderLine2();
// True when `line` scans to all eight fields; the type word and stamp come back.
bool ParseHeaderLine1(const char* line, std::string* type_word, CircuitFileStamp* stamp);
// True when `line` scans to exactly the one field of line 2.
bool ParseHeaderLine2(const char* line);
// The local date and time now.
CircuitFileStamp CurrentStamp();

// The check value of an object line.
inline std::int64_t CheckValue(std::int64_t x1, std::int64_t y1) { return (x1 ^ y1) * 5 + 3; }

}  // namespace circuit_file
