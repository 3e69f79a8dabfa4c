/*
 * Builds a demo circuit by running a text line by line: placement lines set an object's sheet and
 * box, and the remaining lines go to the knowledge-base command executor, apart from those passed
 * over. Placements look objects up by name, so an object must exist before its placement line is
 * reached. A failing line does not stop the run, and the lines before it keep their effect.
 */
#include "view/demo_sheet.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "kb/kb_command.h"
#include "kb/kb_types.h"
#include "kb/symbols.h"

namespace {

constexpr int kUnit = 1024;
// Grid coordinates beyond this would not fit a box in drawing units.
constexpr long kLargestCoordinate = 2'000'000;

bool Place(const std::string& line, int sheet, std::string* why) {
  char name[256] = {};
  long box[4] = {};
  // The caller has already matched the six characters of the keyword and its blank, so the scan
  // starts behind them; the width 255 leaves room for the terminating zero.
  if (std::sscanf(line.c_str() + 6, "%255s %ld %ld %ld %ld", name, &box[0], &box[1], &box[2],
                  &box[3]) != 5) {
    *why = "a placement needs a name and four numbers";
    return false;
  }
  for (long v : box) {
    if (v < -kLargestCoordinate || v > kLargestCoordinate) {
      *why = "a coordinate is out of range";
      return false;
    }
  }
  KbObject* object = FindObject(name);
  if (object == nullptr) {
    *why = std::string("no object ") + name;
    return false;
  }
  object->sheet_row = static_cast<std::uint8_t>(sheet);
  // At the largest coordinate allowed, 2000000, the product is 2048000000, which still fits int.
  for (int i = 0; i < 4; ++i) object->box[i] = static_cast<int>(box[i] * kUnit);
  return true;
}

}  // namespace

bool LoadDemoSheetText(const std::string& text, int sheet, int* placed, std::string* error) {
  if (placed) *placed = 0;
  bool ok = true;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Files are read in binary, so a Windows line end leaves a carriage return here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // "FIT width height" is the circuit writer's: it sizes the saved window, not the objects.
    if (line.compare(0, 4, "FIT ") == 0) continue;
    std::string why;
    bool done = false;
    if (line.compare(0, 6, "PLACE ") == 0) {
      done = Place(line, sheet, &why);
      if (done && placed) ++*placed;
    } else {
      done = ExecuteKbCommand(line.c_str()) == 1;
      if (!done) why = "the command failed";
    }
    if (!done && ok) {
      ok = false;
      if (error) *error = "line " + std::to_string(number) + ": " + why;
    }
  }
  return ok;
}

bool LoadDemoSheetFile(const std::string& path, int sheet, int* placed, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    if (error) *error = "cannot read " + path;
    if (placed) *placed = 0;
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return LoadDemoSheetText(text.str(), sheet, placed, error);
}
