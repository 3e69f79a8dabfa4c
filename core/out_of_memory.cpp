#include "core/out_of_memory.h"

#include <cstdlib>

#include "core/message_texts.h"
#include "platform/message_box.h"

namespace {

constexpr std::size_t kReserveBytes = 64 * 1024;
constexpr long kOutOfMemoryMessage = 16;

void* g_reserve = nullptr;

}  // namespace

void AllocateMemoryReserve() {
  if (!g_reserve) g_reserve = std::malloc(kReserveBytes);
}

void HandleOutOfMemory() {
  std::free(g_reserve);
  g_reserve = nullptr;
  const char* text = GetMessageText(kOutOfMemoryMessage);
  platform::ShowMessageBox(0, text ? text : "Out of memory.",
                           platform::kMbOk | platform::kMbIconError);
  throw OutOfMemory();
}
