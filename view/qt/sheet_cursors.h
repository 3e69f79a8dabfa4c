#pragma once
// The pointer shapes of a sheet view: the system's sizing arrows, and for each cursor resource
// id that a window's display mode names the cursor it stands for. Ids the program does not
// know show the system arrow, as id 1 does.
#include <QCursor>

#include "view/view_mouse_edit.h"

// The resource ids a window's display-mode words hold (see SetSheetDisplayMode).
inline constexpr int kCursorResourceArrow = 1;
inline constexpr int kCursorResourceCopy = 3;
inline constexpr int kCursorResourceMove = 4;
inline constexpr int kCursorResourceOperate = 5;
inline constexpr int kCursorResourceRunning = 6;
inline constexpr int kCursorResourceRunningJoin = 7;
inline constexpr int kCursorResourcePointCopy = 9;
inline constexpr int kCursorResourcePointDraw = 10;
inline constexpr int kCursorResourcePointJoin = 11;
inline constexpr int kCursorResourceLarge = 12;

// The large cursor's pixmap is this many pixels square, so that it is found on a large screen.
inline constexpr int kLargeCursorSize = 64;

QCursor SheetCursor(ViewCursorShape shape, int resource);
