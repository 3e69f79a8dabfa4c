/*
 * Compresses data and expands it again, and also feeds hand-written headers and tokens straight to
 * the expander. In several tests ReferenceDecode reads the same bytes as a second opinion, so an
 * error shared by compressor and expander still shows. Expected bytes appear either in the clear
 * or XORed with 0x5E, the form the compressor writes. Tests that drive ExpandFromFile or
 * CompressToFile directly depend on the order of calls: start, then data, then end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "sheets/compressed_stream.h"
#include "tests/sheets/tables/reference_decoder.h"
#include "tests/sheets/tables/stream_test_support.h"

namespace {

// The stream functions keep state between calls, which GetCompressedStream hands out. It is reset
// on both sides of a test, or a stream left open by one would carry over into the next.
class CompressedStreamTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetCompressedStream(); }
  void TearDown() override { ResetCompressedStream(); }
};

struct RoundTripCase {
  size_t size;
  bool text;
};

class RoundTrip : public CompressedStreamTest,
                  public ::testing::WithParamInterface<std::tuple<bool, RoundTripCase>> {};

TEST_P(RoundTrip, BothDecodersGiveTheInputBack) {
  const auto [short_window, c] = GetParam();
  const Bytes data = c.text ? CircuitLikeText(c.size, 7) : RandomBytes(c.size, 11);
  const Bytes stream = CompressBytes(data, short_window);
  EXPECT_EQ(ExpandBytes(stream), data);
  EXPECT_EQ(ExpandBytes(stream, 1), data) << "one-byte requests";
  const auto reference = ReferenceDecode(stream);
  ASSERT_TRUE(reference.has_value());
  EXPECT_EQ(*reference, data);
}

// Bool picks the window, so the 14 sizes give 28 cases. They sit around edges: 127 and 128 at the
// longest literal run, 511 and 2,049 near the two window sizes, 32,759 to 32,761 where input is
// cut into blocks.
INSTANTIATE_TEST_SUITE_P(
    Sizes, RoundTrip,
    ::testing::Combine(::testing::Bool(),
                       ::testing::Values(RoundTripCase{0, false}, RoundTripCase{1, false},
                                         RoundTripCase{2, true}, RoundTripCase{4, true},
                                         RoundTripCase{127, false}, RoundTripCase{128, false},
                                         RoundTripCase{511, true}, RoundTripCase{2049, true},
                                         RoundTripCase{4097, false}, RoundTripCase{32759, true},
                                         RoundTripCase{32760, true}, RoundTripCase{32761, false},
                                         RoundTripCase{100000, true},
                                         RoundTripCase{100000, false})));

TEST_F(CompressedStreamTest, LargeCallsAndManySmallCallsGiveTheSameData) {
  const Bytes data = CircuitLikeText(200000, 3);
  for (bool short_window : {true, false}) {
    // The first piece exceeds the 200,000 bytes, so everything fits in one piece. Only the
    // expanded data is compared: the stream itself may differ, since block ends depend on the
    // sizes of the calls.
    for (size_t piece : {size_t{1} << 20, size_t{32760}, size_t{100}, size_t{1}}) {
      const Bytes stream = CompressBytes(data, short_window, piece);
      EXPECT_EQ(ExpandBytes(stream), data) << short_window << " piece " << piece;
    }
  }
}

TEST_F(CompressedStreamTest, RunsAndRepeatsAcrossTheWindowWrap) {
  Bytes data;
  for (int i = 0; i < 40; ++i) {
    Bytes text = CircuitLikeText(700, static_cast<unsigned>(i));
    data.insert(data.end(), text.begin(), text.end());
    // Run lengths go from 3 to 1,446 (3 + 39 * 37), so some pass the 510 bytes that one repeat
    // token covers with the 512-byte window and have to be split.
    data.insert(data.end(), static_cast<size_t>(3 + i * 37),
                static_cast<unsigned char>('a' + i % 5));
  }
  for (bool short_window : {true, false}) {
    const Bytes stream = CompressBytes(data, short_window);
    EXPECT_EQ(ExpandBytes(stream), data);
    EXPECT_EQ(ReferenceDecode(stream).value_or(Bytes{}), data);
  }
}

TEST_F(CompressedStreamTest, EmptyInputWritesTheHeaderOnly) {
  const Bytes short_stream = CompressBytes({}, true);
  // Words are stored low byte first: 1, then the window 0x0200 = 512, then the longest match 64. A
  // zero byte shows up as 0x5E.
  const Bytes expected_short = {1 ^ 0x5E, 0x5E, 0x00 ^ 0x5E, 0x02 ^ 0x5E, 64 ^ 0x5E, 0x5E};
  EXPECT_EQ(short_stream, expected_short);
  const Bytes long_stream = CompressBytes({}, false);
  ASSERT_EQ(long_stream.size(), 14u);
  EXPECT_EQ(long_stream[12], 0x00) << "the XOR byte is itself stored XORed";
  EXPECT_EQ(long_stream[13], 0x5E);
  EXPECT_TRUE(ExpandBytes(long_stream).empty());
}

TEST_F(CompressedStreamTest, LongRunIsOneRepeatOfWindowMinusTwo) {
  const Bytes data(2100, 'x');
  const Bytes stream = CompressBytes(data, false);
  ASSERT_GE(stream.size(), 17u);
  // First token after the 14-byte header: a repeat run of 2,046 bytes of 'x'.
  EXPECT_EQ(stream[14] ^ 0x5E, 2046 >> 8);
  EXPECT_EQ(stream[15] ^ 0x5E, 2046 & 0xFF);
  EXPECT_EQ(stream[16] ^ 0x5E, 'x');
  EXPECT_EQ(ExpandBytes(stream), data);
}

// The first two bytes settle the XOR value: 1, 0 means a stream in the clear, while one XORed with
// 0x5E begins 0x5F, 0x5E.
TEST_F(CompressedStreamTest, PlainStreamWhoseFirstWordIsOneReadsWithXorZero) {
  // Short header: window 512, longest 64, then a literal run "AB" and a repeat of 5 'z'.
  const Bytes plain = {1, 0, 0, 2, 64, 0, 0x82, 'A', 'B', 0x00, 0x05, 'z'};
  EXPECT_EQ(ExpandBytes(plain), (Bytes{'A', 'B', 'z', 'z', 'z', 'z', 'z'}));
  EXPECT_EQ(ReferenceDecode(plain).value_or(Bytes{}), (Bytes{'A', 'B', 'z', 'z', 'z', 'z', 'z'}));
}

TEST_F(CompressedStreamTest, MatchAgainstThePresetText) {
  // Short header with 9 offset bits: a 3-byte match (code 2) at offset 0 is "PRE".
  const Bytes plain = {1, 0, 0, 2, 64, 0, 0x04, 0x00};
  EXPECT_EQ(ExpandBytes(plain), (Bytes{'P', 'R', 'E'}));
}

TEST_F(CompressedStreamTest, LiteralRunsHoldAtMost127Bytes) {
  const Bytes data = RandomBytes(1000, 5);
  const Bytes stream = CompressBytes(data, true);
  // Byte 6 is the first token after the short header. 0x80 + 127 = 0xFF is the most a token byte
  // can hold, hence the limit.
  EXPECT_EQ(stream[6] ^ 0x5E, 0x80 + 127);
}

TEST_F(CompressedStreamTest, RequestsAreCutAndSurplusKept) {
  const Bytes data(100000, 'q');
  const Bytes stream = CompressBytes(data, false);
  std::FILE* file = std::tmpfile();
  std::fwrite(stream.data(), 1, stream.size(), file);
  std::rewind(file);
  ExpandRequest start{file, nullptr, 0, 0};
  ExpandFromFile(&start);
  Bytes buffer(40000);
  size_t total = 0;
  // If each call gives all it can, the results are 30,712, 5, 1, 30,712, 30,712, 7,858 and 0,
  // together 100,000. The small requests check that bytes expanded beyond a request are kept for
  // the next.
  for (int size : {40000, 5, 1, 30712, 40000, 40000, 40000}) {
    ExpandRequest read{file, buffer.data(), size, 1};
    const int n = ExpandFromFile(&read);
    EXPECT_LE(n, std::min(size, 30712));
    total += static_cast<size_t>(n);
  }
  EXPECT_EQ(total, data.size());
  ExpandRequest end{file, nullptr, 0, 3};
  ExpandFromFile(&end);
  std::fclose(file);
}

// Headers that must not open a stream: the bytes are then read back unchanged as plain.
TEST_F(CompressedStreamTest, BadHeadersLeaveThePlainBytes) {
  // In the long form the word at byte 2 is zero, the window is at byte 6, the longest match at 8
  // and the offset bits at 10; rows two to four each spoil one of these.
  const Bytes cases[] = {
      {'H', 'e', 'l', 'l', 'o', '!', 'x'},                  // format mark not 1
      {1, 0, 0, 0, 14, 0, 0x00, 0x20, 16, 0, 11, 0, 0, 0},  // window 8,192
      {1, 0, 0, 0, 14, 0, 0x00, 0x08, 16, 0, 13, 0, 0, 0},  // offset bits 13
      {1, 0, 0, 0, 14, 0, 0x00, 0x08, 16, 0, 4, 0, 0, 0},   // offset bits 4
      {1, 0, 1, 0, 16, 0, 0x81, 'a'},                       // window 1
      {1, 0, 0, 0, 14},                                     // cut short
  };
  for (const Bytes& bytes : cases) {
    EXPECT_EQ(ExpandBytes(bytes), bytes);
  }
}

TEST_F(CompressedStreamTest, BadHeaderHandedOverAtStartIsNotLost) {
  std::FILE* file = std::tmpfile();
  std::fputs("rest", file);
  std::rewind(file);
  // Six bytes make a whole short header. The file no longer contains them, so the expander has to
  // keep them and give them out before the file's own four bytes.
  unsigned char handed[] = {'b', 'a', 'd', 'h', 'd', 'r'};
  ExpandRequest start{file, handed, 6, 0};
  ExpandFromFile(&start);
  EXPECT_FALSE(GetCompressedStream().expander.is_open());
  unsigned char out[64] = {};
  ExpandRequest read{file, out, 64, 1};
  ASSERT_EQ(ExpandFromFile(&read), 10);
  EXPECT_EQ(std::memcmp(out, "badhdrrest", 10), 0);
  std::fclose(file);
}

TEST_F(CompressedStreamTest, LongestMatchOfFFFFStillOpensTheStream) {
  const Bytes plain = {1, 0, 0, 2, 0xFF, 0xFF, 0x00, 0x05, 'z'};
  EXPECT_EQ(ExpandBytes(plain), Bytes(5, 'z'));
}

TEST_F(CompressedStreamTest, MatchesNearTheBufferEndStayInside) {
  // Window 4,096 with 12 offset bits: a long match of 255 at offset 4,095 reads past the
  // dictionary; the copy is bounded and the bytes there read as zero.
  const Bytes plain = {
      1, 0,  0, 0, 14, 0,    0x00, 0x10, 16,
      0, 12, 0, 0, 0,  0x1F, 0xFF, 0xFF};  // code 1 (long match), offset 4,095, length 255
  const Bytes out = ExpandBytes(plain);
  ASSERT_EQ(out.size(), 255u);
  // Offset 4,095 is the dictionary's last byte, still zero because only the preset text has been
  // written; the other 254 bytes lie past the end.
  EXPECT_EQ(out, Bytes(255, 0));
}

TEST_F(CompressedStreamTest, ShortWriteMakesFlushAndFinishFail) {
  // On Linux each write to /dev/full fails for lack of space, although opening it works. Stdio may
  // buffer the bytes, so the failure is expected at the flush and not from the adding calls.
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  SetShortWindowFlag(0);
  CompressToFile(nullptr, 0, full, kStreamStart);
  const Bytes data = RandomBytes(100000, 1);
  CompressToFile(data.data(), 30000, full, kStreamAdd);
  CompressToFile(data.data() + 30000, 30000, full, kStreamAdd);
  EXPECT_EQ(CompressToFile(nullptr, 0, full, kStreamFlush), -1);
  // The failure has to stick: Finish reports it again after Flush already has.
  EXPECT_EQ(CompressToFile(nullptr, 0, full, kStreamFinish), -1);
  std::fclose(full);
}

}  // namespace
