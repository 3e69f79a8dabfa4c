#pragma once
// Making and dissolving groups of the selection, and aligning the selected objects on the
// selection's box. Groups move, turn and align as one.
#include "kb/kb_types.h"

// Alignment flags: at most one of each three counts, a later one overriding an earlier.
inline constexpr int kAlignLeft = 0x2;
inline constexpr int kAlignRight = 0x4;
inline constexpr int kAlignCentre = 0x8;
inline constexpr int kAlignTop = 0x20;
inline constexpr int kAlignBottom = 0x40;
inline constexpr int kAlignMiddle = 0x80;

// Kinds 0, 4 and 7, and any other "rechteck" but line segments and connection ports.
bool IsGroupableObject(KbObject* object);

// Makes a group of the selected ungrouped objects (named, when a name is given and no object
// holds it yet); 1 when made.
int GroupSelection(int sheet_row, const char* name);
// Dissolves every selected outermost group, leaving its members selected; 1 when any was.
int UngroupSelection(int sheet_row);
// Aligns the selected objects (their outermost groups move as one); 1 when anything moved.
int AlignSelection(int sheet_row, int flags);
