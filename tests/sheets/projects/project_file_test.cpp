// The project file: its text, reading it back, the options, stored names and the menu.
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <vector>
#include <string>

#include "names/string_table.h"
#include "sheets/project_files.h"
#include "sheets/sheet_table.h"
#include "tests/sheets/projects/project_scratch.h"

namespace {

namespace fs = std::filesystem;

const char* Str(int entry) { return names::StringTableText(entry); }

class ProjectFileTest : public ProjectTest {};

TEST_F(ProjectFileTest, GoldenTextReadsBack) {
  const std::string library = At("lib/folder");
  // The folder must really exist, as a library is expected in a section of its own, apart from the
  // circuits and the other files.
  fs::create_directories(library);
  const std::string long_path = At(std::string(300, 'p') + ".ct");
  ProjectRecord& record = MakeProjectRecord(At("demo"));
  // Quotes and tabs are each written as a space, since a quote would end the stored text early.
  // The blank and the quote before "quoted" thus become two spaces, and so do the quote and the
  // tab after it.
  record.descriptions[0] = "First \"quoted\"\tline";
  record.descriptions[2] = "Third";
  record.members = {"/abs/x.ct", Program("circuits/a.ct"), library, At("steps/one.stp"), long_path};
  ASSERT_EQ(SaveProjectFile(), 1);

  const std::string expected =
      std::string(Str(names::kStrProjectDescriptionsKeyword)) +
      "\n\"First  quoted  line\"\n\"\"\n\"Third\"\n" + Str(names::kStrProjectCircuitsKeyword) +
      "\n\"/abs/x.ct\"\n\"\\circuits/a.ct\"\n\"" + long_path + "\"\n" +
      Str(names::kStrProjectLibrariesKeyword) + "\n\"" + library + "\"\n" +
      Str(names::kStrProjectOtherFilesKeyword) + "\n\"" + At("steps/one.stp") + "\"\n";
  EXPECT_EQ(ReadFile(At("demo.prj")), expected);

  ASSERT_EQ(ReadProjectFile(At("demo").c_str()), 1);
  const ProjectRecord* read = GetProjectRecord();
  EXPECT_EQ(read->descriptions[0], "First  quoted  line");
  EXPECT_FALSE(read->descriptions[1].has_value());
  EXPECT_EQ(read->descriptions[2], "Third");
  // The members come back in section order, circuits, libraries, then other files, and not in the
  // order they were given: long_path now precedes the library.
  EXPECT_EQ(read->members, (std::vector<std::string>{"/abs/x.ct", Program("circuits/a.ct"),
                                                     long_path, library, At("steps/one.stp")}));
  EXPECT_EQ(read->reset_word, -1);
  EXPECT_GE(shell_.cache_clears, 1);
}

TEST_F(ProjectFileTest, DamagedAndOddProjectFiles) {
  MakeProjectRecord(At("odd"));
  // Mixes line endings, gives four descriptions where three are kept, and adds a line without
  // quotes and an empty name. None of these stops the reading; the extra pieces are passed over.
  MakeFile(At("odd.prj"), std::string(Str(names::kStrProjectDescriptionsKeyword)) +
                              "\r\n\"one\"\n\"two\"\n\"three\"\n\"four\"\nno quote here\n" +
                              Str(names::kStrProjectCircuitsKeyword) +
                              "trailing\n\"a.ct\"\n\"\"\n");
  ASSERT_EQ(ReadProjectFile(At("odd").c_str()), 1);
  const ProjectRecord* read = GetProjectRecord();
  EXPECT_EQ(read->descriptions[2], "three");
  // The section keyword is compared over its first 13 characters only.
  EXPECT_EQ(read->members, (std::vector<std::string>{"a.ct"}));

  EXPECT_EQ(ReadProjectFile(At("missing").c_str()), 0);
  // A failed read does not leave the members of the earlier file in the record.
  EXPECT_TRUE(GetProjectRecord()->members.empty());
  // The file that was read successfully above now gives 0, because reading needs a project record
  // to fill.
  ResetProjectRecord();
  EXPECT_EQ(ReadProjectFile(At("odd").c_str()), 0);
}

TEST_F(ProjectFileTest, OnlyAFileWithASectionIsAProjectFile) {
  const std::string descriptions = Str(names::kStrProjectDescriptionsKeyword);
  const std::string libraries = Str(names::kStrProjectLibrariesKeyword);
  // One section keyword is enough, even on a last line without a line end, but quoted names alone
  // are not. The binary case passes its length explicitly, since the NUL at its start would
  // otherwise end the string, and its keyword lacks the first character.
  const struct {
    const char* name;
    std::string bytes;
    bool project;
  } cases[] = {
      {"descriptions", descriptions + "\n\"a\"\n", true},
      {"libraries_crlf", "\r\n" + libraries + "\r\n\"/lib\"\r\n", true},
      {"last_line_open", "\"x.ct\"\n" + libraries, true},
      {"empty", "", false},
      {"quoted_names_only", "\"a.ct\"\n\"b.ct\"\n", false},
      {"binary", std::string("\0\x8b\x1f\xff\n\0", 6) + descriptions.substr(1), false},
  };
  for (const auto& c : cases) {
    MakeFile(At(c.name) + ".prj", c.bytes);
    EXPECT_EQ(IsProjectFile(At(c.name).c_str()), c.project) << c.name;
  }
  EXPECT_FALSE(IsProjectFile(At("missing").c_str()));
  fs::create_directories(At("folder.prj"));
  EXPECT_FALSE(IsProjectFile(At("folder").c_str()));
  EXPECT_FALSE(IsProjectFile(nullptr));
}

TEST_F(ProjectFileTest, QuotedNamesAreReportedAndLeftOut) {
  ProjectRecord& record = MakeProjectRecord(At("q"));
  // A quote or a line break inside a name would break the format of one quoted name per line. Each
  // such name adds one file error, yet the save still returns 1 with the good name written.
  record.members = {At("good.ct"), At("bad\"name.ct"), At("line\nbreak.ct")};
  ASSERT_EQ(SaveProjectFile(), 1);
  EXPECT_EQ(host_.file_errors.size(), 2u);
  ASSERT_EQ(ReadProjectFile(At("q").c_str()), 1);
  EXPECT_EQ(GetProjectRecord()->members, (std::vector<std::string>{At("good.ct")}));
}

TEST_F(ProjectFileTest, ProgramFolderIsCutAtAFolderBoundaryOnly) {
  settings_.program_folder = "/opt/k";
  SetProjectSettings(settings_);
  // The folder is replaced by a single backslash. /opt/k2/a begins with the same characters but
  // lies in another folder, /opt/K/a differs in case, and /opt/k has nothing below it, so these
  // three stay whole.
  EXPECT_EQ(StoredMemberName("/opt/k/a"), "\\a");
  EXPECT_EQ(StoredMemberName("/opt/k2/a"), "/opt/k2/a");
  EXPECT_EQ(StoredMemberName("/opt/K/a"), "/opt/K/a");
  EXPECT_EQ(StoredMemberName("/opt/k"), "/opt/k");
  EXPECT_EQ(MemberPathOfStoredName("\\sub\\a.ct"), "/opt/k/sub/a.ct");
  EXPECT_EQ(MemberPathOfStoredName("/x/a.ct"), "/x/a.ct");
}

TEST_F(ProjectFileTest, OptionsAreOnOnlyAsTheInteger1) {
  const struct {
    const char* value;
    bool on;
  } cases[] = {{"1", true},  {"01", true},    {"yes", false},
               {"2", false}, {"0001", false}, {nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "missing");
    // Each round starts without the file, so a value from the round before cannot answer for the
    // missing one.
    std::filesystem::remove(settings_.ini_path);
    if (c.value) SetIni(kCompactProjectKey, c.value);
    EXPECT_EQ(IsProjectOptionOn(kCompactProjectKey), c.on);
  }
}

TEST_F(ProjectFileTest, MenuListsAtMost390Members) {
  ProjectRecord& record = MakeProjectRecord(At("big"));
  for (int i = 0; i < 400; ++i) record.members.push_back(At("m" + std::to_string(i) + ".ct"));
  const std::string library = At("library");
  fs::create_directories(library);
  // A library among the circuits goes to the second menu but still takes the next place in the
  // shared numbering, so the limit of 390 counts both menus together.
  record.members[1] = library;
  AddProjectMenuItems(1, 2);
  ASSERT_EQ(shell_.entries.size(), 390u);
  EXPECT_EQ(shell_.entries.front().id, kFirstProjectMenuId);
  EXPECT_EQ(shell_.entries.back().id, kLastProjectMenuId);
  EXPECT_EQ(shell_.entries[0].menu, 1);
  EXPECT_EQ(shell_.entries[0].text, At("m0.ct"));
  EXPECT_EQ(shell_.entries[1].menu, 2);
  EXPECT_EQ(shell_.entries[1].text, library);
}

// Just enough of a window layer for sheets to open and be redrawn.
class Windows : public SheetWindowLayer {
 public:
  bool OpenSheetWindow(SheetWindowInfo& info) override {
    info.sheet = next_++;
    windows_[info.sheet] = info;
    return true;
  }
  // The pointer leads into the map, whose entries do not move when later sheets are added, so it
  // stays valid as long as this object lives.
  SheetWindowInfo* GetSheetWindowInfo(int sheet) override {
    auto it = windows_.find(sheet);
    return it == windows_.end() ? nullptr : &it->second;
  }
  void RedrawSheetViews(int sheet, bool) override { redrawn.push_back(sheet); }
  std::vector<int> redrawn;

 private:
  int next_ = 1;
  std::map<int, SheetWindowInfo> windows_;
};

TEST_F(ProjectFileTest, MemberListComesFromTheOpenSheetsAndTouchRefreshesThem) {
  Windows windows;
  ResetSheetTable(&windows);
  const int a = OpenSheet("/x/a.ct", kSheetCircuit, 10, 20, 300, 200, 5, 5, 1.0, 0, 0, 0);
  const int lib = OpenSheet(At("lib").c_str(), kSheetLibrary, 10, 20, 300, 200, 5, 5, 1.0, 0, 0, 0);
  const int b = OpenSheet("/x/b.ct", kSheetCircuit, 10, 20, 300, 200, 5, 5, 1.0, 0, 0, 0);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  ASSERT_GT(lib, 0);
  MakeProjectRecord(At("open"));
  std::FILE* stream = std::tmpfile();
  ASSERT_EQ(WriteProjectMemberList(stream), 1);
  std::fclose(stream);
  // The list is rebuilt from the open sheets with circuits before libraries, although the library
  // was opened between the two circuits.
  EXPECT_EQ(GetProjectRecord()->members,
            (std::vector<std::string>{"/x/a.ct", "/x/b.ct", At("lib")}));
  EXPECT_EQ(WriteProjectMemberList(nullptr), 0);

  // Touching one member repaints the other open members.
  TouchSheet(a);
  // The touched sheet itself is not among those redrawn. The others follow the member list, b
  // before lib, and not the order of opening.
  EXPECT_EQ(windows.redrawn, (std::vector<int>{b, lib}));
  // Detaches the local window layer before it goes out of scope, as the sheet table outlives this
  // test.
  ResetSheetTable();
}

TEST_F(ProjectFileTest, FailedSaveKeepsTheProjectFile) {
  ProjectRecord& record = MakeProjectRecord(At("keep"));
  record.members = {At("a.ct")};
  ASSERT_EQ(SaveProjectFile(), 1);
  const std::string before = ReadFile(At("keep.prj"));
  for (int i = 0; i < 50; ++i) record.members.push_back(At("more" + std::to_string(i) + ".ct"));
  // A file-size limit below the new text makes the write fail as a full disk would.
  std::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the process.
  // The old limit is kept so that it can be put back.
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  // Lowers only the soft limit, which a process may raise again without privileges. Ten bytes
  // above the old text is far too little for fifty more names.
  small.rlim_cur = before.size() + 10;
  setrlimit(RLIMIT_FSIZE, &small);
  const int saved = SaveProjectFile();
  // Restored before the first check, because the limit covers the whole process and could also cut
  // off test output that goes to a file.
  setrlimit(RLIMIT_FSIZE, &previous);
  EXPECT_EQ(saved, 0);
  EXPECT_EQ(ReadFile(At("keep.prj")), before);
  // Writes to /dev/full fail for lack of space, but buffered output may not show this until it is
  // flushed. The 0 therefore has to cover that late failure too.
  std::FILE* full = std::fopen("/dev/full", "w");
  EXPECT_EQ(WriteProjectFile(full), 0);
  std::fclose(full);
}

}  // namespace
