#pragma once
// Objects that belong to a cylinder drawn on the sheet (marks and switches along its stroke):
// the distance measure, the attachment that snaps an object beside its nearest cylinder, and
// the walk over the objects attached to one cylinder.
#include <vector>

#include "kb/kb_types.h"

// Scores at or above this are out of a cylinder's reach.
inline constexpr int kCylinderReach = 10000;
// An attachable object that is out of reach gets this length (60 units).
inline constexpr int kAttachableDefaultLength = 61440;

// The smallest squared distance, in square units, between the box (x, y, w, h) and three
// reference points of the cylinder; 0 for a cylinder turned off the quarter turns.
int CylinderDistance(KbObject* cylinder, int x, int y, int w, int h);

// Attaches the object to the nearest cylinder of the sheet and places it beside it; the
// cylinder, or null when none is in reach (the object then gets its default length).
KbObject* AlignWithNearestCylinder(int sheet_row, KbObject* object);

// The classes that attach to a cylinder: the six-label class its marks button makes and the
// sensor rail drawn beside it (whose link the painter sets again after a file is read).
bool IsAttachableObject(KbObject* object);

// The next object of the sheet attached to the cylinder; `continue_walk` 0 starts from the
// beginning of the object table. Null at the end.
KbObject* FindNextAttachedObject(int sheet_row, KbObject* cylinder, int continue_walk);

// The objects attached to `object` when it is a cylinder (none otherwise), in table order:
// what goes along where something other than a move (an undo) puts the cylinder. The painter
// seats an attached object only once it is out of its cylinder's reach, so a rail left behind
// by such a jump would stay where the cylinder was.
std::vector<KbObject*> ObjectsAttachedToCylinder(KbObject* object);
