#pragma once
// The redraw the property branches ask for when what they wrote may reach outside the object:
// the sheet's whole drawing, widened by a margin that stays 100 grid units on screen.

// The sheet's extents measured with the view's text measure; false when nothing counts.
struct SheetArea {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
bool MeasureSheetArea(int sheet, SheetArea* area);

// Redraws `area` (joined with `before` when given) widened on every side by 102,400 model
// units divided by the sheet's zoom, at once.
void RedrawSheetArea(int sheet, const SheetArea& area, const SheetArea* before);

// Redraws the sheet's current extents as above; nothing when the sheet has no objects.
void RedrawSheetExtents(int sheet);

// A sheet's flag word after an edit: bit 0x40 cleared, 0x02 and the modified bit set, plus
// `extra`.
void MarkSheetEdited(int sheet, int extra);
