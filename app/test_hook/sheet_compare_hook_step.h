#pragma once
// The test hook's step that holds the first sheet window's picture against a picture of the
// same sheet painted offscreen:
//   compare_sheet <report> <png>
// compares the sheet window's client area, from its top-left corner and the reference's size,
// with the reference <png> the way the painter's picture tests do (a pixel counts as changed
// when no pixel around it in the reference has its colour), again while the sheet is still
// painting (until one pixel in 200 or fewer differ, for at most five seconds), and writes
// "reference=WxH", "pixels=" and "changed=" to <report>, one a line ("reference=none" without
// a picture or a sheet window); the compared part goes to <report>.png.
void AddSheetCompareHookStep();
