#pragma once
// What the drawing-list builders need from outside the sheets: memory for a record, a private
// copy of a text (freed with the record), and the collector of pending connection points. The
// view's drawing-record helpers implement it; the program installs that implementation at
// start-up, and tests install a double.
#include <cstddef>

class DrawingListServices {
 public:
  virtual ~DrawingListServices() = default;
  // Memory for one record, or null when there is none (the record is then left out).
  virtual void* AllocBlock(std::size_t size) = 0;
  // Gives back a record from AllocBlock that never joined a list.
  virtual void FreeBlock(void* block) = 0;
  // A copy of `text` that FreeDxfPrimitiveList frees with its record, or null.
  virtual char* DupString(const char* text) = 0;
  // Takes a connection point instead of a record: kind 0 plain, 1 T-junction.
  virtual int AddConnectionPoint(int x, int y, int t_junction) = 0;
};

// The services the builders use; null restores the built-in default, which allocates with the
// record pool, copies texts with malloc and drops connection points.
void SetDrawingListServices(DrawingListServices* services);
DrawingListServices& GetDrawingListServices();
