#pragma once
// Runs conversions in a temporary folder and records what the converter hands back through
// its callbacks, as plain values the tests compare.
#include <filesystem>
#include <string>
#include <vector>

#include "quillon/convert_dxf.h"
#include "quillon/quillon.h"

namespace quillon::testing {

// One record as the tests compare it: the type and every int field in record order (the
// text of a type-7 record separately).
struct Record {
  int type;
  std::vector<int> values;
  std::string text;
  bool operator==(const Record&) const = default;
};

struct DeliveredObject {
  int sheet, x1, y1, x2, y2;
  std::string name;
  int one;
  std::vector<Record> records;
  int points_before = 0;  // connection points reported before this object
};

struct Point {
  int x, y, kind;
  bool operator==(const Point&) const = default;
};

struct Outcome {
  int result = 0;
  std::string message;
  std::vector<DeliveredObject> objects;
  std::vector<Point> points;
  std::vector<int> alloc_sizes;
  int strdup_calls = 0;
};

// A scratch folder with the three option files; removed with the object.
class ConversionFolder {
 public:
  ConversionFolder();
  ~ConversionFolder();
  const std::filesystem::path& dir() const { return dir_; }
  std::string Write(const std::string& name, const std::string& text) const;
  // Standard option files: CONTINUOUS solid, DASHED dashed; colours 1 red, 3 green, 5 blue.
  void WriteDefaultOptions() const;

 private:
  std::filesystem::path dir_;
};

struct RunOptions {
  unsigned flags = 0;
  double scale = 1.0;
  bool with_point_fn = true;
  int fail_alloc_at = -1;  // the n-th allocation (from 0) returns null
  DxfLimits limits;
};

Outcome Convert(const std::string& dxf_path, const std::string& option_dir,
                const RunOptions& options = {});

// DXF text from a list of group-code and value pairs.
std::string DxfPairs(const std::vector<std::pair<int, std::string>>& pairs);
// A drawing with a LAYER table holding `layers` (raw pairs) and an ENTITIES section.
std::string DxfDrawing(const std::string& layers, const std::string& blocks,
                       const std::string& entities);

}  // namespace quillon::testing
