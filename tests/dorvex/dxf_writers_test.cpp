/*
 * Pins the DXF text each writer produces, byte for byte, and how the writers treat a buffer that
 * is too small. The table in Cases() feeds two tests: one compares the text, the other derives the
 * exact buffer size from the expected text and tries it with and without room for the NUL. The
 * remaining tests cover elliptic arcs, the TABLES section and the ini settings. The writers depend
 * on settings kept inside the library, so the fixture resets them to the defaults before each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dorvex/dorvex.h"
#include "tests/dorvex/dorvex_test_support.h"

namespace {

using Writer = std::function<int(char*, int)>;

// One writer call with its arguments bound, leaving buffer and size open so that the same call can
// be repeated with different sizes.
struct WriterCase {
  const char* name;
  Writer write;
  std::string expected;
};

// Runs a writer in a roomy buffer and checks that the returned length counts the text without its
// NUL.
std::string Format(const Writer& write, int size = 64000) {
  // Filled with 'x' rather than zeros, so the string ends in the right place only if the writer
  // sets the NUL itself.
  std::vector<char> buffer(static_cast<std::size_t>(size), 'x');
  const int length = write(buffer.data(), size);
  const std::string text(buffer.data());
  EXPECT_EQ(length, static_cast<int>(text.size()));
  return text;
}

// In these calls 4096 units make 1 in the drawing, and y is negated for the entities placed by a
// symbol position. The position 5120, -5120 puts the point 0, 0 at the drawing's origin. Most
// entities end in a group code 0 whose value is the name of whatever follows, so pieces can be
// joined directly.
const std::vector<WriterCase>& Cases() {
  static const std::vector<WriterCase> cases = {
      {"header with extents",
       [](char* b, int n) { return DLLDXFHeader(b, n, 0, 8192, -4096, 4096); },
       "  0\nSECTION\n  2\nHEADER\n  9\n$LIMMIN\n 10\n0\n 20\n0\n  9\n$LIMMAX\n 10\n297\n 20\n210\n"
       "  9\n$EXTMIN\n 10\n0\n 20\n-1\n  9\n$EXTMAX\n 10\n2\n 20\n1\n  0\nENDSEC\n"},
      {"line at angle 0",
       [](char* b, int n) {
         // The end point 4096, 0 becomes 1, 0. The null layer name is written as layer 0.
         return DLLDXFLine(b, n, 0, 5120, -5120, 0, 0, 4096, 0, 0, nullptr, 7);
       },
       "LINE\n  8\n0\n 62\n7\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n  0\n"},
      {"line at angle 90 turns y upward",
       [](char* b, int n) { return DLLDXFLine(b, n, 90, 5120, -5120, 0, 0, 4096, 0, 0, "", 7); },
       "LINE\n  8\n0\n 62\n7\n 10\n0\n 20\n0\n 11\n0\n 21\n1\n  0\n"},
      {"line type 4 is dashed",
       [](char* b, int n) { return DLLDXFLine(b, n, 0, 5120, -5120, 0, 0, 2048, 0, 4, "3", 1); },
       "LINE\n  8\n3\n 62\n1\n  6\nGESTRICHELT\n 10\n0\n 20\n0\n 11\n0.5\n 21\n0\n  0\n"},
      {"line type 6 writes no line type",
       [](char* b, int n) { return DLLDXFLine(b, n, 0, 5120, -5120, 0, 0, 2048, 0, 6, "3", 1); },
       "LINE\n  8\n3\n 62\n1\n 10\n0\n 20\n0\n 11\n0.5\n 21\n0\n  0\n"},
      {"line at 45 degrees",
       [](char* b, int n) { return DLLDXFLine(b, n, 45, 5120, -5120, 0, 0, 4096, 0, 0, "1", 7); },
       "LINE\n  8\n1\n 62\n7\n 10\n0\n 20\n0\n 11\n0.707106781187\n 21\n0.707106781187\n  0\n"},
      {"circle dash-dot with its tab group code",
       [](char* b, int n) {
         // The centre 4096, 8192 becomes 1, -2 and the radius 2048 becomes 0.5. The tab before the
         // 6 is part of the expected bytes; the other line types have two spaces there.
         return DLLDXFCirc(b, n, 0, 5120, -5120, 4096, 8192, 2048, 5, "LINES", 7);
       },
       "CIRCLE\n  8\nLINES\n 62\n7\n\t6\nSTRICHPUNKTIERT\n 10\n1\n 20\n-2\n 40\n0.5\n  0\n"},
      {"arc: angles whole degrees, start 1535 gives 1",
       [](char* b, int n) {
         // Arc angles come in 1/1024 degree and lose their fraction: 1535 / 1024 is 1.499, written
         // as 1.
         return DLLDXFArc(b, n, 0, 5120, -5120, 0, 0, 4096, 1535, 90 * 1024, 0, "2", 7);
       },
       "ARC\n  8\n2\n 62\n7\n 10\n0\n 20\n0\n 40\n1\n 50\n1\n 51\n90\n  0\n"},
      {"arc turned by the symbol angle",
       [](char* b, int n) {
         // The symbol's 90 degrees are added to both ends: 1 + 90 = 91 and 90 + 90 = 180.
         return DLLDXFArc(b, n, 90, 5120, -5120, 0, 0, 4096, 1535, 90 * 1024, 3, "2", 7);
       },
       "ARC\n  8\n2\n 62\n7\n  6\nGESTRICHELT\n 10\n0\n 20\n0\n 40\n1\n 50\n91\n 51\n180\n  0\n"},
      {"filled dot",
       [](char* b, int n) { return DLLDXFFCirc(b, n, 0, 5120, -5120, 0, 0, 4096, 0, "5", 2); },
       "POLYLINE\n  8\n5\n 62\n2\n 70\n1\n 66\n1\n 40\n1\n 41\n1\n  0\n"
       "VERTEX\n  8\n1\n 10\n-0.5\n 20\n0\n 42\n1\n  0\n"
       "VERTEX\n  8\n1\n 10\n0.5\n 20\n0\n 42\n1\n  0\nSEQEND\n  8\n1\n  0\n"},
      {"elliptic arc with start after end writes head and end only",
       [](char* b, int n) {
         // Start 90 degrees, end 0: the sweep is empty, yet the polyline is still closed by its
         // SEQEND, so the file stays well formed.
         return DLLDXFEllArc(b, n, 0, 5120, -5120, 0, 0, 4096, 2048, 90 * 1024, 0, 0, nullptr, 7);
       },
       "POLYLINE\n  8\n0\n 62\n7\n 70\n0\n 66\n1\n 40\n0\n 41\n0\n  0\nSEQEND\n  8\n1\n  0\n"},
      {"elliptic arc of one degree: one vertex at -180 degrees",
       [](char* b, int n) {
         // The half axes 4096 and 2048 become 1 and 0.5, so the vertex lies at 0, -0.5. Its x is
         // the rounding residue of a sine and is compared digit for digit, so a reordered
         // calculation can break this case.
         return DLLDXFEllArc(b, n, 0, 5120, -5120, 0, 0, 4096, 2048, 0, 1024, 0, "4", 7);
       },
       "POLYLINE\n  8\n4\n 62\n7\n 70\n0\n 66\n1\n 40\n0\n 41\n0\n  0\n"
       "VERTEX\n  8\n4\n 10\n1.22464679915e-16\n 20\n-0.5\n 42\n0\n 70\n2\n 50\n90\n  0\n"
       "SEQEND\n  8\n1\n  0\n"},
      {"solid: corners in argument order",
       [](char* b, int n) {
         // A DXF SOLID takes its third and fourth corners crosswise. 0,0 then 1,0 then 0,1 then
         // 1,1 therefore fills a square; swapping the last two would give a bow tie.
         return DLLDXFSolid(b, n, 0, 5120, -5120, 0, 0, 4096, 0, 0, -4096, 4096, -4096, 0, "6", 3);
       },
       "SOLID\n  8\n6\n 62\n3\n 10\n0\n 20\n0\n 11\n1\n 21\n0\n 12\n0\n 22\n1\n 13\n1\n 23\n1\n"
       "  0\n"},
      {"polyline head with line type",
       [](char* b, int n) { return DLLDXFPolyLine(b, n, 3, "L", 1); },
       "POLYLINE\n  8\nL\n 62\n1\n  6\nGESTRICHELT\n 66\n1\n  0\n"},
      {"vertex: only scaled",
       [](char* b, int n) { return DLLDXFVertex(b, n, 4096, 8192, 0, "2", 3); },
       "VERTEX\n  8\n2\n 62\n3\n 10\n1\n 20\n2\n  0\n"},
      {"seqend", [](char* b, int n) { return DLLDXFSeqend(b, n); }, "SEQEND\n  8\n1\n  0\n"},
      {"left text",
       [](char* b, int n) {
         // The height 10 is written as given, not divided by 4096. A width factor of 0 leaves out
         // group 41, and a rotation of 0 leaves out group 50.
         return DLLDXFText(b, n, 0, 0, 1, 10, 4, 5120, -5120, 0, 0, "Hi", 0, nullptr);
       },
       "TEXT\n  8\n0\n 62\n7\n 40\n10\n  1\nHi\n  7\nSTANDARD\n 10\n0\n 20\n0\n  0\n"},
      {"flags 3: right wins over left",
       [](char* b, int n) {
         // Flag 1 is left and flag 2 right. A right-aligned text starts its width of 4 before the
         // anchor, at -4, and groups 11 and 21 hold the anchor itself.
         return DLLDXFText(b, n, 0, 0, 3, 10, 4, 5120, -5120, 0, 0, "Hi", 0, "TEXT");
       },
       "TEXT\n  8\nTEXT\n 62\n7\n 40\n10\n  1\nHi\n  7\nSTANDARD\n 72\n2\n 10\n-4\n 20\n0\n"
       " 11\n0\n 21\n0\n  0\n"},
      {"flags 3 at 180 degrees: left",
       [](char* b, int n) {
         // The same flags on a symbol turned by 180 degrees choose left: no group 72 and no
         // shifted start.
         return DLLDXFText(b, n, 180, 0, 3, 10, 4, 5120, -5120, 0, 0, "Hi", 0, "TEXT");
       },
       "TEXT\n  8\nTEXT\n 62\n7\n 40\n10\n  1\nHi\n  7\nSTANDARD\n 10\n0\n 20\n0\n  0\n"},
      {"centred at 90 degrees with width factor and rotation",
       [](char* b, int n) {
         // Flag 0x10 centres: the start lies half of the width 4 back along the text's direction,
         // which at 90 degrees is 0, -2.
         return DLLDXFText(b, n, 90, 90, 0x10, 2.5, 4, 5120, -5120, 0, 0, "Ab", 0.8, "TEXT");
       },
       "TEXT\n  8\nTEXT\n 62\n7\n 40\n2.5\n  1\nAb\n  7\nSTANDARD\n 72\n1\n 10\n0\n 20\n-2\n"
       " 11\n0\n 21\n0\n 41\n0.8\n 50\n90\n  0\n"},
      {"text without alignment flags is left text",
       [](char* b, int n) {
         return DLLDXFText(b, n, 0, 0, 0, 10, 4, 5120, -5120, 0, 0, "Hi", 0, nullptr);
       },
       "TEXT\n  8\n0\n 62\n7\n 40\n10\n  1\nHi\n  7\nSTANDARD\n 10\n0\n 20\n0\n  0\n"},
      {"a line break in a text does not split the DXF pair",
       [](char* b, int n) {
         // DXF gives a value exactly one line, so a line feed inside it would make the reader take
         // "b" for a group code. It becomes a space.
         return DLLDXFText(b, n, 0, 0, 1, 10, 4, 5120, -5120, 0, 0, "a\nb", 0, nullptr);
       },
       "TEXT\n  8\n0\n 62\n7\n 40\n10\n  1\na b\n  7\nSTANDARD\n 10\n0\n 20\n0\n  0\n"},
  };
  return cases;
}

class DxfWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { settings_.UseIni(""); }
  ScopedDorvexIni settings_;
};

TEST_F(DxfWriterTest, EachWriterGivesItsExactText) {
  for (const WriterCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Format(c.write), c.expected);
  }
}

// Every writer fills exactly its length plus the NUL, and refuses one byte less.
TEST_F(DxfWriterTest, OutputThatWouldNotFitIsRefused) {
  for (const WriterCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const int length = static_cast<int>(c.expected.size());
    std::vector<char> buffer(c.expected.size() + 8, 'x');
    // For the SEQEND case the text has 17 bytes: size 18 returns 17 and must leave byte 18 alone,
    // while size 17 returns 0.
    EXPECT_EQ(c.write(buffer.data(), length + 1), length);
    EXPECT_EQ(buffer[static_cast<std::size_t>(length) + 1], 'x');
    std::fill(buffer.begin(), buffer.end(), 'x');
    EXPECT_EQ(c.write(buffer.data(), length), 0);
    // A refused call still leaves an empty string behind, so a caller that ignores the result does
    // not read stale text.
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[static_cast<std::size_t>(length)], 'x');
    EXPECT_EQ(c.write(nullptr, 0), 0);
  }
}

TEST_F(DxfWriterTest, EllipticArcSweepsAtMostOneTurn) {
  // Start and end in degrees x 1,024, and the vertices written: a range past a whole turn
  // draws the turn once, however far apart its angles lie.
  const struct {
    // The counts fit a step of 1.8 degrees with the first vertex included: 91 / 1.8 is 50.6,
    // giving 51, and a full turn gives 200 + 1. In the last case the difference between end and
    // start does not fit in a 32-bit int.
    int start, end;
    std::size_t vertices;
  } cases[] = {
      {0, 91 * 1024, 51},    {0, 359 * 1024, 200},           {0, 400 * 1024, 201},
      {0, 1000 * 1024, 201}, {-2147483647, 2147483647, 201},
  };
  std::vector<char> buffer(32000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    const int length =
        DLLDXFEllArc(buffer.data(), 32000, 0, 0, 0, 0, 0, 4096, 4096, c.start, c.end, 0, "1", 7);
    ASSERT_GT(length, 0);
    EXPECT_EQ(CountOf(buffer.data(), "VERTEX\n"), c.vertices);
    EXPECT_EQ(CountOf(buffer.data(), "SEQEND\n"), 1u);
  }
}

TEST_F(DxfWriterTest, EllipticArcBeyondTheBufferIsRefusedNotOverrun) {
  // A full turn of 201 vertices at 47 bytes or more each needs over 9,400 bytes, so 8,000 cannot
  // hold it. The 64 spare bytes catch an overrun.
  std::vector<char> buffer(8000 + 64, 'x');
  EXPECT_EQ(DLLDXFEllArc(buffer.data(), 8000, 0, 0, 0, 0, 0, 4096, 4096, 0, 1000 * 1024, 0, "1", 7),
            0);
  EXPECT_EQ(buffer[8000], 'x');
}

TEST_F(DxfWriterTest, TablesWithoutNamesNumberTheLayers) {
  const std::string tables = Format([](char* b, int n) { return DLLDXFTables(b, n, nullptr); });
  // rfind with position 0 tests for a prefix.
  EXPECT_EQ(tables.rfind("  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n 70\n9\n", 0), 0u);
  // Layer 0, the eight numbered layers and four fixed ones, in this order. A negative colour marks
  // a layer as switched off in DXF.
  EXPECT_EQ(LayerEntries(tables),
            (std::vector<std::string>{"0:7", "1:7", "2:7", "3:7", "4:7", "5:7", "6:7", "7:7", "8:7",
                                      "LINES:7", "CONNECTIONS:-7", "TEXT:7", "TCONNECTIONS:7"}));
  EXPECT_NE(tables.find("  0\nLAYER\n  2\n1\n 70\n0\n 62\n7\n  6\nAUSGEZOGEN\n"),
            std::string::npos);
  EXPECT_EQ(CountOf(tables, "  0\nLTYPE\n"), 3u);
  EXPECT_LT(tables.size(), 2000u);
  EXPECT_TRUE(tables.ends_with("  0\nENDTAB\n  0\nENDSEC\n"));
}

TEST_F(DxfWriterTest, TablesUseTheCallersNamesAndNumbersForEmptyOnes) {
  const char* names[8] = {"Pneumatik", "", "Elektrik", nullptr, "e", "f", "g", "h"};
  const std::string tables = Format([&](char* b, int n) { return DLLDXFTables(b, n, names); });
  const auto layers = LayerEntries(tables);
  ASSERT_EQ(layers.size(), 13u);
  // Skips layer 0 and takes the caller's eight. Empty and null names fall back to their position
  // counted from 1, here 2 and 4.
  EXPECT_EQ(std::vector<std::string>(layers.begin() + 1, layers.begin() + 9),
            (std::vector<std::string>{"Pneumatik:7", "2:7", "Elektrik:7", "4:7", "e:7", "f:7",
                                      "g:7", "h:7"}));
}

TEST_F(DxfWriterTest, IniSettingsNameLineTypesAndScaleTexts) {
  settings_.UseIni("[KESTROLM]\nSOLID=CONT\nDASHED=DASH\nDASHDOT=DOTDASH\nDXFTEXT=50\n");
  char buffer[4000];
  ASSERT_GT(DLLDXFHeader(buffer, sizeof buffer, 0, 0, 0, 0), 0);
  ASSERT_GT(DLLDXFTables(buffer, sizeof buffer, nullptr), 0);
  const std::string tables = buffer;
  // The name must appear both where the line type is defined (group 2) and where a layer refers to
  // it (group 6), or the reference would dangle.
  EXPECT_NE(tables.find("  2\nCONT\n"), std::string::npos);
  EXPECT_NE(tables.find("  6\nCONT\n"), std::string::npos);
  EXPECT_NE(tables.find("  2\nDOTDASH\n"), std::string::npos);
  DLLDXFLine(buffer, sizeof buffer, 0, 0, 0, 0, 0, 0, 0, 3, "1", 7);
  EXPECT_NE(std::string(buffer).find("  6\nDASH\n"), std::string::npos);
  // DXFTEXT is a percentage: height 10 at 50 is written as 5.
  DLLDXFText(buffer, sizeof buffer, 0, 0, 1, 10, 0, 0, 0, 0, 0, "x", 0, nullptr);
  EXPECT_NE(std::string(buffer).find(" 40\n5\n"), std::string::npos);
}

}  // namespace
