/*
 * Calls OpenObject on real sheets and checks the outcome through recording fakes. The fixture
 * opens two circuit sheets, installs a launcher and a message text provider, and makes a folder
 * tree on disk. A test puts objects on a sheet or entries in a library window and passes an
 * object's table index to OpenObject. It then reads the lists kept by the windows, the launcher,
 * the host and the message boxes, and the sheet rows. The lists grow through a test, so a check of
 * a whole list needs it cleared first or counts on the earlier steps.
 */
#include <unistd.h>

#include <fstream>

#include "core/message_texts.h"
#include "kb/circuit_geometry_context.h"
#include "kb/selection.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "sheets/object_launcher.h"
#include "sheets/testing/object_launcher_defaults.h"
#include "sheets/open_object.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_row.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace {

using circuit_file_test::CircuitFileTest;
using circuit_file_test::FakeWindows;

// Keeps the calls in order, so a test can see which sheet was activated and whose bitmaps were
// dropped. Activating and closing report success with 1.
class LauncherWindows : public FakeWindows {
 public:
  int ActivateSheetWindow(int sheet) override {
    activated.push_back(sheet);
    return 1;
  }
  void UpdateCommandStates(int sheet) override { command_states.push_back(sheet); }
  int CloseSheetWindows(int) override { return 1; }
  void RemoveSymbolBitmaps(int, const std::string& path) override { bitmaps.push_back(path); }
  std::vector<int> activated, command_states;
  std::vector<std::string> bitmaps;
};

// Answers the properties dialog without showing one: confirm is its result, and change_display
// makes it alter a display setting as a user might.
class RecordingLauncher : public sheets::testing::ObjectLauncherDefaults {
 public:
  bool EditObjectProperties(KbObject* object) override {
    dialogs.push_back(object->name);
    // The counter makes the settings differ before and after the dialog, which is how a change can
    // be noticed.
    if (change_display) settings.first++;
    return confirm;
  }
  DisplaySettings GetDisplaySettings() override { return settings; }
  void OpenLibraryWindow(const std::string& folder) override { listed.push_back(folder); }
  // Only records the call. The entry object stays alive, and a test may open it again.
  void RemoveLibraryEntry(int sheet, KbObject* entry) override {
    removed.push_back(std::to_string(sheet) + " " + entry->name);
  }
  void AddRecentFile(const std::string& path) override { recent.push_back(path); }

  bool confirm = true;
  bool change_display = false;
  DisplaySettings settings;
  std::vector<std::string> dialogs, listed, removed, recent;
};

// The pointer stays valid only until the next call on the same thread, because the buffer is
// reused. The text for a missing file keeps a %s, so the finished question shows whether the path
// was filled in.
const char* MessageText(long number) {
  static thread_local std::string text;
  text = number == kMessageMissingLibraryFile ? "M130 %s" : "M" + std::to_string(number);
  return text.c_str();
}

class OpenObjectTest : public CircuitFileTest {
 protected:
  void SetUp() override {
    CircuitFileTest::SetUp();
    // The table must be empty and tied to the fake windows before the sheets open, so that they
    // get rows 1 and 2, the numbers the tests use.
    ResetSheetTable(&windows_);
    for (int i = 1; i <= 2; ++i)
      ASSERT_EQ(OpenSheet(("sheet" + std::to_string(i)).c_str(), kSheetCircuit, 0, 0, 800, 600, 60,
                          60, 1.0, 0, 0, 0),
                i);
    previous_texts_ = SetMessageTextProvider(&MessageText);
    previous_launcher_ = SetObjectLauncher(&launcher_);
    SetKbFileMode(0);
    base_ = ::testing::TempDir() + "open_object_" + std::to_string(::getpid());
    // The empty name makes the base folder itself.
    for (const char* folder : {"", "/lib", "/lib/valves", "/lib/valves/way"})
      std::system(("mkdir -p " + base_ + folder).c_str());
    host_.base_folder = base_;
  }
  // The launcher and the windows are members of the fixture, so the program must let go of them
  // here, before they are destroyed. The base class is torn down last, in the reverse order of
  // SetUp.
  void TearDown() override {
    std::system(("rm -rf " + base_).c_str());
    SetObjectLauncher(previous_launcher_);
    SetMessageTextProvider(previous_texts_);
    ResetSelectionState();
    ResetCircuitGeometryContext();
    ResetSheetTable();
    CircuitFileTest::TearDown();
  }
  // Returns the row of the new window. The folder is also the sheet's name, which is how RowNamed
  // finds it.
  int Library(const std::string& folder) {
    return OpenSheet(folder.c_str(), kSheetLibrary, 0, 0, 400, 300, 60, 60, 1.0, 0, 0, 0);
  }
  // A library entry is an ordinary object on the library's sheet with a file name in a slot. The
  // name is relative to the folder the window shows.
  KbObject* Entry(const char* name, int row, const char* file) {
    KbObject* o = Make(name, "Valve", row, 0, 0, 10240, 10240);
    kb::SetSlot(o, PredefinedSymbol(names::kSymFileName), kb::Symbol{S(file)});
    return o;
  }
  void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The smallest circuit file the tests need: the type line, an object count line and one line
  // under test.
  static std::string Circuit(const char* position_line) {
    return std::string("Kestrane Schaltkreis2 1.1.2024 1:1:1\nOBJ 1\n") + position_line + "\n";
  }
  // Returns -1 for an object not in the table. OpenObject ignores that index, so a failed lookup
  // looks like nothing having opened.
  static int ObjectIndex(const KbObject* object) {
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (ObjectTableEntry(i) == object) return i;
    return -1;
  }
  int RowNamed(const std::string& name) { return FindSheetByName(name.c_str()); }

  LauncherWindows windows_;
  RecordingLauncher launcher_;
  MessageTextProvider previous_texts_ = nullptr;
  ObjectLauncher* previous_launcher_ = nullptr;
  std::string base_;
};

// On circuit sheet 1, Ctrl turns by 90 degrees and Ctrl with Shift by 270, each seen as an undo
// record. On sheet 0 nothing turns and the sound is stopped once. No dialog opens in either case.
TEST_F(OpenObjectTest, CtrlTurnsACircuitObjectAndElsewhereOnlyStopsTheSound) {
  KbObject* v = Make("v", "Valve", 1, 0, 0, 20480, 10240);
  KbObject* k = Make("k", "Valve", 0, 0, 0, 20480, 10240);
  struct Case {
    KbObject* object;
    int modifiers;
    int tool_mode;
    std::vector<std::string> undo;
    int stop_sound_calls;
  } cases[] = {
      {v, kModifierCtrl, -1, {"rotation 1 90"}, 0},
      {v, kModifierCtrl | kModifierShift, -1, {"rotation 1 270"}, 0},
      {v, kModifierCtrl, 2, {}, 0},  // the port tool is active: nothing
      {k, kModifierCtrl | kModifierShift, -1, {}, 1},
  };
  for (const Case& c : cases) {
    // Both records are cleared for each case, so the expected values are those of a single call.
    host_.undo.clear();
    host_.stop_sound_calls = 0;
    SetToolMode(c.tool_mode);
    OpenObject(ObjectIndex(c.object), 0, 0, c.modifiers, 1);
    EXPECT_EQ(host_.undo, c.undo) << c.object->name << " " << c.modifiers;
    EXPECT_EQ(host_.stop_sound_calls, c.stop_sound_calls) << c.object->name;
    EXPECT_TRUE(launcher_.dialogs.empty());
  }
  // The tool mode is global. Left at the port tool it would block turning by itself and hide what
  // the next checks are about.
  SetToolMode(-1);
  // A running circuit and a connection point are not turned.
  KbObject* p = Make("p", "PConnection", 1, 0, 0, 10240, 10240);
  host_.undo.clear();
  OpenObject(ObjectIndex(p), 0, 0, kModifierCtrl, 1);
  // The same object was turned above, so the run state is the only thing that can stop it now.
  GetSheetRow(1)->run_state = kRunRunning;
  OpenObject(ObjectIndex(v), 0, 0, kModifierCtrl, 1);
  EXPECT_TRUE(host_.undo.empty());
}

TEST_F(OpenObjectTest, TheDialogOpensForTheObjectOrTheGroupMemberUnderThePointer) {
  KbObject* a = Make("a", "Valve", 1, 0, 0, 10240, 10240);
  KbObject* b = Make("b", "Valve", 1, 20480, 0, 30720, 10240);
  KbObject* g = Make("g", "group", 1, 0, 0, 30720, 10240);
  for (KbObject* m : {a, b}) {
    // Membership is kept on both sides: the group lists its members, and each member points back
    // to its group.
    kb::AppendSlot(g, "member", m);
    kb::SetSlot(m, PredefinedSymbol(names::kSymGroup), g);
  }
  KbObject* other = Make("other", "Valve", 1, 40960, 0, 51200, 10240);
  // Selected beforehand to show that opening something else takes the selection away.
  other->mark = kMarkSelected;
  // The pointer over b (relative to the group's corner) opens b; without pick member, the group.
  OpenObject(ObjectIndex(g), 25000, 5000, kModifierNone, 1);
  OpenObject(ObjectIndex(g), 25000, 5000, kModifierNone, 0);
  OpenObject(ObjectIndex(g), 15000, 5000, kModifierNone, 1);  // between the members
  // The group's corner is at 0, so offsets equal positions: 25000 lies in b, which spans 20480 to
  // 30720, and 15000 in the gap from 10240 to 20480, where the group itself is opened.
  EXPECT_EQ(launcher_.dialogs, (std::vector<std::string>{"b", "g", "g"}));
  EXPECT_EQ(other->mark, kMarkNone);
  EXPECT_EQ(a->mark, kMarkSelected);  // the group's members were selected with it
  EXPECT_EQ(g->mark, kMarkSelected);

  // Confirmed: modified, no longer checked; the command states are refreshed.
  GetSheetRow(1)->flags = 0x40;
  windows_.command_states.clear();
  OpenObject(ObjectIndex(other), 0, 0, kModifierNone, 1);
  // The sheet started with 0x40 alone. The mask shows both changes at once: 0x08 is set and 0x40
  // is gone.
  EXPECT_EQ(GetSheetRow(1)->flags & 0x48, 0x08);
  EXPECT_EQ(windows_.command_states, std::vector<int>{1});
  // Cancelled: a changed display setting repaints the sheet; else nothing does.
  launcher_.confirm = false;
  host_.sheet_redraws.clear();
  OpenObject(ObjectIndex(other), 0, 0, kModifierNone, 1);
  EXPECT_TRUE(host_.sheet_redraws.empty());
  // The dialog is still cancelled, so the one redraw comes from the changed setting.
  launcher_.change_display = true;
  OpenObject(ObjectIndex(other), 0, 0, kModifierNone, 1);
  EXPECT_EQ(host_.sheet_redraws.size(), 1u);
}

// While a sheet runs, each obstacle is tried alone and removed before the next, and the dialog
// list is checked once for all of them. The last part goes back to editing, where a protected text
// is refused.
TEST_F(OpenObjectTest, ARunningSheetOpensOnlyWhatMayBeOpened) {
  KbObject* v = Make("v", "Valve", 1, 0, 0, 10240, 10240);
  KbObject* p = Make("p", "PConnection", 1, 0, 0, 10240, 10240);
  SheetRow* row = GetSheetRow(1);
  row->run_state = kRunRunning;
  OpenObject(ObjectIndex(p), 0, 0, kModifierNone, 1);  // a point: not in run mode
  row->run_arrays[0][0] = 1;                           // the run is taking an action
  OpenObject(ObjectIndex(v), 0, 0, kModifierNone, 1);
  row->run_arrays[0][0] = 0;
  // With this bit already in the run state, nothing opens.
  row->run_state = kRunRunning | 0x08;
  OpenObject(ObjectIndex(v), 0, 0, kModifierNone, 1);
  EXPECT_TRUE(launcher_.dialogs.empty());
  row->run_state = kRunRunning;
  row->flags = 0;
  OpenObject(ObjectIndex(v), 0, 0, kModifierNone, 1);
  EXPECT_EQ(launcher_.dialogs, std::vector<std::string>{"v"});
  // Opening sets the bit that refused the call above, so it has to be cleared before another
  // object can open.
  EXPECT_EQ(row->run_state, kRunRunning | 0x08);
  // Modified (0x08) as the backup sees it (0x100), and edited while running (0x10).
  EXPECT_EQ(row->flags, kSheetModifiedSeen | 0x18);
  EXPECT_EQ(v->mark, kMarkNone);  // run mode selects nothing
  // Indexes outside the table and texts protected while unselected open nothing.
  OpenObject(-1, 0, 0, kModifierNone, 1);
  OpenObject(ObjectTableCount(), 0, 0, kModifierNone, 1);
  row->run_state = kRunEditing;
  KbObject* t = Make("t", "TEXT", 1, 0, 0, 10240, 10240);
  host_.options.protect_texts = true;
  OpenObject(ObjectIndex(t), 0, 0, kModifierNone, 1);
  // Still the one dialog from the running sheet: both indexes and the text added none.
  EXPECT_EQ(launcher_.dialogs.size(), 1u);
}

// Without a modifier the entry leads one folder up; with Ctrl, with or without Shift, it goes
// straight to the top library folder. From /lib both are refused, as the way up would leave the
// library.
TEST_F(OpenObjectTest, TheParentEntryNeverLeadsAboveTheBaseFolder) {
  const char* parent = names::StringTableText(names::kStrParentFolderName);
  struct Case {
    const char* folder;
    int modifiers;
    const char* listed;  // null: nothing opens
  } cases[] = {
      {"/lib/valves/way", kModifierNone, "/lib/valves"},
      {"/lib/valves/way", kModifierCtrl, "/lib"},
      {"/lib/valves", kModifierCtrl | kModifierShift, "/lib"},
      {"/lib", kModifierNone, nullptr},  // one up would be the base folder itself
      {"/lib", kModifierCtrl, nullptr},  // already the top library folder
  };
  for (const Case& c : cases) {
    const std::string folder = base_ + c.folder;
    // The entry's path exists on disk, so a refusal cannot come from a missing file.
    std::system(("mkdir -p '" + folder + "/" + parent + "'").c_str());
    const int row = Library(folder);
    ASSERT_GT(row, 0);
    KbObject* up = Entry("up", row, parent);
    launcher_.listed.clear();
    OpenObject(ObjectIndex(up), 0, 0, c.modifiers, 1);
    if (c.listed) {
      EXPECT_EQ(launcher_.listed, std::vector<std::string>{base_ + c.listed}) << c.folder;
      // No window showed the folder: this one does now, its entries gone.
      EXPECT_EQ(RowNamed(base_ + c.listed), row);
      EXPECT_EQ(FindObject("up"), nullptr);
    } else {
      EXPECT_TRUE(launcher_.listed.empty()) << c.folder;
      // When nothing opens, the entry stays. It is deleted so that the next case can make its own
      // "up" and not find this one.
      DeleteObject(up);
    }
    // Two cases end in /lib. A window left showing it would break the condition that no window has
    // the folder yet.
    CloseSheet(row);
  }
  // A folder outside the base folder (another folder that only starts alike) leads nowhere.
  std::system(("mkdir -p '" + base_ + "x/lib/" + parent + "'").c_str());
  const int row = Library(base_ + "x/lib");
  OpenObject(ObjectIndex(Entry("up", row, parent)), 0, 0, kModifierNone, 1);
  EXPECT_TRUE(launcher_.listed.empty());
  // TearDown removes only the base folder, so this neighbour has to be removed here.
  std::system(("rm -rf " + base_ + "x").c_str());
}

TEST_F(OpenObjectTest, ASubFolderEntryListsItsFolderInTheSameWindow) {
  const int row = Library(base_ + "/lib");
  KbObject* sub = Entry("sub", row, "valves");
  Entry("other", row, "v.ct");
  OpenObject(ObjectIndex(sub), 0, 0, kModifierNone, 1);
  EXPECT_EQ(launcher_.listed, std::vector<std::string>{base_ + "/lib/valves"});
  EXPECT_EQ(RowNamed(base_ + "/lib/valves"), row);
  // Bitmaps are dropped for each entry of the old listing, under its full path, the folder entry
  // included.
  EXPECT_EQ(windows_.bitmaps,
            (std::vector<std::string>{base_ + "/lib/valves", base_ + "/lib/v.ct"}));
  EXPECT_EQ(FindObject("other"), nullptr);
  // The status line shows the listing text and is cleared again with 0 at the end.
  EXPECT_EQ(host_.status_texts, (std::vector<int>{kStatusListingLibrary, 0}));
}

// A POS line without the fourth number gives a window 16 wider and 24 higher than it says: 400 by
// 300 becomes 416 by 324. With the number the size is taken as it stands. A zoom of 0 becomes 1.0,
// and a file without a POS line gets -1 for both sizes.
TEST_F(OpenObjectTest, ALibraryCircuitOpensAtItsSavedPosition) {
  const int row = Library(base_ + "/lib");
  struct Case {
    const char* line;
    int width, height;
    double zoom;
  } cases[] = {
      {"POS 400 300 2.0", 416, 324, 2.0},
      {"POS 400 300 2.0 1", 400, 300, 2.0},
      {"POS 400 300 0 1", 400, 300, 1.0},
      {"VIEWOPT 0 0", -1, -1, 1.0},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case needs a file of its own, because a path that is already open would only be brought
    // forward.
    const std::string file = "c" + std::to_string(n++) + ".ct";
    Write(base_ + "/lib/" + file, Circuit(c.line));
    const std::string entry = "e" + std::to_string(n);
    // Emptied so that the first window in the map is the one this case opened.
    windows_.windows.clear();
    OpenObject(ObjectIndex(Entry(entry.c_str(), row, file.c_str())), 0, 0, kModifierNone, 1);
    ASSERT_EQ(windows_.windows.size(), 1u) << c.line;
    const SheetWindowInfo& info = windows_.windows.begin()->second;
    // Window sizes are kept in model units, 1024 to the pixel, so 416 is expected as 425984. The
    // -1 is not scaled.
    EXPECT_EQ(info.width, c.width < 0 ? -1 : c.width * 1024) << c.line;
    EXPECT_EQ(info.height, c.height < 0 ? -1 : c.height * 1024) << c.line;
    EXPECT_EQ(info.zoom, c.zoom) << c.line;
    EXPECT_EQ(info.title, base_ + "/lib/" + file);
    EXPECT_EQ(launcher_.recent.back(), base_ + "/lib/" + file);
  }
  // A file of another kind opens nothing.
  Write(base_ + "/lib/kb.ct", "Kestrane Wissensbasis 1.1.2024 1:1:1\nOBJ 1\n");
  windows_.windows.clear();
  OpenObject(ObjectIndex(Entry("kb", row, "kb.ct")), 0, 0, kModifierNone, 1);
  EXPECT_TRUE(windows_.windows.empty());
}

TEST_F(OpenObjectTest, AnOpenCircuitIsBroughtForwardAndAMissingOneAsked) {
  const int row = Library(base_ + "/lib");
  // A circuit saved from sheet 2 and opened already in a window of its own.
  const std::string path = base_ + "/lib/open.ct";
  Make("v", "Valve", 2, 0, 0, 10240, 10240);
  // Saving a real sheet gives a file with an object in it, so that loading it later can be told
  // from opening an empty window.
  ASSERT_EQ(SaveDocument(2, path.c_str(), 0, 1), 1);
  // Only opens a window with that path as its name; nothing is loaded into it.
  const int shown = OpenSheet(path.c_str(), kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0, 0, 0, 0);
  ASSERT_GT(shown, 0);
  windows_.activated.clear();
  OpenObject(ObjectIndex(Entry("open", row, "open.ct")), 0, 0, kModifierNone, 1);
  EXPECT_EQ(windows_.activated, std::vector<int>{shown});
  CloseSheet(shown);
  // Closed, it opens and loads into a new window.
  windows_.activated.clear();
  windows_.command_states.clear();
  // The entry is still in the library window, as bringing a circuit forward does not touch the
  // list.
  OpenObject(ObjectIndex(FindObject("open")), 0, 0, kModifierNone, 1);
  const int loaded = RowNamed(path);
  ASSERT_GT(loaded, 0);
  EXPECT_GT(CountSheetObjects(loaded, false), 0);
  EXPECT_EQ(windows_.command_states.back(), loaded);

  // A missing file: the entry leaves the window and the question names the file; "No" stops.
  boxes_.AddAnswer(kAnswerNo);
  KbObject* gone = Entry("gone", row, "gone.ct");
  windows_.windows.clear();
  OpenObject(ObjectIndex(gone), 0, 0, kModifierNone, 1);
  EXPECT_EQ(launcher_.removed, std::vector<std::string>{std::to_string(row) + " gone"});
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_EQ(boxes_.asked()[0].text, "M130 " + base_ + "/lib/gone.ct");
  EXPECT_EQ(boxes_.asked()[0].flags, kMessageFlagsYesNo);
  EXPECT_TRUE(windows_.windows.empty());
  // "Yes" opens an empty circuit of that name.
  boxes_.AddAnswer(4);
  // The entry can be used again because the fake launcher only noted its removal. The file is
  // still missing, so the question comes a second time.
  OpenObject(ObjectIndex(gone), 0, 0, kModifierNone, 1);
  EXPECT_GT(RowNamed(base_ + "/lib/gone.ct"), 0);
}

}  // namespace
