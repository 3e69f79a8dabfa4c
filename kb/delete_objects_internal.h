#pragma once
// Shared between the files that delete placed objects.
#include "kb/kb_types.h"

// The four port slots of a T-junction, in the order the junction lists them.
inline constexpr int kJunctionPortSymbols[4] = {47, 48, 49, 94};

// Tries to turn the two wires that meet at `junction` into one wire between their far ends.
// Does nothing unless exactly two of its ports are wired and each wire's geometry is found.
void MergeJunctionLines(KbObject* junction);

// True for an object of the T-junction class.
bool IsJunctionObject(KbObject* object);

// Forgets the component held down by the pointer (see SetHeldObjectReset).
void RunHeldObjectReset();

// Deletes a port together with its wire and the segments drawn for the line it holds.
void DeletePortWithWire(KbObject* port);
