#pragma once
// The readable source of the symbol port table and its packing into the binary table the
// program loads (kb/symbol_port_table.h describes the layout).
//
// Source: one symbol per block; '#' starts a comment; numbers are grid units (1 unit = 1024
// drawing units) and may have decimals.
//   symbol NAME WIDTH HEIGHT [XOFFSET YOFFSET]
//     line X1 Y1 X2 Y2          rect X1 Y1 X2 Y2
//     dashed X1 Y1 X2 Y2        dashdot X1 Y1 X2 Y2
//     circle CX CY R            arc CX CY R START END    (angles in degrees, kept x 1024)
//     dot CX CY R COLOUR        polygon X1 Y1 X2 Y2 X3 Y3 X4 Y4
//     port KIND X Y [NUMBER]    (KIND 1..6; without NUMBER the next running number)
//   end
#include <cstdint>
#include <string>
#include <vector>

namespace porttable {

struct Element {
  std::uint8_t kind = 0;
  std::int32_t w[4] = {0, 0, 0, 0};
  std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Symbol {
  std::string name;  // upper case, at most 12 characters
  std::int32_t width = 0, height = 0, x_offset = 0, y_offset = 0;
  std::vector<Element> elements;
};

// Parses the source; false with "line N: why" in `error` on the first fault.
bool ParsePortSource(const std::string& text, std::vector<Symbol>* symbols, std::string* error);

// The binary table: records sorted by name, then the element blocks in record order.
// False when a name repeats or a count does not fit its field.
bool PackPortTable(std::vector<Symbol> symbols, std::vector<unsigned char>* bytes,
                   std::string* error);

}  // namespace porttable
