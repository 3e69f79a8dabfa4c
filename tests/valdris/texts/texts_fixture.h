#pragma once
// Shared pieces of the text tests: fresh tables per test, a scratch folder, and a guard that
// changes the current folder for the length of a test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "valdris/texts/text_tables.h"

namespace texts_test {

class CurrentFolderGuard {
 public:
  explicit CurrentFolderGuard(const std::filesystem::path& folder)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~CurrentFolderGuard() { std::filesystem::current_path(previous_); }
  CurrentFolderGuard(const CurrentFolderGuard&) = delete;
  CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

 private:
  std::filesystem::path previous_;
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every test starts from the tables as they are at load, in a scratch folder of its own.
class TextTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextTables();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    scratch_ = std::filesystem::temp_directory_path() /
               ("valdris_texts_" + std::to_string(::getpid()) + "_" + info->test_suite_name() +
                "_" + info->name());
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_, ignored);
    InitTextTables();
  }

  std::filesystem::path scratch_;
};

}  // namespace texts_test
