#pragma once
// GIF pictures (87a and 89a): the file is scanned when the picture is made, its images are
// decoded by our own LZW decoder on Reload, and the first image is drawn: on screen through a
// device bitmap (with a halftoned copy for zoomed-out views), on a printer stretched directly.
// Animation data are read and kept, never played.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "view/dib_format.h"
#include "view/picture_copies.h"

namespace view {

inline constexpr int kGifRead = 0;
inline constexpr int kGifCannotOpen = -1;
inline constexpr int kGifOutOfMemory = -2;
inline constexpr int kGifFormatError = -3;
inline constexpr int kGifBadCodeSize = -5;

// An image of more pixels is refused before anything is allocated for it.
inline constexpr std::int64_t kMaxGifImagePixels = std::int64_t{1} << 26;

struct GifImage {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  // 256 RGB triples: the image's own table or the picture's, entries it does not set black.
  std::vector<std::uint8_t> colors;
  // Colour indices, top row first, `width` bytes a row.
  std::vector<std::uint8_t> pixels;
  int transparent_index = -1;
  int delay = 0;      // hundredths of a second
  int number = 0;     // 1-based
  int bad_codes = 0;  // codes past the table: decoding stopped there
};

class CGifPicture {
 public:
  // Scans the file: header, screen descriptor, and the blocks, counting the images.
  CGifPicture(const std::string& file_name, const char* second_name);
  // Decodes every image of a picture that scanned well; returns the result code (0 and no
  // change for one that did not).
  int Reload();
  // Decoding from bytes already in memory (the scan and the decode in one step).
  static std::unique_ptr<CGifPicture> FromBytes(const std::uint8_t* data, std::size_t size);

  // The first image on a screen device at `at`; 1 stretched, 0 copied, -1 without an image.
  int Draw(platform::Canvas& canvas, platform::Point at, const platform::Rect& box, double zoom);
  // The first image stretched to (-zoom x x, -zoom x y), zoom times its size; -1 without one.
  int DrawForPrint(platform::Canvas& canvas, double zoom, int x, int y);

  int result() const { return result_; }
  const std::string& file_name() const { return file_name_; }
  const std::string& second_name() const { return second_name_; }
  int screen_width() const { return screen_width_; }
  int screen_height() const { return screen_height_; }
  int background_index() const { return background_index_; }
  int image_count() const { return image_count_; }
  const std::vector<GifImage>& images() const { return images_; }
  // The first image as an 8-bit bottom-up bitmap; false without a decoded image.
  bool FirstImageDib(DibData* out) const;
  const PictureScreenCopies& screen_copies() const { return copies_; }

 private:
  CGifPicture() = default;
  // Reads the blocks of `bytes`, decoding pixels when asked.
  int ReadBlocks(const std::uint8_t* data, std::size_t size, bool decode);
  bool EnsureFirstDib();

  int result_ = kGifCannotOpen;
  std::string file_name_;
  std::string second_name_;
  int screen_width_ = 0, screen_height_ = 0;
  int background_index_ = 0;
  bool has_global_table_ = false;
  std::vector<std::uint8_t> global_colors_;
  int image_count_ = 0;
  std::vector<GifImage> images_;
  DibData first_dib_;
  bool first_dib_made_ = false;
  PictureScreenCopies copies_;
};

}  // namespace view
