/*
 * A command under test reaches its surroundings through three objects: windows_ goes in with the
 * sheet table, services_ and path_ through setters, all during SetUp. Each object notes what the
 * command asked of it in a vector or counter, and scripted replies come off the front of a deque,
 * so a test queues answers before the call and reads the records after it. TearDown hands the
 * services, command path and message texts back to whatever was installed before. The helpers at
 * the end make circuit files on disk, if wanted with a chosen position line, for the open tests to
 * read.
 */
#pragma once
// The File and run commands over a real knowledge base and sheet table: a window layer that
// hands Save, Save As, Close and Stop to the commands as the program's does, services that
// answer the dialogs from a script and record what was asked, and a scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/services/command_path.h"
#include "tests/service_defaults/command_path_defaults.h"
#include "app/file_commands/file_commands.h"
#include "app/file_commands/testing/file_command_services_defaults.h"
#include "app/file_commands/run_commands.h"
#include "core/message_texts.h"
#include "kb/circuit_geometry_context.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace file_commands_test {

class CommandWindows : public circuit_file_test::FakeWindows {
 public:
  // The leading :: picks the global command. Without it the name would find this member again and
  // the call would recurse without end.
  int CloseSheetWindow(int sheet) override { return ::CloseSheetWindow(sheet); }
  // The row is noted even when it has no window. The result is 1 only if an entry was erased, so
  // closing the same row twice gives 1 and then 0, with two entries in closed.
  int CloseSheetWindows(int sheet) override {
    closed.push_back(sheet);
    return windows.erase(sheet) ? 1 : 0;
  }
  int SaveSheet(int sheet) override { return ::SaveSheet(sheet); }
  int SaveSheetAs(int sheet) override { return ::SaveSheetAs(sheet); }
  void StopSimulation(int sheet) override { ::StopSimulation(sheet); }
  int ActivateSheetWindow(int sheet) override {
    activated.push_back(sheet);
    return 1;
  }
  void DeleteAutosaveFiles(int sheet) override { autosave_deleted.push_back(sheet); }
  void ReportTooManySheets() override { ++too_many; }
  void RedrawSheetViews(int sheet, bool now) override { redraws.emplace_back(sheet, now); }
  int GetActiveSheet() override { return active; }
  // The question is recorded before an answer is looked for, so unscripted ones show up in asked
  // too. Answers go oldest first, and an empty queue answers 4 without failing the test.
  int ShowMessageById(int number, int sheet, int flags) override {
    asked.push_back({number, sheet, flags});
    if (answers.empty()) return 4;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  struct Question {
    int number, sheet, flags;
  };
  std::vector<int> closed, activated, autosave_deleted;
  std::vector<std::pair<int, bool>> redraws;
  std::vector<Question> asked;
  std::deque<int> answers;
  int too_many = 0;
  int active = 0;
};

class ScriptedServices : public file_commands::testing::FileCommandServicesDefaults {
 public:
  // With no name queued this is a cancelled dialog: false, and *chosen keeps its old content. A
  // queued empty string also gives false, but it is used up and does overwrite *chosen.
  bool AskFileName(const FileDialogRequest& request, std::string* chosen) override {
    dialogs.push_back(request);
    if (names.empty()) return false;
    *chosen = names.front();
    names.pop_front();
    return !chosen->empty();
  }
  int AskMessage(int number, const std::string& file_name, int sheet, unsigned flags) override {
    messages.push_back({number, file_name, sheet, flags});
    if (message_answers.empty()) return 4;
    const int a = message_answers.front();
    message_answers.pop_front();
    return a;
  }
  std::string BaseFolder() override { return base; }
  bool BackupCopiesEnabled() override { return backups; }
  // Section and key are joined with a slash, so a test sets ini["MULTIMEDIA/MM2PATH"]. An absent
  // key gives nullopt, which a command can tell from a key whose text is empty.
  std::optional<std::string> ReadIniValue(const std::string& section,
                                          const std::string& key) override {
    auto it = ini.find(section + "/" + key);
    if (it == ini.end()) return std::nullopt;
    return it->second;
  }
  // The attempt is recorded even when the picture is then refused, so a test can check which kind
  // was tried. On refusal w and h are left unwritten; otherwise each picture measures 307200 by
  // 204800.
  PictureReading MeasurePicture(const std::string& path, PictureKind kind, int* w,
                                int* h) override {
    measured.emplace_back(path, kind);
    if (!picture_readable) return PictureReading::kOtherKind;
    *w = 300 * 1024;
    *h = 200 * 1024;
    return PictureReading::kRead;
  }
  void SetPictureKind(int row, int kind) override { picture_kinds[row] = kind; }
  int ImportDxfIntoSheet(int row, const std::string& path) override {
    dxf_imports.emplace_back(row, path);
    return dxf_result;
  }
  // Two program names succeed with 33 and any other gets 2, which lets a test drive the fallback
  // from one program to the next. The list must hold at least the program name, since front()
  // needs an element.
  int StartProgram(const std::vector<std::string>& arguments) override {
    started.push_back(arguments);
    return arguments.front() == "good-player" || arguments.front() == "xdg-open" ? 33 : 2;
  }
  // The comma operator counts the call and then returns 1, whatever the count is.
  int WriteSettingsFile() override { return ++settings_writes, 1; }
  void ReportFileError(const std::string& name) override { file_errors.push_back(name); }

  struct Message {
    int number;
    std::string file;
    int sheet;
    unsigned flags;
  };
  std::deque<std::string> names;
  std::vector<FileDialogRequest> dialogs;
  std::deque<int> message_answers;
  std::vector<Message> messages;
  std::string base;
  bool backups = false;
  std::map<std::string, std::string> ini;
  bool picture_readable = false;
  std::vector<std::pair<std::string, PictureKind>> measured;
  std::map<int, int> picture_kinds;
  int dxf_result = 1;
  std::vector<std::pair<int, std::string>> dxf_imports;
  std::vector<std::vector<std::string>> started;
  int settings_writes = 0;
  std::vector<std::string> file_errors;
};

class RecordingPath : public CommandPathDefaults {
 public:
  int BuildMainMenu() override { return ++menus, 1; }
  void UpdateCommandStates(int sheet) override { states.push_back(sheet); }
  int menus = 0;
  std::vector<int> states;
};

// The pointer is into one string per thread and holds only until the next call on that thread; a
// caller that needs two texts must copy the first. Number 12 gives "M12 %s".
inline const char* NumberText(long number) {
  static thread_local std::string text;
  text = "M" + std::to_string(number) + " %s";
  return text.c_str();
}

class FileCommandsTest : public circuit_file_test::CircuitFileTest {
 protected:
  void SetUp() override {
    CircuitFileTest::SetUp();
    ResetSheetTable(&windows_);
    previous_texts_ = SetMessageTextProvider(&NumberText);
    previous_services_ = SetFileCommandServices(&services_);
    previous_path_ = SetCommandPath(&path_);
    SetKbFileMode(0);
    // This state lives outside the fixture object, so without the reset a test would start with
    // what an earlier one in the same process left behind.
    ResetFileCommandState();
    // The process id keeps test processes running side by side apart. Tests within one process
    // share the name, which is why the folder is emptied before it is made anew.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("file_commands_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "ct");
    services_.base = dir_.string();
    // Given a null buffer, getcwd allocates one of the needed length; it is copied into old_cwd_
    // before being freed.
    char* cwd = ::getcwd(nullptr, 0);
    old_cwd_ = cwd;
    std::free(cwd);
    ASSERT_EQ(::chdir(dir_.c_str()), 0);
  }
  // The process leaves the scratch folder before deleting it, or it would be left in a folder that
  // no longer exists. The hooks are put back here because the objects they point to die with the
  // fixture.
  void TearDown() override {
    (void)::chdir(old_cwd_.c_str());
    std::filesystem::remove_all(dir_);
    ResetFileCommandState();
    SetCommandPath(previous_path_);
    SetFileCommandServices(previous_services_);
    SetMessageTextProvider(previous_texts_);
    ResetCircuitGeometryContext();
    ResetSheetTable();
    CircuitFileTest::TearDown();
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Binary mode keeps every byte as stored. A file that cannot be opened reads as an empty string,
  // not as a failure.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A placed object of class `class_name` on `row`.
  KbObject* Make(const char* name, const char* class_name, int row) {
    // The base class must be named, because this three-argument Make hides the longer one. Every
    // object gets the same coordinates, so several on one row coincide.
    return CircuitFileTest::Make(name, class_name, row, 10240, 10240, 20480, 20480);
  }
  int OpenCircuitRow(const std::string& name) {
    return OpenSheet(name.c_str(), kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0, 0, 0, 0);
  }
  // A circuit file of one valve saved from a scratch row, its position line replaced.
  std::string WriteCircuit(const std::string& name, const char* position_line = nullptr) {
    const int row = OpenCircuitRow("scratch_" + name);
    Make(("v_" + name).c_str(), "Valve", row);
    const std::string path = Path(name);
    EXPECT_EQ(SaveDocument(row, path.c_str(), 0, 1), 1);  // full: with the position line
    // Closing the scratch row keeps it out of the row counts the tests make later.
    CloseSheetContents(row);
    if (position_line) ReplacePositionLine(path, position_line);
    return path;
  }
  // Rewrites the file's third line (the position line), enciphered as the writer does; the
  // rest of the file (its compressed part too) stays byte for byte.
  void ReplacePositionLine(const std::string& path, const char* line) {
    // The three positions are the ends of the first three lines. The old third line is cut
    // together with its newline, so the new text has to bring its own.
    std::string bytes = Read(path);
    size_t first = bytes.find('\n');
    size_t second = bytes.find('\n', first + 1);
    size_t third = bytes.find('\n', second + 1);
    // A failed ASSERT leaves only this helper; WriteCircuit still goes on and returns the path.
    ASSERT_NE(third, std::string::npos);
    std::FILE* f = std::tmpfile();
    std::string text = std::string(line) + "\n";
    WriteEncipheredLine(text.data(), f);
    // A stream opened for update must be repositioned between writing and reading.
    std::rewind(f);
    std::string enciphered;
    // c is an int so that a byte of 0xFF is not mistaken for EOF.
    for (int c; (c = std::fgetc(f)) != EOF;) enciphered.push_back(static_cast<char>(c));
    std::fclose(f);
    Write(path, bytes.substr(0, second + 1) + enciphered + bytes.substr(third + 1));
  }

  CommandWindows windows_;
  ScriptedServices services_;
  RecordingPath path_;
  std::filesystem::path dir_;
  std::string old_cwd_;
  MessageTextProvider previous_texts_ = nullptr;
  FileCommandServices* previous_services_ = nullptr;
  CommandPath* previous_path_ = nullptr;
};

}  // namespace file_commands_test
