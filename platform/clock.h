#pragma once
// The program's millisecond clock, in place of clock(): monotonic wall time since the program
// started, unaffected by changes of the system time. Tests replace it to make timing exact.

#include <atomic>
#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since the program started (or whatever the test clock says).
int64_t NowMs();

// Makes NowMs() return what `clock` returns; an empty function restores the real clock.
// Returns the override that was in place before (empty when none).
std::function<int64_t()> SetClockForTesting(std::function<int64_t()> clock);

// A hand-driven clock for tests, installed for the guard's lifetime:
//   ScopedFakeClock clock(1000);  ...  clock.Advance(500);  // NowMs() == 1500
class ScopedFakeClock {
 public:
  explicit ScopedFakeClock(int64_t start_ms = 0);
  ~ScopedFakeClock();
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;

  void Advance(int64_t ms) { now_ms_ += ms; }
  void Set(int64_t ms) { now_ms_ = ms; }
  int64_t now() const { return now_ms_.load(); }

 private:
  std::atomic<int64_t> now_ms_;
  std::function<int64_t()> previous_;
};

}  // namespace platform
