// The DXF reader: group codes, the block table, entity storage and text conversion.
#include <gtest/gtest.h>

#include "quillon/dxf_reader.h"
#include "quillon/dxf_text.h"

namespace quillon {
namespace {

// Feeds hand-written pairs of group code and value through ReadDxf, then checks the result, the
// entities stored under a block table entry and, apart from that, the text conversion. Read runs
// the whole reader in its constructor and keeps the options and the table beside the result, so
// the entities found through First can be followed along next while the object lives.
struct Read {
  DxfOptions options;
  DxfBlockTable table;
  DxfReadResult result;
  explicit Read(const std::string& text) {
    MemoryLineSource lines(text, kDxfLineChars);
    result = ReadDxf(lines, options, table);
  }
  const DxfEntity* First(const char* entry) const {
    const DxfBlockEntry* e = table.FindBlock(std::string_view(entry));
    return e ? e->first : nullptr;
  }
};

// The body must consist of whole pairs. One line too few or too many would make every later line
// swap its part as code or value, ENDSEC and EOF included.
std::string Entities(const std::string& body) {
  return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}

TEST(DxfReader, GroupCodesAndKeywords) {
  // Blanks before a group code are accepted, but a keyword must match exactly. The 9 after "LINE "
  // does not reach the first line either, whose x stays 1.5.
  Read r(Entities("  0\nLINE\n 10\n1.5\n20\n2\n11\n3\n21\n4\n0\nLINE \n10\n9\n"));
  ASSERT_EQ(r.result, DxfReadResult::kRead);
  const DxfEntity* line = r.First("ENTITIES");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->code, kDxfLine);
  EXPECT_EQ(line->x[0], 1.5);
  EXPECT_EQ(line->y[1], 4);
  EXPECT_EQ(line->next, nullptr);  // "LINE " is no keyword
}

TEST(DxfReader, CrLfLinesAreRead) {
  Read r("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nCIRCLE\r\n40\r\n2\r\n0\r\nEOF\r\n");
  const DxfEntity* circle = r.First("ENTITIES");
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->code, kDxfCircle);
  // The file gives no angles, so a circle gets the full turn.
  EXPECT_EQ(circle->angle[0], 0.0);
  EXPECT_EQ(circle->angle[1], 360.0);
}

TEST(DxfReader, BlockContentsRelativeToTheWholeBasePoint) {
  // The base point loses its fraction towards zero before it is subtracted: 10.7 counts as 10 and
  // -3.2 as -3, so the line's start 11, 0 becomes 1, 3.
  Read r(
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n10.7\n20\n-3.2\n"
      "0\nLINE\n10\n11\n20\n0\n11\n12\n21\n1\n0\nENDBLK\n0\nLINE\n10\n11\n20\n0\n0\nENDSEC\n0\nEOF"
      "\n");
  const DxfEntity* line = r.First("B");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->x[0], 1);
  EXPECT_EQ(line->y[0], 3);
  ASSERT_NE(line->next, nullptr);
  EXPECT_EQ(line->next->x[0], 11);  // after ENDBLK the offset is gone
}

TEST(DxfReader, EntityFields) {
  Read r(
      Entities("0\nTEXT\n8\nL1\n10\n1\n20\n2\n11\n5\n21\n6\n72\n1\n1\na\n"
               "0\nTEXT\n10\n1\n20\n2\n11\n5\n21\n6\n1\nb\n"
               "0\nTEXT\n10\n1\n20\n2\n11\n5\n21\n6\n72\n3\n1\nc\n"
               "0\nINSERT\n2\nBLK\n10\n4\n20\n1\n230\n-1\n"
               "0\nSOLID\n10\n1\n20\n1\n11\n2\n21\n2\n12\n3\n22\n3\n13\n4\n23\n4\n"
               "0\nSOLID\n10\n1\n20\n1\n11\n2\n21\n2\n12\n3\n22\n3\n"
               "0\nLINE\n10\n1e39\n20\n5\n11\n-2e38\n21\n7\n"));
  const DxfEntity* e = r.First("ENTITIES");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::make_pair(e->x[0], e->y[0]), std::make_pair(5.0, 6.0));  // 72 = 1: second point
  EXPECT_STREQ(e->layer, "L1");
  e = e->next;
  EXPECT_EQ(std::make_pair(e->x[0], e->y[0]), std::make_pair(1.0, 2.0));  // 72 = 73 = 0: first
  EXPECT_STREQ(e->layer, "L1");  // no group 8 of its own: the layer before
  e = e->next;
  // Only x is halved, (1 + 5) / 2 = 3. The y comes from the second point, 6 and not the mean 4.
  EXPECT_EQ(std::make_pair(e->x[0], e->y[0]), std::make_pair(3.0, 6.0));  // 72 = 3: midpoint
  e = e->next;
  EXPECT_EQ(e->code, kDxfInsert);
  EXPECT_EQ(e->x[0], -4);  // mirrored
  // This INSERT has no groups for these two values, so 1.0 is their default.
  EXPECT_EQ(e->value[0], 1.0);
  EXPECT_EQ(e->value[1], 1.0);
  EXPECT_TRUE(e->Mirrored());
  e = e->next;
  // The third and fourth corners change places: the file's order 1, 2, 3, 4 runs zigzag, the
  // stored order 1, 2, 4, 3 goes round the outline.
  EXPECT_EQ((std::vector<double>{e->x[0], e->x[1], e->x[2], e->x[3]}),
            (std::vector<double>{1, 2, 4, 3}));
  e = e->next;
  // Without a fourth corner nothing is swapped, and the last place stays 0.
  EXPECT_EQ((std::vector<double>{e->x[0], e->x[1], e->x[2], e->x[3]}),
            (std::vector<double>{1, 2, 3, 0}));
  e = e->next;
  // Beyond 1e38: held at the limit, which the conversion refuses (never read as 0).
  EXPECT_EQ(e->x[0], kMaxDxfCoordinate);
  EXPECT_EQ(e->x[1], -kMaxDxfCoordinate);
}

TEST(DxfReader, PolylineVertexLimits) {
  auto polyline = [](int vertices, bool closed) {
    std::string body = std::string("0\nPOLYLINE\n70\n") + (closed ? "1" : "0") + "\n";
    for (int i = 0; i < vertices; ++i) body += "0\nVERTEX\n10\n" + std::to_string(i) + "\n20\n0\n";
    return Entities(body + "0\nSEQEND\n");
  };
  // A closed polyline stores one point more than it has vertices, 4 for 3 as the last check shows.
  // With 7999 vertices there is no room for that point and the file counts as damaged, while an
  // open polyline is cut at 7999.
  EXPECT_EQ(Read(polyline(7999, true)).result, DxfReadResult::kDamaged);
  const Read open(polyline(7999, false));
  ASSERT_EQ(open.result, DxfReadResult::kRead);
  EXPECT_EQ(open.First("ENTITIES")->point_count, 7999);
  EXPECT_EQ(Read(polyline(9000, false)).First("ENTITIES")->point_count, 7999);
  EXPECT_EQ(Read(polyline(3, true)).First("ENTITIES")->point_count, 4);
}

TEST(DxfReader, FaceRecordsOnlyUnderAPolyfaceMesh) {
  // The second vertex carries flag 128 and face indexes, but the polyline's own flags are 0. It
  // therefore counts neither as a point nor as a face.
  Read r(
      Entities("0\nPOLYLINE\n70\n0\n0\nVERTEX\n10\n1\n20\n1\n0\nVERTEX\n70\n128\n71\n1\n72\n2\n73\n"
               "3\n0\nSEQEND\n"));
  const DxfEntity* p = r.First("ENTITIES");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->point_count, 1);
  EXPECT_TRUE(p->polyline->faces[0].empty());
}

TEST(DxfReader, PairLimitAndTruncatedFiles) {
  std::string many = "0\nSECTION\n2\nENTITIES\n";
  // The pairs of the section head come on top of these, so the limit is exceeded by two. Comment
  // groups (999) count towards it like others.
  for (long i = 0; i < kMaxDxfPairs; ++i) many += "999\nx\n";
  EXPECT_EQ(Read(many).result, DxfReadResult::kDamaged);
  EXPECT_EQ(Read("0\nSECTION\n2\nX\n").result, DxfReadResult::kRead);  // no EOF: accepted
  EXPECT_EQ(Read("0\nSECTION\n2\nX").result, DxfReadResult::kRead);
  EXPECT_EQ(Read("0\nSECTION\n2\n").result, DxfReadResult::kDamaged);  // code without value
  EXPECT_EQ(Read("0\nSECTION\n2\nX\n10").result, DxfReadResult::kDamaged);
  EXPECT_EQ(Read("").result, DxfReadResult::kRead);
}

TEST(DxfReader, LayerStyleIsInheritedWhenTheEntityHasNone) {
  // The TABLES part has no EOF, so reading goes on into the ENTITIES section behind it.
  Read r("0\nSECTION\n2\nTABLES\n0\nLAYER\n2\nL\n6\nDASHED\n0\nENDSEC\n" +
         Entities("0\nLINE\n8\nL\n0\nLINE\n8\nL\n6\nDOT\n0\nTEXT\n8\nL\n1\nx\n").substr(0));
  const DxfEntity* line = r.First("ENTITIES");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->line_style, 3);
  EXPECT_EQ(line->next->line_style, 4);
  EXPECT_EQ(line->next->next->line_style, 1);  // texts take no layer style
}

TEST(DxfText, ControlCodes) {
  // The table maps each character to itself except two, which makes it visible where a character
  // has gone through the table.
  std::array<unsigned char, 256> table;
  for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
  table['a'] = 'b';
  table[137] = '!';
  struct Case {
    std::string in, out;
  };
  // Three digits after %% name a character code, which is then looked up in the table: 137 gives
  // '!'. The o and U codes vanish without a trace. A sequence that is not complete stays as it is,
  // yet its ordinary letters are still mapped, as the last a of "%%9z9a" shows.
  const std::vector<Case> cases = {
      {"%%c20",
       "\xD8"
       "20"},
      {"%%D%%P", "\xBA\xB1"},
      {"%%137", "!"},
      {"end%%%", "end%"},
      {"%%oa%%Ua", "bb"},
      {"%%9z9a", "%%9z9b"},
      {"%%", "%%"},
      {"%%1", "%%1"},
      {"a%", "b%"},
  };
  for (const Case& c : cases) {
    std::string text = c.in;
    ConvertDxfText(text, table);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

}  // namespace
}  // namespace quillon
