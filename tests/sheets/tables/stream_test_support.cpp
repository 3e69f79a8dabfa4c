/*
 * Runs test data through the compressor and the expander by way of temporary files, and makes data
 * to feed them. CompressBytes and ExpandBytes each keep one file open through the whole order of
 * calls, start, data, finish, and hand back plain bytes for a test to compare.
 */
#include "tests/sheets/tables/stream_test_support.h"

#include <random>

#include "sheets/compressed_stream.h"

Bytes ReadWholeFile(std::FILE* file) {
  Bytes out;
  // A file just written must be flushed or repositioned before it can be read.
  std::fflush(file);
  std::rewind(file);
  unsigned char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    out.insert(out.end(), buffer, buffer + n);
  return out;
}

Bytes CompressBytes(const Bytes& data, bool short_window, size_t piece) {
  std::FILE* file = std::tmpfile();
  // The flag outlives this call, so the earlier value is put back once the stream is finished.
  const int previous = SetShortWindowFlag(short_window ? 1 : 0);
  CompressToFile(nullptr, 0, file, kStreamStart);
  // piece must be above zero, or the loop would not advance. 70000 bytes in pieces of 32759 go as
  // 32759, 32759 and 4482; empty data makes no add call.
  for (size_t at = 0; at < data.size(); at += piece) {
    const size_t n = std::min(piece, data.size() - at);
    CompressToFile(data.data() + at, static_cast<long>(n), file, kStreamAdd);
  }
  CompressToFile(nullptr, 0, file, kStreamFinish);
  SetShortWindowFlag(previous);
  Bytes out = ReadWholeFile(file);
  std::fclose(file);
  return out;
}

Bytes ExpandBytes(const Bytes& stream, int request) {
  std::FILE* file = std::tmpfile();
  std::fwrite(stream.data(), 1, stream.size(), file);
  std::rewind(file);
  ExpandRequest start{file, nullptr, 0, 0};
  ExpandFromFile(&start);
  // At least one byte, so the buffer exists even for a request of zero or less.
  Bytes out(static_cast<size_t>(request > 0 ? request : 1));
  Bytes all;
  for (;;) {
    ExpandRequest read{file, out.data(), request, 1};
    const int n = ExpandFromFile(&read);
    // The end of the data and a failure both stop here, so a damaged stream returns what came out
    // before it.
    if (n <= 0) break;
    all.insert(all.end(), out.begin(), out.begin() + n);
  }
  ExpandRequest end{file, nullptr, 0, 3};
  ExpandFromFile(&end);
  std::fclose(file);
  return all;
}

Bytes RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  Bytes out(n);
  for (auto& b : out) b = static_cast<unsigned char>(rng());
  return out;
}

Bytes CircuitLikeText(size_t n, unsigned seed) {
  static const char* const kLines[] = {"OBJ VALVE_%d 3/2-Wegeventil %d %d 0\n",
                                       "SLOT pressure FLOAT %d.%d\n",
                                       "CONNECT P%d A%d\n",
                                       "POS %04d %04d 1.000000 1\n",
                                       "LINE %d %d %d %d\n",
                                       "TEXT \"Zylinder %d\" %d\n",
                                       "                                        \n"};
  std::mt19937 rng(seed);
  Bytes out;
  char line[128];
  while (out.size() < n) {
    const char* format = kLines[rng() % 7];
    // Four ints are passed whatever the format; snprintf ignores the ones it does not use. len is
    // used unchecked, so a new format must take only ints and fit in line.
    const int len = std::snprintf(line, sizeof line, format, static_cast<int>(rng() % 500),
                                  static_cast<int>(rng() % 10000), static_cast<int>(rng() % 100),
                                  static_cast<int>(rng() % 10000));
    out.insert(out.end(), line, line + len);
  }
  out.resize(n);
  return out;
}
