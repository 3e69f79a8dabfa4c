/*
 * Runs CKestraneApp::InitInstance against two fakes, one for the services and one for the kernel,
 * and checks what the start asked of them, in which order, and what the main frame then shows.
 * Both fakes append to the fixture's one call log, and their public fields make a chosen step fail
 * or hand over. The fixture builds a small start folder under the temp directory and points the
 * settings there, so files and language defaults are known in advance. A test sets the fakes'
 * fields and the ini text first, then calls InitInstance, then reads the log, the frame and the
 * ini file.
 */
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <QMdiArea>
#include <QStatusBar>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <list>
#include <unistd.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/menus/menus_part.h"
#include "app/shell/program_kernel.h"
#include "app/shell/startup_services.h"
#include "view/view_event.h"

namespace {

namespace fs = std::filesystem;

// Records every call in one list so that the order shows.
struct CallLog {
  // The tests compare these entries as literal text with the arguments built in, such as "command
  // 145", so a change to a fake's wording must be made in the expected lists too.
  std::vector<std::string> calls;
};

// Keeps a reference to the log, so the log must outlive it; the fixture's member does, since the
// fakes are locals of the test bodies.
class RecordingServices final : public StartupServices {
 public:
  RecordingServices(CallLog& log, std::string base) : log_(log), base_(std::move(base)) {}
  std::string BaseFolder() override { return base_; }
  // Copies nothing and does not create the folder, so a base folder found after a start was made
  // by the program's own code.
  int CopyBaseFiles(const std::string&, const std::string&) override {
    log_.calls.push_back("CopyBaseFiles");
    return 1;
  }
  int ShowMessageById(int number, int flags) override {
    log_.calls.push_back("message " + std::to_string(number) + " flags " + std::to_string(flags));
    return 1;
  }
  void ReportFailure(int number) override {
    log_.calls.push_back("failure " + std::to_string(number));
  }
  // Leaves no log entry, which lets the hand-over test demand an empty log.
  bool HandOverToRunningCopy(const std::vector<std::string>&) override { return hand_over; }
  bool hand_over = false;

 private:
  CallLog& log_;
  std::string base_;
};

class RecordingKernel final : public ProgramKernel {
 public:
  explicit RecordingKernel(CallLog& log) : log_(log) {}
  void InstallServices(const std::string&, const std::string&, CMainFrame*) override {
    log_.calls.push_back("InstallServices");
  }
  void InitLanguage(int language) override {
    log_.calls.push_back("InitLanguage " + std::to_string(language));
  }
  // The caller gets a pointer into texts_ and the tests read it after start-up. A std::list never
  // moves its elements on push_back, so earlier pointers stay valid; in a vector, growth could
  // move short strings and leave them dangling.
  const char* MessageText(int number) override {
    texts_.push_back("text" + std::to_string(number));
    return texts_.back().c_str();
  }
  void InitSymbolTexts(const std::string&) override { log_.calls.push_back("InitSymbolTexts"); }
  bool InitKnowledgeBase() override {
    log_.calls.push_back("InitKnowledgeBase");
    return store_ok;
  }
  // Counted instead of logged, so these commands do not show up between the phases in the expected
  // order.
  void ExecuteKbCommand(const char*) override { ++kb_commands; }
  int SeedKnowledgeBase() override {
    log_.calls.push_back("SeedKnowledgeBase");
    return seed_result;
  }
  int LoadSymbolPortTable() override {
    log_.calls.push_back("LoadSymbolPortTable");
    return 1;
  }
  int ClearExchangeData() override {
    log_.calls.push_back("ClearExchangeData");
    return exchange_ok ? 1 : 0;
  }
  // The entry holds the number of files, then the open flag: "1 0" is one file passed with opening
  // switched off. The hook runs after the entry is logged and before start-up goes on, so it sees
  // the windows as they are in mid-start.
  void OpenWorkspaceFromMisc(const std::vector<std::string>& files, int open_files,
                             CMainFrame*) override {
    log_.calls.push_back("OpenWorkspaceFromMisc " + std::to_string(files.size()) + " " +
                         std::to_string(open_files));
    if (while_opening) while_opening();
  }
  void OpenWorkspace(const std::vector<std::string>& files, CMainFrame*) override {
    log_.calls.push_back("OpenWorkspace " + std::to_string(files.size()));
  }
  int HandleCommand(int command) override {
    log_.calls.push_back("command " + std::to_string(command));
    return 0;
  }
  CommandPath* InstalledCommandPath() override { return &path_; }
  // The defaults of these fields describe a start that succeeds; a test changes them before
  // InitInstance, as they are read during the call.
  std::function<void()> while_opening;  // run in phase 2, while the workspace opens
  bool exchange_ok = true;
  bool store_ok = true;
  int seed_result = 1;
  int kb_commands = 0;

 private:
  // The menus' own path, noting the dropped files the frame hands the hub.
  class DropNotingPath final : public MenusCommandPath {
   public:
    explicit DropNotingPath(CallLog& log) : log_(log) {}
    // Passes the event on after logging it, so the base class still acts on the drop; the print
    // test relies on the "command 124" that follows "drop 1".
    int HandleViewEvent(const ViewEvent& event) override {
      if (event.kind == ViewEventKind::kDroppedFiles)
        log_.calls.push_back("drop " + std::to_string(event.files.size()));
      return MenusCommandPath::HandleViewEvent(event);
    }

   private:
    CallLog& log_;
  };
  CallLog& log_;
  std::list<std::string> texts_;
  // Must stay declared after log_: members are initialised in declaration order, and path_ binds
  // to the log through that reference.
  DropNotingPath path_{log_};
};

// A start folder (program in bin/, misc/groupsym.txt) and an empty base and config folder.
class StartupTest : public ::testing::Test {
 protected:
  // The process id and test name keep test processes running side by side out of each other's
  // folders; the remove_all clears what an earlier run with the same id may have left.
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("kestrane_startup_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "start/bin");
    fs::create_directories(root_ / "start/misc");
    fs::create_directories(root_ / "config/kestrane");
    // The start checks for this file: without it the start ends with message 366.
    std::ofstream(root_ / "start/misc/groupsym.txt") << "x\n";
    // The installed language gives the default number.
    std::ofstream(root_ / "start/bin/lang049.bin") << "x";
    // Has to be set before an app starts, or the start would read and write the user's own
    // settings instead of Ini().
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    saved_folder_ = fs::current_path();
  }
  void TearDown() override {
    // Leaves the tree before deleting it, in case a start moved the working folder inside.
    fs::current_path(saved_folder_);
    fs::remove_all(root_);
    unsetenv("XDG_CONFIG_HOME");
  }
  // No such file is created; the path alone tells the start where bin/ and misc/ lie.
  std::string Program() const { return (root_ / "start/bin/kestrane").string(); }
  std::string Base() const { return (root_ / "base").string(); }
  fs::path Ini() const { return root_ / "config/kestrane/halvard.ini"; }
  // Binary mode writes the bytes exactly as given, which the language case with zero and control
  // bytes needs.
  void WriteIni(const std::string& text) { std::ofstream(Ini(), std::ios::binary) << text; }
  // Returns an empty string when the file does not exist, so a search in it simply finds nothing.
  std::string ReadIni() const {
    std::ifstream in(Ini(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Closes as a window manager would: the first close asks (145), the next tick ends.
  static void CloseForGood(CMainFrame* frame) {
    frame->close();
    frame->OnTimer();
    QCoreApplication::processEvents();
  }

  fs::path root_;
  fs::path saved_folder_;
  CallLog log_;
};

TEST_F(StartupTest, RunsThePhasesInOrderAndShowsTheDefaultWindow) {
  RecordingServices services(log_, Base());
  RecordingKernel kernel(log_);
  CKestraneApp app(services, kernel);
  EXPECT_EQ(app.settings.title, "Kestrolm");
  ASSERT_TRUE(app.InitInstance({"a.ct"}, Program()));

  // The 49 comes from lang049.bin in the fixture's bin folder. The last entry means one file, with
  // opening switched on.
  const std::vector<std::string> expected = {
      "InitLanguage 49",     "CopyBaseFiles",     "InstallServices",
      "InitSymbolTexts",     "InitKnowledgeBase", "SeedKnowledgeBase",
      "LoadSymbolPortTable", "ClearExchangeData", "OpenWorkspaceFromMisc 1 1"};
  EXPECT_EQ(log_.calls, expected);
  EXPECT_EQ(kernel.kb_commands, 4);

  CMainFrame* frame = app.MainFrame();
  EXPECT_EQ(frame->windowTitle().toStdString(), "Kestrolm");
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->size(), QSize(1024, 700));
  EXPECT_EQ(frame->pos(), QPoint(40, 40));

  // Button slots take texts 195, 203, 204, 209, 214, 294, 293, 363, 196-202, 215.
  const int numbers[kButtonTextSlots] = {195, 203, 204, 209, 214, 294, 293, 363,
                                         196, 197, 198, 199, 200, 201, 202, 215};
  for (int slot = 0; slot < kButtonTextSlots; ++slot) {
    ASSERT_NE(app.settings.buttonTexts[slot], nullptr) << slot;
    EXPECT_EQ(std::string(app.settings.buttonTexts[slot]), "text" + std::to_string(numbers[slot]));
  }
  EXPECT_TRUE(fs::is_directory(Base()));
  EXPECT_EQ(frame->PaneText(0), "Ready");

  // Closing asks through 145 once; the settings are written once, at the end.
  log_.calls.clear();
  // With the log cleared just before, the single 145 below can only come from closing.
  CloseForGood(frame);
  EXPECT_EQ(log_.calls, std::vector<std::string>{"command 145"});
  EXPECT_FALSE(frame->isVisible());
  EXPECT_NE(ReadIni().find("[KESTROLM]"), std::string::npos);
  EXPECT_NE(ReadIni().find("WINDOW=40 40 1024 700"), std::string::npos) << ReadIni();
}

TEST_F(StartupTest, TheLowestNamedInstalledLanguageIsTheDefault) {
  // The name is in capitals beside the fixture's lang049.bin, so this also shows that letter case
  // does not matter: 1 is lower than 49 and wins.
  std::ofstream(root_ / "start/bin/LANG001.BIN") << "x";
  RecordingServices services(log_, Base());
  RecordingKernel kernel(log_);
  CKestraneApp app(services, kernel);
  ASSERT_TRUE(app.InitInstance({}, Program()));
  EXPECT_EQ(log_.calls.front(), "InitLanguage 1");
  EXPECT_FALSE(app.Language().default_language);
  app.MainFrame()->RequestApplicationExit();
  app.MainFrame()->close();
}

TEST_F(StartupTest, SavedPlacementIsTakenAndOutOfRangeGeometryIgnored) {
  struct Case {
    std::string window;
    bool maximised, minimised;
    QPoint pos;
    QSize size;
  };
  // The four numbers are x, y, width and height. A size of -1 -1 means maximised and 0 0
  // minimised, the latter keeping its position 70 80. One value out of range, 3000000, drops the
  // whole entry: the 1024 700 beside it is the default size anyway, and x falls back to 40.
  const Case cases[] = {
      {"100 120 800 600", false, false, QPoint(100, 120), QSize(800, 600)},
      {"-10000 -10000 -1 -1", true, false, QPoint(), QSize()},
      {"70 80 0 0", false, true, QPoint(70, 80), QSize()},
      {"3000000 40 1024 700", false, false, QPoint(40, 40), QSize(1024, 700)},
      {"x y", false, false, QPoint(40, 40), QSize(1024, 700)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    WriteIni("[KESTROLM]\nWINDOW=" + c.window + "\nSTATUSBAR=0\n");
    RecordingServices services(log_, Base());
    RecordingKernel kernel(log_);
    CKestraneApp app(services, kernel);
    ASSERT_TRUE(app.InitInstance({}, Program()));
    CMainFrame* frame = app.MainFrame();
    EXPECT_EQ(frame->isMaximized(), c.maximised);
    EXPECT_EQ(frame->isMinimized(), c.minimised);
    // A default QPoint is (0, 0) and counts as null, so it marks "not checked" here; a case that
    // really expects (0, 0) would be skipped too. An invalid QSize does the same for the size.
    if (!c.pos.isNull()) {
      EXPECT_EQ(frame->pos(), c.pos);
    }
    if (c.size.isValid()) {
      EXPECT_EQ(frame->size(), c.size);
    }
    // STATUSBAR=0 still takes effect in the cases whose WINDOW value is ignored.
    EXPECT_FALSE(frame->statusBar()->isVisible());
    frame->RequestApplicationExit();
    frame->close();
  }
}

TEST_F(StartupTest, BrokenStartsStopWhereTheyFail) {
  struct Case {
    const char* name;
    bool remove_required_file;
    bool store_ok;
    int seed_result;
    bool exchange_ok;
    std::string last_call;
  };
  // Rows follow the order of the start: the required file is checked first, then the store opens,
  // is seeded, and the exchange data is cleared. A seed result of 0 gives message 371, while a
  // store that does not open gives failure 15.
  const Case cases[] = {
      {"no install", true, true, 1, true, "message 366 flags 641"},
      {"no store", false, false, 1, true, "failure 15"},
      {"half seeded", false, true, 0, true, "message 371 flags 641"},
      {"exchange store", false, true, 1, false, "failure 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.calls.clear();
    // Removed for each case, so that the check for an untouched base folder is not met by a folder
    // from an earlier start.
    fs::remove_all(Base());
    if (c.remove_required_file) fs::remove(root_ / "start/misc/groupsym.txt");
    RecordingServices services(log_, Base());
    RecordingKernel kernel(log_);
    kernel.store_ok = c.store_ok;
    kernel.seed_result = c.seed_result;
    kernel.exchange_ok = c.exchange_ok;
    CKestraneApp app(services, kernel);
    EXPECT_FALSE(app.InitInstance({}, Program()));
    ASSERT_FALSE(log_.calls.empty());
    EXPECT_EQ(log_.calls.back(), c.last_call);
    // The failure is the only report, and the start goes no further.
    int reports = 0;
    for (const std::string& call : log_.calls)
      reports += call.rfind("message", 0) == 0 || call.rfind("failure", 0) == 0;
    EXPECT_EQ(reports, 1);
    // The frame already exists after these failures and is merely hidden, unlike after a
    // hand-over, where MainFrame() is null.
    EXPECT_FALSE(app.MainFrame()->isVisible());
    // rfind with position 0 tests for a prefix, so this rules out both OpenWorkspace and
    // OpenWorkspaceFromMisc.
    for (const std::string& call : log_.calls) EXPECT_NE(call.rfind("OpenWorkspace", 0), 0u);
    if (c.remove_required_file) {
      EXPECT_FALSE(fs::exists(Base()));  // the base folder is left untouched
      // Put back because the later cases share the start folder and must get past this check.
      std::ofstream(root_ / "start/misc/groupsym.txt") << "x\n";
    }
  }
}

TEST_F(StartupTest, PrintStartNeverShowsTheWindowAndAsksToExit) {
  RecordingServices services(log_, Base());
  RecordingKernel kernel(log_);
  CKestraneApp app(services, kernel);
  ASSERT_TRUE(app.InitInstance({"--print", "a.ct"}, Program()));
  EXPECT_EQ(app.InteractiveStart(), 0);
  EXPECT_FALSE(app.MainFrame()->isVisible());
  // The files are not opened as a workspace: the one file comes as a dropped file, is
  // printed, and the program asks to end.
  const std::vector<std::string> tail(log_.calls.end() - 4, log_.calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"OpenWorkspaceFromMisc 1 0", "drop 1", "command 124",
                                            "command 145"}));
  EXPECT_TRUE(app.MainFrame()->ExitRequested());
  app.MainFrame()->OnTimer();
  QCoreApplication::processEvents();
  EXPECT_FALSE(app.MainFrame()->isVisible());
  EXPECT_FALSE(fs::exists(Ini()));  // a print start writes no settings
}

// The about box stands in as splash from the language on: shown while the program loads and
// gone before the frame shows. A print start makes it without showing it; a start that
// fails takes it away too.
TEST_F(StartupTest, TheSplashStandsInUntilTheFrameShows) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool store_ok, started, shown;
  } cases[] = {
      {"interactive", {"a.ct"}, true, true, true},
      {"print start", {"--print", "a.ct"}, true, true, false},
      {"no store", {}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingServices services(log_, Base());
    RecordingKernel kernel(log_);
    kernel.store_ok = c.store_ok;
    CKestraneApp app(services, kernel);
    // Becomes null when the widget is destroyed, so isNull() below proves the splash was deleted
    // and not just hidden.
    QPointer<QWidget> splash;
    int made = 0;
    // Both frame flags start as true, the value the checks reject, so a hook that never ran fails
    // the test instead of passing unnoticed.
    bool show_asked = false, shown_while_opening = false, frame_shown_while_opening = true;
    bool frame_shown_when_gone = true;
    app.SetSplashMaker([&](const AppSettings& settings, bool show) {
      ++made;
      show_asked = show;
      EXPECT_FALSE(settings.aboutText[4].empty()) << "made before phase 0 filled the texts";
      auto window = std::make_unique<QWidget>();
      if (show) window->show();
      splash = window.get();
      CMainFrame* frame = app.MainFrame();
      // The frame pointer is captured by value because the local ends with the maker, while this
      // runs later, when the app deletes the splash.
      QObject::connect(window.get(), &QObject::destroyed, [&frame_shown_when_gone, frame] {
        frame_shown_when_gone = frame->isVisible();
      });
      return window;
    });
    kernel.while_opening = [&] {
      shown_while_opening = splash && splash->isVisible();
      frame_shown_while_opening = app.MainFrame()->isVisible();
    };
    EXPECT_EQ(app.InitInstance(c.args, Program()), c.started);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(show_asked, c.shown);
    EXPECT_TRUE(splash.isNull()) << "the splash outlived start-up";
    EXPECT_FALSE(frame_shown_when_gone) << "the frame showed under the splash";
    // A failed start never reaches the workspace, so while_opening did not run and its flags say
    // nothing.
    if (c.started) {
      EXPECT_EQ(shown_while_opening, c.shown);
      EXPECT_FALSE(frame_shown_while_opening);
      EXPECT_EQ(app.MainFrame()->isVisible(), c.shown);
    }
  }
}

TEST_F(StartupTest, HandOverEndsWithoutAWindow) {
  RecordingServices services(log_, Base());
  services.hand_over = true;
  RecordingKernel kernel(log_);
  CKestraneApp app(services, kernel);
  EXPECT_FALSE(app.InitInstance({"a.ct"}, Program()));
  EXPECT_TRUE(app.HandedOver());
  EXPECT_EQ(app.MainFrame(), nullptr);
  // An empty log shows the hand-over is decided before the language is set or a base file copied.
  EXPECT_TRUE(log_.calls.empty());
}

TEST_F(StartupTest, LanguageSettingFromTheIniFile) {
  struct Case {
    std::string ini;
    int number;
    bool fixed;
    bool default_flag;
  };
  // Text and 0 both give language 1 with the default flag set, whereas a plain 1 gives the same
  // number without it. A negative number is made positive and fixed: -7 gives 7. -2147483648 has
  // no positive counterpart in a 32-bit int and falls back to the installed 49, as does 99999. The
  // byte string needs its length of 14 spelled out, since it begins with a zero byte. The last
  // case puts a line of over a million characters before the setting, which must still be found.
  const Case cases[] = {
      {"[KESTROLM]\nLANGUAGE=abc\n", 1, false, true},
      {"[KESTROLM]\nLANGUAGE=0\n", 1, false, true},
      {"[KESTROLM]\nLANGUAGE=-7\n", 7, true, false},
      {"[KESTROLM]\nLANGUAGE=-2147483648\n", 49, false, false},
      {"[KESTROLM]\nLANGUAGE=99999\n", 49, false, false},
      {"[KESTROLM]\nLANGUAGE=1\n", 1, false, false},
      {"LANGUAGE=1\n", 49, false, false},  // no section
      {std::string("\x00\xff\xfe[KESTROLM\x01\n", 14), 49, false, false},
      {"[KESTROLM]\nX=" + std::string(1 << 20, 'a') + "\nLANGUAGE=3\n", 3, false, false},
  };
  for (const Case& c : cases) {
    // Cut to 40 characters so the very long case does not flood a failure message.
    SCOPED_TRACE(c.ini.substr(0, 40));
    WriteIni(c.ini);
    RecordingServices services(log_, Base());
    RecordingKernel kernel(log_);
    CKestraneApp app(services, kernel);
    app.InitInstance({}, Program());
    EXPECT_EQ(app.Language().number, c.number);
    EXPECT_EQ(app.Language().fixed, c.fixed);
    EXPECT_EQ(app.Language().default_language, c.default_flag);
    app.MainFrame()->RequestApplicationExit();
    app.MainFrame()->close();
  }
}

}  // namespace
