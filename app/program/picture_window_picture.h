#pragma once
// The picture a picture window shows: File > Open measures the file as one picture kind (a GIF
// or JPEG read into memory, a bitmap or metafile file by name), and once the window is open the
// measured record becomes its view's overlay, which draws it under everything else.
#include <memory>
#include <string>

#include "app/file_commands/file_commands.h"
#include "kb/draw_primitive.h"

class PictureWindowPicture {
 public:
  explicit PictureWindowPicture(std::string image_library)
      : image_library_(std::move(image_library)) {}
  ~PictureWindowPicture();
  PictureWindowPicture(const PictureWindowPicture&) = delete;
  PictureWindowPicture& operator=(const PictureWindowPicture&) = delete;

  // Reads `path` as `kind` and measures it: its size in 1/1024 units. A file that is not a
  // picture of that kind is kOtherKind; one that begins as that kind but cannot be read is
  // kDamaged (the record measured before is dropped either way).
  PictureReading Measure(const std::string& path, PictureKind kind, int* width, int* height);
  // Gives the measured record to the window of `row` (its picture kind word set to `kind`);
  // nothing without a measured record.
  void HandToWindow(int row, int kind);

 private:
  bool MeasureFile(const std::string& path, PictureKind kind, int* width, int* height);
  void Drop();

  std::string image_library_;
  DrawPrimitive record_{};
  std::string name_;  // the file name records of kinds 11 and 17 point to
  bool measured_ = false;
  bool library_failed_ = false;  // the image library did not load (and said so)
};
