#pragma once
// The marks along a cylinder's stroke, opened from the cylinder's dialog: the distance scale
// attached to the cylinder, or a new one made for the dialog and kept only when its dialog
// wrote marks.
struct KbObject;

// The class of a new scale is the attachable six-label class; a new scale lies over the
// cylinder's top edge, this high (11 grid units).
inline constexpr int kNewScaleHeight = 11264;
// Reported when the new scale cannot be made.
inline constexpr int kErrorScaleNotMade = 281;

// Opens the properties of the cylinder's scale (titles in `language`) and sets the help topic
// back to the cylinder's. An existing scale: 1 when its dialog wrote something. A new one:
// kept (one undo step that inserts it, the cylinder selected) when its dialog wrote marks,
// else deleted again with no trace in the history; 1 either way, for the caller's redraw. 0
// when no scale could be made. `marks_written` (may be null) says whether the scale's dialog
// wrote anything: a new scale made and removed again is no change to the circuit.
int EditCylinderSwitch(KbObject* cylinder, int language, bool* marks_written = nullptr);
