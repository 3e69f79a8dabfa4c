// Every stored seed of the wiring fuzz target, replayed through the target's own harness, so an
// input once found to crash or hang stays mended in builds without the fuzzer (a sheet whose
// wiring loops back on itself once overflowed the stack when a part of it was deleted).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::uint8_t> SeedBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WiringCheckSeedsTest, EveryStoredSeedRunsToItsEnd) {
  const std::filesystem::path seeds = KESTRANE_WIRING_SEEDS;
  int replayed = 0;
  bool loop_seed_seen = false;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::vector<std::uint8_t> bytes = SeedBytes(entry.path());
    EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
    loop_seed_seen |= entry.path().filename() == "regression-wiring-loop";
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
  EXPECT_TRUE(loop_seed_seen) << "the looping sheet's input is among the seeds";
}

}  // namespace
