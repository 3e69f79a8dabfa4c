/*
 * Writes settings, options and view files and reads them back, with sound, damaged and oversized
 * content. Most tests put a file into the scratch folder, reset the global settings, read, and
 * compare the settings with the values expected. Writing also depends on the file already there:
 * its unknown lines are carried over ahead of the known ones, so a test of the writer prepares
 * that file first. A file with the wrong header is renamed with .damaged added, and the recording
 * host shows what the user was told.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/session/settings_files.h"
#include "session_fixture.h"
#include "sheets/line_cipher.h"
#include "sheets/valdris_bindings.h"
#include "units/unit_settings.h"

namespace {

class SettingsFilesTest : public SessionTest {
 protected:
  std::string SettingsLeaf() const { return Misc("Pelvane.ini"); }
  std::string OptionsLeaf() const { return Misc("Pelvane.opt"); }
  std::vector<std::string> WrittenSettings() const { return BodyLines(base_.Read(SettingsLeaf())); }
};

TEST_F(SettingsFilesTest, WritesTheKnownLinesInTheirOrderAfterTheKeptOnes) {
  // Two unknown lines that must survive, and a WINDOW and a LASTFILE line that the current
  // settings must replace rather than add to.
  base_.Write(SettingsLeaf(), FileText(names::kStrSettingsFileType,
                                       {"FUTURE 1 2", "WINDOW 1 2 3 4", "LASTFILE /old.ct",
                                        "# a comment of a later version"}));
  ShellSettings& s = GetShellSettings();
  s.x = 40960;
  s.y = 40960;
  s.width = 1048576;
  s.height = 716800;
  s.workspace_switch = 0;
  s.kept_text = "abc";
  s.recent_files = {"/w/a b.ct", "/w/x:y%.ct"};
  // An entry without a name cannot be written as a LASTINS line, so the second one is missing from
  // the expected lines.
  s.last_inserted = {{"Valve_3", "pneumatic/valve3.ct 2"}, {"", "dropped"}};
  // With a project open its base name names the session's files.
  const std::string project = base_.File("proj/plant");
  MakeProjectRecord(project);
  // The kept lines come from the file about to be replaced, so the project's own ini needs the
  // same starting content.
  base_.Write("proj/plant.ini", base_.Read(SettingsLeaf()));

  ASSERT_EQ(WriteSettingsFile(1), 1);
  const std::vector<std::string> expected = {
      "FUTURE 1 2",       "# a comment of a later version",
      "WINDOW 40960 40960 1048576 716800",
      "TOOLBAR 0",        "STATUSBAR 1",
      "WORKSPACE 1",      "TEXT abc",
      "PROJECT " + project, "LASTFILE /w/a b.ct",
      "LASTFILE /w/x:y%.ct",
      "LASTINS Valve_3 pneumatic/valve3.ct 2"};
  EXPECT_EQ(BodyLines(base_.Read("proj/plant.ini")), expected);
  EXPECT_TRUE(host_.file_errors.empty());

  // Read back into fresh settings: every value returns, the project is opened.
  ResetShellSettings();
  ResetProjectRecord();
  ReadSettingsFile(project.c_str(), 1);
  const ShellSettings& r = GetShellSettings();
  EXPECT_EQ(r.x, 40960);
  EXPECT_EQ(r.height, 716800);
  EXPECT_EQ(r.workspace_switch, 1);
  EXPECT_EQ(r.kept_text, "abc");
  EXPECT_EQ(r.recent_files, (std::vector<std::string>{"/w/a b.ct", "/w/x:y%.ct"}));
  ASSERT_EQ(r.last_inserted.size(), 1u);
  EXPECT_EQ(r.last_inserted[0], (LastInsertedEntry{"Valve_3", "pneumatic/valve3.ct 2"}));
  EXPECT_EQ(host_.projects, std::vector<std::string>{project});
  EXPECT_EQ(host_.unit_reads, 1);
}

TEST_F(SettingsFilesTest, KeepsSixHundredUnknownLinesInOrder) {
  std::vector<std::string> lines;
  // Numbered lines make a lost, doubled or swapped one show up in the comparison.
  for (int i = 0; i < 600; ++i) lines.push_back("LATER_" + std::to_string(i) + " value " + std::to_string(i));
  base_.Write(SettingsLeaf(), FileText(names::kStrSettingsFileType, lines));
  ASSERT_EQ(WriteSettingsFile(0), 1);
  ASSERT_EQ(WriteSettingsFile(0), 1);  // a second write keeps them once, not twice
  const std::vector<std::string> written = WrittenSettings();
  ASSERT_GE(written.size(), 600u);
  EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + 600), lines);
  // The known lines start right after the 600 kept ones; rfind with position 0 tests for the
  // prefix only.
  EXPECT_EQ(written[600].rfind("WINDOW ", 0), 0u);
}

TEST_F(SettingsFilesTest, RecentFilesAndInsertedEntriesAreReadWithinTheirLimits) {
  // The first two lines hold no path and LASTFILEX is another keyword, so none of them counts. One
  // blank ends the keyword, so a second one belongs to the path. LASTINS needs a name and a rest,
  // and the rest keeps its double blanks.
  std::vector<std::string> lines = {"LASTFILE", "LASTFILE ", "LASTFILEX /no.ct", "LASTFILE A:/kept.ct",
                                    "LASTFILE  /leading blank.ct", "LASTINS onlyname",
                                    "LASTINS name rest with  blanks"};
  // Two paths are already accepted above and the list holds eight, so /c/1.ct to /c/6.ct fit and
  // the last three are dropped.
  for (int i = 1; i <= 9; ++i) lines.push_back("LASTFILE /c/" + std::to_string(i) + ".ct");
  base_.Write(SettingsLeaf(), FileText(names::kStrSettingsFileType, lines));
  ReadSettingsFile(SessionBaseName().c_str(), 1);
  const ShellSettings& s = GetShellSettings();
  const std::vector<std::string> expected = {"A:/kept.ct", " /leading blank.ct", "/c/1.ct",
                                             "/c/2.ct",    "/c/3.ct",            "/c/4.ct",
                                             "/c/5.ct",    "/c/6.ct"};
  EXPECT_EQ(s.recent_files, expected);
  ASSERT_EQ(s.last_inserted.size(), 1u);
  EXPECT_EQ(s.last_inserted[0].rest, "rest with  blanks");
}

TEST_F(SettingsFilesTest, PlacementsAndSwitchesOutOfRangeKeepTheDefaults) {
  // A WINDOW line counts only as a whole: four numbers, each within range. The readable 1 and 2 of
  // the first line are therefore not taken either, because its last number is too large. WORKSPACE
  // 7 comes out as 1, and the TEXT line with a blank in its value leaves the text empty.
  base_.Write(SettingsLeaf(),
              FileText(names::kStrSettingsFileType,
                       {"WINDOW 1 2 3 99999999999", "WINDOW 1 2 3", "WINDOW a b c d",
                        "TOOLBAR 99999999999", "STATUSBAR x", "WORKSPACE 7", "TEXT a b"}));
  ReadSettingsFile(SessionBaseName().c_str(), 1);
  const ShellSettings defaults;
  const ShellSettings& s = GetShellSettings();
  EXPECT_EQ(s.x, defaults.x);
  EXPECT_EQ(s.width, defaults.width);
  EXPECT_EQ(s.toolbar_shown, defaults.toolbar_shown);
  EXPECT_EQ(s.status_bar_shown, defaults.status_bar_shown);
  EXPECT_EQ(s.workspace_switch, 1);
  EXPECT_EQ(s.kept_text, "");
}

TEST_F(SettingsFilesTest, OptionsComeBackAndTheirLimitsAreForced) {
  ShellSettings& s = GetShellSettings();
  s.options.ani_speed = 9;
  s.options.raster[0] = 12;
  s.options.time_factor = 2.5;
  s.options.show_auto = 0;
  ASSERT_EQ(WriteOptionsFile(SessionBaseName().c_str()), 1);
  EXPECT_TRUE(base_.Exists(SettingsLeaf()));  // the settings file follows the options

  // Puts the defaults back, so that the 9, 12 and 2.5 below can only come from the options file.
  ResetShellSettings();
  ReadSettingsFile(SessionBaseName().c_str(), 0);
  EXPECT_EQ(GetShellSettings().options.ani_speed, 9);
  EXPECT_EQ(GetShellSettings().options.raster[0], 12);
  EXPECT_DOUBLE_EQ(GetShellSettings().options.time_factor, 2.5);
  EXPECT_EQ(GetShellSettings().animation_switch, 1);

  struct Case {
    const char* windows;
    const char* objects;
    int expected_windows;
  };
  // A window limit of 500, 0 or -3 becomes 190, while 12 is in range and stays. For objects 5,
  // 99999 and 0 all become 16000, and a priority of 1 becomes 4.
  for (const Case& c : {Case{"500", "5", 190}, Case{"0", "99999", 190}, Case{"-3", "0", 190},
                        Case{"12", "16000", 12}}) {
    base_.Write(OptionsLeaf(), FileText(names::kStrOptionsFileType,
                                        {std::string("MAX_WINDOW_NUMBER ") + c.windows,
                                         std::string("MAX_OBJECT_NUMBER ") + c.objects,
                                         "PRIORITAET 1"}));
    ReadSettingsFile(SessionBaseName().c_str(), 0);
    EXPECT_EQ(GetShellSettings().options.max_window_number, c.expected_windows) << c.windows;
    EXPECT_EQ(GetShellSettings().options.max_object_number, 16000) << c.objects;
    EXPECT_EQ(GetShellSettings().options.priority, 4);
  }
}

TEST_F(SettingsFilesTest, DamagedOptionsFilesKeepTheDefaults) {
  const OptionValues defaults = DefaultOptionValues();
  struct Case {
    const char* name;
    std::string bytes;
    bool set_aside;
  };
  // Only a wrong header gets a file set aside. With the right header a bad line is passed over by
  // itself and the file stays where it is, without a message.
  const std::vector<Case> cases = {
      {"other type", FileText(names::kStrSettingsFileType, {"ANI_SPEED 9"}), true},
      {"garbage values", FileText(names::kStrOptionsFileType, {"ANI_SPEED x", "ZEITFAKTOR nan",
                                                              "Optionen/Raster 1 2", "ANI_SPEED"}),
       false},
      {"NUL bytes", FileText(names::kStrOptionsFileType, {std::string("ANI_\0SPEED 9", 12)}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also removes the .damaged file of the case before, which would otherwise satisfy or spoil
    // the check below.
    std::filesystem::remove_all(base_.File("misc"));
    host_.messages.clear();
    ResetShellSettings();
    base_.Write(OptionsLeaf(), c.bytes);
    ReadSettingsFile(SessionBaseName().c_str(), 0);
    EXPECT_EQ(GetShellSettings().options.ani_speed, defaults.ani_speed);
    EXPECT_EQ(GetShellSettings().options.raster[0], defaults.raster[0]);
    EXPECT_EQ(base_.Exists(OptionsLeaf() + ".damaged"), c.set_aside);
    EXPECT_EQ(host_.CountMessages(session::kMessageFileKeptAsDamaged), c.set_aside ? 1 : 0);
  }
}

TEST_F(SettingsFilesTest, TheViewFileSetsTheSwitchAndTheFirstText) {
  // Here "1 0" turns the switch on, even with a carriage return after it, and the bare 1 at the
  // end does not change that. Of the two lines that start with 3 the first wins.
  base_.Write(Misc("view.txt"), "junk\n1 0\r\n3 first\n3 second\n1\n");
  ReadViewFile();
  EXPECT_EQ(GetShellSettings().view_switch, 1);
  EXPECT_EQ(GetShellSettings().view_text, "first");
  // A value other than 0 after the 1 turns the switch off again.
  base_.Write(Misc("view.txt"), "1 5\n");
  ReadViewFile();
  EXPECT_EQ(GetShellSettings().view_switch, 0);
}

// Damaged settings files: one change each. Reading never fails loudly for a missing or empty
// file; a file of another kind is set aside under a new name, and a write afterwards keeps
// every line it could read.
TEST_F(SettingsFilesTest, DamagedSettingsFilesLoseNothing) {
  const std::string good = FileText(names::kStrSettingsFileType, {"KEEP me", "WINDOW 1024 2048 3072 4096"});
  // Holds NUL bytes, so the length of 15 has to be passed along.
  const std::string random_bytes("\x9f\x01\xff\x10 random\n\x00\x00\n", 15);
  struct Case {
    const char* name;
    std::string bytes;
    bool set_aside;
    std::vector<std::string> kept;  // unknown lines a write keeps
  };
  // The cut takes 12 bytes off the end, from the 8 of 2048 onwards, and leaves "WINDOW 1024 204"
  // without a line end; the line before it must still be kept. A line with a NUL is kept up to the
  // NUL, so "KE" survives, and the 1 MiB line is dropped without harming the one after it.
  const std::vector<Case> cases = {
      {"empty", "", false, {}},
      {"random", random_bytes, true, {}},
      {"other type", FileText(names::kStrOptionsFileType, {"KEEP me"}), true, {}},
      {"header only", FileText(names::kStrSettingsFileType, {}), false, {}},
      {"cut mid-line", good.substr(0, good.size() - 12), false, {"KEEP me"}},
      {"NUL bytes", FileText(names::kStrSettingsFileType, {std::string("KE\0EP", 5), "KEEP me"}),
       false, {"KE", "KEEP me"}},
      {"1 MiB line", FileText(names::kStrSettingsFileType, {std::string(1 << 20, 'x'), "KEEP me"}),
       false, {"KEEP me"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(base_.File("misc"));
    host_.messages.clear();
    base_.Write(SettingsLeaf(), c.bytes);
    ResetShellSettings();
    ReadSettingsFile(SessionBaseName().c_str(), 1);
    EXPECT_EQ(base_.Exists(SettingsLeaf() + ".damaged"), c.set_aside);
    if (c.set_aside) {
      // The file set aside keeps its bytes exactly, so nothing the user had is lost even when no
      // line could be read.
      EXPECT_EQ(base_.Read(SettingsLeaf() + ".damaged"), c.bytes);
      EXPECT_EQ(host_.CountMessages(session::kMessageFileKeptAsDamaged), 1);
    }
    // After a file was set aside this write starts a new one; otherwise it takes the unknown lines
    // over from the old one.
    ASSERT_EQ(WriteSettingsFile(0), 1);
    std::vector<std::string> written = WrittenSettings();
    // The known lines follow the kept ones, so only the first lines, as many as are expected to be
    // kept, are compared.
    written.resize(c.kept.size());
    EXPECT_EQ(written, c.kept);
  }
  // Messages are cleared at the start of each case, so this counts the last case alone, over both
  // its read and its write.
  EXPECT_EQ(host_.CountMessages(session::kMessageLineSkipped), 1);  // the 1 MiB line, once
}

TEST_F(SettingsFilesTest, UnitsComeFromTheirSeventeenDigits) {
  const std::string ini = base_.File("halvard.ini");
  SetUnitSettingsStore({ini, "Kestrane"});
  session::SetSessionHost(nullptr);  // the program's own unit reader
  struct Case {
    const char* digits;
    int force, pressure, flow;
  };
  // Only the full 17 digits count. The strings of 14 and 16 digits hold nonzero digits too, but
  // each of the three units stays 0.
  for (const Case& c : {Case{"00000010000000201", 1, 2, 1}, Case{"00000010000000", 0, 0, 0},
                        Case{"0000001000000020", 0, 0, 0}}) {
    // Clears the units of the case before, so that a string that is refused cannot pass with
    // values left over; the store is then named again before the read.
    ResetUnitSettings();
    SetUnitSettingsStore({ini, "Kestrane"});
    base_.Write("halvard.ini", std::string("[Kestrane]\nUNITS=") + c.digits + "\n");
    ReadSettingsFile(SessionBaseName().c_str(), 0);
    EXPECT_EQ(CurrentUnitSettings().display_force_unit, c.force) << c.digits;
    EXPECT_EQ(CurrentUnitSettings().display_pressure_unit, c.pressure) << c.digits;
    EXPECT_EQ(CurrentUnitSettings().display_flow_unit, c.flow) << c.digits;
  }
  ResetUnitSettings();
  session::SetSessionHost(&host_);
}

// A write that cannot finish (the file-size limit) reports the file once and leaves the old
// settings file as it was, with no temporary beside it.
TEST_F(SettingsFilesTest, AWriteCutShortKeepsTheOldFile) {
  const std::string old = FileText(names::kStrSettingsFileType, {"KEEP me"});
  base_.Write(SettingsLeaf(), old);
  // The size limit and the ignored signal hold for a whole process, so they are set in a child and
  // the other tests keep running without them.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // Going over the limit would by default end the process with this signal; ignored, the write
    // fails with an error that the code can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{200, 200};
    setrlimit(RLIMIT_FSIZE, &limit);
    ShellSettings& s = GetShellSettings();
    // Eight lines of 83 bytes each, 664 in all, which is well past the limit of 200.
    for (int i = 0; i < 8; ++i) s.recent_files.push_back("/a/long/name/" + std::string(60, 'n'));
    const int written = WriteSettingsFile(0);
    // _exit runs no destructors, so the child does not delete the scratch folder that the parent
    // examines next. The status is 0 only if the write returned 0 and reported exactly one file
    // error.
    _exit(written == 0 && host_.file_errors.size() == 1 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(base_.Read(SettingsLeaf()), old);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(base_.File("misc"))) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
}

}  // namespace

namespace {

// With the language library's cipher the lines are enciphered on disk and read back whole.
TEST_F(SettingsFilesTest, TheProgramsCipherRoundTrips) {
  // The cipher is global, so the one in use before is kept and put back at the end of the test.
  const LineCipher previous = SetLineCipher(ValdrisLineCipher());
  ShellSettings& s = GetShellSettings();
  s.recent_files = {"/w/a long name with blanks and 100% of it.ct", "/w/b.ct"};
  s.kept_text = "kept";
  // EncipherLine brings its own line end, so the parts are joined without newlines. Both lines are
  // unknown ones that the write has to decipher, keep and encipher again.
  base_.Write(SettingsLeaf(), session::HeaderLines("Einstellungen") +
                                  session::EncipherLine(std::string(300, 'k')) +
                                  session::EncipherLine("FUTURE line"));
  ASSERT_EQ(WriteSettingsFile(0), 1);
  // The keyword must not be readable in the raw bytes, which shows that the lines really went
  // through the cipher.
  EXPECT_EQ(base_.Read(SettingsLeaf()).find("LASTFILE"), std::string::npos);
  ResetShellSettings();
  ReadSettingsFile(SessionBaseName().c_str(), 1);
  EXPECT_EQ(GetShellSettings().recent_files,
            (std::vector<std::string>{"/w/a long name with blanks and 100% of it.ct", "/w/b.ct"}));
  EXPECT_EQ(GetShellSettings().kept_text, "kept");
  const session::SessionFileText text = session::ReadSessionFile(
      base_.File(SettingsLeaf()), names::StringTableText(names::kStrSettingsFileType));
  ASSERT_GE(text.lines.size(), 2u);
  EXPECT_EQ(text.lines[0], std::string(300, 'k'));  // a line past 255 characters stays whole
  EXPECT_EQ(text.lines[1], "FUTURE line");
  SetLineCipher(previous);
}

}  // namespace
