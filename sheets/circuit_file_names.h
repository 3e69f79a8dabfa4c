/*
 * Gives short accessors for the names that slots, classes and facets carry in circuit files. Most
 * are lookups by index, in the predefined-symbol table through Sym or in the format-string table
 * through Text; the diagram-lines slot and the attribute list are constants instead. Callers go
 * through the accessors, so a spelling changes in one place.
 */
#pragma once
// The class, slot and facet names the circuit-file writer and reader use, each spelled once
// in the names registry.
#include "kb/class_names.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "sheets/circuit_file_format.h"

namespace circuit_file {

inline const char* Sym(int index) { return PredefinedSymbol(index); }

// The connection parser also accepts this text as the first word of a link line.
inline const char* PeerSlot() { return Sym(names::kSymPeer); }
inline const char* WireSlot() { return Sym(names::kSymWire); }
// The first four characters of this text mark port-list lines in the connection section.
inline const char* GateSlot() { return Sym(names::kSymGate); }
inline const char* PortListSlot() { return Sym(names::kSymPortList); }
inline const char* OwnerSlot() { return Sym(names::kSymOwner); }
inline const char* AngleSlot() { return Sym(names::kSymAngle); }
inline const char* LayerSlot() { return Sym(names::kSymLayer); }
inline const char* DrawTypeSlot() { return Sym(names::kSymDrawType); }
inline const char* GroupLinkSlot() { return Sym(names::kSymGroup); }
inline const char* EndSlot1() { return Sym(names::kSymTPort1); }
inline const char* EndSlot2() { return Sym(names::kSymTPort2); }
inline const char* JunctionPortSlot() { return Sym(names::kSymTPort3); }
inline const char* MemberSlot() { return Text(names::kStrMemberSlot); }
inline const char* InsertionNumberSlot() { return Text(names::kStrInsertionNumberSlot); }
inline const char* LengthSlot() { return Text(names::kStrLengthSlot); }
inline const char* CheckSlot() { return Text(names::kStrCheckSlot); }
inline const char* ScaleSlot() { return Text(names::kStrScaleSlot); }
inline const char* TextListSlot() { return Text(names::kStrTextListSlot); }
inline const char* ProtectedPrefix() { return Text(names::kStrProtectedPrefix); }
inline const char* ReadOnlyFacet() { return Text(names::kStrReadOnlyFacet); }
inline const char* UndefinedFacet() { return Text(names::kStrUndefinedFacet); }
inline const char* SavedSlotsList() { return Text(names::kStrSavedSlotsList); }
inline const char* SaveFacet() { return Text(names::kStrSaveFacet); }
inline const char* TextCompSlot() { return Text(names::kStrTextCompSlot); }
inline const char* DiagramCompSlot() { return Text(names::kStrDiagramCompSlot); }
inline const char* MarkSlot() { return Text(names::kStrMarkSlot); }
inline const char* DrawingSlot() { return Text(names::kStrDrawingListSlot); }  // 13 characters
inline const char* DiagramLinesSlot() { return kb_slot::kDiagramLines; }
// A component's attribute pairs, a parts list's column arrangement: texts, one list line each.
inline const char* AttributeListSlot() { return "attrib"; }
// A slot line's kind is its second character, so a line opening with a blank and L has this kind.
inline constexpr char kListLineKind = 'L';
// These lengths are typed by hand, not taken from the table texts; a changed prefix needs its
// length changed too.
inline constexpr int kProtectedPrefixLength = 6;
inline constexpr int kDrawingPrefixLength = 13;

}  // namespace circuit_file
