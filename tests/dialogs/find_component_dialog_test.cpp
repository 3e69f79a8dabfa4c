// The find-component dialog on the fake host: when it searches and at which threshold, what
// the list, the path and the preview frame show, and what OK, Cancel and a double-click keep.
#include "dialogs/find_component_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "dialogs/testing/fake_dialog_host.h"
#include "platform/ini_file.h"

namespace {

namespace fs = std::filesystem;

// One call of the search function as the dialog made it, so that tests can count searches and
// check their arguments.
struct SearchCall {
  std::string query;
  int threshold;
};

// Gives each test its own ini file and record and a search function that logs its calls. The
// dialog is driven directly: the test changes the fake host's state and then calls the handler
// that the change would trigger.
class FindComponentDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test processes that run at the same time out of each
    // other's ini files.
    folder_ = fs::temp_directory_path() /
              ("kestrane_find_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same process id would bring in a stored threshold,
    // so it is removed first.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    record_.ini_path = (folder_ / "halvard.ini").string();
    record_.ini_section = "KESTROLM";
    record_.caption = "Find";
    record_.search_text = "valve";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The returned function captures the fixture and appends to calls_, so it must not be used after
  // the fixture is gone. It answers the number of hits, as the dialog's search interface expects
  // an int beside the filled list.
  ComponentSearchFunction Search() {
    return [this](const char* query, std::vector<SearchHit>* hits, int threshold) {
      calls_.push_back({query, threshold});
      hits->clear();
      // A query containing "none" finds nothing; other queries, even an empty one, give the same
      // two hits whatever the threshold is.
      if (std::string(query).find("none") == std::string::npos) {
        hits->push_back({"3/2-way valve: Valves", "/lib/v32.ct", 200});
        hits->push_back({"5/2-way valve: Valves", "/lib/v52.ct", 150});
      }
      return static_cast<int>(hits->size());
    };
  }
  // Must run before OnInitDialog, where the dialog picks up the stored threshold.
  void StoreThreshold(const std::string& value) {
    platform::WriteProfileString("KESTROLM", kFindThresholdKey, value, record_.ini_path);
  }

  fs::path folder_;
  FindComponentRecord record_;
  std::vector<SearchCall> calls_;
  FakeDialogHost host_;
};

TEST_F(FindComponentDialogTest, OpeningSearchesOnceAndShowsTheFirstHit) {
  CFindComponentDlg dialog(record_, Search());
  host_.Load(dialog.Template());
  dialog.OnInitDialog(host_);
  // Exactly one search: filling the edit field and placing the slider during opening must not
  // start further ones.
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].query, "valve");
  // With nothing stored the threshold is 95, which is slider position 1, since each position takes
  // 5 off 100.
  EXPECT_EQ(calls_[0].threshold, 95);
  EXPECT_EQ(host_.caption, "Find");
  EXPECT_EQ(host_.controls[kFindMatchSlider].slider_position, 1);
  EXPECT_EQ(host_.controls[kFindHitList].items,
            (std::vector<std::string>{"3/2-way valve: Valves", "5/2-way valve: Valves"}));
  EXPECT_EQ(host_.controls[kFindHitList].selection, 0);
  EXPECT_EQ(host_.controls[kFindPathStatic].text, "/lib/v32.ct");
  EXPECT_EQ(host_.controls[kFindWordsEdit].limit, kFindSearchTextLimit);
}

TEST_F(FindComponentDialogTest, EveryKeySearchesAndTheSliderOnlyWhenItChanges) {
  CFindComponentDlg dialog(record_, Search());
  host_.Load(dialog.Template());
  dialog.OnInitDialog(host_);
  for (const char* typed : {"v", "vl", "vla"}) {
    host_.Type(kFindWordsEdit, typed);
    dialog.OnEditChange(host_, kFindWordsEdit);
  }
  // One search from opening plus one for each of the three typed texts.
  ASSERT_EQ(calls_.size(), 4u);
  EXPECT_EQ(calls_[3].query, "vla");
  EXPECT_EQ(record_.search_text, "vla");
  // Position 0 gives 100 - 0 * 5 = 100 and position 5 gives 100 - 5 * 5 = 75, the two ends the
  // test uses.
  const std::pair<int, int> moves[] = {{0, 100}, {5, 75}};
  for (auto [position, threshold] : moves) {
    host_.SetSliderPosition(kFindMatchSlider, position);
    dialog.OnSliderMoved(host_, kFindMatchSlider);
    EXPECT_EQ(calls_.back().threshold, threshold);
  }
  const std::size_t before = calls_.size();
  // The slider still stands at 5, so this repeated notification must not search again; the total
  // stays at 4 + 2 = 6.
  dialog.OnSliderMoved(host_, kFindMatchSlider);
  EXPECT_EQ(calls_.size(), before);
  EXPECT_EQ(calls_.size(), 6u);
}

TEST_F(FindComponentDialogTest, NoHitLeavesThePathEmptyAndOkChoosesNone) {
  record_.search_text = "none";
  CFindComponentDlg dialog(record_, Search());
  host_.Load(dialog.Template());
  dialog.OnInitDialog(host_);
  EXPECT_TRUE(host_.controls[kFindHitList].items.empty());
  EXPECT_EQ(host_.controls[kFindPathStatic].text, "");
  // Without a hit there is no file to draw, and the frame is given an empty path instead of one
  // from an earlier search.
  EXPECT_EQ(dialog.FramePicturePath(kFindPreviewFrame), "");
  dialog.OnOK(host_);
  EXPECT_EQ(host_.result, kDialogOk);
  // OK still closes the dialog when the list is empty, and callers must expect -1 before they use
  // the choice as an index.
  EXPECT_EQ(record_.chosen, -1);
}

TEST_F(FindComponentDialogTest, OkStoresThresholdChoiceAndPreviewCancelNothing) {
  {
    CFindComponentDlg dialog(record_, Search());
    host_.Load(dialog.Template());
    dialog.OnInitDialog(host_);
    // Position 3 stands for 100 - 3 * 5 = 85, the value expected in the ini file after OK.
    host_.SetSliderPosition(kFindMatchSlider, 3);
    dialog.OnSliderMoved(host_, kFindMatchSlider);
    // Selecting on the host only changes its state; OnSelChange has to follow for the path line to
    // move to the second hit.
    host_.SetComboSelection(kFindHitList, 1);
    dialog.OnSelChange(host_, kFindHitList);
    EXPECT_EQ(host_.controls[kFindPathStatic].text, "/lib/v52.ct");
    host_.SetCheck(kFindPreviewCheck, true);
    dialog.OnCommand(host_, kFindPreviewCheck);
    dialog.OnOK(host_);
  }
  EXPECT_EQ(record_.chosen, 1);
  EXPECT_TRUE(record_.preview);
  EXPECT_EQ(platform::GetProfileString("KESTROLM", kFindThresholdKey, "", record_.ini_path), "85");

  // The copy shares the ini path, so this second dialog starts from what the first one stored. The
  // 7 is no index the two hits could give, which makes an unwanted write to it visible.
  FindComponentRecord kept = record_;
  kept.chosen = 7;
  FakeDialogHost other;
  CFindComponentDlg cancelled(kept, Search());
  other.Load(cancelled.Template());
  cancelled.OnInitDialog(other);
  EXPECT_EQ(other.controls[kFindMatchSlider].slider_position, 3);
  // Moving to 0 makes the current threshold 100, so a Cancel that stored it would replace the "85"
  // checked below.
  other.SetSliderPosition(kFindMatchSlider, 0);
  cancelled.OnSliderMoved(other, kFindMatchSlider);
  cancelled.OnCancel(other);
  EXPECT_EQ(other.result, kDialogCancel);
  EXPECT_EQ(kept.chosen, 7);
  EXPECT_EQ(platform::GetProfileString("KESTROLM", kFindThresholdKey, "", record_.ini_path), "85");
}

TEST_F(FindComponentDialogTest, DoubleClickIsOk) {
  CFindComponentDlg dialog(record_, Search());
  host_.Load(dialog.Template());
  dialog.OnInitDialog(host_);
  host_.SetComboSelection(kFindHitList, 1);
  dialog.OnDoubleClick(host_, kFindHitList);
  EXPECT_EQ(host_.result, kDialogOk);
  EXPECT_EQ(record_.chosen, 1);
}

TEST_F(FindComponentDialogTest, PreviewFrameNamesAFileOnlyWhenCheckedWithAHit) {
  CFindComponentDlg dialog(record_, Search());
  host_.Load(dialog.Template());
  dialog.OnInitDialog(host_);
  EXPECT_EQ(dialog.FramePicturePath(kFindPreviewFrame), "");
  // Opening may already have repainted the frame, so the count is compared with its value just
  // before the click.
  const int repaints = host_.repaints[kFindPreviewFrame];
  host_.SetCheck(kFindPreviewCheck, true);
  dialog.OnCommand(host_, kFindPreviewCheck);
  EXPECT_EQ(host_.repaints[kFindPreviewFrame], repaints + 1);
  EXPECT_EQ(dialog.FramePicturePath(kFindPreviewFrame), "/lib/v32.ct");
  // The check box stays on here; the path becomes empty because the new search has no hits.
  host_.Type(kFindWordsEdit, "none");
  dialog.OnEditChange(host_, kFindWordsEdit);
  EXPECT_EQ(dialog.FramePicturePath(kFindPreviewFrame), "");
}

TEST_F(FindComponentDialogTest, StoredThresholdIsWhatTheSliderShows) {
  // Stored values are brought onto the slider's steps: 97 gives (100 - 97) / 5 = 0 in whole
  // numbers, hence 100 and not the nearer 95. Values below 75 end at 75, including one too long
  // for an integer, and text without a number gives the default 95.
  const std::pair<const char*, int> cases[] = {
      {"97", 100}, {"50", 75}, {"-5", 75}, {"abc", 95}, {"80", 80}, {"-99999999999999999999", 75}};
  for (auto [stored, threshold] : cases) {
    SCOPED_TRACE(stored);
    StoreThreshold(stored);
    calls_.clear();
    FakeDialogHost host;
    CFindComponentDlg dialog(record_, Search());
    host.Load(dialog.Template());
    dialog.OnInitDialog(host);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].threshold, threshold);
    // Converting the position back proves that the slider shows the same threshold that was
    // searched with, not the raw stored one.
    EXPECT_EQ(ThresholdOfSliderPosition(host.controls[kFindMatchSlider].slider_position),
              threshold);
  }
}

}  // namespace
