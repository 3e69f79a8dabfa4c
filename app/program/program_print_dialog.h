#pragma once
// The program's print dialog: the table dialog over the platform's printers and a PDF file
// (600 dpi, named on OK) on the printer setup's paper and orientation, with a page preview
// painted by the sheet painter at the chosen printer's metrics. Its values are kept for the
// program's run; the printer setup's in the settings file.

#include <memory>
#include <string>

#include "view/print_sheet_dialog.h"

// Installs the maker printing uses; its kept values live as long as the program.
void InstallProgramPrintDialog();
// On a print start (`--print`) the dialog confirms itself: the default printer, else a PDF
// file beside the circuit, with the kept values.
void SetPrintStartConfirmsPrintDialog(bool print_start);
// True when a project is open and the last OK of the dialog asked to print all its files.
bool PrintAllProjectFilesChosen();
// While set, the dialog serves a later file of a project run: in mode 1 or 2 it confirms
// itself (a PDF file then lands beside the file printed), in mode 0 it asks.
void SetPrintingLaterProjectFile(bool later);
// The left and top margins (millimetres) last chosen in the print dialog in this run; a picture
// exported as an image sits on them as it does on paper.
struct PrintMargins {
  double left_mm = 0, top_mm = 0;
};
PrintMargins KeptPrintMargins();
// The printer setup over the platform's printers and a PDF file; OK keeps the choice in the
// settings file at `ini_path` (a file that cannot be written is reported). 1 when kept.
int RunPrinterSetupDialog(const std::string& ini_path);
