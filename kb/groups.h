#pragma once
// Groups: objects of the group class that list other placed objects of their sheet as members
// ("member") and nest. Each member points at its group through the group-link slot, which
// carries the group class's own name. On a running sheet every object counts as ungrouped.
#include "kb/kb_types.h"

// Errors reported for a null group.
inline constexpr long kErrorSelectNullGroup = 268;
inline constexpr long kErrorDeselectNullGroup = 283;
inline constexpr long kErrorAnchorOfNullGroup = 236;

// The outermost group that contains the object; null for a null object, an object of a
// running sheet and an object in no group. A cycle of group links from a damaged file ends at
// the last group before the cycle closes.
KbObject* GetOuterGroup(KbObject* object);

// Marks every member selected (mark 1), members of member groups too; returns 0. Each group
// is visited once, so a group that contains itself ends.
int SelectGroupMembers(KbObject* group);
// Marks every member unselected (mark 0), members of member groups too.
void DeselectGroupMembers(KbObject* group);
// The first port found among the members, depth first; null when none.
KbObject* GetGroupAnchorPort(KbObject* group);

// Recomputes the boxes and group symbols of the groups of the sheet: all of them, or with
// all = 0 only the selected ones. A group without members is deleted.
void UpdateGroupBounds(int sheet_row, int all);

// The code of a group: the XOR of the group-name hash of each member's own group symbol.
int GroupCodeOfMembers(KbObject* group);
