// The compressor finds its matches through an index of the window; the files it writes must
// stay byte for byte those of the plain scan it replaced (kept as ReferenceCompressor), so
// that every reader and every stored file sees the same streams as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "sheets/stream_compressor.h"
#include "tests/sheets/tables/reference_compressor.h"
#include "tests/sheets/tables/stream_test_support.h"

namespace {

namespace fs = std::filesystem;

struct Calls {
  size_t piece = 32759;    // bytes a call adds
  size_t flush_every = 0;  // a Flush after so many calls; 0: none
};

template <class Compressor>
Bytes Encode(const Bytes& data, bool short_window, Calls calls) {
  auto compressor = std::make_unique<Compressor>();
  std::FILE* file = std::tmpfile();
  compressor->Start(file, short_window);
  size_t count = 0;
  for (size_t at = 0; at < data.size(); at += calls.piece) {
    const size_t n = std::min(calls.piece, data.size() - at);
    if (calls.flush_every != 0 && ++count % calls.flush_every == 0) {
      compressor->Flush(data.data() + at, n);
    } else {
      compressor->Add(data.data() + at, n);
    }
  }
  compressor->Finish(nullptr, 0);
  Bytes out = ReadWholeFile(file);
  std::fclose(file);
  return out;
}

// Both variants, compared with the reference and read back.
void ExpectSameStreams(const Bytes& data, const std::string& what, Calls calls = {}) {
  for (bool short_window : {true, false}) {
    const Bytes ours = Encode<StreamCompressor>(data, short_window, calls);
    const Bytes reference = Encode<ReferenceCompressor>(data, short_window, calls);
    ASSERT_EQ(ours, reference) << what << (short_window ? ", short window" : ", long window")
                               << ", " << data.size() << " bytes in pieces of " << calls.piece;
    ASSERT_EQ(ExpandBytes(ours), data) << what;
  }
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program's own data files (knowledge-base texts, sheets, language and symbol files) and
// the circuit files of the fuzzing seeds.
std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const char* folder : {"data", "fuzz/corpus"}) {
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(KESTRANE_SOURCE_DIR) / folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// `period` random bytes over and over, a byte changed every `mutate_every` bytes (0: never):
// many starts then match equally far, and the leftmost must still win.
Bytes Periodic(size_t n, size_t period, size_t mutate_every, unsigned seed) {
  const Bytes unit = RandomBytes(period, seed);
  Bytes out(n);
  std::mt19937 rng(seed + 1);
  for (size_t i = 0; i < n; ++i) {
    out[i] = unit[i % period];
    if (mutate_every != 0 && rng() % mutate_every == 0) out[i] = static_cast<unsigned char>(rng());
  }
  return out;
}

Bytes FewSymbols(size_t n, int symbols, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes out(n);
  for (auto& b : out) b = static_cast<unsigned char>('a' + rng() % static_cast<unsigned>(symbols));
  return out;
}

TEST(CompressorOutput, RepositoryFilesGiveTheReferenceStreams) {
  const std::vector<fs::path> files = CorpusFiles();
  ASSERT_GT(files.size(), 50u) << "corpus under " << KESTRANE_SOURCE_DIR;
  Bytes all;
  for (const fs::path& path : files) {
    const Bytes data = ReadFile(path);
    ExpectSameStreams(data, path.string());
    all.insert(all.end(), data.begin(), data.end());
  }
  // One long stream: the window wraps hundreds of times and blocks end mid-file.
  ExpectSameStreams(all, "all files");
  ExpectSameStreams(all, "all files, small calls and flushes", {4093, 5});
}

TEST(CompressorOutput, SizesAroundWindowAndBlockEdges) {
  for (size_t size :
       {0,    1,    2,     3,     4,     5,     63,    64,    65,    508,   509,   510,  511,
        512,  513,  514,   1021,  1022,  1023,  1024,  1025,  2046,  2047,  2048,  2049, 4095,
        4096, 4097, 32756, 32757, 32758, 32759, 32760, 32761, 65518, 65519, 65520, 65521}) {
    ExpectSameStreams(RandomBytes(size, static_cast<unsigned>(size)), "random");
    ExpectSameStreams(CircuitLikeText(size, static_cast<unsigned>(size)), "circuit text");
    ExpectSameStreams(Periodic(size, 37, 50, static_cast<unsigned>(size)), "periodic");
  }
}

TEST(CompressorOutput, RepetitiveInputs) {
  struct Case {
    size_t period, mutate_every;
  };
  for (const Case c : {Case{1, 0}, Case{1, 97}, Case{2, 0}, Case{3, 0}, Case{3, 40}, Case{7, 0},
                       Case{63, 0}, Case{64, 0}, Case{65, 13}, Case{508, 0}, Case{509, 0},
                       Case{510, 0}, Case{511, 0}, Case{512, 300}, Case{700, 0}}) {
    const std::string what =
        "period " + std::to_string(c.period) + " mutated every " + std::to_string(c.mutate_every);
    ExpectSameStreams(Periodic(70000, c.period, c.mutate_every, 5), what);
  }
  for (int symbols : {2, 3, 4, 16}) {
    ExpectSameStreams(FewSymbols(70000, symbols, 9), std::to_string(symbols) + " symbols");
  }
  ExpectSameStreams(Bytes(70000, 0), "zeros", {1000, 3});
  ExpectSameStreams(FewSymbols(20000, 2, 4), "two symbols, one byte a call", {1, 0});
}

// A match that wraps the window early leaves its end never written (zero); from then on the
// whole window is searched, so a few zeros at a block's end match there.
TEST(CompressorOutput, StartsNeverWrittenBeforeTheFirstWrapAreFound) {
  Bytes data;
  // 443 literals without a repeated three bytes take the dictionary from 7 to 450.
  for (int i = 0; i < 255; ++i) data.push_back(static_cast<unsigned char>(1 + i));
  for (int i = 255; i < 443; ++i) data.push_back(static_cast<unsigned char>(1 + (i * 2) % 255));
  // A 64-byte repeat of the start wraps at 450 and leaves 450..510 zero.
  data.insert(data.end(), data.begin(), data.begin() + 64);
  for (int i = 0; i < 4; ++i) data.push_back(0);
  data.push_back('x');
  ExpectSameStreams(data, "zeros after an early wrap");
}

}  // namespace
