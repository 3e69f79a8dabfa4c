// Text output and measuring of the QImage canvas: reference points by the text alignment,
// escapement by turning the painter about the reference point, opaque cells in the
// background colour.

#include <QFontMetrics>

#include "platform/code_page.h"
#include "platform/qt/dib_image.h"
#include "platform/qt/qimage_canvas.h"
#include "platform/qt/qt_drawing_modes.h"
#include "platform/qt/text_cache.h"
#include "platform/text_placement.h"

namespace platform::qt {

// The length is passed on explicitly, so the view needs no terminating zero.
QString QImageCanvas::Decode(std::string_view text) const {
  const std::string utf8 = CodePageToUtf8(text, code_page_);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Uses the same cache, font and code page as the drawing below.
Size QImageCanvas::GetTextExtent(std::string_view text) {
  return text_cache_->Extent(state_.font, code_page_, text);
}

Size QImageCanvas::GetTextExtentPositions(std::string_view text, int* positions) {
  return text_cache_->ExtentPositions(state_.font, code_page_, text, positions);
}

FontMetrics QImageCanvas::GetFontMetrics() { return text_cache_->MetricsOf(state_.font); }

void QImageCanvas::TextOut(int x, int y, std::string_view text) {
  TextOutWithAdvances(x, y, text, nullptr);
}

// Draws at the reference point (x, y), turned by the font's escapement; `advances` (one per
// byte) replace the font's spacing when given.
void QImageCanvas::TextOutWithAdvances(int x, int y, std::string_view text, const int* advances) {
  // Empty text leaves before the background is filled, so not even an opaque cell appears.
  if (text.empty()) return;
  TextCache::Text& measured = text_cache_->Measure(state_.font, code_page_, text);
  const QFontMetrics& metrics = text_cache_->Metrics(state_.font);
  int width = 0;
  if (advances != nullptr) {
    // There must be one advance for each byte of text; advances of 8, 6 and 8 make a cell 22 wide.
    for (std::size_t i = 0; i < text.size(); ++i) width += advances[i];
  } else {
    width = measured.width;
  }
  const int ascent = metrics.ascent(), height = metrics.ascent() + metrics.descent();
  // Offset from the reference point to the top left corner of the text cell; the baseline lies
  // ascent below that corner.
  const Point cell = TextCellOffset(state_.text_align, width, ascent, height);
  const int dx = cell.x, dy = cell.y;

  // Escapement counts tenths of a degree, so 3600 is a full turn and counts as level.
  const bool turned = state_.font.escapement % 3600 != 0;
  if (!turned && advances == nullptr && !state_.font.underline && !state_.font.strike_out) {
    // Level text from the glyphs shaped when the label was first drawn, and from its stamp
    // once it comes again.
    if (state_.background_mode == BackgroundMode::kOpaque) {
      // The cell has to be filled before the glyphs, which are blended over it. It is a plain copy
      // whatever raster operation is set.
      FillBits(ClipBox(), x + dx, y + dy, x + dx + width, y + dy + height,
               ColorBits(state_.background_color), RasterOp::kCopyPen);
    }
    const QRgb colour = ToQRgb(MapColor(state_.text_color));
    // Without a stamp, because stamps are switched off or the cache returns none, the shaped glyph
    // runs are drawn instead.
    if (const TextStamp* stamp = text_stamps_ ? text_cache_->Stamp(measured) : nullptr) {
      const PixelBox clip = ClipBox();
      BlendTextStamp(*stamp, Pixels(), image_.width(),
                     {clip.left, clip.top, clip.right, clip.bottom}, x + dx, y + dy + ascent,
                     colour);
      return;
    }
    const QList<QGlyphRun>& runs = text_cache_->Runs(measured);
    PreparePainter(false, false);
    // Set after PreparePainter so that the text is blended normally whatever the raster operation.
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.setPen(QColor(colour));
    const QPointF baseline(x + dx, y + dy + ascent);
    for (const QGlyphRun& run : runs) painter_.drawGlyphRun(baseline, run);
    return;
  }
  const QString decoded = measured.decoded;  // a shared copy: drawing below may fill the cache
  const QFont& font = text_cache_->QtFont(state_.font);
  PreparePainter(false, false);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Paired with the restore at the end, without which later drawing would stay shifted and turned.
  painter_.save();
  // Moves the origin to the reference point, so the rotation turns about it and dx and dy apply
  // unchanged.
  painter_.translate(x, y);
  // Positive angles turn QPainter clockwise, hence the minus: an escapement of 900 becomes -90
  // degrees and the text runs upwards.
  if (turned) painter_.rotate(-state_.font.escapement / 10.0);
  if (state_.background_mode == BackgroundMode::kOpaque) {
    // Filled in the turned coordinates, so the cell tilts with its text.
    painter_.fillRect(QRect(dx, dy, width, height),
                      QColor(ToQRgb(MapColor(state_.background_color))));
  }
  painter_.setFont(font);
  painter_.setPen(QColor(ToQRgb(MapColor(state_.text_color))));
  if (advances == nullptr) {
    painter_.drawText(QPoint(dx, dy + ascent), decoded);
  } else {
    // Each byte is decoded and drawn by itself at the running sum of the advances: with 8, 6 and 8
    // the pieces start at dx, dx + 8 and dx + 14.
    int at = dx;
    for (std::size_t i = 0; i < text.size(); ++i) {
      painter_.drawText(QPoint(at, dy + ascent), Decode(text.substr(i, 1)));
      at += advances[i];
    }
  }
  painter_.restore();
}

// Lays the text out inside the box by the format bits alone; the text alignment used by TextOut is
// not consulted.
void QImageCanvas::DrawText(const Rect& box, std::string_view text, unsigned format) {
  if (text.empty()) return;
  const QFont& font = text_cache_->QtFont(state_.font);
  const QFontMetrics& metrics = text_cache_->Metrics(state_.font);
  const QRect area(box.left, box.top, box.right - box.left, box.bottom - box.top);
  QString decoded = Decode(text);
  const int flags = QtDrawTextFlags(format);
  // Shortened before measuring, so the background below covers only what is really drawn.
  if ((format & kDrawTextEndEllipsis) != 0)
    decoded = metrics.elidedText(decoded, Qt::ElideRight, area.width());

  PreparePainter(false, false);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setFont(font);
  if (state_.background_mode == BackgroundMode::kOpaque) {
    // Measured with the same flags as the drawing, so the background covers the area the text
    // takes and not the whole box.
    const QRect used = painter_.boundingRect(area, flags, decoded);
    painter_.fillRect(used, QColor(ToQRgb(MapColor(state_.background_color))));
  }
  painter_.setPen(QColor(ToQRgb(MapColor(state_.text_color))));
  painter_.drawText(area, flags, decoded);
}

}  // namespace platform::qt
