#pragma once
// Test GIFs written by giflib, and its own reading of them: the decoder we compare with.

#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace view::testing {

struct GifFrame {
  int width = 0, height = 0;
  int color_bits = 1;  // the local table holds 2^color_bits entries
  bool interlaced = false;
  std::vector<std::uint8_t> pixels;  // display order, top row first
};

struct GifSpec {
  int screen_width = 0, screen_height = 0;
  int global_color_bits = 0;  // 0: no global table, every frame has a local one
  bool extensions = false;    // a graphic control, comment, plain text and application block
  std::vector<GifFrame> frames;
};

inline ColorMapObject* MakeMap(int bits) {
  std::vector<GifColorType> colors(1u << bits);
  for (std::size_t i = 0; i < colors.size(); ++i)
    colors[i] = {static_cast<GifByteType>(i * 7), static_cast<GifByteType>(255 - i),
                 static_cast<GifByteType>(i * 3)};
  return GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
}

// Writes `spec` to `path`; false when giflib refuses.
inline bool WriteGif(const std::string& path, const GifSpec& spec) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  if (gif == nullptr) return false;
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = spec.global_color_bits > 0 ? MakeMap(spec.global_color_bits) : nullptr;
  bool ok = EGifPutScreenDesc(gif, spec.screen_width, spec.screen_height, 8, 0, global) == GIF_OK;
  if (global != nullptr) GifFreeMapObject(global);
  for (const GifFrame& frame : spec.frames) {
    if (spec.extensions) {
      const std::uint8_t control[4] = {0x05, 10, 0, 3};  // transparent index 3, delay 10
      const char comment[] = "made for a test";
      const std::uint8_t text[12] = {0, 0, 0, 0, 10, 0, 10, 0, 8, 8, 1, 0};
      const char application[11] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
      ok =
          ok && EGifPutExtension(gif, COMMENT_EXT_FUNC_CODE, sizeof comment - 1, comment) == GIF_OK;
      ok = ok && EGifPutExtension(gif, PLAINTEXT_EXT_FUNC_CODE, 12, text) == GIF_OK;
      ok = ok && EGifPutExtension(gif, APPLICATION_EXT_FUNC_CODE, 11, application) == GIF_OK;
      ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
    }
    ColorMapObject* local = spec.global_color_bits > 0 ? nullptr : MakeMap(frame.color_bits);
    ok = ok &&
         EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, frame.interlaced, local) == GIF_OK;
    if (local != nullptr) GifFreeMapObject(local);
    std::vector<int> order;
    if (frame.interlaced) {
      const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < frame.height; y += step[pass]) order.push_back(y);
    } else {
      for (int y = 0; y < frame.height; ++y) order.push_back(y);
    }
    for (int y : order) {
      std::vector<GifPixelType> row(frame.pixels.begin() + static_cast<long>(y) * frame.width,
                                    frame.pixels.begin() + static_cast<long>(y + 1) * frame.width);
      ok = ok && EGifPutLine(gif, row.data(), frame.width) == GIF_OK;
    }
  }
  return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

// giflib's rows of every image of the file, or nothing when it cannot read it.
inline std::vector<std::vector<std::uint8_t>> SlurpGif(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  std::vector<std::vector<std::uint8_t>> images;
  if (gif == nullptr) return images;
  if (DGifSlurp(gif) == GIF_OK) {
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& saved = gif->SavedImages[i];
      const std::size_t count =
          static_cast<std::size_t>(saved.ImageDesc.Width) * saved.ImageDesc.Height;
      images.emplace_back(saved.RasterBits, saved.RasterBits + count);
    }
  }
  DGifCloseFile(gif, &error);
  return images;
}

}  // namespace view::testing
