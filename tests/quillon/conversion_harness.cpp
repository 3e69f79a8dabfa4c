/*
 * Each conversion is run by Convert, which points g_outcome at a local result, hands ConvertDxf a
 * set of plain function callbacks and returns what they recorded. Those callbacks carry no context
 * of their own, so they share file-level state and only one conversion can run at a time. Records
 * are copied into plain values when an object is delivered, because the memory behind them is
 * freed before Convert returns. ConversionFolder provides the files on disk, and DxfPairs and
 * DxfDrawing build the drawing text to put there.
 */
#include "tests/quillon/conversion_harness.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace quillon::testing {

namespace {

Outcome* g_outcome = nullptr;
int g_alloc_count = 0;
int g_fail_alloc_at = -1;
std::vector<void*> g_memory;

// The type selects the struct to cast to, and its fields are stored in a fixed order that the
// expected lists in the tests follow by position; a reordered field would shift those lists.
std::vector<Record> Flatten(const DxfPrimitive* p) {
  std::vector<Record> out;
  for (; p; p = p->next) {
    Record r{p->type, {}, {}};
    switch (p->type) {
      case kDxfPrimitiveLine: {
        auto* q = static_cast<const DxfLinePrimitive*>(p);
        r.values = {q->x1, q->y1, q->x2, q->y2};
        break;
      }
      case kDxfPrimitiveStyledLine: {
        auto* q = static_cast<const DxfStyledLinePrimitive*>(p);
        r.values = {q->x1, q->y1, q->x2, q->y2, q->width, q->colour, q->style};
        break;
      }
      case kDxfPrimitiveCircle: {
        auto* q = static_cast<const DxfCirclePrimitive*>(p);
        r.values = {q->cx, q->cy, q->radius, q->colour, q->style};
        break;
      }
      case kDxfPrimitiveArc: {
        auto* q = static_cast<const DxfArcPrimitive*>(p);
        r.values = {q->cx, q->cy, q->radius, q->start, q->end, q->width, q->colour, q->style};
        break;
      }
      case kDxfPrimitiveSolid: {
        auto* q = static_cast<const DxfSolidPrimitive*>(p);
        r.values = {q->x1, q->y1, q->x2, q->y2, q->x3, q->y3, q->x4, q->y4, q->colour};
        break;
      }
      case kDxfPrimitiveDot: {
        auto* q = static_cast<const DxfDotPrimitive*>(p);
        r.values = {q->cx, q->cy, q->size, q->colour, q->style};
        break;
      }
      case kDxfPrimitiveText: {
        auto* q = static_cast<const DxfTextPrimitive*>(p);
        r.values = {q->x, q->y, q->height, q->h_justify, q->v_align, q->colour, q->rotation};
        r.text = q->text ? q->text : "";
        break;
      }
      // An unknown type still yields a record, with no values, so it shows up in counts and
      // comparisons.
      default:
        break;
    }
    out.push_back(r);
  }
  return out;
}

int ObjectFn(int sheet, int x1, int y1, int x2, int y2, DxfPrimitive* list, const char* name,
             int one) {
  g_outcome->objects.push_back({sheet, x1, y1, x2, y2, name ? name : "", one, Flatten(list),
                                static_cast<int>(g_outcome->points.size())});
  return 1;
}

void* AllocFn(int bytes) {
  g_outcome->alloc_sizes.push_back(bytes);
  // The size is noted even when the call is made to fail, and the count is compared before it is
  // raised: a value of 1 fails the second allocation.
  if (g_alloc_count++ == g_fail_alloc_at) return nullptr;
  // Filled with garbage so that a field the converter forgets to set shows up.
  void* memory = std::malloc(bytes);
  std::memset(memory, 0xA5, bytes);
  g_memory.push_back(memory);
  return memory;
}

char* StrdupFn(const char* text) {
  ++g_outcome->strdup_calls;
  char* copy = strdup(text);
  g_memory.push_back(copy);
  return copy;
}

void PointFn(int x, int y, int kind) { g_outcome->points.push_back({x, y, kind}); }

}  // namespace

ConversionFolder::ConversionFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quillon_test_XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs this writable buffer.
  dir_ = mkdtemp(pattern.data());
}

ConversionFolder::~ConversionFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string ConversionFolder::Write(const std::string& name, const std::string& text) const {
  const std::filesystem::path path = dir_ / name;
  // The temporary stream closes at the end of the statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

void ConversionFolder::WriteDefaultOptions() const {
  Write("dxfcolor.txt", "1 red\n3 green\n5 blue\n");
  Write("dxfline.txt", "CONTINUOUS SOLID\nDASHED DASHED\n");
  Write("dxfascii.txt", "");
}

Outcome Convert(const std::string& dxf_path, const std::string& option_dir,
                const RunOptions& options) {
  Outcome outcome;
  g_outcome = &outcome;
  g_alloc_count = 0;
  g_fail_alloc_at = options.fail_alloc_at;
  char message[64];
  std::memset(message, 'X', sizeof(message));
  DxfCallbacks callbacks{ObjectFn, AllocFn, StrdupFn, options.with_point_fn ? PointFn : nullptr};
  // The fixed 7 is the sheet number that a test expects back in the delivered object.
  outcome.result = ConvertDxf(7, dxf_path.c_str(), options.flags, option_dir.c_str(), options.scale,
                              message, callbacks, options.limits);
  outcome.message = message;
  for (void* memory : g_memory) std::free(memory);
  g_memory.clear();
  g_outcome = nullptr;
  return outcome;
}

std::string DxfPairs(const std::vector<std::pair<int, std::string>>& pairs) {
  std::string out;
  for (const auto& [code, value] : pairs) out += std::to_string(code) + "\n" + value + "\n";
  return out;
}

// The three texts are set in unchanged, so each must consist of whole pairs ending in a newline;
// an empty string leaves a well-formed empty table or section.
std::string DxfDrawing(const std::string& layers, const std::string& blocks,
                       const std::string& entities) {
  return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n" + layers + "0\nENDTAB\n0\nENDSEC\n" +
         "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n" + "0\nSECTION\n2\nENTITIES\n" +
         entities + "0\nENDSEC\n0\nEOF\n";
}

}  // namespace quillon::testing
