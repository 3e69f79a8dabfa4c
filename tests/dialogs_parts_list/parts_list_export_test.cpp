// The export: options kept in the settings file, the dialog, and the file it writes, checked
// by our reading and by Python's csv module.
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/parts_list_export.h"
#include "dialogs/parts_list_export_dialog.h"
#include "dialogs/parts_list_export_options.h"
#include "dialogs/parts_list_file.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "tests/dialogs_parts_list/parts_list_fixture.h"

namespace {

namespace slot = parts_list_slots;

// Reads in binary so that line ends and code page bytes are compared unchanged. A file that cannot
// be opened gives an empty string.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class PartsListExportTest : public PartsListTest {
 protected:
  // The base has to run first, since it creates the folder and the list used here. As a summary,
  // the three equal parts become one row with count 3.
  void SetUp() override {
    PartsListTest::SetUp();
    measure_.export_path = (dir_ / "list.csv").string();
    kb::SetSlot(list_, slot::kSummary, 1);
    for (const char* name : {"v1", "v2", "v3"}) Part(name, {"Typ", "5/2"});
  }
  // The fallback "none" tells a missing entry from a stored empty one.
  std::string Stored() {
    return platform::GetProfileString("Kestrane", kPartsListOptionsKey, "none", measure_.ini);
  }
  void Store(const std::string& value) {
    ASSERT_TRUE(
        platform::WriteProfileString("Kestrane", kPartsListOptionsKey, value, measure_.ini));
  }
};

TEST_F(PartsListExportTest, TheDefaultsQuoteEveryFieldUnderAHeader) {
  ScriptedDialogRunner user([](FakeDialogSession& s) { s.Click(kIdOk); });
  ASSERT_EQ(ExportPartsList(list_), 1);
  // The blanks around the fields are gone, and the missing part number is written as an empty
  // quoted field. The literal is split because the c after the escape is a hex digit.
  EXPECT_EQ(Read(measure_.export_path),
            "\"Pos.\",\"Summenst\xC3\xBC"
            "ckliste\",\"Bestellnummer\",\"Typ\"\n"
            "\"1\",\"3\",\"\",\"5/2\"\n");
  // Nothing was stored before, so OK saved the defaults.
  EXPECT_EQ(Stored(), "0 0 0 1 1 1");
  EXPECT_TRUE(user.last_host.controls[3320].checked);
}

TEST_F(PartsListExportTest, TheStoredOptionsPickTheSeparatorAndTheDialogShowsIt) {
  struct Case {
    const char* stored;
    int radio;
    const char* file;
    const char* stored_after;  // the one radio the dialog showed
  };
  // The first four flags are tab, semicolon, other and comma. With semicolon and comma both set,
  // semicolon wins and comma is stored as 0. The other separator without a character becomes a
  // blank, and with no flag set the tab is used and stored as 1. Both last flags at 0 leave out
  // header and quotes.
  const Case cases[] = {
      {"0 1 0 1 1 1", 3083,
       "\"Pos.\";\"Summenst\xC3\xBC"
       "ckliste\";\"Bestellnummer\";\"Typ\"\n\"1\";\"3\";\"\";\"5/2\"\n",
       "0 1 0 0 1 1"},
      {"0 0 1 0 1 1 |", 3084,
       "\"Pos.\"|\"Summenst\xC3\xBC"
       "ckliste\"|\"Bestellnummer\"|\"Typ\"\n\"1\"|\"3\"|\"\"|\"5/2\"\n",
       "0 0 1 0 1 1 |"},
      {"0 0 1 0 1 1", 3084,
       "\"Pos.\" \"Summenst\xC3\xBC"
       "ckliste\" \"Bestellnummer\" \"Typ\"\n\"1\" \"3\" \"\" \"5/2\"\n",
       "0 0 1 0 1 1"},
      {"0 0 0 0 0 0", 3082, "1\t3\t\t5/2\n", "1 0 0 0 0 0"},
  };
  for (const Case& c : cases) {
    // Each export stores the options again, so every case has to set its own.
    Store(c.stored);
    ScriptedDialogRunner user([](FakeDialogSession& s) { s.Click(kIdOk); });
    ASSERT_EQ(ExportPartsList(list_), 1) << c.stored;
    EXPECT_EQ(Read(measure_.export_path), c.file) << c.stored;
    EXPECT_TRUE(user.last_host.controls[c.radio].checked) << c.stored;
    // The field for the other separator can be typed in just while its radio is chosen.
    EXPECT_EQ(user.last_host.controls[2394].enabled, c.radio == 3084) << c.stored;
    EXPECT_EQ(Stored(), c.stored_after);
  }
}

TEST(PartsListExportOptions, ShortOrDamagedValuesTakeTheDefaultsPlaces) {
  // Flags are taken from the front as far as they can be read, and defaults fill the rest: "1"
  // keeps its first flag and gets 0 0 1 1 1 after it.
  for (const char* stored : {"", "1", "x x x"}) {
    const PartsListExportOptions o = ParsePartsListOptions(stored);
    EXPECT_EQ(FormatPartsListOptions(o), std::string(stored) == "1" ? "1 0 0 1 1 1" : "0 0 0 1 1 1")
        << stored;
  }
  const PartsListExportOptions o = ParsePartsListOptions("0 0 1 0 1 1 ;x");
  // One character is kept as separator, so the x after it is dropped.
  EXPECT_EQ(o.other_separator, ";");
  EXPECT_EQ(PartsListSeparator(o), ';');
  // A stored line break as the separator would break every row over several lines.
  for (const char* stored : {"0 0 1 0 1 1 \n", "0 0 1 0 1 1 \r\n"})
    EXPECT_EQ(PartsListSeparator(ParsePartsListOptions(stored)), ' ') << stored;
}

TEST_F(PartsListExportTest, CancellingOrANonListWritesNothingAndKeepsTheOptions) {
  Store("0 1 0 1 1 1");
  ScriptedDialogRunner user([](FakeDialogSession& s) {
    // The radio is changed before cancelling, so a dialog that wrote its choices at once would
    // show up in the stored options.
    s.Click(3082);
    s.Click(kIdCancel);
  });
  EXPECT_EQ(ExportPartsList(list_), 0);
  // An object that is not a parts list is refused before a dialog opens.
  EXPECT_EQ(ExportPartsList(FindObject("v1")), 0);
  EXPECT_FALSE(std::filesystem::exists(measure_.export_path));
  EXPECT_EQ(Stored(), "0 1 0 1 1 1");
  measure_.export_path.clear();  // the file dialog cancelled
  EXPECT_EQ(ExportPartsList(list_), 0);
  // Three exports, one dialog: the last call ended at the file name, which shows that the name is
  // asked for before the options.
  EXPECT_EQ(user.runs, 1);
}

TEST_F(PartsListExportTest, AFullDiskLeavesTheOldFileAndTellsTheUser) {
  std::ofstream(measure_.export_path) << std::string(4000, 'o');
  const std::string old = Read(measure_.export_path);
  // The Typ values differ, so the summary cannot merge these parts, and the file grows past the
  // limit of 1,000 bytes set below.
  for (int i = 0; i < 200; ++i) Part(Format("w%d", i).c_str(), {"Typ", Format("x%d", i).c_str()});
  ScriptedDialogRunner user([](FakeDialogSession& s) { s.Click(kIdOk); });
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Going over the file size limit raises this signal, which ends the process by default. Ignored,
  // it lets the write fail with an error the export can handle.
  auto* previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Lowering the soft limit alone allows it to be raised again afterwards.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int result = ExportPartsList(list_);
  // Limit and signal are put back before the checks, so that neither the test's own output nor
  // later tests run under them.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(measure_.file_errors, std::vector<std::string>{measure_.export_path});
  // The 4,000 old bytes are still there in full, so the failed export did not cut the file short.
  EXPECT_EQ(Read(measure_.export_path), old);
}

TEST(PartsListFile, QuotesAreDoubledAndFieldsWithTheSeparatorQuoted) {
  // The first row is the header. The settings after the separator say whether to write it and
  // whether to quote every field.
  const std::vector<std::string> rows{"a\t b", "  x,y \t say \"hi\"\t plain "};
  EXPECT_EQ(FormatPartsListFile(rows, {',', true, false}),
            "a,b\n\"x,y\",\"say \"\"hi\"\"\",plain\n");
  EXPECT_EQ(FormatPartsListFile(rows, {',', false, true}),
            "\"x,y\",\"say \"\"hi\"\"\",\"plain\"\n");
  // A quote cannot separate fields, so a blank takes its place. Now the comma needs no quoting,
  // while the field with blanks and quotes does.
  EXPECT_EQ(FormatPartsListFile(rows, {'"', false, false}), "x,y \"say \"\"hi\"\"\" plain\n");
  const std::string wide(5000, 'w');
  // A field of 5,000 characters must come through uncut.
  EXPECT_EQ(FormatPartsListFile({"h", wide}, {';', false, false}), wide + "\n");
}

// Python's csv module reads what we write, field for field, in the language's code page.
TEST(PartsListFile, PythonsCsvReaderAgrees) {
  if (std::system("python3 -c 'import csv' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
  struct Case {
    int language;
    std::string utf8_value;
  };
  const Case languages[] = {{49, "\xC3\xA4 \xE2\x82\xAC"}, {7, "\xD0\x96"}, {420, "\xC5\x99"}};
  const char separators[] = {',', ';', '|', '\xA7', '"', ' '};
  // The process number keeps test runs going on at the same time out of each other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kestrane-csv-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  int n = 0;
  for (const Case& language : languages) {
    const int cp = platform::CodePageForLanguage(language.language);
    // The writer gets bytes in the language's code page, so the value is converted before it goes
    // into the row.
    const std::string value = platform::Utf8ToCodePage(language.utf8_value, cp);
    // The first two must stay text as they are, the next five hold a separator, quote or blank,
    // and the 250 characters test length. With the 55 fields added below, the row exceeds 14,000
    // bytes.
    std::vector<std::string> fields = {
        "007", "=1+1", "a,b", "c;d", "e|f", "g\"h", "x y", value, std::string(250, 'z')};
    for (int i = 0; i < 55; ++i)
      fields.push_back(std::string(250, static_cast<char>('a' + i % 26)));
    std::string row;
    // Joined with a tab and a blank, as the build joins its fields.
    for (const std::string& f : fields) row += (row.empty() ? "" : "\t ") + f;
    for (char separator : separators) {
      for (bool quotes : {false, true}) {
        const std::filesystem::path file = dir / ("t" + std::to_string(n++) + ".csv");
        // The header is switched off, so "head" is not written and Python should find exactly one
        // row.
        ASSERT_EQ(WritePartsListFile({"head", row}, file.string(), {separator, false, quotes}), 1);
        const char used = separator == '"' ? ' ' : separator;
        const std::string codec = cp == 1251 ? "cp1251" : cp == 1250 ? "cp1250" : "cp1252";
        // The expected fields go out as UTF-8, one a line, so the script compares text and not
        // code page bytes.
        std::string expected;
        for (const std::string& f : fields) expected += platform::CodePageToUtf8(f, cp) + "\n";
        std::ofstream(dir / "expected.txt", std::ios::binary) << expected;
        // The script exits with 0 when the single row matches. Otherwise it prints the first nine
        // fields of both sides, and as print returns None, the exit code is 1. The slice drops the
        // empty piece after the last line end.
        const std::string script =
            "import csv,sys\n"
            "rows=list(csv.reader(open(sys.argv[1],encoding='" +
            codec +
            "',newline=''),"
            "delimiter=sys.argv[2],strict=True))\n"
            "want=open(sys.argv[3],encoding='utf-8').read().split('\\n')[:-1]\n"
            "sys.exit(0 if rows==[want] else print(rows[0][:9], want[:9]) or 1)\n";
        std::ofstream(dir / "read.py") << script;
        // The argument is given as UTF-8, although the file holds the same separator as a code
        // page byte.
        const std::string sep_arg = platform::CodePageToUtf8(std::string(1, used), cp);
        const std::string command = "python3 '" + (dir / "read.py").string() + "' '" +
                                    file.string() + "' '" + sep_arg + "' '" +
                                    (dir / "expected.txt").string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0)
            << "language " << language.language << " separator " << used << " quotes " << quotes;
      }
    }
  }
  std::filesystem::remove_all(dir);
}

TEST_F(PartsListExportTest, TheDialogEnablesTheOtherSeparatorWithItsRadio) {
  PartsListExportOptions options;
  CPartsListExportDlg dialog(options);
  // The session works on the dialog directly, without the export around it, and the results are
  // read from the options it was given.
  FakeDialogSession s(dialog);
  EXPECT_FALSE(s.host.controls[2394].enabled);
  s.Click(3084);
  EXPECT_TRUE(s.host.controls[2394].enabled);
  s.Type(2394, "#!");
  s.Click(kIdOk);
  EXPECT_EQ(options.other, 1);
  EXPECT_EQ(options.comma, 0);
  // Two characters were typed and the first is kept.
  EXPECT_EQ(options.other_separator, "#");
}

}  // namespace
