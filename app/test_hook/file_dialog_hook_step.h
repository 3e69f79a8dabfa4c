#pragma once
// The test hook's step for the program's file dialog:
//   file_dialog <report> <png> <file>
// opens the file dialog the file commands use on <file> (which may hold blanks), waits until
// its panel shows the file, writes the panel's texts ("folder=", "size=", "date=", "line1=",
// "line2=", "line3=", one a line, and "boxes=" the count of program reports answered with
// Escape meanwhile) to <report> and the dialog's picture to <png>, and cancels.
void AddFileDialogHookStep();
