// Damaged circuit files, made from a good one by the table below, read into a new sheet and
// into one with objects: each is refused for its reason and changes no sheet, selection or
// object table.
#include <functional>
#include <random>

#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace circuit_file_test {
namespace {

const std::string kHeader = "Kestrane Schaltkreis2 1.1.2024 1:1:1\nOBJ 1\n";
// This line closes the object list. The "cut before the end of objects" case removes everything
// from here on and must fail as cut data.
const std::string kEnd = "0 0 0 # 0 0 0 0 0 0\n";

std::string Repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

// Writes the low four bytes of n, lowest first: Le32(100) gives 64 00 00 00 in hex. The preview
// cases put it behind the text count, where a second, binary count is expected.
std::string Le32(long long n) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i)
    out[static_cast<size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
  return out;
}

// One row of the table. `make` gets both good files and returns the damaged bytes, using either,
// or neither when it builds its own. With header_refused set, ReadBytes gives -1 before the body
// is read, so `reason` is not compared and kReadOk only fills the place.
struct Damage {
  const char* name;
  std::function<std::string(const std::string& compressed, const std::string& plain)> make;
  bool header_refused;
  CircuitReadFailure reason;
};

class Damaged : public CircuitFileTest {
 protected:
  void SetUp() override {
    CircuitFileTest::SetUp();
    // The good file: a valve with two linked ports, a text, a group and a drawing.
    KbObject* v = Make("Valve", 1, 102400, 102400, 153600, 143360);
    // "count" is among the saved slots the fixture registers for Valve, so the good file carries a
    // slot value as well as a box.
    kb::SetSlot(v, "count", 4);
    KbObject* p1 = CreatePort(v, 1, v->box[0], v->box[1], -20480, 0, kPortPneumatic, nullptr);
    KbObject* w = Make("Valve", 1, 302400, 102400, 353600, 143360);
    KbObject* p2 = CreatePort(w, 1, w->box[0], w->box[1], -20480, 0, kPortPneumatic, nullptr);
    // The link is set on both ports, so each one names the other as its peer.
    kb::SetSlot(p1, circuit_file::PeerSlot(), p2);
    kb::SetSlot(p2, circuit_file::PeerSlot(), p1);
    // The group's box runs from the left edge of v (102400) to the right edge of w (353600).
    KbObject* g = Make("group", 1, 102400, 102400, 353600, 143360);
    kb::AppendSlot(g, circuit_file::MemberSlot(), v);
    kb::AppendSlot(g, circuit_file::MemberSlot(), w);
    KbObject* d = Make("DXF", 1, 0, 0, 10240, 10240);
    ResetDxfPrimitiveListBuilder();
    AddLinePrimitive(1, 2, 3, 4);
    TerminateDxfPrimitiveList(nullptr);
    // The list goes into the slot as a bare word of type kKbNone. FreeFileData looks for that type
    // and slot name at tear-down and frees the list, so the slot owns it from here. The builder is
    // reset before and after because it is shared state.
    SetSlotValue(d, circuit_file::DrawingSlot(), kKbNone, kb::WordOf(GetDxfPrimitiveListHead()));
    ResetDxfPrimitiveListBuilder();
    compressed_ = SaveToBytes(1);
    // Switching compression off for the second save gives the same sheet as readable lines, which
    // the cut cases search for text. It is switched back on afterwards for the rest of the test.
    GetCircuitLineIo().compress_option = false;
    plain_ = SaveToBytes(1);
    GetCircuitLineIo().compress_option = true;
    // Set only after both saves, so that Marks() has a nonzero entry that a refused read could
    // disturb.
    v->mark = 1;  // the user's own selection
  }
  // Hides the fixture's Make, which takes a name from the caller. Here CreateSheetInstance
  // supplies the object, and only its row and box are filled in.
  KbObject* Make(const char* class_name, int row, int x1, int y1, int x2, int y2) {
    KbObject* o = CreateSheetInstance(class_name, row);
    o->sheet_row = static_cast<std::uint8_t>(row);
    o->box[0] = x1, o->box[1] = y1, o->box[2] = x2, o->box[3] = y2;
    return o;
  }
  // Covers table entries of all rows from index 2 on, in table order, so a changed selection shows
  // even outside the sheet being read.
  static std::string Marks() {
    std::string marks;
    for (int i = 2; i < ObjectTableCount(); ++i) marks += std::to_string(ObjectTableEntry(i)->mark);
    return marks;
  }

  // `plain` as one compressed stream, as the writer puts it behind the switch line.
  static std::string Compressed(const std::string& plain) {
    // The temporary file is needed because CompressToFile writes only to a FILE. Contents rewinds
    // it before reading.
    std::FILE* f = std::tmpfile();
    CompressToFile(nullptr, 0, f, kStreamStart);
    CompressToFile(plain.data(), static_cast<long>(plain.size()), f, kStreamFinish);
    std::string bytes = Contents(f);
    std::fclose(f);
    return bytes;
  }

  std::string compressed_, plain_;
};

TEST_F(Damaged, EachIsRefusedForItsReasonAndChangesNothing) {
  using F = CircuitReadFailure;
  // The fixed seed makes the noise identical in each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const Damage cases[] = {
      {"empty", [](auto&, auto&) { return std::string(); }, true, F::kReadOk},
      {"random", [&](auto&, auto&) { return noise; }, true, F::kReadOk},
      {"DXF",
       [](auto&, auto&) { return std::string("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"); },
       true, F::kReadOk},
      {"knowledge-base header",
       [](auto&, auto&) { return "Kestrane Wissensbasis 1.1.2024 1:1:1\nOBJ 1\n" + kEnd; }, true,
       F::kReadOk},
      {"no line 2",
       [](auto&, auto&) { return std::string("Kestrane Schaltkreis2 1.1.2024 1:1:1\n"); }, true,
       F::kReadOk},
      {"unknown class after ten objects",
       [](auto&, auto&) {
         // Ten valid objects come before the bad line, so the later count and dump checks would
         // show any of them left behind.
         return kHeader + Repeat("Valve 1 2 3 4 0 0\n", 10) + "Unbekannt x 1 2 3 4 0 0 0\n" + kEnd;
       },
       false, F::kUnknownClass},
      {"bad stream header",
       [](auto&, auto&) { return kHeader + "COMPRESS\nthis is no stream at all\n" + kEnd; }, false,
       F::kBadStream},
      {"a switch line inside the stream",
       [](auto& c, auto&) {
         // The stream holds the switch line and the good stream once more.
         const size_t at = c.find("COMPRESS\n");
         // The 9 is the length of the switch line with its newline, so the outer switch line stays
         // in front of the new stream.
         return c.substr(0, at + 9) + Compressed(c.substr(at));
       },
       false, F::kBadStream},
      {"cut in the stream",
       [](auto& c, auto&) {
         // Keeps the first half of the stream: with the switch line at 50 and 1059 bytes in all,
         // the stream starts at 59, has 1000 bytes, and 59 + 500 = 559 are kept.
         return c.substr(0, c.find("COMPRESS\n") + 9 + (c.size() - c.find("COMPRESS\n") - 9) / 2);
       },
       false, F::kCutData},
      {"cut in a line", [](auto&, auto& p) { return p.substr(0, p.find("Valve O") + 12); }, false,
       F::kCutData},
      {"cut before the end of objects", [](auto&, auto& p) { return p.substr(0, p.find(kEnd)); },
       false, F::kCutData},
      {"preview count 10^9", [](auto&, auto&) { return kHeader + "PREVIEW 1000000000\n" + kEnd; },
       false, F::kBadPreview},
      {"preview count -5", [](auto&, auto&) { return kHeader + "PREVIEW -5\n" + kEnd; }, false,
       F::kBadPreview},
      {"preview count 8193", [](auto&, auto&) { return kHeader + "PREVIEW 8193\n" + kEnd; }, false,
       F::kBadPreview},
      {"preview counts unequal",
       [](auto&, auto&) { return kHeader + "PREVIEW 4\n" + Le32(5) + "abcd\n" + kEnd; }, false,
       F::kBadPreview},
      {"preview past the data",
       [](auto&, auto&) { return kHeader + "PREVIEW 100\n" + Le32(100) + "abc"; }, false,
       F::kBadPreview},
      {"preview without count", [](auto&, auto&) { return kHeader + "PREVIEW\n" + kEnd; }, false,
       F::kBadPreview},
      {"x1 3,000,000 in grid units",
       [](auto&, auto&) { return kHeader + "Valve a 3000000 0 10 10 0 0 0\n" + kEnd; }, false,
       F::kBadNumber},
      {"coordinate 2^31",
       [](auto&, auto&) { return kHeader + "Valve a 2147483648 0 4096 4096 0 0 0\n" + kEnd; },
       false, F::kBadNumber},
      {"point past 32 bits",
       [](auto&, auto&) {
         // Each number fits 32 bits by itself, but 2147480000 + 10000 = 2147490000 is above the
         // limit of 2147483647.
         return kHeader + "PConnection a 2147480000 0 2147480000 4096 0 0 0\n10000 0 0 0\n" + kEnd;
       },
       false, F::kBadNumber},
      {"group its own member",
       [](auto&, auto&) { return kHeader + "group g 1 2 3 4 0 0 0\n G 0\n" + kEnd; }, false,
       F::kGroupCycle},
      {"2 MiB line",
       [](auto&, auto&) {
         // 2 << 20 is 2097152 characters, all in a single slot line.
         return kHeader + "Valve a 1 2 3 4 0 0 0\n S label_text S " + std::string(2 << 20, 'x') +
                "\n" + kEnd;
       },
       false, F::kLineTooLong},
      {"too many objects",
       [](auto&, auto&) { return kHeader + Repeat("Valve 1 2 3 4 0 0\n", 32001) + kEnd; }, false,
       F::kTooManyObjects},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = c.make(compressed_, plain_);
    // Without insert the target is row 2, which is still empty; with insert it is row 1, which
    // holds the objects from SetUp.
    for (int insert : {0, 1}) {
      const int row = insert ? 1 : 2;
      // Taken anew before each read, so a change is reported under the case that caused it. Both
      // sheets are compared, whichever one was the target.
      const std::string before1 = Dump(1), before2 = Dump(2), marks = Marks();
      const int count = ObjectTableCount();
      const auto descriptions = GetSheetRow(row)->descriptions;
      const int result = ReadBytes(bytes, row, insert, 0);
      if (c.header_refused) {
        EXPECT_EQ(result, -1);
      } else {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(LastCircuitReadFailure(), c.reason);
      }
      EXPECT_EQ(ObjectTableCount(), count);
      EXPECT_EQ(Dump(1), before1);
      EXPECT_EQ(Dump(2), before2);
      EXPECT_EQ(Marks(), marks);
      EXPECT_EQ(GetSheetRow(row)->descriptions, descriptions);
      EXPECT_FALSE(GetSheetRow(2)->layers);
    }
  }
  // The good files themselves read.
  EXPECT_EQ(ReadBytes(compressed_, 2, 0, 0), 1) << static_cast<int>(LastCircuitReadFailure());
  // Shows that the refusals come from the damage and not from the setup. Sheets 2 and 3 must dump
  // alike, so compressed and plain saves carry the same content.
  EXPECT_EQ(ReadBytes(plain_, 3, 0, 0), 1);
  EXPECT_EQ(Dump(2), Dump(3));
}

// Counterpart to the "point past 32 bits" case: the box starts at 0, and 0 - 2147483648 still fits
// an int.
TEST_F(Damaged, APointOffsetOfIntMinIsInFileUnitsNotGridUnits) {
  // The writer puts a wire's point at INT_MIN beside a port at 0 as that offset; its magnitude
  // is no grid number, so the line reads back rather than overflowing as one.
  const std::string bytes =
      kHeader + "PConnection a 0 0 4096 4096 0 0 0\n-2147483648 0 0 0\n" + kEnd;
  EXPECT_EQ(ReadBytes(bytes, 2, 0, 0), 1) << static_cast<int>(LastCircuitReadFailure());
}

// Contrast with the cut before the end of objects, which is refused: here the object list is
// already closed, so the read succeeds.
TEST_F(Damaged, AFileEndingAfterAWholeLinePastTheObjectsKeepsThem) {
  const std::string cut = plain_.substr(0, plain_.find("ENDCT\n"));
  ASSERT_EQ(ReadBytes(cut, 2, 0, 0), 1);
  EXPECT_EQ(LastCircuitReadFailure(), CircuitReadFailure::kReadOk);
}

}  // namespace
}  // namespace circuit_file_test
