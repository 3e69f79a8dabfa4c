/*
 * Tests how circuit lines are written and read back: enciphered, plain, compressed, and as raw
 * byte runs between lines. The reader and writer keep their mode, buffers and error flag in
 * process-wide state, so the fixture resets that state around each test and installs a toy cipher
 * whose results can be worked out by hand. Reading is stateful: the mode is set first, lines or
 * raw runs follow, and a call with null arguments ends the file before another is read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/testing/scripted_message_box.h"
#include "sheets/circuit_lines.h"
#include "sheets/compressed_stream.h"
#include "sheets/line_cipher.h"
#include "tests/sheets/tables/stream_test_support.h"

namespace {

// An invertible toy cipher in place of the language library's: shift each byte by one up to
// the line feed; the older cipher flips the top bit and is its own inverse.
char* ShiftUp(char* line) {
  // The loop stops at the line feed, so the line end stays readable in the stored file.
  for (char* p = line; *p && *p != '\n'; ++p) *p = static_cast<char>(*p + 1);
  return line;
}
char* ShiftDown(char* line) {
  for (char* p = line; *p && *p != '\n'; ++p) *p = static_cast<char>(*p - 1);
  return line;
}
char* FlipTop(char* line) {
  for (char* p = line; *p && *p != '\n'; ++p) *p = static_cast<char>(*p ^ 0x80);
  return line;
}

class CircuitLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCircuitLineIo();
    // The order is the older cipher, then enciphering, then deciphering; swapping the last two
    // would still round-trip but would break the tests that compare stored bytes.
    previous_ = SetLineCipher({&FlipTop, &ShiftUp, &ShiftDown});
    file_ = std::tmpfile();
  }
  void TearDown() override {
    // Ends the buffered read while the file is still open, so that no bytes of it are carried into
    // the next test.
    ReadCircuitStream(nullptr, 0, nullptr, 0);
    std::fclose(file_);
    SetLineCipher(previous_);
    ResetCircuitLineIo();
  }
  void WriteRaw(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
    std::rewind(file_);
  }
  // Reads lines with the buffered reader until the end of the data.
  std::vector<std::string> ReadLines(long length = 200) {
    std::vector<std::string> lines;
    // Leaves room for a full piece of length characters and its terminator.
    std::vector<char> dest(static_cast<size_t>(length) + 2);
    while (char* line = ReadCircuitStream(dest.data(), length, file_, 1)) lines.push_back(line);
    return lines;
  }

  std::FILE* file_ = nullptr;
  LineCipher previous_{};
};

TEST_F(CircuitLinesTest, EncipheredHeaderThenCompressedBodyRoundTrips) {
  char line[64];
  for (const char* text : {"HEADER one\n", "HEADER two\n", "COMPRESS\n"}) {
    // The cipher changes the line in place, so the literal is copied to a writable buffer first.
    std::strcpy(line, text);
    ASSERT_NE(WriteEncipheredLine(line, file_), nullptr);
  }
  SetShortWindowFlag(0);
  CompressToFile(nullptr, 0, file_, kStreamStart);
  // From here chunks go into the compressed stream, and the flag must drop only after the stream
  // is finished. The three header lines stay outside it.
  SetCompressingFlag(true);
  const Bytes body = CircuitLikeText(50000, 9);
  std::string body_text(body.begin(), body.end());
  // The pieces of 1000 bytes ignore line ends, so lines cross chunk borders and must come back
  // whole.
  for (size_t at = 0; at < body_text.size(); at += 1000) {
    std::string piece = body_text.substr(at, 1000);
    WriteCircuitChunk(piece.data(), static_cast<long>(piece.size()), file_);
  }
  EXPECT_EQ(CompressToFile(nullptr, 0, file_, kStreamFinish), 1);
  SetCompressingFlag(false);
  std::rewind(file_);

  SetReadMode(kReadEnciphered);
  char dest[202];
  EXPECT_STREQ(ReadCircuitStream(dest, 200, file_, 1), "HEADER one");
  EXPECT_STREQ(ReadCircuitStream(dest, 200, file_, 1), "HEADER two");
  EXPECT_STREQ(ReadCircuitStream(dest, 200, file_, 1), "COMPRESS");
  ReadCircuitStream(nullptr, 0, file_, 0);  // switch: the buffered bytes start the stream
  std::string expanded;
  for (const std::string& l : ReadLines()) expanded += l + "\n";
  // The loop above adds a line feed to each line, so the expected text gets one too when the body
  // lacks it at its end.
  EXPECT_EQ(expanded, body_text.substr(0, body_text.rfind('\n') + 1) +
                          body_text.substr(body_text.rfind('\n') + 1) +
                          (body_text.back() == '\n' ? "" : "\n"));
}

TEST_F(CircuitLinesTest, ReadModesConvertAsTheyShould) {
  // "Ifmmp" is "Hello" with each byte one higher. In the old mode both a clear line and one with
  // top bits set (0xF0 is 'p' with 0x80) read as "plain", while plain mode leaves such bytes
  // alone.
  const struct {
    int mode;
    std::string stored;
    std::string read;
  } cases[] = {
      {kReadEnciphered, "Ifmmp\n", "Hello"},
      {kReadOldCipher, "plain\n", "plain"},
      {kReadOldCipher, "\xF0\xEC\xE1\xE9\xEE\n", "plain"},
      {kReadPlain, "\xF0\xEC\n", "\xF0\xEC"},
  };
  for (const auto& c : cases) {
    ResetCircuitLineIo();
    SetLineCipher({&FlipTop, &ShiftUp, &ShiftDown});
    std::FILE* f = std::tmpfile();
    std::fwrite(c.stored.data(), 1, c.stored.size(), f);
    std::rewind(f);
    SetReadMode(c.mode);
    char dest[32];
    EXPECT_EQ(std::string(ReadCircuitStream(dest, 30, f, 1)), c.read) << c.mode;
    // The buffered reader takes more than one line from the file at a time, so the direct reader
    // needs a rewind. It also keeps the line feed that the buffered one drops.
    std::rewind(f);
    char direct[32];
    std::string direct_expected = c.read + "\n";
    EXPECT_EQ(std::string(ReadCircuitLine(direct, 32, f)), direct_expected) << c.mode;
    ReadCircuitStream(nullptr, 0, nullptr, 0);
    std::fclose(f);
  }
}

TEST_F(CircuitLinesTest, LineEndsPiecesAndEmptyLines) {
  SetReadMode(kReadPlain);
  WriteRaw("dos line\r\n\nabcdefghij\nexact\nlast");
  // With a limit of 5, longer lines come in pieces. The carriage return is dropped, "abcdefghij"
  // and "exact" leave no empty piece after a full one, an empty line is kept, and the last line
  // needs no line feed.
  EXPECT_EQ(ReadLines(5),
            (std::vector<std::string>{"dos l", "ine", "", "abcde", "fghij", "exact", "last"}));
}

TEST_F(CircuitLinesTest, RawRunThenLine) {
  SetReadMode(kReadPlain);
  // The explicit length 4 keeps the zero byte, which would otherwise end the string. The line read
  // must continue at the byte right after the raw run.
  WriteRaw(std::string("\x01\x02\x00\x04", 4) + "after\nnext\n");
  char raw[8];
  ASSERT_EQ(ReadCircuitStream(raw, 4, file_, 0), raw);
  EXPECT_EQ(std::memcmp(raw, "\x01\x02\x00\x04", 4), 0);
  EXPECT_EQ(GetCircuitLineIo().last_raw_count, 4);
  EXPECT_EQ(ReadLines(), (std::vector<std::string>{"after", "next"}));
}

TEST_F(CircuitLinesTest, RawReadLongerThanTheBufferIsLooped) {
  SetReadMode(kReadPlain);
  const Bytes data = RandomBytes(100000, 4);
  WriteRaw(std::string(data.begin(), data.end()));
  std::vector<char> dest(100000);
  ASSERT_NE(ReadCircuitStream(dest.data(), 100000, file_, 0), nullptr);
  // The count covers the whole request and not just the last refill of the buffer.
  EXPECT_EQ(GetCircuitLineIo().last_raw_count, 100000);
  EXPECT_EQ(std::memcmp(dest.data(), data.data(), data.size()), 0);
}

TEST_F(CircuitLinesTest, WritingEnciphersOnlyOutsideTheStream) {
  char text[32];
  std::strcpy(text, "Body line\n");
  WriteCircuitChunk(text, 0, file_);  // compress option on, compressing off: enciphered
  EXPECT_EQ(ReadWholeFile(file_), (Bytes{'C', 'p', 'e', 'z', '!', 'm', 'j', 'o', 'f', '\n'}));

  std::FILE* other = std::tmpfile();
  SetShortWindowFlag(1);
  CompressToFile(nullptr, 0, other, kStreamStart);
  SetCompressingFlag(true);
  // The text is copied afresh because the cipher works in place and the first write may have
  // changed the buffer.
  std::strcpy(text, "Body line\n");
  WriteCircuitChunk(text, 0, other);
  CompressToFile(nullptr, 0, other, kStreamFinish);
  EXPECT_STREQ(text, "Body line\n") << "inside the stream the text is not enciphered";
  const Bytes stream = ReadWholeFile(other);
  const std::string expanded = [&] {
    Bytes b = ExpandBytes(stream);
    return std::string(b.begin(), b.end());
  }();
  EXPECT_EQ(expanded, "Body line\n");
  std::fclose(other);
}

TEST_F(CircuitLinesTest, EndCallStartsTheNextFileEmpty) {
  SetReadMode(kReadPlain);
  WriteRaw("one\ntwo\n");
  char dest[16];
  EXPECT_STREQ(ReadCircuitStream(dest, 10, file_, 1), "one");
  // Without this call the buffered "two" would be the first line read from the next file.
  ReadCircuitStream(nullptr, 0, nullptr, 0);
  EXPECT_TRUE(GetCircuitLineIo().expansion.empty());
  std::FILE* next = std::tmpfile();
  std::fputs("fresh\n", next);
  std::rewind(next);
  EXPECT_STREQ(ReadCircuitStream(dest, 10, next, 1), "fresh");
  ReadCircuitStream(nullptr, 0, nullptr, 0);
  std::fclose(next);
}

TEST_F(CircuitLinesTest, ShortWritesAreStickyFailures) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // Writes to /dev/full fail for lack of space, but with buffering the failure would show only at
  // a later flush.
  std::setvbuf(full, nullptr, _IONBF, 0);
  char text[16];
  std::strcpy(text, "line\n");
  EXPECT_EQ(WriteEncipheredLine(text, full), nullptr);
  EXPECT_TRUE(LineWriteFailed());
  std::strcpy(text, "line\n");
  EXPECT_EQ(WriteEncipheredLine(text, file_), nullptr) << "sticky until cleared";
  ClearLineWriteError();
  std::strcpy(text, "line\n");
  EXPECT_NE(WriteEncipheredLine(text, file_), nullptr);
  std::fclose(full);
}

TEST_F(CircuitLinesTest, FormattingIsBoundedAndOverlongLinesReported) {
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService installed(&box);
  const std::string huge(20000, 'x');
  // 20000 characters exceed the buffer, so the text is cut to leave room for the terminator, the
  // returned length is that of the cut text, and one box reports it.
  const int n = FormatLine("%s\n", huge.c_str());
  EXPECT_EQ(n, kFormatBufferSize - 1);
  EXPECT_EQ(std::strlen(FormatBuffer()), static_cast<size_t>(kFormatBufferSize - 1));
  ASSERT_EQ(box.asked().size(), 1u);
  EXPECT_NE(box.asked()[0].text.find("Error Code 128"), std::string::npos);
  EXPECT_EQ(FormatLine("POS %04ld %04ld\n", 12L, 34L), 14);
  EXPECT_STREQ(FormatBuffer(), "POS 0012 0034\n");
}

}  // namespace
