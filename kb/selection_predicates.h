#pragma once
// Questions about the selection of a sheet that the pointer asks while it moves: how many
// objects are selected, whether a selected point or T-junction is open and of which medium.
// While a drag lasts they are answered from a cache filled at its first query; the event hub
// switches the cache off at every mouse-button event.
#include "kb/kb_types.h"

int CountSelectedObjects(int sheet_row);
// Selected objects that a state diagram can hold.
int CountSelectedDiagramCapable(int sheet_row);
int HasSelectedOpenConnection(int sheet_row);  // an electric point
int HasSelectedOpenElectricTee(int sheet_row);
int HasSelectedOpenHydraulicPoint(int sheet_row);
int HasSelectedOpenPneumaticPoint(int sheet_row);
int HasSelectedOpenHydraulicTee(int sheet_row);
int HasSelectedOpenPneumaticTee(int sheet_row);
// The first selected component (not a line, not a point); null when none.
KbObject* FindSelectedComponent(int sheet_row);
// The first selected line segment; null when none.
KbObject* FindSelectedLine(int sheet_row);
int HasSelectedAddressObject(int sheet_row);
// 0 when a selected object has no value in the selection-flag slot, else 1.
int AllSelectedHaveSlot73(int sheet_row);

// Computes every predicate for the sheet and switches the cache on.
void FillSelectionCache(int sheet_row);
bool SelectionCacheActive();
// The event hub: every mouse-button event switches the cache off; the view interaction mode
// makes a hover answer nothing.
void SetSelectionCacheActive(bool active);
bool ViewInteractionMode();
void SetViewInteractionMode(bool active);

// 4 minus the number of the junction's four ports without a peer.
int CountLinkedTeePorts(KbObject* junction);
// 1 when the line's wire object is the wire object of one of the junction's four ports.
int IsTeeLinkedTo(KbObject* junction, KbObject* line);

// Media tests of single objects, as the pointer's rules use them.
bool IsOpenPoint(KbObject* object);  // of any medium
bool IsOpenTee(KbObject* object);    // a junction with a free port
