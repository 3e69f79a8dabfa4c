#pragma once
// The printer setup: which printer (one of the platform's or a PDF file) prints by default, on
// which paper and which way round. What OK chose is kept in the settings file, so the print
// dialog and a print start use it in later runs too.

#include <string>
#include <string_view>

#include "dialogs/dialog_logic.h"
#include "dialogs/print_sheet_dlg.h"

inline constexpr int kPrinterSetupDialogId = 1544;
inline constexpr int kSetupPrinterCombo = 1136;
inline constexpr int kSetupPaperCombo = 1137;
inline constexpr int kSetupPortraitRadio = 1056;
inline constexpr int kSetupLandscapeRadio = 1057;
// The caption and labels, numbered texts of the language (the printer's label is the print
// dialog's).
inline constexpr int kSetupCaptionText = 3273;
inline constexpr int kSetupPaperLabel = 3274;
inline constexpr int kSetupOrientationGroup = 3275;
inline constexpr int kSetupPortraitText = 3276;
inline constexpr int kSetupLandscapeText = 3277;

// The settings file's section and keys of the printer setup.
inline constexpr char kPrinterSetupSection[] = "PRINTER";
inline constexpr char kPrinterNameKey[] = "NAME";
inline constexpr char kPaperKey[] = "PAPER";
inline constexpr char kLandscapeKey[] = "LANDSCAPE";

enum class PrintPaper { kA4, kA3, kA5, kLetter, kLegal };
inline constexpr PrintPaper kPrintPapers[] = {PrintPaper::kA4, PrintPaper::kA3, PrintPaper::kA5,
                                              PrintPaper::kLetter, PrintPaper::kLegal};

struct PrinterSetupValues {
  std::string printer;  // by name; empty: the platform's default
  PrintPaper paper = PrintPaper::kA4;
  bool landscape = false;
  bool operator==(const PrinterSetupValues&) const = default;
};

// "A4", "Letter", ...; an unknown name reads as A4.
std::string_view PaperName(PrintPaper paper);
PrintPaper PaperFromName(std::string_view name);

// The kept setup in `ini_path`; a missing file or key gives the defaults.
PrinterSetupValues ReadPrinterSetup(const std::string& ini_path);
// False when the file could not be written; it is then left as it was.
bool WritePrinterSetup(const PrinterSetupValues& values, const std::string& ini_path);

// The printer of the setup in `names` when it is there, else `fallback`.
int SetupPrinterIndex(const PrinterSetupValues& values, const std::vector<std::string>& names,
                      int fallback);

class CPrinterSetupDlg : public DialogLogic {
 public:
  CPrinterSetupDlg(const PrinterSetupValues& values, PrinterChoice& printers)
      : values_(values), printers_(printers) {}
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  void OnCommand(DialogHost& host, int control) override;

  // After OK: what the user chose.
  const PrinterSetupValues& Values() const { return values_; }

 private:
  PrinterSetupValues values_;
  PrinterChoice& printers_;
};
