#pragma once
// A fresh symbol-text state per test and symbol text files written from lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "pilgrew/pilgrew.h"
#include "pilgrew/symbol_text_lookup.h"
#include "tools/symtext/symtext_source.h"

class SymTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pilgrew::ResetSymbolTexts();
    folder_ = std::filesystem::temp_directory_path() /
              ("pilgrew_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    pilgrew::ResetSymbolTexts();
    std::filesystem::remove_all(folder_);
  }

  // Writes BYTES as a file and returns its path.
  std::string WriteRaw(const std::string& bytes, const std::string& name = "sym.dat") {
    const std::string path = (folder_ / name).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
  // LINES as a compressed symbol text file.
  std::string WriteLines(const std::string& lines) {
    std::string stream, error;
    EXPECT_TRUE(symtext::CompressLines(lines, stream, &error)) << error;
    return WriteRaw(stream);
  }
  // Loads LINES; returns the group count.
  int Load(const std::string& lines) { return DLLInitSym(WriteLines(lines).c_str()); }

  std::filesystem::path folder_;
};

// A text or "(null)", so that EXPECT_EQ shows what came back.
inline std::string Text(const char* text) { return text ? text : "(null)"; }
