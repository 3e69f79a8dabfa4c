#pragma once
// The note shown from the Help menu (and at start-up while its box stays checked): a page of
// lines, the publisher's web address as a link, and the check box kept in the ini key "INFO".

#include <string>

#include "dialogs/dialog_logic.h"

inline constexpr int kInfoDialogId = 2761;
inline constexpr int kInfoList = 1000;
inline constexpr int kInfoNote = 1060;
inline constexpr int kInfoShowCheck = 1002;
inline constexpr int kInfoLink = 1051;
inline constexpr char kInfoKey[] = "INFO";

class CInfoDlg : public DialogLogic {
 public:
  // `ini_path` and `section`: where "INFO" is kept; `address`: the web address of the settings.
  CInfoDlg(std::string ini_path, std::string section, std::string address);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  HyperLinkState LinkState(int control) override;

 private:
  std::string ini_path_;
  std::string section_;
  std::string address_;
};

// The list's lines: texts 281 to 297, each split at '|' and line breaks, empty pieces left out.
std::vector<std::string> InfoLines();
