#include "core/out_of_memory.h"

#include <cstdlib>
#include <string>

#include "core/message_deferral.h"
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
  const std::string message = text ? text : "Out of memory.";
  const auto show = [message] {
    platform::ShowMessageBox(0, message, platform::kMbOk | platform::kMbIconError);
  };
  if (!DeferMessage(show)) show();
  throw OutOfMemory();
}
