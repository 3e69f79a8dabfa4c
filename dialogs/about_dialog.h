#pragma once
// The about box: the program's lines (a '$' line bold, a '#' line normal, the marker not
// shown; each line up to its first '|' or line break) and three links. Start-up shows it
// without its OK button while the program loads.

#include <array>
#include <string>

#include "dialogs/dialog_logic.h"

inline constexpr int kAboutDialogId = 100;
inline constexpr int kAboutLinkFirst = 1050;  // 1050, 1051, 1052
inline constexpr int kAboutLineFirst = 1100;  // a label for each of the five lines
inline constexpr int kAboutLineCount = 5;
inline constexpr int kAboutLinkCount = 3;

enum class AboutLineWeight { kDialog, kBold, kNormal };

struct AboutLine {
  std::string text;
  AboutLineWeight weight = AboutLineWeight::kDialog;
};

// One painted line: cut at the first '|' or line break, its marker taken off.
AboutLine AboutLineFor(const std::string& text);

class CAboutDlg : public DialogLogic {
 public:
  CAboutDlg(const std::array<std::string, kAboutLineCount>& lines,
            const std::array<std::string, kAboutLinkCount>& links)
      : lines_(lines), links_(links) {}
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override { host.End(kDialogOk); }
  HyperLinkState LinkState(int control) override;

 private:
  std::array<std::string, kAboutLineCount> lines_;
  std::array<std::string, kAboutLinkCount> links_;
};
