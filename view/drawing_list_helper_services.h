#pragma once
// The view's helpers offered to the sheets' drawing-list builders; the program installs one
// with SetDrawingListServices at start-up.
#include "sheets/drawing_list_services.h"

class DrawingListHelperServices final : public DrawingListServices {
 public:
  void* AllocBlock(std::size_t size) override;
  void FreeBlock(void* block) override;
  char* DupString(const char* text) override;
  int AddConnectionPoint(int x, int y, int t_junction) override;
};
