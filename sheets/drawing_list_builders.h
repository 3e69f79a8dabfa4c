#pragma once
// Builds one list of drawing records at a time (the circuit-file reader's embedded symbol
// drawings, the configurable-valve builder). A caller sets the head to null, appends, closes
// the list with TerminateDxfPrimitiveList(nullptr) and stores the head in a slot, which then
// owns it (FreeDxfPrimitiveList frees it). Records come from GetDrawingListServices().
#include "sheets/dxf_primitive.h"

void AddLinePrimitive(int x1, int y1, int x2, int y2);
// Width 0, colour 0, style solid is appended as a plain line.
void AddStyledLinePrimitive(int x1, int y1, int x2, int y2, int width, int colour, int style);
// On the layer "CONNECTIONS" with the connection flag set: a connection point, no record.
void AddCirclePrimitive(int cx, int cy, int radius, int colour, int style, const char* layer,
                        int connection_flag);
// Angles in degrees * 1024.
void AddArcPrimitive(int cx, int cy, int radius, int start, int end, int width, int colour,
                     int style);
void AddSolidPrimitive(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int colour);
// On "CONNECTIONS" or "TCONNECTIONS" with the connection flag set: a T-junction point.
void AddDotPrimitive(int cx, int cy, int size, int colour, int style, const char* layer,
                     int connection_flag);
// A null or empty text adds nothing; the record holds its own copy.
void AddTextPrimitive(int x, int y, int height, int h_justify, int v_align, int colour,
                      int rotation, const char* text);

DxfPrimitive* GetDxfPrimitiveListHead();
void SetDxfPrimitiveListHead(DxfPrimitive* head);
// Where the next record's address goes (the last record's next field), null with no list.
DxfPrimitive** GetDxfPrimitiveListTail();
void SetDxfPrimitiveListTail(DxfPrimitive** tail);
// Stores `value` in the tail link when there is one (null closes the list).
void TerminateDxfPrimitiveList(DxfPrimitive* value);

// Forgets the list under construction without freeing it (tests, and a reset of the reader).
void ResetDxfPrimitiveListBuilder();
