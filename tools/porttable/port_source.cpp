/*
 * Turns the readable symbol source into records in memory and packs those into a little-endian
 * byte table. Parsing works line by line: a symbol line opens a record, shape lines add elements
 * to it, and an end line closes it. Lengths become 1/1024 units on the way in, so packing only
 * orders, checks and writes integers. Repeated names are found in packing, because parsing may be
 * called several times on the same list.
 */
#include "tools/porttable/port_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

namespace porttable {
namespace {

constexpr int kUnit = 1024;
constexpr std::size_t kMaxNameLength = 12;
constexpr std::size_t kMaxRecords = 65535;
// Half of what the 16-bit count could hold, so the count also fits a signed 16-bit field.
constexpr std::size_t kMaxElements = 32767;

// The element kind a source word stands for and how many values may follow it. Only "port" has a
// range, since its number may be left out.
struct Shape {
  std::uint8_t kind;
  int min_args, max_args;
};

const std::map<std::string, Shape>& Shapes() {
  static const std::map<std::string, Shape> shapes = {
      {"line", {1, 4, 4}},   {"rect", {2, 4, 4}},    {"circle", {3, 3, 3}},
      {"arc", {4, 5, 5}},    {"dot", {5, 4, 4}},     {"polygon", {6, 8, 8}},
      {"dashed", {7, 4, 4}}, {"dashdot", {8, 4, 4}}, {"port", {10, 3, 4}},
  };
  return shapes;
}

// The whole word must be a number: "1.5x" leaves a rest and is refused. The classic locale keeps
// the decimal point a '.' whatever the global locale is.
bool ParseNumber(const std::string& word, double* value) {
  std::istringstream in(word);
  in.imbue(std::locale::classic());
  in >> *value;
  return !in.fail() && in.eof() && std::isfinite(*value);
}

// Grid units to drawing units, rounded; false when the result leaves the 32-bit range.
bool ToDrawing(double units, std::int32_t* out) {
  // For example 1.5 gives 1536. The range is tested while the value is still a double, because
  // converting one that does not fit would be undefined.
  const double v = std::round(units * kUnit);
  if (v < INT32_MIN || v > INT32_MAX) return false;
  *out = static_cast<std::int32_t>(v);
  return true;
}

// Fills E from the values after WORD. The caller must have checked that WORD is in Shapes() and
// that the count fits, since the cases below index the values without testing. Fields a shape does
// not use stay 0.
bool BuildElement(const std::string& word, const std::vector<double>& a, Element* e,
                  std::string* why) {
  const Shape& shape = Shapes().at(word);
  e->kind = shape.kind;
  std::int32_t d[8] = {};
  for (std::size_t i = 0; i < a.size() && i < 8; ++i)
    if (!ToDrawing(a[i], &d[i])) return *why = "number out of range", false;
  switch (shape.kind) {
    case 3:
      e->x1 = d[0];
      e->y1 = d[1];
      e->w[2] = d[2];
      break;
    case 4:
      e->x1 = d[0];
      e->y1 = d[1];
      // The radius shares w[2] with circle and dot, which leaves w[0] and w[1] for the start and
      // end angles; 90 degrees is kept as 92160.
      e->w[2] = d[2];
      // Angles are kept in 1/1024 degree, like lengths in 1/1024 unit.
      e->w[0] = d[3];
      e->w[1] = d[4];
      break;
    case 5:
      e->x1 = d[0];
      e->y1 = d[1];
      e->w[2] = d[2];
      if (a[3] < 0 || a[3] > 0xFFFFFF) return *why = "colour out of range", false;
      e->w[3] = static_cast<std::int32_t>(a[3]);
      break;
    case 6:
      e->x1 = d[0];
      e->y1 = d[1];
      e->x2 = d[2];
      e->y2 = d[3];
      // The third corner goes to w[2] and w[3] and the fourth to w[0] and w[1], so the words are
      // not in corner order.
      e->w[2] = d[4];
      e->w[3] = d[5];
      e->w[0] = d[6];
      e->w[1] = d[7];
      break;
    case 10: {
      const double kind = a[0];
      if (kind != std::floor(kind) || kind < 1 || kind > 6)
        return *why = "port kind not 1..6", false;
      // The six port kinds take the element kinds 10 to 15; port kind 3 becomes 12.
      e->kind = static_cast<std::uint8_t>(10 + kind - 1);
      // The port kind comes first in the source, so the position is in the second and third
      // values.
      if (!ToDrawing(a[1], &e->x1) || !ToDrawing(a[2], &e->y1))
        return *why = "number out of range", false;
      // Without a number w[3] stays 0, which no written number can be, as those start at 1.
      if (a.size() == 4) {
        if (a[3] != std::floor(a[3]) || a[3] < 1 || a[3] > 255)
          return *why = "port number not 1..255", false;
        e->w[3] = static_cast<std::int32_t>(a[3]);
      }
      break;
    }
    default:
      e->x1 = d[0];
      e->y1 = d[1];
      e->x2 = d[2];
      e->y2 = d[3];
      break;
  }
  return true;
}

}  // namespace

// Appends to SYMBOLS without clearing it. On a fault the symbols read so far stay in the list, the
// unfinished one included, so the caller must not use it then.
bool ParsePortSource(const std::string& text, std::vector<Symbol>* symbols, std::string* error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  // Points into the vector while a symbol is open. It stays valid because a second symbol line is
  // refused until "end", so nothing is appended meanwhile.
  Symbol* open = nullptr;
  auto fail = [&](const std::string& why) {
    *error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A '#' starts a comment anywhere in the line, so no name can contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    std::vector<std::string> rest;
    for (std::string w; words >> w;) rest.push_back(w);
    if (word == "symbol") {
      if (open) return fail("symbol inside symbol " + open->name);
      if (rest.size() != 3 && rest.size() != 5) return fail("symbol NAME WIDTH HEIGHT [X Y]");
      Symbol s;
      s.name = rest[0];
      if (s.name.size() > kMaxNameLength) return fail("name longer than 12 characters");
      for (char& c : s.name) {
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E)
          return fail("name of other than printable ASCII characters");
        // Folding to upper case here makes "abc" and "ABC" the same name when packing looks for
        // repeats.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      }
      // In the order of the source line, so value i goes to field i - 1; offsets left out stay 0.
      std::int32_t* fields[] = {&s.width, &s.height, &s.x_offset, &s.y_offset};
      for (std::size_t i = 1; i < rest.size(); ++i) {
        double v;
        if (!ParseNumber(rest[i], &v) || !ToDrawing(v, fields[i - 1])) return fail("bad number");
      }
      symbols->push_back(std::move(s));
      open = &symbols->back();
    } else if (word == "end") {
      if (!open) return fail("end without symbol");
      open = nullptr;
    } else if (Shapes().count(word)) {
      if (!open) return fail(word + " outside a symbol");
      const Shape& shape = Shapes().at(word);
      // BuildElement relies on this check for its indexing.
      if (int(rest.size()) < shape.min_args || int(rest.size()) > shape.max_args)
        return fail("wrong number of values for " + word);
      std::vector<double> args;
      for (const std::string& r : rest) {
        double v;
        if (!ParseNumber(r, &v)) return fail("bad number '" + r + "'");
        args.push_back(v);
      }
      Element e;
      std::string why;
      if (!BuildElement(word, args, &e, &why)) return fail(why);
      open->elements.push_back(e);
    } else {
      return fail("unknown word '" + word + "'");
    }
  }
  // Catches a block still open at the end of the text.
  if (open) return fail("symbol " + open->name + " has no end");
  return true;
}

namespace {
void Put16(std::vector<unsigned char>* b, std::uint32_t v) {
  b->push_back(v & 0xFF);
  b->push_back((v >> 8) & 0xFF);
}
// Going through unsigned makes the shifts well defined for negative values; -1 is written as four
// 0xFF bytes, lowest byte first on any host.
void Put32(std::vector<unsigned char>* b, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) b->push_back((v >> (8 * i)) & 0xFF);
}
}  // namespace

// Takes the list by value, so sorting leaves the caller's order alone. All checks come before
// BYTES is cleared, so a refused list leaves it unchanged.
bool PackPortTable(std::vector<Symbol> symbols, std::vector<unsigned char>* bytes,
                   std::string* error) {
  if (symbols.size() > kMaxRecords) return *error = "more than 65535 symbols", false;
  std::sort(symbols.begin(), symbols.end(), [](const Symbol& a, const Symbol& b) {
    return std::strcmp(a.name.c_str(), b.name.c_str()) < 0;
  });
  // Sorting has put equal names side by side, so comparing neighbours finds every repeat.
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    if (i > 0 && symbols[i].name == symbols[i - 1].name)
      return *error = "symbol " + symbols[i].name + " is defined twice", false;
    if (symbols[i].elements.size() > kMaxElements)
      return *error = "symbol " + symbols[i].name + " has more than 32767 elements", false;
    if (symbols[i].name.empty() || symbols[i].name.size() > kMaxNameLength)
      return *error = "symbol name '" + symbols[i].name + "' is not 1..12 characters", false;
  }
  bytes->clear();
  // The count is followed by 36 bytes per symbol and 33 per element: one symbol with two elements
  // makes 2 + 36 + 66 = 104 bytes.
  Put16(bytes, static_cast<std::uint32_t>(symbols.size()));
  for (const Symbol& s : symbols) {
    // One byte longer than the longest name, so the zero fill always leaves a terminator.
    unsigned char name[13] = {};
    std::memcpy(name, s.name.data(), s.name.size());
    bytes->insert(bytes->end(), name, name + 13);
    Put32(bytes, 0);  // the element pointer: the loader never reads it
    Put16(bytes, static_cast<std::uint32_t>(s.elements.size()));
    Put32(bytes, s.width);
    Put32(bytes, s.height);
    Put32(bytes, s.x_offset);
    Put32(bytes, s.y_offset);
    bytes->push_back(0);
  }
  // Must follow the same order as the records, since only their counts tell which elements belong
  // to which symbol.
  for (const Symbol& s : symbols)
    for (const Element& e : s.elements) {
      bytes->push_back(e.kind);
      for (std::int32_t w : e.w) Put32(bytes, w);
      for (std::int32_t v : {e.x1, e.y1, e.x2, e.y2}) Put32(bytes, v);
    }
  return true;
}

}  // namespace porttable
