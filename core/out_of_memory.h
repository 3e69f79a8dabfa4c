#pragma once
#include <stdexcept>

// Running out of memory ends the command that is running, not the program: HandleOutOfMemory
// frees the reserve block, shows message 16 and throws OutOfMemory, which the command's
// recovery point catches. Code below a recovery point therefore never sees it return.

class OutOfMemory : public std::runtime_error {
 public:
  OutOfMemory() : std::runtime_error("out of memory") {}
};

// Shows the out-of-memory message and throws OutOfMemory; never returns.
[[noreturn]] void HandleOutOfMemory();

// The reserve block is a cushion that is given back to the heap at the first shortage, so
// that showing the message and unwinding still find memory. It is allocated at start-up and
// after each recovery.
void AllocateMemoryReserve();
