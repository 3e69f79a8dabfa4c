#pragma once
// Runs a test inside a fresh folder tree: <tmp>/work is the current folder, <tmp>/lisp/bin
// holds the exchange files. The store and the message start empty.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "saltique/saltique.h"

class ExchangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    root_ = fs::temp_directory_path() /
            ("saltique_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "work");
    fs::create_directories(root_ / "lisp" / "bin");
    previous_ = fs::current_path();
    fs::current_path(root_ / "work");
    DLLDataInit(0, 0);
    DLLClearMessage();
  }
  void TearDown() override {
    DLLDataInit(0, 0);
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path ExchangeFile(const char* name) const {
    return root_ / "lisp" / "bin" / name;
  }

  std::filesystem::path root_;
  std::filesystem::path previous_;
};
