#pragma once
#include <cstddef>
#include <stdexcept>
#include <utility>

// Running out of memory ends the command that is running, not the program: HandleOutOfMemory
// frees the reserve block, shows message 16 and throws OutOfMemory, which the command's
// recovery point (AtRecoveryPoint, or a catch at the command boundary) turns into its failure
// value. Code below a recovery point therefore never sees it return. With no command running
// the exception reaches the program's outermost catch, which ends the program after the
// message.

class OutOfMemory : public std::runtime_error {
 public:
  OutOfMemory() : std::runtime_error("out of memory") {}
};

inline constexpr std::size_t kMemoryReserveBytes = 64000;

// Sets the in-recovery flag, frees the reserve once, runs OnOutOfMemoryCleanup, shows message
// 16 (or defers it while a paint runs), clears the flag and throws OutOfMemory.
[[noreturn]] void HandleOutOfMemory();

// The clean-up hook of HandleOutOfMemory; it does nothing else and answers 1.
int OnOutOfMemoryCleanup();

// 1 while HandleOutOfMemory runs.
bool IsRecoveringFromOutOfMemory();

// The reserve block is a cushion given back to the heap at the first shortage, so that showing
// the message and unwinding still find memory. It is taken once, at start-up: a later call,
// also after the reserve was released, takes nothing.
void AllocateMemoryReserve();
bool HasMemoryReserve();

// A message box must not open inside a paint (the window would be painted again from the box's
// own event loop). While a PaintInProgress lives, HandleOutOfMemory counts its message instead
// of showing it and calls the scheduler, which the window layer sets to show the pending
// messages once the paint has returned.
class PaintInProgress {
 public:
  PaintInProgress();
  ~PaintInProgress();
  PaintInProgress(const PaintInProgress&) = delete;
  PaintInProgress& operator=(const PaintInProgress&) = delete;
};
using DeferredMessageScheduler = void (*)();
DeferredMessageScheduler SetDeferredMessageScheduler(DeferredMessageScheduler scheduler);
int PendingOutOfMemoryMessages();
// Shows each deferred message (outside a paint) and forgets them.
void ShowPendingOutOfMemoryMessages();

// Forgets the reserve (freeing it), the flag and pending messages; for tests.
void ResetOutOfMemoryState();

// Runs `operation` as a protected operation: an out-of-memory inside it returns `failure`.
template <typename Result, typename Operation>
Result AtRecoveryPoint(Result failure, Operation&& operation) {
  try {
    return std::forward<Operation>(operation)();
  } catch (const OutOfMemory&) {
    return failure;
  }
}
