/*
 * Handles a failed allocation: gives back the reserve block, shows the message or puts it off,
 * then throws. During a PaintInProgress the message is only counted and the scheduler told, and
 * ShowPendingOutOfMemoryMessages shows it once painting is over. Otherwise an open message
 * deferral may keep the box.
 */
#include "core/out_of_memory.h"

#include <cstdlib>

#include "core/message_deferral.h"
#include "core/message_texts.h"
#include "core/show_message.h"
#include "platform/message_box.h"

namespace {

constexpr long kOutOfMemoryMessage = 16;

void* g_reserve = nullptr;
bool g_reserve_taken = false;
bool g_in_recovery = false;
int g_paint_depth = 0;
int g_pending_messages = 0;
DeferredMessageScheduler g_scheduler = nullptr;

void ShowOutOfMemoryMessage() {
  const char* text = GetMessageText(kOutOfMemoryMessage);
  ShowMessageBox(0, text ? text : "Out of memory.", platform::kMbError);
}

// Clears the flag also when the message box itself throws.
class RecoveryFlag {
 public:
  RecoveryFlag() { g_in_recovery = true; }
  ~RecoveryFlag() { g_in_recovery = false; }
  RecoveryFlag(const RecoveryFlag&) = delete;
  RecoveryFlag& operator=(const RecoveryFlag&) = delete;
};

}  // namespace

void AllocateMemoryReserve() {
  if (g_reserve_taken) return;
  g_reserve = std::malloc(kMemoryReserveBytes);
  // A failed malloc leaves the flag down, so a later call tries again.
  g_reserve_taken = g_reserve != nullptr;
}

bool HasMemoryReserve() { return g_reserve != nullptr; }

int OnOutOfMemoryCleanup() { return 1; }

bool IsRecoveringFromOutOfMemory() { return g_in_recovery; }

void HandleOutOfMemory() {
  {
    // Lives in an inner block, so the recovery flag is down again before the exception leaves.
    RecoveryFlag flag;
    // Freed before the box opens, which needs memory itself. Clearing the pointer makes a second
    // shortage free null, which does nothing.
    std::free(g_reserve);
    g_reserve = nullptr;
    OnOutOfMemoryCleanup();
    if (g_paint_depth > 0) {
      ++g_pending_messages;
      if (g_scheduler) g_scheduler();
    } else if (!DeferMessage([] { ShowOutOfMemoryMessage(); })) {
      // A painter's deferral holds the box until its paint has returned.
      ShowOutOfMemoryMessage();
    }
  }
  throw OutOfMemory();
}

PaintInProgress::PaintInProgress() { ++g_paint_depth; }
PaintInProgress::~PaintInProgress() { --g_paint_depth; }

DeferredMessageScheduler SetDeferredMessageScheduler(DeferredMessageScheduler scheduler) {
  DeferredMessageScheduler previous = g_scheduler;
  g_scheduler = scheduler;
  return previous;
}

int PendingOutOfMemoryMessages() { return g_pending_messages; }

void ShowPendingOutOfMemoryMessages() {
  if (g_paint_depth > 0) return;  // still painting: the scheduler is asked again later
  while (g_pending_messages > 0) {
    // Counted down first, so a box that throws or comes back here doesn't repeat its message.
    --g_pending_messages;
    ShowOutOfMemoryMessage();
  }
}

// The paint depth is left alone, because live PaintInProgress objects still have to lower it.
void ResetOutOfMemoryState() {
  std::free(g_reserve);
  g_reserve = nullptr;
  g_reserve_taken = false;
  g_in_recovery = false;
  g_pending_messages = 0;
}
