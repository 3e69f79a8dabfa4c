// The geometry snapshot file: checked against a second reader written from the file's table
// alone, and fed damaged data.
#include <cstdint>
#include <fstream>

#include "sheets/undo_snapshot_file.h"
#include "tests/sheets/undo/undo_fixture.h"

namespace undo_test {
namespace {

// The independent reader: ints little-endian; names as length and characters; per object the
// list length three times, then that length again or 0, then the lists.
struct Plain {
  std::vector<std::string> before, after;
  struct Object {
    std::string name;
    // A box has three lists (x, a 1, y) and a line has four (x1, x2, y1, y2); within one object
    // they all have the same length.
    std::vector<std::vector<std::int32_t>> lists;
  };
  std::vector<Object> objects;
};

// Walks the bytes once with the shared offset at, which next and name both advance, so the calls
// must follow the file's order. Short data, bad name lengths, disagreeing counts and leftover
// bytes throw, which fails the calling test. A huge count needs no check of its own: next throws
// once the bytes run out.
Plain ReadPlain(const std::string& bytes) {
  size_t at = 0;
  auto next = [&]() -> std::int32_t {
    if (at + 4 > bytes.size()) throw std::runtime_error("short");
    std::uint32_t v = 0;
    // Starts at the highest byte, so 2C 01 00 00 gives 0x12C, or 300. Without the unsigned cast a
    // char above 0x7F could sign-extend and overwrite the higher bits.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    at += 4;
    return static_cast<std::int32_t>(v);
  };
  auto name = [&] {
    const std::int32_t n = next();
    // The sign is tested first, because a negative length cast to size_t would wrap the sum.
    if (n < 0 || at + static_cast<size_t>(n) > bytes.size()) throw std::runtime_error("name");
    std::string s = bytes.substr(at, static_cast<size_t>(n));
    at += static_cast<size_t>(n);
    return s;
  };
  Plain p;
  for (auto* list : {&p.before, &p.after}) {
    const std::int32_t count = next();
    for (std::int32_t i = 0; i < count; ++i) list->push_back(name());
  }
  const std::int32_t objects = next();
  for (std::int32_t i = 0; i < objects; ++i) {
    Plain::Object o;
    o.name = name();
    // Declarators in one declaration are initialised left to right, so the four reads keep the
    // file's order.
    const std::int32_t k1 = next(), k2 = next(), k3 = next(), k4 = next();
    if (k1 != k2 || k1 != k3 || (k4 != 0 && k4 != k1)) throw std::runtime_error("counts");
    for (int l = 0; l < (k4 ? 4 : 3); ++l) {
      std::vector<std::int32_t> values;
      for (std::int32_t v = 0; v < k1; ++v) values.push_back(next());
      o.lists.push_back(values);
    }
    p.objects.push_back(o);
  }
  if (at != bytes.size()) throw std::runtime_error("trailing");
  return p;
}

class UndoSnapshotFileTest : public UndoTest {};

TEST_F(UndoSnapshotFileTest, AMovedSheetsFileReadsAsItsTableSays) {
  for (int i = 0; i < 7; ++i) Make("T" + std::to_string(i), "TEXT", 10 * i, 10)->mark = 1;
  Make("V1", "Valve", 100, 100)->mark = kMarkSelected;
  KbObject* port =
      PlacePort(Full("P1").c_str(), Full("V1").c_str(), 120 * U, 105 * U, "PConnection", kRow);
  port->sheet_row = kRow;
  AppendLineSegment(port, {120 * U, 105 * U, 140 * U, 105 * U});
  AppendLineSegment(port, {140 * U, 105 * U, 140 * U, 1});  // a y2 of 1 is a coordinate
  // A move as an alignment makes it: boxes shifted, the stored line redrawn.
  ASSERT_EQ(BeginUndoGeometry(kRow, nullptr, 6 * U, 12 * U), 0);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->mark == kMarkSelected)
      for (int k = 0; k < 4; ++k) o->box[k] += (k % 2 ? 12 : 6) * U;
  }
  for (int k = 0; k < 4; ++k) port->box[k] += (k % 2 ? 12 : 6) * U;
  DeleteLineGeometry(port);
  // The old first segment with the same shift as the boxes: 120 + 6 = 126 and 105 + 12 = 117. The
  // line now has one segment instead of two, so undo has something to restore.
  AppendLineSegment(port, {126 * U, 117 * U, 146 * U, 117 * U});
  EndUndoGeometry(kRow, nullptr);
  ASSERT_FALSE(Slot(0).file_name.empty());
  std::ifstream in(Slot(0).file_name, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  const Plain p = ReadPlain(bytes);
  EXPECT_EQ(p.before.size(), 8u);
  EXPECT_EQ(p.after.size(), 8u);
  ASSERT_EQ(p.objects.size(), 10u);  // seven texts, the valve, the port's box and its line
  // The file keeps the coordinates from before the move, so x is 10 * i * U without the added 6 *
  // U.
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(p.objects[static_cast<size_t>(i)].name, Full("T" + std::to_string(i)));
    EXPECT_EQ(p.objects[static_cast<size_t>(i)].lists,
              (std::vector<std::vector<std::int32_t>>{{10 * i * U}, {1}, {10 * U}}));
  }
  EXPECT_EQ(p.objects[7].lists,
            (std::vector<std::vector<std::int32_t>>{{100 * U}, {1}, {100 * U}}));
  EXPECT_EQ(p.objects[8].name, Full("P1"));
  EXPECT_EQ(p.objects[9].name, Full("P1"));
  // Read by column: (120, 105) to (140, 105), then (140, 105) to (140, 1), where the last y2 is
  // not scaled by U. A third column 0, 1, 0, 0 follows the two segments, so each list has three
  // values.
  EXPECT_EQ(
      p.objects[9].lists,
      (std::vector<std::vector<std::int32_t>>{
          {120 * U, 140 * U, 0}, {140 * U, 140 * U, 1}, {105 * U, 105 * U, 0}, {105 * U, 1, 0}}));
  // And our own reader agrees, then undo puts the line back.
  GeometrySnapshot s;
  ASSERT_TRUE(DecodeGeometrySnapshot(reinterpret_cast<const unsigned char*>(bytes.data()),
                                     bytes.size(), &s));
  EXPECT_EQ(EncodeGeometrySnapshot(s), bytes);
  EXPECT_EQ(UndoLastEdit(kRow), 1);
  const std::vector<LineSegment> line = ReadLineGeometry(port);
  ASSERT_EQ(line.size(), 2u);
  EXPECT_EQ(line[1].y2, 1);
}

TEST_F(UndoSnapshotFileTest, DamagedDataIsRefused) {
  GeometrySnapshot s{{"a", "bb"}, {"c"}, {}};
  UndoGeometryItem box{"obj", 5, 7, {}, {}, {}, {}, false};
  UndoGeometryItem line{"port", 0, 0, {1, 2}, {3, 4}, {5, 6}, {7, 8}, true};
  s.items = {box, line};
  const std::string good = EncodeGeometrySnapshot(s);
  GeometrySnapshot back;
  ASSERT_TRUE(DecodeGeometrySnapshot(reinterpret_cast<const unsigned char*>(good.data()),
                                     good.size(), &back));
  EXPECT_EQ(back.items, s.items);
  // Overwrites four bytes of a fresh copy, lowest byte first as in the file, so the cases do not
  // add up.
  auto with_int_at = [&](size_t at, std::int32_t v) {
    std::string b = good;
    for (int i = 0; i < 4; ++i)
      b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
  };
  // Cut by one byte, cut inside the first count, empty, and one byte too long come first. Then
  // come a negative and an oversized count of names, and a first name length of 2^30, since offset
  // 4 follows the leading count.
  const std::vector<std::string> damaged = {
      good.substr(0, good.size() - 1),
      good.substr(0, 3),
      std::string(),
      good + "x",
      with_int_at(0, -1),
      with_int_at(0, 0x7FFFFFFF),
      with_int_at(4, 1 << 30),
      with_int_at(27, 0x7FFFFFFF),  // the object count
  };
  for (const std::string& b : damaged) {
    GeometrySnapshot out;
    // A marker set beforehand shows that a refused decode leaves these names as they were.
    out.selected_before = {"kept"};
    EXPECT_FALSE(
        DecodeGeometrySnapshot(reinterpret_cast<const unsigned char*>(b.data()), b.size(), &out));
    EXPECT_EQ(out.selected_before, std::vector<std::string>{"kept"});
  }
}

}  // namespace
}  // namespace undo_test
