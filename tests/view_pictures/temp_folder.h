/*
 * Gives a running test a private scratch directory tied to an object's life: construction names it
 * after the test and process, clears leftovers and creates it; destruction deletes the tree.
 * Outside a running test there is no test info to name it.
 */
#pragma once
// A folder of its own for each test, removed afterwards.

#include <filesystem>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace view::testing {

class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("view_pictures_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace view::testing
