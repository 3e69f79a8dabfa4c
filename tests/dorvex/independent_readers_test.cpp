// A DXF file assembled from our writers (with the section framing the export adds) must pass
// ezdxf's audit and read entity for entity with dxflib.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "dorvex/dorvex.h"
#include "tests/dorvex/dorvex_test_support.h"

namespace {

// Checks that a writer did not refuse, then copies its text out, since the next call reuses the
// same buffer.
std::string Piece(int length, const char* buffer) {
  EXPECT_GT(length, 0);
  return std::string(buffer, static_cast<std::size_t>(length));
}

// Places at least one of each entity the writers offer into one drawing. Order matters: both tests
// below compare the entities in file order.
std::string AssembleDrawing() {
  char b[64000];
  const int n = sizeof b;
  // The null and the empty name make layers 2 and 3, which entities further down use.
  const char* names[8] = {"Pneumatik", nullptr, "", "Elektrik", "5", "6", "7", "8"};
  std::string dxf;
  dxf += Piece(DLLDXFHeader(b, n, 0, 409600, -204800, 0), b);
  dxf += Piece(DLLDXFTables(b, n, names), b);
  dxf += "  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n";
  // Ends in an open group code 0 because an entity's text begins with its bare name and ends with
  // the 0 for the next one.
  dxf += "  0\nSECTION\n  2\nENTITIES\n  0\n";
  dxf += Piece(DLLDXFLine(b, n, 0, 5120, -5120, 0, 0, 4096, 0, 0, "Pneumatik", 7), b);
  dxf += Piece(DLLDXFLine(b, n, 90, 5120, -5120, 0, 0, 4096, 0, 4, "LINES", 1), b);
  dxf += Piece(DLLDXFCirc(b, n, 0, 5120, -5120, 4096, 8192, 2048, 5, "2", 3), b);
  dxf += Piece(DLLDXFCirc(b, n, 0, 5120, -5120, 0, 0, 1024, 0, "CONNECTIONS", 7), b);
  // Turned by 30 degrees, so the ends come out as 1 + 30 = 31 and 350 + 30 = 380, not wrapped at
  // 360.
  dxf += Piece(DLLDXFArc(b, n, 30, 5120, -5120, 0, 0, 4096, 1535, 350 * 1024, 0, "3", 7), b);
  dxf += Piece(DLLDXFFCirc(b, n, 0, 5120, -5120, 0, 0, 2048, 0, "TCONNECTIONS", 7), b);
  dxf += Piece(DLLDXFEllArc(b, n, 0, 5120, -5120, 0, 0, 8192, 4096, 0, 90 * 1024, 3, "4", 7), b);
  dxf +=
      Piece(DLLDXFSolid(b, n, 0, 5120, -5120, 0, 0, 4096, 0, 0, -4096, 4096, -4096, 0, "5", 2), b);
  dxf += Piece(DLLDXFPolyLine(b, n, 0, "6", 7), b);
  dxf += Piece(DLLDXFVertex(b, n, 0, 0, 0, "6", 7), b);
  dxf += Piece(DLLDXFVertex(b, n, 4096, 4096, 0, "6", 7), b);
  dxf += Piece(DLLDXFSeqend(b, n), b);
  dxf += Piece(DLLDXFText(b, n, 0, 0, 1, 10, 4, 5120, -5120, 0, 0, "Links", 0, "TEXT"), b);
  dxf += Piece(DLLDXFText(b, n, 0, 0, 2, 10, 4, 5120, -5120, 0, 0, "Rechts", 0.8, "TEXT"), b);
  dxf += Piece(DLLDXFText(b, n, 90, 45, 0x10, 10, 4, 5120, -5120, 0, 0, "Mitte", 0, nullptr), b);
  // The last SEQEND or text has already written the 0 that belongs to this ENDSEC.
  dxf += "ENDSEC\n  0\nEOF\n";
  return dxf;
}

// status is pclose's wait status, 0 for a normal exit with code 0, or -1 if the command could not
// be started.
struct Output {
  int status;
  std::string text;
};

// Folds standard error into the text, so a failing reader's own message shows up in the assertion.
Output RunCommand(const std::string& command) {
  Output output{-1, {}};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> chunk;
  // Reads to the end before pclose; closing early could cut off a reader that is still writing.
  for (std::size_t got; (got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
    output.text.append(chunk.data(), got);
  output.status = pclose(pipe);
  return output;
}

// Returns the lines whose first word is one of the kinds. The space added to a kind keeps "LAYER"
// from matching a "LAYERS" line.
std::vector<std::string> LinesStartingWith(const std::string& text,
                                           const std::vector<std::string>& kinds) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    // Accepts a last line without a line feed.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(begin, end - begin);
    for (const auto& kind : kinds)
      if (line.rfind(kind + " ", 0) == 0) lines.push_back(line);
    begin = end + 1;
  }
  return lines;
}

class IndependentReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the drawing is assembled, as the writers use the loaded settings.
    settings_.UseIni("");
    path_ = dir_.File("drawing.dxf");
    WriteWholeFile(path_, AssembleDrawing());
  }
  ScopedDorvexIni settings_;
  TempFolder dir_;
  std::string path_;
};

TEST_F(IndependentReaders, EzdxfAuditFindsNoError) {
  const Output out = RunCommand("/usr/bin/python3 " DORVEX_EZDXF_AUDIT " " + path_);
  // ezdxf counts vertices as part of their polyline, so none are listed. The first two polylines
  // are the filled dot and the elliptic arc.
  EXPECT_EQ(out.status, 0) << out.text;
  EXPECT_NE(out.text.find("ENTITIES LINE LINE CIRCLE CIRCLE ARC POLYLINE POLYLINE SOLID "
                          "POLYLINE TEXT TEXT TEXT\n"),
            std::string::npos)
      << out.text;
  const auto layers = LinesStartingWith(out.text, {"LAYERS"});
  ASSERT_EQ(layers.size(), 1u) << out.text;
  // Spaces on both sides make the match a whole name; the one appended to the line lets the last
  // name match too.
  for (const char* name : {"0", "Pneumatik", "2", "3", "Elektrik", "5", "6", "7", "8", "LINES",
                           "CONNECTIONS", "TEXT", "TCONNECTIONS"})
    EXPECT_NE((layers[0] + " ").find(std::string(" ") + name + " "), std::string::npos) << name;
}

TEST_F(IndependentReaders, DxflibReadsEveryEntity) {
  const Output out = RunCommand(std::string(DORVEX_DXFLIB_READER) + " " + path_);
  ASSERT_EQ(out.status, 0) << out.text;
  // Values are in drawing units. The filled dot of radius 0.5 reads as two vertices at -0.25 and
  // 0.25 joined by half circles (bulge 1).
  const std::vector<std::string> expected = {
      "LINE Pneumatik 0 0 1 0", "LINE LINES 0 0 0 1",
      "CIRCLE 2 1 -2 0.5",      "CIRCLE CONNECTIONS 0 0 0.25",
      "ARC 3 0 0 1 31 380",     "POLYLINE TCONNECTIONS 1",
      "VERTEX -0.25 0 1",       "VERTEX 0.25 0 1",
      "POLYLINE 0 0",
  };
  const auto entities =
      LinesStartingWith(out.text, {"LINE", "ARC", "CIRCLE", "POLYLINE", "VERTEX", "SOLID", "TEXT"});
  // Guards the indexing below; the elliptic arc's many vertices make the list longer than
  // expected.
  ASSERT_GE(entities.size(), expected.size()) << out.text;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The elliptic arc's polyline sits on layer 4.
    if (i == 8) {
      // Entry 8 of the list above just holds this place; the comparison is with this text.
      EXPECT_EQ(entities[i], "POLYLINE 4 0");
      continue;
    }
    EXPECT_EQ(entities[i], expected[i]);
  }
  // The elliptic arc's vertices, then the solid, the plain polyline and the three texts.
  const std::vector<std::string> tail(entities.end() - 7, entities.end());
  // Counted from the end, so the number of elliptic arc vertices does not matter. The last figure
  // of a text is its alignment: 0 left, 1 centred, 2 right.
  EXPECT_EQ(tail, (std::vector<std::string>{"SOLID 5 0 0", "POLYLINE 6 0", "VERTEX 0 0 0",
                                            "VERTEX 1 1 0", "TEXT TEXT Links 10 0",
                                            "TEXT TEXT Rechts 10 2", "TEXT 0 Mitte 10 1"}));
  EXPECT_EQ(LinesStartingWith(out.text, {"LAYER"}).size(), 13u);
}

}  // namespace
