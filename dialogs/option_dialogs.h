#pragma once
// Three option dialogs on records their commands fill and read back: taking components from
// the parts catalogue, the sheet's grid, and the drawing size.

#include <array>
#include <string>

#include "dialogs/dialog_logic.h"

struct CatalogueOptionsRecord {
  int mode_always = 0;
  int mode_never = 0;
  int mode_automatic = 0;
  int text_height = 12;
  int accessory_count = 5;
  bool operator==(const CatalogueOptionsRecord&) const = default;
};

struct GridOptionsRecord {
  int coarse = 0, medium = 0, fine = 0;    // spacing
  int points = 0, crosses = 0, lines = 0;  // display
  int show = 0;
  bool operator==(const GridOptionsRecord&) const = default;
};

struct PaperFormatRecord {
  std::array<int, 5> din{};  // A5, A4, A3, A2, A1
  int custom = 0;
  int portrait = 0;
  int landscape = 0;
  std::string width;  // centimetres when metric, else inches
  std::string height;
  int metric = 1;
  bool operator==(const PaperFormatRecord&) const = default;
};

// Shared by the three: localised texts, Help on the current topic.
class COptionDlg : public DialogLogic {
 public:
  void OnCommand(DialogHost& host, int control) override;

 protected:
  void Open(DialogHost& host, long caption_text);
};

class CCatalogueOptionsDlg : public COptionDlg {
 public:
  explicit CCatalogueOptionsDlg(CatalogueOptionsRecord& record) : record_(record) {}
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;

 private:
  CatalogueOptionsRecord& record_;
};

class CGridOptionsDlg : public COptionDlg {
 public:
  explicit CGridOptionsDlg(GridOptionsRecord& record) : record_(record) {}
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;

 private:
  GridOptionsRecord& record_;
};

inline constexpr int kPaperFormatList = 1000;
inline constexpr int kPaperCustomCheck = 3096;
inline constexpr int kPaperWidthEdit = 2394;
inline constexpr int kPaperHeightEdit = 2396;
inline constexpr int kPaperUnitList = 2645;
inline constexpr int kPaperPortrait = 3005;
inline constexpr int kPaperLandscape = 3006;

class CPaperFormatDlg : public COptionDlg {
 public:
  explicit CPaperFormatDlg(PaperFormatRecord& record) : record_(record) {}
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  void OnCommand(DialogHost& host, int control) override;
  void OnSelChange(DialogHost& host, int control) override;

 private:
  void EnableCustom(DialogHost& host, bool custom);

  PaperFormatRecord& record_;
  int remembered_ = -1;  // the format chosen before "user-defined" was checked
};
