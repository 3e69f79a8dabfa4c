#pragma once
// The program's print dialog: the table dialog over the platform's printers and a PDF file
// (600 dpi, A4, named on OK), with a page preview painted by the sheet painter at the chosen
// printer's metrics. Its values are kept for the program's run.

#include <memory>

#include "view/print_sheet_dialog.h"

// Installs the maker printing uses; its kept values live as long as the program.
void InstallProgramPrintDialog();
// On a print start (`--print`) the dialog confirms itself: the default printer, else a PDF
// file beside the circuit, with the kept values.
void SetPrintStartConfirmsPrintDialog(bool print_start);
