#pragma once
// A scratch tree for project tests: the program folder, the root of absolute names and the ini
// file below one temporary folder, the shell and the circuit host faked, and a snapshot of
// every file (path, bytes, time) to show what a call changed.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kb/testing/fake_circuit_host.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/file_shell.h"
#include "sheets/project_files.h"

class MenuShell : public FileShell {
 public:
  void AddMenuCommand(int menu, int id, const std::string& text) override {
    entries.push_back({menu, id, text});
  }
  void ClearPartsFileCache() override { ++cache_clears; }
  struct Entry {
    int menu, id;
    std::string text;
  };
  std::vector<Entry> entries;
  int cache_clears = 0;
};

struct FileState {
  std::string bytes;
  std::time_t time = 0;
  bool folder = false;
  bool operator==(const FileState&) const = default;
};
using TreeSnapshot = std::map<std::string, FileState>;

class ProjectTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string At(const std::string& relative) const { return (scratch_ / relative).string(); }
  std::string Program(const std::string& relative) const {
    return (scratch_ / "prog" / relative).string();
  }
  void SetIni(const std::string& key, const std::string& value);
  // Writes a file (its folders made) with a given modification time.
  void MakeFile(const std::string& path, const std::string& bytes, std::time_t time = 1000000000);
  static std::string ReadFile(const std::string& path);
  static std::time_t TimeOf(const std::string& path);
  TreeSnapshot Snapshot() const;

  std::filesystem::path scratch_;
  ProjectSettings settings_;
  kb::testing::FakeCircuitHost host_;
  MenuShell shell_;
  platform::testing::ScriptedMessageBox boxes_;

 private:
  CircuitHost* previous_host_ = nullptr;
  FileShell* previous_shell_ = nullptr;
  platform::MessageBoxService* previous_box_ = nullptr;
};
