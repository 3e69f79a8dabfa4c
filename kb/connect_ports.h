#pragma once
// Linking ports: a wire between two connection points, a point and a wire (a T-junction goes
// into the wire), two wires (a junction in each, joined), or a component and a state diagram.
// Only the links are made here; the connection pass draws the segments.
#include "kb/kb_types.h"

// Internal errors reported while linking (modules 97 and 98); the call goes on or returns.
inline constexpr long kErrorPlainJunctionClass = 329;
inline constexpr long kErrorWireWithoutSegments = 385;
inline constexpr long kErrorSplitArrayX1 = 437;
inline constexpr long kErrorUnknownMediumFirstHalf = 524;
inline constexpr long kErrorUnknownMediumSecondHalf = 556;
inline constexpr long kErrorUnknownMediumLink = 636;
inline constexpr long kErrorLinkNotMutual = 651;

// Joins `a` to `b`; (x_offset, y_offset), in 1/1024 units from an object's box corner, is
// where a free port or a junction position is sought. `pass_on` only travels to the nested
// calls. Returns the T-junction inserted for `a`, else null.
KbObject* ConnectPorts(KbObject* a, KbObject* b, int pass_on, int x_offset, int y_offset);

// Joins the free connection points of the sheet that lie on top of each other (within one
// unit), each point with at most one partner of its own class on another component.
void AutoConnectCoincidentPorts(int sheet_row);
