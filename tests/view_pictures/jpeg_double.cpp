// A stand-in image library for the busy-flag race: it counts callers inside the conversion and
// keeps the largest count seen, holding each call a moment so overlaps would show.
#include <atomic>
#include <cstddef>
#include <thread>

namespace {
std::atomic<int> g_inside{0};
std::atomic<int> g_most{0};
std::atomic<int> g_calls{0};
}  // namespace

extern "C" __attribute__((visibility("default"))) int DLLConvertJPG(const char*, const char*,
                                                                    unsigned char** output,
                                                                    void* (*allocate)(std::size_t),
                                                                    const int*) {
  const int now = ++g_inside;
  int most = g_most.load();
  while (now > most && !g_most.compare_exchange_weak(most, now)) {
  }
  ++g_calls;
  std::this_thread::yield();
  *output = static_cast<unsigned char*>(allocate(4));
  --g_inside;
  return *output != nullptr ? 4 : 0;
}

extern "C" __attribute__((visibility("default"))) int DoubleMostInside() { return g_most.load(); }
extern "C" __attribute__((visibility("default"))) int DoubleCalls() { return g_calls.load(); }
