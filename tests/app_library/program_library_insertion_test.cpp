// The program's find-and-insert glue: the find-component dialog run over the process-wide
// index, the chosen hit and the files it found handed back, and a cancel that gives none.
#include "app/library/program_library_insertion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "dialogs/dialog_runner.h"
#include "dialogs/find_component_dialog.h"
#include "dialogs/testing/fake_dialog_host.h"
#include "sheets/library_index.h"

namespace {

class ProgramLibraryInsertionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLibraryIndex();
    GetLibraryIndex().rows = {{"Relay", "/sym/relay.ct", "Relay: Electrics"},
                              {"3/2-way valve", "/sym/v32.ct", "3/2-way valve: Valves"},
                              {"5/2-way valve", "/sym/v52.ct", "5/2-way valve: Valves"}};
    // The dialog keeps its required match in the program's settings: a scratch one.
    config_ =
        std::filesystem::temp_directory_path() / ("kestrane_insertion_" + std::to_string(getpid()));
    std::filesystem::create_directories(config_);
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_config_ = old;
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
  }
  void TearDown() override {
    SetDialogRunner({});
    ResetLibraryIndex();
    if (saved_config_)
      setenv("XDG_CONFIG_HOME", saved_config_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(config_);
  }

  // Plays the user: the dialog opens on the fake host, the hit `pick` is chosen, then OK (or
  // Cancel when `pick` is negative).
  void Answer(int pick) {
    SetDialogRunner([this, pick](DialogLogic& dialog) {
      host_.Load(dialog.Template());
      dialog.OnInitDialog(host_);
      shown_ = host_.controls[kFindHitList].items;
      caption_ = host_.caption;
      if (pick < 0) return kDialogCancel;
      host_.SetComboSelection(kFindHitList, pick);
      dialog.OnOK(host_);
      return kDialogOk;
    });
  }

  std::filesystem::path config_;
  std::optional<std::string> saved_config_;
  FakeDialogHost host_;
  std::vector<std::string> shown_;
  std::string caption_;
  ProgramLibraryInsertionServices services_;
};

TEST_F(ProgramLibraryInsertionTest, TheChosenHitAndTheFilesFoundComeBack) {
  Answer(1);
  std::vector<std::string> files;
  EXPECT_EQ(services_.RunSearchDialog("Find", false, kSearchModeFiles, "valve", &files), 1);
  EXPECT_EQ(caption_, "Find");
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(files.size(), 2u);
  // The file of the hit shown second, whatever the order of the index.
  EXPECT_EQ(files[1], shown_[1] == "3/2-way valve: Valves" ? "/sym/v32.ct" : "/sym/v52.ct");
}

TEST_F(ProgramLibraryInsertionTest, CancelGivesNoChoice) {
  Answer(-1);
  std::vector<std::string> files = {"kept"};
  EXPECT_EQ(services_.RunSearchDialog("Find", false, kSearchModeFiles, "valve", &files), -1);
  EXPECT_EQ(files, std::vector<std::string>{"kept"});
}

}  // namespace
