/*
 * Passes the sheets' drawing-list calls on to the global functions of the same names; the leading
 * :: keeps a member from calling itself.
 */
#include "view/drawing_list_helper_services.h"

#include "kb/record_pool.h"
#include "view/drawing_list_helpers.h"

void* DrawingListHelperServices::AllocBlock(std::size_t size) { return ::AllocBlock(size); }
void DrawingListHelperServices::FreeBlock(void* block) { ::FreeBlock(block); }
char* DrawingListHelperServices::DupString(const char* text) { return ::DupString(text); }
int DrawingListHelperServices::AddConnectionPoint(int x, int y, int t_junction) {
  return ::AddConnectionPoint(x, y, t_junction);
}
