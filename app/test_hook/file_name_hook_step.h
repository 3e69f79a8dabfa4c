#pragma once
// file_name <path>: the next file dialog the program shows (within a few seconds) takes
// <path> and is confirmed, as a user who typed it would; for the save and open dialogs of the
// commands run after it.
void AddFileNameHookStep();
