// Drawings written by an independent DXF writer (tests/quillon/make_r12_fixtures.py, ezdxf,
// R12) convert to the records that the placement and arc formulas give for them.
#include <gtest/gtest.h>

#include "tests/quillon/conversion_harness.h"

namespace quillon::testing {
namespace {

// Converts fixture drawings and compares the name, box and records of each delivered object with
// values written out in a table. A case gives the file, the flags, the scale and the expected
// objects, and the loop runs it in a ConversionFolder of its own with the default option files.
// The nested-blocks drawing is listed twice, since flag 1 delivers its blocks as objects of their
// own instead of dissolving them into ENTITIES.
std::string Fixture(const char* name) { return std::string(QUILLON_FIXTURES_DIR) + "/" + name; }

struct FixtureCase {
  const char* file;
  unsigned flags;
  double scale;
  std::vector<DeliveredObject> objects;
};

TEST(R12Fixtures, ConvertToTheExpectedRecords) {
  const std::vector<FixtureCase> cases = {
      {"r12_lines_arcs_circles.dxf",
       0,
       100,
       {{7,
         0,
         0,
         1000,
         1017,
         "ENTITIES",
         1,
         {{kDxfPrimitiveLine, {0, 1017, 1000, 517}, ""},
          {kDxfPrimitiveCircle, {500, 517, 200, 0, 3}, ""},
          {kDxfPrimitiveArc, {0, 17, 100, 358400, 10240, 0, 0x00FF00, 2}, ""}}}}},
      {"r12_polyline_bulges.dxf",
       0,
       1,
       {{7,
         0,
         0,
         2,
         3,
         "ENTITIES",
         1,
         {{kDxfPrimitiveArc, {1, 3, -1, 184319, 0, 0, 0, 2}, ""},
          {kDxfPrimitiveLine, {2, 3, 2, 0}, ""}}}}},
      {"r12_text_layers.dxf",
       0,
       4096,
       {{7,
         0,
         0,
         16384,
         16384,
         "ENTITIES",
         1,
         {{kDxfPrimitiveText,
           {4096, 8192, 16, 0, 0, 0, 30},
           "Pump \xD8"
           "20"},
          {kDxfPrimitiveLine, {0, 16384, 0, 0}, ""}}}}},
      {"r12_nested_blocks.dxf",
       0,
       10,
       {{7,
         0,
         0,
         120,
         40,
         "ENTITIES",
         1,
         {{kDxfPrimitiveLine, {0, 40, 0, 20}, ""},
          {kDxfPrimitiveLine, {10, 30, 10, 20}, ""},
          {kDxfPrimitiveLine, {100, 40, 100, 0}, ""},
          {kDxfPrimitiveLine, {120, 20, 120, 0}, ""}}}}},
      {"r12_nested_blocks.dxf",
       1,
       10,
       {{7, 0, 0, 120, 40, "ENTITIES", 1, {}},
        {7,
         0,
         20,
         10,
         40,
         "OUTER",
         1,
         {{kDxfPrimitiveLine, {0, 20, 0, 0}, ""}, {kDxfPrimitiveLine, {10, 10, 10, 0}, ""}}},
        {7,
         100,
         0,
         120,
         40,
         "OUTER",
         1,
         {{kDxfPrimitiveLine, {0, 40, 0, 0}, ""}, {kDxfPrimitiveLine, {20, 20, 20, 0}, ""}}}}},
  };
  for (const FixtureCase& c : cases) {
    ConversionFolder folder;
    folder.WriteDefaultOptions();
    RunOptions run;
    run.flags = c.flags;
    run.scale = c.scale;
    const Outcome out = Convert(Fixture(c.file), folder.dir().string(), run);
    ASSERT_EQ(out.result, 0) << c.file << ": " << out.message;
    // The counts must agree before the loop below, which indexes both lists up to the expected
    // size.
    ASSERT_EQ(out.objects.size(), c.objects.size()) << c.file;
    for (size_t i = 0; i < c.objects.size(); ++i) {
      const DeliveredObject& got = out.objects[i];
      const DeliveredObject& want = c.objects[i];
      EXPECT_EQ(got.name, want.name) << c.file << " object " << i;
      // The outer parentheses keep the macro from taking the commas inside the braces as
      // separators of its arguments.
      EXPECT_EQ((std::vector<int>{got.x1, got.y1, got.x2, got.y2}),
                (std::vector<int>{want.x1, want.y1, want.x2, want.y2}))
          << c.file << " object " << i;
      EXPECT_EQ(got.records, want.records) << c.file << " object " << i;
    }
  }
}

}  // namespace
}  // namespace quillon::testing
