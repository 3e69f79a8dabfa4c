// The header and preview readers on circuit files built by hand: previews behind and before
// the switch line, damaged counts, files of another kind, and a reading state left clean.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/message_texts.h"
#include "names/string_table.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/circuit_lines.h"
#include "sheets/compressed_stream.h"
#include "sheets/file_header_readers.h"
#include "sheets/file_shell.h"
#include "sheets/line_cipher.h"
#include "tests/sheets/file_readers/circuit_file_builder.h"

namespace {

namespace fs = std::filesystem;

// Works in place and returns its argument. The newline is left alone so that a stored line still
// ends where a line reader looks for it: "COMPRESS\n" becomes "DPNQSFTT\n".
char* ShiftUp(char* line) {
  for (char* p = line; *p && *p != '\n'; ++p) *p = static_cast<char>(*p + 1);
  return line;
}
// Reverses ShiftUp character by character, again sparing the newline; SetUp installs it as the
// deciphering side.
char* ShiftDown(char* line) {
  for (char* p = line; *p && *p != '\n'; ++p) *p = static_cast<char>(*p - 1);
  return line;
}

// Supplies the two words that the size test finds again in "Size: 0 bytes"; any other message
// number has no text here.
const char* Texts(long number) {
  switch (number) {
    case kMessageSizeLabel:
      return "Size";
    case kMessageSizeUnit:
      return "bytes";
    default:
      return nullptr;
  }
}

std::string OldType() { return names::StringTableText(names::kStrOldCircuitTypeWord); }
std::string NewType() { return names::StringTableText(names::kStrCircuitTypeWord); }

// Byte i is i * 7 + 3 cut to eight bits, so the row starts 3, 10, 17 and repeats after 256 bytes;
// a shifted or dropped byte shows up in a comparison. With 300 bytes it also holds a newline at
// index 1 and a zero at index 219, so a reader that treated the preview as text would cut it
// short.
std::string Picture(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  return bytes;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Takes two digits for each byte; the loop condition drops a single digit left at the end.
std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// `plain` as one compressed stream, as the writer puts it behind the switch line.
std::string Compressed(const std::string& plain) {
  std::FILE* f = std::tmpfile();
  CompressToFile(nullptr, 0, f, kStreamStart);
  // Data and finish go in one call, so the stream is complete before it is read back.
  CompressToFile(plain.data(), static_cast<long>(plain.size()), f, kStreamFinish);
  std::fflush(f);
  // The same stream is written and then read, and C requires a flush or a repositioning between
  // the two.
  std::rewind(f);
  std::string bytes;
  // The result stays an int until it has been compared, because a compressed byte of FF held in a
  // char could be mistaken for EOF.
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) bytes.push_back(static_cast<char>(c));
  std::fclose(f);
  return bytes;
}

// Stands in for the preview window and records what it is told. It copies the shown bytes, so a
// test can compare them after the reader has released its own buffer.
class RecordingPopup : public PreviewPopup {
 public:
  int CreatePopup() override {
    ++created;
    return 1;
  }
  void ShowMetafile(const unsigned char* data, std::size_t size, int x, int y) override {
    shown.assign(reinterpret_cast<const char*>(data), size);
    at_x = x, at_y = y;
  }
  void HidePopup() override { ++hidden; }
  int created = 0, hidden = 0, at_x = 0, at_y = 0;
  std::string shown;
};

// Replaces the shell services with fixed answers and counters. The popup it hands out is its own
// member, so the caller must not delete it, and it lives as long as the fixture.
class FakeShell : public FileShell {
 public:
  std::string FormatLocalDate(std::time_t) override { return "today"; }
  PreviewPopup* NewPreviewPopup() override {
    ++made;
    return &popup;
  }
  bool LibraryIndexEntryPath(int entry, std::string* path) override {
    // Entry 3 is the one entry that exists; any other number fails and leaves *path untouched.
    if (entry != 3) return false;
    *path = entry_path;
    return true;
  }
  void SaveMainWindowPlacement() override { ++placements; }
  RecordingPopup popup;
  std::string entry_path;
  int made = 0, placements = 0;
};

// Puts scripted services in place of the global ones for each test. The setters return what was
// installed before, and TearDown gives that back so that no later test sees this fixture's
// objects. Each test starts with a good circuit file on disk, which also serves to prove that an
// earlier damaged file left no reading state behind.
class FileHeaderReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_box_ = platform::SetMessageBoxService(&boxes_);
    previous_texts_ = SetMessageTextProvider(&Texts);
    previous_shell_ = SetFileShell(&shell_);
    ResetCircuitLineIo();
    ResetFilePreviewPopup();
    // Has to come before good_ is written, since the builder enciphers with whatever cipher is
    // installed at that moment.
    previous_cipher_ = SetLineCipher({&ShiftUp, &ShiftUp, &ShiftDown});
    folder_ =
        fs::temp_directory_path() /
        ("kestrane_readers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The folder is named after the test, so a run that broke off may have left one with old files
    // in it.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    good_ = Path("good.ct");
    CircuitFileParts parts = Parts();
    ASSERT_TRUE(WriteCircuitFileByHand(good_, parts));
  }
  void TearDown() override {
    // No test here expects a message box: damaged, foreign and missing files must be reported
    // through results alone.
    EXPECT_TRUE(boxes_.asked().empty());
    // The preview code keeps its popup between calls, and that popup is a member of shell_, so it
    // is reset while the fixture still exists.
    ResetFilePreviewPopup();
    SetLineCipher(previous_cipher_);
    SetFileShell(previous_shell_);
    SetMessageTextProvider(previous_texts_);
    platform::SetMessageBoxService(previous_box_);
    fs::remove_all(folder_);
  }

  // The sound file from which the tests depart: each changes the one or two fields it is about and
  // keeps the rest valid. The EXT line holds two corners, not a corner and a size.
  static CircuitFileParts Parts() {
    CircuitFileParts parts;
    parts.type_word = NewType();
    parts.header_lines = {"POS 0010 0020 1.000000 1", "DESCR1 First text", "DESCR2 Second",
                          "DESCR3 Third one", "EXT 100 200 1124 2248"};
    parts.preview_count = 300;
    parts.preview_bytes = Picture(300);
    parts.after_lines = {"LAYERPENS 1*1*1*1*1*1*1*1"};
    return parts;
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::string Write(const std::string& name, const CircuitFileParts& parts) {
    const std::string path = Path(name);
    EXPECT_TRUE(WriteCircuitFileByHand(path, parts));
    return path;
  }
  // The reading state is clean: a good circuit file still reads whole.
  void ExpectGoodFileReads() {
    // Reading the header value and then the preview goes through both the plain part and the
    // compressed stream, so leftovers from a previous reading in either would be noticed.
    const char* value = ReadFileHeaderValue(good_.c_str());
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, "First text");
    EXPECT_EQ(ReadFilePreview(good_.c_str()).size, 300u);
  }

  platform::testing::ScriptedMessageBox boxes_;
  platform::MessageBoxService* previous_box_ = nullptr;
  MessageTextProvider previous_texts_ = nullptr;
  FileShell* previous_shell_ = nullptr;
  LineCipher previous_cipher_{};
  FakeShell shell_;
  fs::path folder_;
  std::string good_;
};

// The same 300 bytes are stored once inside the compressed stream and once directly in the file.
// Comparing the two results with each other and then with Picture(300) rules out both readings
// being wrong in the same way.
TEST_F(FileHeaderReadersTest, PreviewBehindTheSwitchLineEqualsThePlainOne) {
  CircuitFileParts plain = Parts();
  plain.compressed = false;
  const PreviewBytes compressed_preview = ReadFilePreview(good_.c_str());
  const PreviewBytes plain_preview = ReadFilePreview(Write("plain.ct", plain).c_str());
  ASSERT_EQ(compressed_preview.size, 300u);
  ASSERT_EQ(plain_preview.size, 300u);
  EXPECT_EQ(std::memcmp(compressed_preview.data.get(), plain_preview.data.get(), 300), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(plain_preview.data.get()), 300),
            Picture(300));
}

TEST_F(FileHeaderReadersTest, DamagedPreviewsGiveNone) {
  struct Case {
    const char* what;
    long count;
    std::size_t bytes;
    std::size_t expected;
  };
  // 8192 is the largest count accepted; 8193 is refused although all its bytes are there. A count
  // of 500 with 499 bytes gives nothing rather than a short preview, and 2147483647 must be turned
  // down with just 16 bytes behind it.
  const Case cases[] = {
      {"count -1", -1, 0, 0},        {"count 0", 0, 0, 0},
      {"count 8193", 8193, 8193, 0}, {"count 2^31 - 1", 2147483647, 16, 0},
      {"past the end", 500, 499, 0}, {"8192 bytes", 8192, 8192, 8192},
  };
  for (bool compressed : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (compressed ? " compressed" : " plain"));
      CircuitFileParts parts = Parts();
      parts.compressed = compressed;
      parts.preview_count = c.count;
      parts.preview_bytes = Picture(c.bytes);
      // Without this the LAYERPENS line would follow the preview and supply the byte that the
      // 499-byte case is meant to lack.
      parts.after_lines.clear();
      const PreviewBytes preview = ReadFilePreview(Write("damaged.ct", parts).c_str());
      EXPECT_EQ(preview.size, c.expected);
      EXPECT_EQ(preview.data != nullptr, c.expected > 0);
      ExpectGoodFileReads();
    }
  }
  // A first compressed line other than the preview's.
  CircuitFileParts parts = Parts();
  // A valid PREVIEW line still follows this one, yet the reader gives no preview because it is not
  // the first line in the stream.
  parts.body_lines = {"LAYER 0 first"};
  EXPECT_EQ(ReadFilePreview(Write("late.ct", parts).c_str()).data, nullptr);
  ExpectGoodFileReads();
}

TEST_F(FileHeaderReadersTest, FileOfAnotherKindOrMissing) {
  CircuitFileParts parts = Parts();
  parts.type_word = names::StringTableText(names::kStrKbFileType);
  const std::string other = Write("other.kb", parts);
  // Filled beforehand, so the empty result shows that the reader cleared all three strings. The
  // return value is 1 although the type is wrong: the file could be opened, unlike the missing one
  // further down, which gives 0.
  std::string t1 = "x", t2 = "y", t3 = "z";
  EXPECT_EQ(ReadFileDescriptions(other.c_str(), &t1, &t2, &t3), 1);
  EXPECT_EQ(t1 + t2 + t3, "");
  EXPECT_EQ(ReadFileHeaderValue(other.c_str()), nullptr);
  EXPECT_EQ(ReadFilePreview(other.c_str()).data, nullptr);
  FileExtent extent;
  EXPECT_EQ(ReadFileExtent(other.c_str(), &extent), 0);
  ExpectGoodFileReads();

  const std::string missing = Path("missing.ct");
  EXPECT_EQ(ReadFileDescriptions(missing.c_str(), &t1, &t2, &t3), 0);
  // A null path counts as a file that cannot be opened.
  EXPECT_EQ(ReadFileDescriptions(nullptr, &t1, &t2, &t3), 0);
  EXPECT_EQ(ReadFileHeaderValue(missing.c_str()), nullptr);
  EXPECT_EQ(ReadFileExtent(missing.c_str(), &extent), 0);
  std::string size, date;
  EXPECT_EQ(FormatFileSizeAndDate(missing.c_str(), &size, &date), 0);
  ExpectGoodFileReads();
}

TEST_F(FileHeaderReadersTest, DescriptionsExtentAndHeaderValue) {
  std::string t1, t2, t3;
  EXPECT_EQ(ReadFileDescriptions(good_.c_str(), &t1, &t2, &t3), 1);
  EXPECT_EQ(t1, "First text");
  EXPECT_EQ(t2, "Second");
  EXPECT_EQ(t3, "Third one");
  FileExtent extent;
  EXPECT_EQ(ReadFileExtent(good_.c_str(), &extent), 1);
  EXPECT_EQ(extent.x, 100);
  EXPECT_EQ(extent.y, 200);
  // Width and height are differences of the stored corners: 1124 - 100 = 1024 and 2248 - 200 =
  // 2048.
  EXPECT_EQ(extent.width, 1024);
  EXPECT_EQ(extent.height, 2048);

  // A malformed extent line: found, nothing changed.
  CircuitFileParts parts = Parts();
  parts.header_lines = {"EXT 1 2 three 4", "DESCR1"};
  const std::string bad = Write("bad.ct", parts);
  FileExtent kept{7, 8, 9, 10};
  EXPECT_EQ(ReadFileExtent(bad.c_str(), &kept), 1);
  // 7 + 8 + 9 + 10 = 34, so the sum would give away a single field overwritten by the numbers
  // before "three".
  EXPECT_EQ(kept.x + kept.y + kept.width + kept.height, 34);
  // The text from column 7 of a shorter line is empty.
  ASSERT_NE(ReadFileHeaderValue(bad.c_str()), nullptr);
  EXPECT_STREQ(ReadFileHeaderValue(bad.c_str()), "");
  ExpectGoodFileReads();
}

// The two readers differ in reach. The header value is looked for past the switch line, inside the
// compressed stream, while the descriptions come from the plain part alone, so t1 is emptied and
// the call still returns 1.
TEST_F(FileHeaderReadersTest, FirstDescriptionBehindTheSwitchLine) {
  CircuitFileParts parts = Parts();
  parts.header_lines = {"POS 0010 0020 1.000000 1"};
  parts.body_lines = {"DESCR1 Late text"};
  parts.preview = false;
  const std::string path = Write("late_descr.ct", parts);
  ASSERT_NE(ReadFileHeaderValue(path.c_str()), nullptr);
  EXPECT_STREQ(ReadFileHeaderValue(path.c_str()), "Late text");
  std::string t1 = "x", t2, t3;
  EXPECT_EQ(ReadFileDescriptions(path.c_str(), &t1, &t2, &t3), 1);
  EXPECT_EQ(t1, "");
  ExpectGoodFileReads();
}

// A stream whose lines hold the switch line once more, followed by the good stream again,
// and a 150-byte file that switches again and again on what it expands: either ends the
// reading at the second switch, with nothing found behind it and the state clean.
TEST_F(FileHeaderReadersTest, ASwitchLineInsideTheStreamEndsTheReading) {
  CircuitFileParts parts = Parts();
  parts.header_lines = {"POS 0010 0020 1.000000 1"};
  parts.body_lines = {"DESCR1 Late text"};
  const std::string once = FileBytes(Write("once.ct", parts));
  ASSERT_STREQ(ReadFileHeaderValue(Path("once.ct").c_str()), "Late text");
  // The switch line as the cipher stores it ends the plain part.
  char switch_line[] = "COMPRESS\n";
  // The cipher writes into the line it is given, which is why switch_line is an array and not a
  // pointer to a literal.
  const std::string stored_switch = GetLineCipher().encipher(switch_line);
  const std::size_t stream_at = once.find(stored_switch) + stored_switch.size();
  // The outer stream expands to a switch line followed by the very stream that reads well in
  // once.ct, so a reader that followed the second switch would find "Late text" and fail the test.
  const std::string nested =
      once.substr(0, stream_at) + Compressed("COMPRESS\n" + once.substr(stream_at));

  const std::string found_by_fuzzing = FromHex(
      "4bd2d2d2d2d2d2d2d2d2d29a6e6520536368616c746b726569733120312e322e303232362031303a31303a31"
      "313a31320a4f424a20310a440064520a434f4d50524553530a0100040a4fc5b5a4b9cef5c100640a434f4d50"
      "524553530a0100400000000a20005151515151515151515151515151616c746b726569616c746b7265697345"
      "72616e65206556536368616c746b72656973");
  for (const std::string& bytes : {nested, found_by_fuzzing}) {
    const std::string path = Path("switching.ct");
    std::ofstream(path, std::ios::binary) << bytes;
    EXPECT_EQ(ReadFileHeaderValue(path.c_str()), nullptr);
    FileExtent extent{1, 2, 3, 4};
    EXPECT_EQ(ReadFileExtent(path.c_str(), &extent), 0);
    std::string t1, t2, t3;
    // Still 1, as for a file of another kind, because the file itself opened.
    EXPECT_EQ(ReadFileDescriptions(path.c_str(), &t1, &t2, &t3), 1);
    EXPECT_EQ(ReadFilePreview(path.c_str()).data, nullptr);
    // Expanded bytes left here would be taken for the start of the next file read.
    EXPECT_TRUE(GetCircuitLineIo().expansion.empty());
    ExpectGoodFileReads();
  }
}

TEST_F(FileHeaderReadersTest, PlainFileOfEitherTypeWordReads) {
  for (const std::string& type : {OldType(), NewType()}) {
    SCOPED_TRACE(type);
    CircuitFileParts parts = Parts();
    parts.type_word = type;
    // The builder restores the shifting cipher before it returns, so the readers meet unenciphered
    // lines while that cipher is installed and must recognise the plain file by themselves. The
    // part behind the switch line stays compressed.
    parts.enciphered = false;
    const std::string path = Write("plain_" + type + ".ct", parts);
    ASSERT_NE(ReadFileHeaderValue(path.c_str()), nullptr);
    EXPECT_STREQ(ReadFileHeaderValue(path.c_str()), "First text");
    EXPECT_EQ(ReadFilePreview(path.c_str()).size, 300u);
    ExpectGoodFileReads();
  }
}

// A file of no bytes has no type word to check, yet the call succeeds: size and date are formatted
// without looking at the contents.
TEST_F(FileHeaderReadersTest, SizeAndDateNeedNoHeader) {
  const std::string empty = Path("empty.ct");
  std::fclose(std::fopen(empty.c_str(), "wb"));
  std::string size = "x", date = "y";
  EXPECT_EQ(FormatFileSizeAndDate(empty.c_str(), &size, &date), 1);
  EXPECT_EQ(size, "Size: 0 bytes");
  EXPECT_EQ(date, "today");
  ExpectGoodFileReads();
}

TEST_F(FileHeaderReadersTest, PopupIsMadeOnceAndShowsTheEntrysPreview) {
  shell_.entry_path = good_;
  // Hiding before a popup exists succeeds and makes none, as the counts below confirm.
  EXPECT_EQ(HideFilePreviewPopup(), 1);
  EXPECT_EQ(shell_.popup.hidden, 0);
  EXPECT_EQ(ShowFilePreviewPopup(3), 1);
  EXPECT_EQ(ShowFilePreviewPopup(4), 1);  // no such entry
  EXPECT_EQ(ShowFilePreviewPopup(3), 1);
  EXPECT_EQ(shell_.made, 1);
  EXPECT_EQ(shell_.popup.created, 1);
  EXPECT_EQ(shell_.popup.shown, Picture(300));
  EXPECT_EQ(shell_.popup.at_x, 8);
  EXPECT_EQ(shell_.popup.at_y, 40);
  // Three shows were requested but two placements saved, since the shell has no path for entry 4.
  EXPECT_EQ(shell_.placements, 2);
  EXPECT_EQ(HideFilePreviewPopup(), 1);
  EXPECT_EQ(HideFilePreviewPopup(), 1);
  // Two hide calls reach the popup once: the second finds nothing on show and still returns 1.
  EXPECT_EQ(shell_.popup.hidden, 1);
}

TEST_F(FileHeaderReadersTest, SymbolTextOrTheNameItself) {
  // A null name comes back as null, whereas an unknown symbol's name is returned as its own text.
  EXPECT_EQ(GetSymTextOrName(nullptr, nullptr, 49), nullptr);
  EXPECT_STREQ(GetSymTextOrName("no_such_symbol", nullptr, 49), "no_such_symbol");
}

}  // namespace
