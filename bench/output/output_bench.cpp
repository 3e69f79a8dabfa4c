// Opening pictures: a 1920 x 1080 GIF decoded by our decoder and by giflib (the yardstick,
// in the same run), and a 12-megapixel JPEG converted by the image library (goal: a picture
// opens without a wait, under 250 ms).
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <jpeglib.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "view/gif_picture.h"
#include "view/jpeg_conversion.h"

namespace {

// Writes a synthetic GIF and JPEG to temporary files and times how long they take to open. Each
// picture is encoded once, when its path is first asked for, and the benchmarks ask before their
// loops, so encoding is not timed. The two GIF benchmarks read the same file, which makes their
// figures comparable. The main function deletes both files after the run.
std::string TempPath(const char* name) {
  return "/tmp/kestrane_bench_" + std::to_string(::getpid()) + "_" + name;
}

// A photo-like 1920 x 1080 picture: smooth areas with some noise, 256 colours.
const std::string& GifFile() {
  static const std::string path = [] {
    const std::string p = TempPath("picture.gif");
    const int w = 1920, h = 1080;
    int error = 0;
    GifFileType* gif = EGifOpenFileName(p.c_str(), false, &error);
    std::vector<GifColorType> colors(256);
    for (int i = 0; i < 256; ++i)
      colors[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                   static_cast<GifByteType>(i / 2)};
    ColorMapObject* map = GifMakeMapObject(256, colors.data());
    EGifPutScreenDesc(gif, w, h, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr);
    std::mt19937 random(1);
    std::vector<GifPixelType> row(w);
    for (int y = 0; y < h; ++y) {
      // The masked block sum steps every 128 pixels and the random part adds 0 to 3: x = 128, y =
      // 0 gives 16 to 19. Sums above 255 wrap, so 373 gives 112 before the noise.
      for (int x = 0; x < w; ++x)
        row[x] = static_cast<GifPixelType>(((x / 8 + y / 8) & 0xF0) | (random() & 3));
      EGifPutLine(gif, row.data(), w);
    }
    EGifCloseFile(gif, &error);
    // The screen descriptor call made its own copy of the map, so this one is still ours to free.
    GifFreeMapObject(map);
    return p;
  }();
  return path;
}

// A 4,000 x 3,000 JPEG of gradients.
const std::string& JpegFile() {
  static const std::string path = [] {
    const std::string p = TempPath("photo.jpg");
    const int w = 4000, h = 3000;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before the compressor is created, since creation can
    // already report errors.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    std::FILE* file = std::fopen(p.c_str(), "wb");
    jpeg_stdio_dest(&info, file);
    info.image_width = w;
    info.image_height = h;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality comes
    // after, or the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(w * 3);
    while (info.next_scanline < static_cast<unsigned>(h)) {
      // The library advances next_scanline as rows are written, which is also what ends the loop.
      const unsigned y = info.next_scanline;
      for (int x = 0; x < w; ++x) {
        // Red grows from 0 to 254 across the picture (x = 2000 gives 127), green does the same
        // downwards, and blue repeats every 256 pixels along x + y.
        row[3 * x] = static_cast<unsigned char>(x * 255 / w);
        row[3 * x + 1] = static_cast<unsigned char>(y * 255 / h);
        row[3 * x + 2] = static_cast<unsigned char>((x + y) & 0xFF);
      }
      unsigned char* rows[1] = {row.data()};
      jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // Finishing the compression flushes the last bytes, so the file may be closed only after it.
    std::fclose(file);
    jpeg_destroy_compress(&info);
    return p;
  }();
  return path;
}

void BM_GifOurs(benchmark::State& state) {
  const std::string& path = GifFile();
  for (auto _ : state) {
    view::CGifPicture picture(path, nullptr);
    benchmark::DoNotOptimize(picture.Reload());
  }
}
BENCHMARK(BM_GifOurs)->Unit(benchmark::kMillisecond);

void BM_GifGiflib(benchmark::State& state) {
  const std::string& path = GifFile();
  for (auto _ : state) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    benchmark::DoNotOptimize(DGifSlurp(gif));
    // Closing also frees the decoded images, so the yardstick's time covers opening, decoding and
    // release.
    DGifCloseFile(gif, &error);
  }
}
BENCHMARK(BM_GifGiflib)->Unit(benchmark::kMillisecond);

void BM_Jpeg12Megapixels(benchmark::State& state) {
  const std::string& path = JpegFile();
  for (auto _ : state) {
    int length = 0;
    view::JpegConversionRequest request;
    request.source = path;
    request.library_path = KESTRANE_IMAGE_LIBRARY;
    request.length = &length;
    benchmark::DoNotOptimize(view::ConvertJpegFile(request));
  }
}
BENCHMARK(BM_Jpeg12Megapixels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // If a filter left a picture's benchmark out, this call first writes the picture and then
  // deletes it.
  std::remove(GifFile().c_str());
  std::remove(JpegFile().c_str());
  return 0;
}
