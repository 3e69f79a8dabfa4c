#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <mutex>

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Read on first use so callers during static initialisation still get a sane start; the
// variable below makes that first use happen at load time in the usual case.
SteadyClock::time_point ProgramStart() {
  static const SteadyClock::time_point start = SteadyClock::now();
  return start;
}
const SteadyClock::time_point kLoadTime = ProgramStart();

// The override is rare and only set by tests; the flag keeps the common path lock-free.
std::atomic<bool> g_overridden{false};
std::mutex g_override_mutex;
std::function<int64_t()>& Override() {
  static std::function<int64_t()> clock;
  return clock;
}

}  // namespace

int64_t NowMs() {
  if (g_overridden.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(g_override_mutex);
    if (Override()) return Override()();
  }
  return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - ProgramStart())
      .count();
}

std::function<int64_t()> SetClockForTesting(std::function<int64_t()> clock) {
  std::lock_guard<std::mutex> lock(g_override_mutex);
  std::function<int64_t()> previous = std::move(Override());
  Override() = std::move(clock);
  g_overridden.store(static_cast<bool>(Override()), std::memory_order_release);
  return previous;
}

ScopedFakeClock::ScopedFakeClock(int64_t start_ms)
    : now_ms_(start_ms), previous_(SetClockForTesting([this] { return now_ms_.load(); })) {}

ScopedFakeClock::~ScopedFakeClock() { SetClockForTesting(std::move(previous_)); }

}  // namespace platform
