#pragma once
// A picture that a new shape or label is drawn into once, to read back the pixels QPainter set.
// It grows to the largest size asked for and keeps its painter open between uses.

#include <QImage>
#include <QPainter>
#include <algorithm>

namespace platform::qt {

class ScratchPicture {
 public:
  explicit ScratchPicture(bool text_antialiasing = false) : text_antialiasing_(text_antialiasing) {}
  ~ScratchPicture() {
    if (painter_.isActive()) painter_.end();
  }
  ScratchPicture(const ScratchPicture&) = delete;
  ScratchPicture& operator=(const ScratchPicture&) = delete;

  // The unsmoothed painter on a picture at least `width` by `height`; what it held before is
  // left as it was, or undefined where the picture grew.
  QPainter& Painter(int width, int height) {
    if (image_.width() < width || image_.height() < height) {
      if (painter_.isActive()) painter_.end();
      image_ = QImage(std::max(width, image_.width()), std::max(height, image_.height()),
                      QImage::Format_RGB32);
      painter_.begin(&image_);
      painter_.setRenderHint(QPainter::Antialiasing, false);
      painter_.setRenderHint(QPainter::TextAntialiasing, text_antialiasing_);
    }
    return painter_;
  }
  QImage& image() { return image_; }

 private:
  bool text_antialiasing_;
  QImage image_;
  QPainter painter_;
};

}  // namespace platform::qt
