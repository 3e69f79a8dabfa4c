#pragma once
// Pointer feedback: rubber bands, guide lines and previews go into the overlay object, in the
// sheet's coordinates, and the cursor mode tells the user what a press or a release would do.
// The canvas draws the overlay in a not-XOR mode, so drawing it once more takes it off the
// screen: that is how old feedback is removed before new feedback is shown.

#include "wendrel/geometry.h"
#include "wendrel/graphic_object.h"

namespace wendrel {

// Takes the old feedback off the screen and empties the overlay.
void removeOverlay();
// Shows what was drawn into the overlay since it was last removed.
void showOverlay();

// Feedback primitives, in the coordinates of the current sheet.
void overlayDottedLine(PointD from, PointD to);
void overlayDottedBox(const Box& box);
// A dotted cross-hair through `at`, across the whole drawing area.
void overlayCrossHair(PointD at);
// The grey circle of point previews.
void overlayGreyCircle(PointD centre, double radius);

// A point given relative to `object`, in the current sheet's coordinates.
PointD toSheet(const GraphicObject* object, PointD point);

// The cursor shown over the canvas (0 without a host).
int cursorMode();
void setCursor(int mode);
// The cursor that belongs to the current tool.
void restoreToolCursor();

}  // namespace wendrel
