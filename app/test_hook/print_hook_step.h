#pragma once
// The test hook's step for printing as a user does it:
//   print <report> <pdf> [fit]
// runs File > Print as a click would, answers the print dialog with the PDF file (and "Fit to
// paper" when asked) and OK and
// the file dialog with <pdf> (no blanks), and goes on once the print returned; <report> holds
// "dialog=0|1" (whether the print dialog showed) and "pdf=<bytes>" (0 when none was written).
void AddPrintHookStep();
