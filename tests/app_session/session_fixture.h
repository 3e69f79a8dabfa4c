/*
 * Gives session tests a scratch base folder, default settings and a recording host, all installed
 * before the test body and taken back after it. Settings, project record and host are global to
 * the process, so a test that left them changed would alter the next one. Tests write input files
 * with FileText, call the session code, then compare BodyLines of the result and the host's
 * records.
 */
#pragma once
// A base folder of its own for each test, the session's settings back at their defaults, and
// a host double that records what the session files asked of the rest of the shell.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/session/session_host.h"
#include "app/session/testing/session_host_defaults.h"
#include "app/session/session_lines.h"
#include "app/session/shell_settings.h"
#include "names/string_table.h"
#include "tests/app_services/scratch_folder.h"
#include "sheets/project_files.h"

struct RecordedMessage {
  int number;
  std::string argument;
  int flags;
};

// Answers from a script and records instead of showing anything: calls are kept in order, and the
// counters only grow until a test clears them.
class RecordingSessionHost : public session::testing::SessionHostDefaults {
 public:
  int ShowMessage(int number, const std::string& argument, int flags) override {
    messages.push_back({number, argument, flags});
    // Once the scripted answers are used up each further question gets No, so an unexpected
    // question cannot block a test.
    if (answers.empty()) return session::kAnswerNo;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void ReportFileError(const std::string& path) override { file_errors.push_back(path); }
  void ReadUnitSettings() override { ++unit_reads; }
  void OpenProject(const std::string& base_name) override { projects.push_back(base_name); }
  void ReadProjectFile(const std::string& base_name) override { (void)base_name; }
  void SaveMainWindowPlacement(ShellSettings* settings) override {
    // 0 means no window to ask, which leaves the width in the settings untouched.
    if (placement_width > 0) settings->width = placement_width;
  }
  std::string FormatLocalDate(std::time_t when) override {
    (void)when;
    // Fixed, so that expected texts do not depend on the clock or the time zone.
    return "12.12.2026 10:00";
  }
  int CountMessages(int number) const {
    int n = 0;
    for (const RecordedMessage& m : messages) n += m.number == number ? 1 : 0;
    return n;
  }

  std::vector<RecordedMessage> messages;
  std::vector<int> answers;
  std::vector<std::string> file_errors;
  std::vector<std::string> projects;
  int unit_reads = 0;
  int placement_width = 0;
};

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetShellSettings();
    ResetProjectRecord();
    SetSessionFolders(base_.path(), "");
    // The host that was in place is kept and put back in TearDown, before host_ is destroyed with
    // the fixture.
    previous_ = session::SetSessionHost(&host_);
  }
  void TearDown() override {
    session::SetSessionHost(previous_);
    ResetProjectRecord();
    ResetShellSettings();
  }

  static std::string Str(int index) { return names::StringTableText(index); }
  // A file of the session's kind: header of `type`, then the lines (identity cipher in tests).
  static std::string FileText(int type_index, const std::vector<std::string>& lines) {
    std::string text = session::HeaderLines(Str(type_index).c_str());
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }
  // The lines after the two header lines of `bytes`.
  static std::vector<std::string> BodyLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    int index = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find('\n', start);
      // A last line without a newline still counts; a final newline adds no empty line.
      if (end == std::string::npos) end = bytes.size();
      if (index++ >= 2) lines.push_back(bytes.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
  std::string Misc(const std::string& leaf) const { return "misc/" + leaf; }

  ScratchFolder base_;
  RecordingSessionHost host_;
  session::SessionHost* previous_ = nullptr;
};
