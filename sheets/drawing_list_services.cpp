#include "sheets/drawing_list_services.h"

#include <cstdlib>
#include <cstring>

#include "kb/record_pool.h"

namespace {

// Used until the view installs its helpers: records and texts are made exactly as the view's
// helpers make them, so a list built before start-up completes is freed the same way.
class DefaultDrawingListServices final : public DrawingListServices {
 public:
  void* AllocBlock(std::size_t size) override { return ::AllocBlock(size); }
  void FreeBlock(void* block) override { ::FreeBlock(block); }
  char* DupString(const char* text) override {
    if (!text) return nullptr;
    const std::size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy) std::memcpy(copy, text, length + 1);
    return copy;
  }
  int AddConnectionPoint(int, int, int) override { return 0; }
};

DefaultDrawingListServices g_default_services;
DrawingListServices* g_services = &g_default_services;

}  // namespace

void SetDrawingListServices(DrawingListServices* services) {
  g_services = services ? services : &g_default_services;
}

DrawingListServices& GetDrawingListServices() { return *g_services; }
