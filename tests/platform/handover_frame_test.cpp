/*
 * Round-trips argument lists through EncodeHandOver and DecodeHandOver and checks what each of
 * them refuses. A frame is "KHO1", the payload length, the argument count, then each argument as
 * its length and bytes. The last test covers AbsoluteArgument, which resolves names against a
 * given folder.
 */
#include "platform/handover_frame.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Lowest byte first whatever the host's byte order: 10 gives 0A 00 00 00.
std::string U32(std::uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
          static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

TEST(HandOverFrameTest, ArgumentsArriveWhole) {
  // The lists include no arguments at all, bytes that are not UTF-8, an argument of exactly the
  // greatest length and an empty one.
  const std::vector<std::vector<std::string>> lists = {
      {},
      {"/h/a b/c \"quoted\" 'x'.ct", "/h/\xE4\xF6\xFC\xFF.ct", "--run"},
      {std::string(2600, 'a'), std::string(2600, 'b')},  // 5,200 bytes in all
      {std::string(kMaxHandOverArgumentBytes, 'n'), ""},
  };
  for (const auto& list : lists) {
    const std::optional<std::string> frame = EncodeHandOver(list);
    ASSERT_TRUE(frame);
    EXPECT_EQ(DecodeHandOver(*frame), list);
  }
  // The payload length counts what follows it: 4 for the count, 4 for the argument length and 2
  // for "ab" make 10.
  EXPECT_EQ(*EncodeHandOver({"ab"}), std::string("KHO1") + U32(10) + U32(1) + U32(2) + "ab");
}

TEST(HandOverFrameTest, NamesBreakingTheRulesAreNotSent) {
  EXPECT_FALSE(EncodeHandOver({std::string("a\0b", 3)}));
  EXPECT_FALSE(EncodeHandOver({std::string(kMaxHandOverArgumentBytes + 1, 'n')}));
  // 1,100 times 4,000 is 4,400,000 bytes, above the 4,194,304 of 4 MiB, so the total has a limit
  // of its own.
  EXPECT_FALSE(EncodeHandOver(std::vector<std::string>(1100, std::string(4000, 'x'))));  // > 4 MiB
}

TEST(HandOverFrameTest, MalformedFramesAreRefused) {
  const std::string good = *EncodeHandOver({"ab", "c"});
  const std::string head = std::string("KHO1");
  // The last row claims 0xFFFFFFFF arguments in a payload with room for one empty one, so the
  // count must be checked against the bytes present before it is relied on.
  const std::string frames[] = {
      "",
      "KHO1",
      "KHO2" + good.substr(4),
      good.substr(0, good.size() - 1),                                     // cut short
      good + "x",                                                          // a byte too many
      head + U32(4) + U32(1),                                              // count past the end
      head + U32(8) + U32(1) + U32(5),                                     // length past the end
      head + U32(12) + U32(1) + U32(4) + std::string("a\0bc", 4),          // a NUL
      head + U32(kMaxHandOverFrameBytes) + U32(0),                         // over 4 MiB announced
      head + U32(3) + "abc",                                               // shorter than its count
      head + U32(8 + 4096) + U32(1) + U32(4096) + std::string(4096, 'n'),  // name too long
      head + U32(8) + U32(0xFFFFFFFF) + U32(0),
  };
  for (const std::string& f : frames) EXPECT_FALSE(DecodeHandOver(f)) << f.size();
}

TEST(HandOverFrameTest, RelativeNamesBecomeAbsolute) {
  EXPECT_EQ(AbsoluteArgument("ct/a b.ct", "/home/u"), "/home/u/ct/a b.ct");
  // Backslashes become slashes as the name is joined to the folder.
  EXPECT_EQ(AbsoluteArgument("sub\\x.ct", "/home/u"), "/home/u/sub/x.ct");
  EXPECT_EQ(AbsoluteArgument("/abs.ct", "/home/u"), "/abs.ct");
  // An argument starting with dashes is an option, not a file name, and must pass unchanged.
  EXPECT_EQ(AbsoluteArgument("--print", "/home/u"), "--print");
}

}  // namespace
