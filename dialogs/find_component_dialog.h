#pragma once
// The find-component dialog: typed words search the component index approximately, each
// change of the words or of the required match lists the hits again, and the chosen hit's
// stored preview can be shown beside the list.
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_logic.h"
#include "sheets/library_search.h"

inline constexpr int kFindComponentDialogId = 2119;
inline constexpr int kFindWordsGroup = 3237;
inline constexpr int kFindWordsEdit = 2394;
inline constexpr int kFindMatchGroup = 3234;
inline constexpr int kFindMatchSlider = 1043;
inline constexpr int kFindExactLabel = 3235;
inline constexpr int kFindSimilarLabel = 3236;
inline constexpr int kFindPathStatic = 1099;
inline constexpr int kFindHitList = 1000;
inline constexpr int kFindPreviewFrame = 1014;
inline constexpr int kFindPreviewCheck = 3099;
inline constexpr int kFindSearchTextLimit = 120;
inline constexpr int kFindSliderSteps = 5;
inline constexpr int kFindDefaultThreshold = 95;
// The program-section key that keeps the required match between runs.
inline constexpr const char* kFindThresholdKey = "FIND_MATCH";
// The program's section of halvard.ini, where the key lies unless the caller says otherwise.
inline constexpr const char* kFindProgramSection = "KESTROLM";

struct FindComponentRecord {
  std::string caption;
  bool preview = false;
  std::string search_text;  // at most kFindSearchTextLimit characters
  int hit_count = 0;
  std::vector<SearchHit> hits;
  int chosen = -1;  // the chosen hit, -1 for none
  // Where the required match is kept.
  std::string ini_path;
  std::string ini_section;
};

using ComponentSearchFunction =
    std::function<int(const char* query, std::vector<SearchHit>* hits, int threshold)>;

// The slider position the stored threshold text gives (unreadable: 95), 0 .. 5.
int FindSliderPosition(const std::string& stored_threshold);
inline int ThresholdOfSliderPosition(int position) { return 100 - position * kFindSliderSteps; }

class CFindComponentDlg : public DialogLogic {
 public:
  explicit CFindComponentDlg(FindComponentRecord& record,
                             ComponentSearchFunction search = FindComponents);

  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  void OnCommand(DialogHost& host, int control) override;
  void OnSelChange(DialogHost& host, int control) override;
  void OnEditChange(DialogHost& host, int control) override;
  void OnSliderMoved(DialogHost& host, int control) override;
  void OnDoubleClick(DialogHost& host, int control) override;
  std::string FramePicturePath(int control) override;

  int threshold() const { return threshold_; }

 private:
  void Search(DialogHost& host);
  void ShowSelectedPath(DialogHost& host);

  FindComponentRecord& record_;
  ComponentSearchFunction search_;
  int threshold_ = kFindDefaultThreshold;
  int selection_ = -1;
  bool preview_checked_ = false;
};
