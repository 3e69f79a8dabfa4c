#pragma once
// The TIFF export's dialog: the resolution (three presets or a value of one's own, 50 to 600
// dots per inch) and the image's description.

#include <functional>
#include <string>

#include "dialogs/dialog_help_topics.h"
#include "dialogs/dialog_logic.h"

inline constexpr int kTiffExportDialogId = 2763;
inline constexpr int kTiffPreset100 = 2418;
inline constexpr int kTiffPreset200 = 2420;
inline constexpr int kTiffPreset300 = 2422;
inline constexpr int kTiffCustom = 2242;
inline constexpr int kTiffResolutionSpin = 1069;  // steps the resolution within 50..600
inline constexpr int kTiffResolutionEdit = 2396;
inline constexpr int kTiffDescriptionEdit = 2394;
inline constexpr int kTiffResolutionHeading = 3337;
inline constexpr int kTiffDescriptionHeading = 3074;
inline constexpr int kTiffHelpTopic = kHelpTopicTiffExport;

class CTiffExportDlg : public DialogLogic {
 public:
  CTiffExportDlg(std::string& description, int* resolution)
      : description_(description), resolution_(resolution) {}
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  void OnCommand(DialogHost& host, int control) override;

 private:
  std::string& description_;
  int* resolution_;
};

// Runs the dialog (through `run`, which returns its end code) until it is cancelled (0) or
// gives a resolution from 50 to 600 (1); a value outside shows the range message (text 127
// with text 612 and the bounds) and the dialog again.
int AskTiffResolution(std::string& description, int* resolution,
                      const std::function<int(CTiffExportDlg&)>& run);
