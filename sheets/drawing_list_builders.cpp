/*
 * Appends drawing records to a single global list, keeping the head and the address of the link to
 * fill next. Each Add function allocates a record, fills it and links it last, so running out of
 * memory drops that record and leaves the list intact. Circles and dots on certain layers can go
 * to the services as connection points instead. The finished list is closed through the tail link
 * and fetched by its head.
 */
#include "sheets/drawing_list_builders.h"

#include <cstring>
#include <new>

#include "sheets/drawing_list_services.h"

namespace {

// The tail is the address of a `next` field, not of a record. After A is appended it is &A.next;
// appending B stores B there and moves the tail to &B.next.
struct ListUnderConstruction {
  DxfPrimitive* head = nullptr;
  DxfPrimitive** tail = nullptr;
};

ListUnderConstruction g_list;

bool LayerIs(const char* layer, const char* name) {
  return layer != nullptr && std::strcmp(layer, name) == 0;
}

// A zero-filled record of type T with its type set, or null when there is no memory.
template <typename T>
T* NewRecord(int type) {
  // The memory comes from the installed services and the record is constructed in place, so it
  // must go back through FreeBlock and not through delete.
  void* memory = GetDrawingListServices().AllocBlock(sizeof(T));
  if (!memory) return nullptr;
  T* record = new (memory) T{};
  record->type = type;
  record->next = nullptr;
  return record;
}

// The head decides whether a list has begun. Once it is null the next record becomes the head,
// even if the tail still points into an earlier list.
void Append(DxfPrimitive* record) {
  if (g_list.head == nullptr)
    g_list.head = record;
  else if (g_list.tail != nullptr)
    *g_list.tail = record;
  g_list.tail = &record->next;
}

}  // namespace

void AddLinePrimitive(int x1, int y1, int x2, int y2) {
  auto* record = NewRecord<DxfLinePrimitive>(kDxfPrimitiveLine);
  if (!record) return;
  record->x1 = x1;
  record->y1 = y1;
  record->x2 = x2;
  record->y2 = y2;
  Append(record);
}

void AddStyledLinePrimitive(int x1, int y1, int x2, int y2, int width, int colour, int style) {
  // Walkers of the list must therefore handle both line types: a styled request with default
  // values leaves a plain record.
  if (width == 0 && colour == 0 && style == kDxfStyleSolid) {
    AddLinePrimitive(x1, y1, x2, y2);
    return;
  }
  auto* record = NewRecord<DxfStyledLinePrimitive>(kDxfPrimitiveStyledLine);
  if (!record) return;
  record->x1 = x1;
  record->y1 = y1;
  record->x2 = x2;
  record->y2 = y2;
  record->width = width;
  record->colour = colour;
  record->style = style;
  Append(record);
}

void AddCirclePrimitive(int cx, int cy, int radius, int colour, int style, const char* layer,
                        int connection_flag) {
  // Both the flag and the layer must match. With the flag at 0, a circle on the connection layer
  // is still drawn as a record.
  if (connection_flag && LayerIs(layer, kDxfConnectionLayer)) {
    GetDrawingListServices().AddConnectionPoint(cx, cy, 0);
    return;
  }
  auto* record = NewRecord<DxfCirclePrimitive>(kDxfPrimitiveCircle);
  if (!record) return;
  record->cx = cx;
  record->cy = cy;
  record->radius = radius;
  record->colour = colour;
  record->style = style;
  Append(record);
}

void AddArcPrimitive(int cx, int cy, int radius, int start, int end, int width, int colour,
                     int style) {
  auto* record = NewRecord<DxfArcPrimitive>(kDxfPrimitiveArc);
  if (!record) return;
  record->cx = cx;
  record->cy = cy;
  record->radius = radius;
  record->start = start;
  record->end = end;
  record->width = width;
  record->colour = colour;
  record->style = style;
  Append(record);
}

void AddSolidPrimitive(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int colour) {
  auto* record = NewRecord<DxfSolidPrimitive>(kDxfPrimitiveSolid);
  if (!record) return;
  record->x1 = x1;
  record->y1 = y1;
  record->x2 = x2;
  record->y2 = y2;
  record->x3 = x3;
  record->y3 = y3;
  record->x4 = x4;
  record->y4 = y4;
  record->colour = colour;
  Append(record);
}

void AddDotPrimitive(int cx, int cy, int size, int colour, int style, const char* layer,
                     int connection_flag) {
  if (connection_flag &&
      (LayerIs(layer, kDxfConnectionLayer) || LayerIs(layer, kDxfTJunctionLayer))) {
    // The last argument tells the two kinds apart: 1 from a dot, 0 from a circle.
    GetDrawingListServices().AddConnectionPoint(cx, cy, 1);
    return;
  }
  auto* record = NewRecord<DxfDotPrimitive>(kDxfPrimitiveDot);
  if (!record) return;
  record->cx = cx;
  record->cy = cy;
  record->size = size;
  record->colour = colour;
  record->style = style;
  Append(record);
}

void AddTextPrimitive(int x, int y, int height, int h_justify, int v_align, int colour,
                      int rotation, const char* text) {
  if (text == nullptr || text[0] == '\0') return;
  DrawingListServices& services = GetDrawingListServices();
  auto* record = NewRecord<DxfTextPrimitive>(kDxfPrimitiveText);
  if (!record) return;
  // A text record without its text would reach the drawers with a null text: leave it out.
  char* copy = services.DupString(text);
  if (!copy) {
    // The record isn't linked yet, so it can be dropped without touching the list. Its destructor
    // is called by hand because it was built with placement new.
    record->~DxfTextPrimitive();
    services.FreeBlock(record);
    return;
  }
  record->x = x;
  record->y = y;
  record->height = height;
  record->h_justify = h_justify;
  record->v_align = v_align;
  record->colour = colour;
  record->rotation = rotation;
  record->text = copy;
  Append(record);
}

DxfPrimitive* GetDxfPrimitiveListHead() { return g_list.head; }
// Leaves the tail alone. After setting null, closing the list before an append would write through
// the old link, so clear the tail too when the list may stay empty.
void SetDxfPrimitiveListHead(DxfPrimitive* head) { g_list.head = head; }
DxfPrimitive** GetDxfPrimitiveListTail() { return g_list.tail; }
void SetDxfPrimitiveListTail(DxfPrimitive** tail) { g_list.tail = tail; }

// Leaves the tail where it is, so a later append overwrites the value stored here.
void TerminateDxfPrimitiveList(DxfPrimitive* value) {
  if (g_list.tail != nullptr) *g_list.tail = value;
}

void ResetDxfPrimitiveListBuilder() { g_list = ListUnderConstruction{}; }
