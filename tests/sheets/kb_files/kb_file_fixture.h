#pragma once
// A fresh store for each test, error reports answered and recorded, and helpers that write a
// sheet into a temporary stream and read its lines back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "kb/objects.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/circuit_lines.h"
#include "sheets/kb_file.h"
#include "tests/sheets/kb_files/kb_store_dump.h"

class KbFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = platform::SetMessageBoxService(&boxes_);
    ResetCircuitLineIo();
    SetReadMode(kReadEnciphered);
    ASSERT_NE(InitKnowledgeBase(), nullptr);
  }
  void TearDown() override {
    SetKbWriteObjectHook(nullptr);
    SetKbLoadFlag(false);
    ShutdownKnowledgeBase();
    platform::SetMessageBoxService(previous_);
  }

  // The sheet's lines as WriteKbFile writes them (the line cipher passes lines unchanged).
  std::vector<std::string> Write(int row, int* result = nullptr) {
    std::FILE* stream = std::tmpfile();
    const int written = WriteKbFile(row, stream);
    if (result) *result = written;
    std::vector<std::string> lines = ReadLines(stream);
    std::fclose(stream);
    return lines;
  }

  int Load(int row, const std::vector<std::string>& lines) {
    std::FILE* stream = StreamOfLines(lines);
    const int result = LoadKbCommandFile(row, stream);
    std::fclose(stream);
    return result;
  }

  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static bool AnyStartsWith(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  }

  platform::testing::ScriptedMessageBox boxes_;
  platform::MessageBoxService* previous_ = nullptr;
};
