// The shell's small helpers, case by case in one table each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "app/services/command_line.h"
#include "app/services/folders.h"
#include "app/services/language.h"
#include "app/services/path_parts.h"
#include "app/services/run_program.h"
#include "tests/app_services/scratch_folder.h"

namespace {

TEST(PathPartsTest, NamesAndExtensions) {
  struct Case {
    const char* path;
    const char* name;
    const char* extension;
    const char* compared;
    int has;
  };
  // Only a dot in the last name starts an extension. Without one the whole path is the answer, so
  // "plain" has the extension "plain" and even compares equal to it, while the dot in ".local" is
  // passed over. The comparison ignores case and accepts a leading dot, but takes only the last
  // extension: "tar" does not match a.tar.gz.
  const Case cases[] = {
      {"/h/PICT.JPG", "PICT.JPG", "JPG", "jpg", 1},
      {"/h/a.tar.gz", "a.tar.gz", "gz", ".gz", 1},
      {"/h/a.tar.gz", "a.tar.gz", "gz", "tar", 0},
      {"/h/.local/Pelvane", "Pelvane", "/h/.local/Pelvane", "local", 0},
      {"c:\\d.ir\\file", "file", "c:\\d.ir\\file", "ir\\file", 0},
      {"x\\y.kb", "y.kb", "kb", "KB", 1},
      {"plain", "plain", "plain", "plain", 1},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(GetFileNamePart(c.path), c.name) << c.path;
    EXPECT_STREQ(GetExtensionPart(c.path), c.extension) << c.path;
    EXPECT_EQ(HasExtension(c.path, c.compared), c.has) << c.path << " " << c.compared;
  }
}

TEST(PathPartsTest, ReplaceSubstringKeepsToItsBuffer) {
  struct Case {
    const char* text;
    // Counts the closing zero: "xyyyx" has five characters and needs 6 bytes, so a size of 6 fits
    // and 5 is refused.
    size_t size;
    const char* old_text;
    const char* new_text;
    const char* expected;  // null: refused, buffer unchanged
  };
  const Case cases[] = {
      {"a\\b\\c", 16, "\\", "/", "a/b/c"},
      {"aaa", 16, "a", "aa", "aaaaaa"},  // replaced text is not searched again
      {"abcabc", 16, "bc", "", "aa"},
      {"xyx", 6, "y", "yyy", "xyyyx"},  // exactly to the buffer's end
      {"xyx", 5, "y", "yyy", nullptr},  // one byte short
      {"abc", 16, "", "z", nullptr},    // an empty old text never ends
      {"abc", 16, "q", "z", "abc"},
  };
  for (const Case& c : cases) {
    // Larger than every size in the table, so the limit being tested is the size argument and not
    // the array itself.
    char buffer[32] = {};
    std::strcpy(buffer, c.text);
    char* result = ReplaceSubstring(buffer, c.size, c.old_text, c.new_text);
    if (c.expected) {
      // The buffer also comes back when nothing matched, as with "q"; null is kept for a refusal.
      EXPECT_EQ(result, buffer) << c.text;
      EXPECT_STREQ(buffer, c.expected);
    } else {
      EXPECT_EQ(result, nullptr) << c.text;
      EXPECT_STREQ(buffer, c.text);
    }
  }
}

TEST(LanguageTest, FacesAndSettings) {
  EXPECT_STREQ(GetFontFaceForLanguage(421), "Arial Ce");
  EXPECT_STREQ(GetFontFaceForLanguage(7), "Arial Cyr");
  EXPECT_STREQ(GetFontFaceForLanguage(49), "Arial");
  // A leading minus marks the language as fixed and is dropped from the number, so "-7" gives 7.
  // Text without a number, or 0, gives language 1 and sets default_language. A missing setting or
  // a number out of range keeps the current 49; -2147483648 belongs there, as its positive value
  // does not fit a 32-bit int.
  struct Case {
    const char* text;
    int number;
    bool fixed;
    bool default_language;
  };
  // The current number is 49 in every case.
  const Case cases[] = {
      {"abc", 1, false, true},
      {"0", 1, false, true},
      {"-7", 7, true, false},
      {" 44", 44, false, false},
      {"-2147483648", 49, false, false},
      {"99999", 49, false, false},
      {"999", 999, false, false},
      {nullptr, 49, false, false},
  };
  for (const Case& c : cases) {
    // A string_view must not be built from a null pointer, so the null case is passed as an absent
    // setting.
    const LanguageSetting s =
        ParseLanguageSetting(c.text ? std::optional<std::string_view>(c.text) : std::nullopt, 49);
    EXPECT_EQ(s.number, c.number) << (c.text ? c.text : "(none)");
    EXPECT_EQ(s.fixed, c.fixed) << (c.text ? c.text : "(none)");
    EXPECT_EQ(s.default_language, c.default_language) << (c.text ? c.text : "(none)");
  }
}

TEST(LanguageTest, TheLowestNamedLanguageFileWins) {
  ScratchFolder folder;
  EXPECT_EQ(FindInstalledLanguage(folder.path()), std::nullopt);
  folder.Write("lang049.bin", "x");
  folder.Write("LANG007.BIN", "x");
  folder.Write("lang001.txt", "x");
  EXPECT_EQ(FindInstalledLanguage(folder.path()), 7);  // "LANG007.BIN" sorts first
  ScratchFolder odd;
  odd.Write("lang99999.bin", "x");
  EXPECT_EQ(FindInstalledLanguage(odd.path()), std::nullopt);
}

TEST(FoldersTest, NormalizePathCaseSpellsFoldersAsStored) {
  ScratchFolder folder;
  std::filesystem::create_directories(folder.File("Lib/Sym"));
  const std::string root = folder.path();
  // The last part need not exist: New.kb is kept as typed and its closing slash is dropped. A
  // missing folder before it, like "none" below, gives no result at all.
  EXPECT_EQ(NormalizePathCase(root + "/lib/SYM/New.kb/"), root + "/Lib/Sym/New.kb");
  EXPECT_EQ(NormalizePathCase(root + "\\LIB\\sym"), root + "/Lib/Sym");
  EXPECT_EQ(NormalizePathCase(root + "/none/x.kb"), std::nullopt);
  EXPECT_EQ(NormalizePathCase(root + "/" + std::string(kMaxPathBytes, 'a')), std::nullopt);

  char small[16] = "/";
  EXPECT_EQ(NormalizePathCase(small, sizeof small), small);
  std::string long_name = root + "/lib/sym/" + std::string(20, 'n');
  std::vector<char> buffer(long_name.begin(), long_name.end());
  buffer.push_back('\0');
  // Correcting the case keeps the length, so the exact size with its closing zero is enough, and
  // five bytes less is refused with null.
  EXPECT_EQ(NormalizePathCase(buffer.data(), buffer.size() - 5), nullptr);  // does not fit
  EXPECT_EQ(NormalizePathCase(buffer.data(), buffer.size()), buffer.data());
  EXPECT_EQ(std::string(buffer.data()), root + "/Lib/Sym/" + std::string(20, 'n'));
}

TEST(FoldersTest, RememberKeepsTheFirstFolderEvenAtFullLength) {
  ScratchFolder folder;
  const std::filesystem::path start = std::filesystem::current_path();
  // A folder whose path is 4,095 bytes long, made in steps below the scratch folder.
  std::string deep = folder.path();
  ASSERT_EQ(::chdir(deep.c_str()), 0);
  while (deep.size() < kMaxPathBytes) {
    // Each step adds a slash and n characters, so one byte of what is left goes to the slash. With
    // a single byte left n is 0 and the loop stops short, which the length check below reports.
    // Names of at most 200 characters stay under the usual 255-byte limit for one name.
    const size_t n = std::min<size_t>(200, kMaxPathBytes - deep.size() - 1);
    if (n == 0) break;
    const std::string step(n, 'd');
    ASSERT_EQ(::mkdir(step.c_str(), 0700), 0);
    ASSERT_EQ(::chdir(step.c_str()), 0);
    deep += "/" + step;
  }
  ASSERT_EQ(deep.size(), kMaxPathBytes);
  RememberCurrentFolder();
  ASSERT_EQ(::chdir(folder.path().c_str()), 0);
  RememberCurrentFolder();  // a second save keeps the first
  // Starting from "/" makes the restore visible: it has to land in the deep folder, not in the
  // scratch folder the second save saw.
  ASSERT_EQ(::chdir("/"), 0);
  RestoreCurrentFolder();
  EXPECT_EQ(std::filesystem::current_path().string(), deep);
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  std::filesystem::current_path(start);
}

TEST(FoldersTest, TempRootAndBaseFolderFollowTheEnvironment) {
  const char* saved = std::getenv("TMPDIR");
  // Copied because the pointer from getenv may no longer hold after the setenv calls below.
  const std::string saved_value = saved ? saved : "";
  setenv("TMPDIR", "/var/tmp/k", 1);
  EXPECT_EQ(ReadTempRoot(), "/var/tmp/k");
  // An empty value counts as unset and gives /tmp.
  setenv("TMPDIR", "", 1);
  EXPECT_EQ(ReadTempRoot(), "/tmp");
  unsetenv("TMPDIR");
  EXPECT_EQ(ReadTempRoot(), "/tmp");
  if (saved) setenv("TMPDIR", saved_value.c_str(), 1);
  // Equal addresses show that both calls hand out one object. ReadTempRoot looks at the
  // environment anew, which is why the changes above were checked through it.
  EXPECT_EQ(&GetTempRoot(), &GetTempRoot());  // cached

  // KESTRANE_HOME names the base folder itself, while XDG_DATA_HOME names a parent to which
  // /kestrane is added.
  setenv("KESTRANE_HOME", "/b/home", 1);
  EXPECT_EQ(BaseFolderPath(), "/b/home");
  unsetenv("KESTRANE_HOME");
  setenv("XDG_DATA_HOME", "/x/data", 1);
  EXPECT_EQ(BaseFolderPath(), "/x/data/kestrane");
  unsetenv("XDG_DATA_HOME");
}

TEST(CommandLineTest, OptionsAndFiles) {
  // The bare "--" ends the options, so the second "--run" and the "-" are files. An unknown option
  // is collected and does not stop the parsing.
  const CommandLine line =
      ParseCommandLine({"--run", "a b.ct", "--print", "--colour", "--", "--run", "-"});
  EXPECT_TRUE(line.run);
  EXPECT_TRUE(line.print);
  EXPECT_EQ(line.files, (std::vector<std::string>{"a b.ct", "--run", "-"}));
  EXPECT_EQ(line.unknown_options, std::vector<std::string>{"--colour"});
  EXPECT_FALSE(ParseCommandLine({}).print);
}

TEST(RunProgramTest, ArgumentsReachTheProgramWholeWithoutAShell) {
  ScratchFolder folder;
  // A shell would split this name at its spaces and semicolon and expand $HOME. The file appears
  // under exactly this name only if it arrives as one argument.
  const std::string name = folder.File("a 'b' \"c\" $HOME;x");
  EXPECT_EQ(RunProgram({}), 0);
  EXPECT_EQ(RunProgram({"/no/such/program"}), kProgramNotStarted);
  EXPECT_GE(RunProgram({"touch", name}), 32);
  // An answer of 32 or more says that the program was started, not that it has finished, so the
  // file is polled for up to ten seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(name) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(std::filesystem::exists(name));
}

}  // namespace
