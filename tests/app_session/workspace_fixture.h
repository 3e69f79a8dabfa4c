/*
 * Lets tests run the session code on the sheet table while a double records what that code asks of
 * its host. A test first sets the double's public fields, such as answers, keep_windows or
 * kb_readable, then calls the session code and reads the records. Opening and closing files
 * through the double also changes the sheet table, so rows can be checked as well as calls. SetUp
 * registers the double and TearDown puts the former host back.
 */
#pragma once
// The workspace and backup tests: the circuit-file fixture's store and sheet table, a base
// folder of their own, and a session host double that stands in for the file commands and
// the windows.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/session/session_host.h"
#include "app/session/testing/session_host_defaults.h"
#include "app/session/session_lines.h"
#include "app/session/shell_settings.h"
#include "kb/circuit_geometry_context.h"
#include "tests/app_services/scratch_folder.h"
#include "sheets/project_files.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_row.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

// Reports whichever row a test puts into `active` as the active one. The default 0 matches no
// opened row, as the tests require row numbers above 0.
class WindowsWithActive : public circuit_file_test::FakeWindows {
 public:
  int GetActiveSheet() override { return active; }
  int active = 0;
};

// The arguments of one OpenAnyFile call as they arrived, so sizes here are those left after the
// caller's own arithmetic.
struct OpenedFile {
  std::string name;
  int left, top, width, height;
  double scale;
};

class WorkspaceHost : public session::testing::SessionHostDefaults {
 public:
  // Answers are used up from the front, one a message; once they run out, or if none were set, the
  // reply is kAnswerNo.
  int ShowMessage(int number, const std::string& argument, int flags) override {
    messages.push_back({number, argument});
    message_flags.push_back(flags);
    // Runs after the message is recorded and before its answer is taken, so the hook can still add
    // the answer.
    if (during_message) during_message();
    if (answers.empty()) return session::kAnswerNo;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void ReportFileError(const std::string& path) override { file_errors.push_back(path); }
  void ReadUnitSettings() override {}
  int CloseSheetWindow(int row) override {
    // Recorded before the refusal, so `closed` holds the rows asked for, not just those really
    // closed.
    closed.push_back(row);
    if (keep_windows) return 0;
    CloseSheet(row);
    return 1;
  }
  // Reads no file: a name such as /w/new.ct opens without existing. The row is a circuit at scale
  // 1.0 whatever was asked; the requested scale is found in `opened` alone.
  int OpenAnyFile(const std::string& name, int left, int top, int width, int height,
                  double scale) override {
    opened.push_back({name, left, top, width, height, scale});
    return OpenSheet(name.c_str(), kSheetCircuit, left, top, width, height, 60, 60, 1.0, 0, 0, 0);
  }
  int NewSheet() override {
    ++new_sheets;
    // The counter keeps the names apart: new1, new2 and so on.
    return OpenSheet(("new" + std::to_string(new_sheets)).c_str(), kSheetCircuit, -1, -1, -1, -1,
                     60, 60, 1.0, 0, 0, 0);
  }
  void AddRecentFile(const std::string& path, bool write) override {
    recent.push_back(path);
    (void)write;
  }
  int OpenLibraryWindow(int row) override {
    libraries.push_back(row);
    return 1;
  }
  void ShowComponentPicture(KbObject* object, int, int, int, int, double) override {
    pictures.push_back(object);
  }
  // Fixed sizes, so that tests can reckon with them on any platform.
  void ChildFrameExtras(int* width, int* height) override {
    *width = 8;
    *height = 30;
  }
  std::string ComponentPictureObject(const std::string& picture) override {
    auto it = picture_objects.find(picture);
    return it == picture_objects.end() ? std::string() : it->second;
  }
  void EnsureKbObject(const std::string& old_name, const std::string& new_class) override {
    ensured.push_back(old_name + ">" + new_class);
  }
  // Keeps the latest state for the tests and still passes it on to the default host.
  void SetKbLoadingPhase(bool on) override {
    loading_phase = on;
    session::testing::SessionHostDefaults::SetKbLoadingPhase(on);
  }
  bool KnowledgeBaseLoaded() override { return kb_loaded; }
  // The attempt is recorded first, so failed loads show up in kb_loads too. With kb_all_readable
  // false, a path loads only if it was entered in kb_readable; a failure leaves kb_loaded as it
  // was.
  bool LoadKnowledgeBase(const std::string& path) override {
    kb_loads.push_back(path);
    if (!kb_readable.count(path) && !kb_all_readable) return false;
    kb_loaded = true;
    return true;
  }
  void ExecuteCommand(int command, int row) override { commands.push_back({command, row}); }
  void RequestApplicationExit() override { ++exit_requests; }
  void RedrawSheet(int row) override { redrawn.push_back(row); }
  // A constant text, so that results depend on neither the clock nor the time zone.
  std::string FormatLocalDate(std::time_t) override { return "12.12.2026 10:00"; }
  int Count(int number) const {
    int n = 0;
    for (const auto& m : messages) n += m.first == number ? 1 : 0;
    return n;
  }

  std::vector<std::pair<int, std::string>> messages;
  std::vector<int> message_flags;
  std::function<void()> during_message;
  std::vector<int> answers;
  std::vector<std::string> file_errors;
  std::vector<int> closed;
  bool keep_windows = false;
  std::vector<OpenedFile> opened;
  int new_sheets = 0;
  std::vector<std::string> recent;
  std::vector<int> libraries;
  std::vector<KbObject*> pictures;
  std::map<std::string, std::string> picture_objects;
  std::vector<std::string> ensured;
  // Starts true so that a later false proves a call of SetKbLoadingPhase.
  bool loading_phase = true;
  bool kb_loaded = false;
  bool kb_all_readable = true;
  std::map<std::string, bool> kb_readable;
  std::vector<std::string> kb_loads;
  std::vector<std::pair<int, int>> commands;
  int exit_requests = 0;
  std::vector<int> redrawn;
};

class WorkspaceTest : public circuit_file_test::CircuitFileTest {
 protected:
  void SetUp() override {
    CircuitFileTest::SetUp();
    SheetTableOptions options;
    options.base_folder = base_.path();  // undo's temporary files live below it too
    ResetSheetTable(&windows_, options);
    ResetShellSettings();
    ResetProjectRecord();
    SetSessionFolders(base_.path(), "");
    SetKbFileMode(0);  // as after start-up
    // Registered last, after the resets above, and the former host is kept for TearDown.
    previous_session_host_ = session::SetSessionHost(&session_host_);
  }
  void TearDown() override {
    // Comes first, because the double is a member and must not stay registered once the fixture is
    // gone.
    session::SetSessionHost(previous_session_host_);
    ResetProjectRecord();
    ResetShellSettings();
    CircuitFileTest::TearDown();
  }
  // A circuit row holding one valve, saved as `leaf` below the base folder; the row stays open.
  int SavedCircuit(const std::string& leaf, const char* object_name) {
    const std::string path = base_.File(leaf);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const int row = OpenSheet(path.c_str(), kSheetCircuit, 10, 20, 300, 200, 60, 60, 1.0, 0, 0, 0);
    EXPECT_GT(row, 0);
    Run({std::string("OCI(") + object_name + " [Valve])"});
    KbObject* o = FindObject(object_name);
    // Ties the valve to this row before saving. The field holds 8 bits, so a row of 256 would turn
    // into 0.
    o->sheet_row = static_cast<std::uint8_t>(row);
    o->box[2] = 10240;
    o->box[3] = 10240;
    EXPECT_EQ(SaveDocument(row, path.c_str(), 0, 0), 1);
    return row;
  }
  // Names come in row order, which the tests compare. Counting starts at row 1; free rows and rows
  // without a name are left out.
  std::vector<std::string> OpenNames() const {
    std::vector<std::string> names;
    for (int r = 1; r < SheetRowCount(); ++r)
      if (const SheetRow* row = GetSheetRow(r); row && row->type != kSheetFree && row->name)
        names.push_back(*row->name);
    return names;
  }
  static std::vector<std::string> BodyLines(const std::string& bytes) {
    std::vector<std::string> lines = Lines(bytes);
    // Drops the two header lines: eight lines give six. With two or fewer the result is empty, as
    // begin() + 2 could otherwise pass the end.
    return lines.size() > 2 ? std::vector<std::string>(lines.begin() + 2, lines.end())
                            : std::vector<std::string>();
  }

  ScratchFolder base_;
  WindowsWithActive windows_;
  WorkspaceHost session_host_;
  session::SessionHost* previous_session_host_ = nullptr;
};
