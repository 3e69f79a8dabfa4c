#include "platform/qt/text_cache.h"

#include <QTextLayout>

#include "platform/code_page.h"
#include "platform/qt/font_faces.h"

namespace platform::qt {
namespace {

// Labels of a sheet repeat; a list this long holds them all and stays small.
constexpr std::size_t kMaxTexts = 4096;

}  // namespace

TextCache::Current& TextCache::Use(const Font& font) {
  if (!current_ || !(current_->key == font)) {
    QFont qt_font = QFontFor(font);
    const QFontMetrics metrics(qt_font);
    current_.emplace(Current{font, std::move(qt_font), metrics, 0, {}});
  }
  return *current_;
}

TextCache::Text& TextCache::Find(const Font& font, int code_page, std::string_view text) {
  Current& current = Use(font);
  if (current.code_page != code_page || current.texts.size() >= kMaxTexts) {
    current.texts.clear();
    current.code_page = code_page;
  }
  auto [it, added] = current.texts.try_emplace(std::string(text));
  if (added) {
    const std::string utf8 = CodePageToUtf8(text, code_page);
    it->second.decoded = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    it->second.width = current.metrics.horizontalAdvance(it->second.decoded);
  }
  return it->second;
}

const TextCache::Text& TextCache::Measure(const Font& font, int code_page, std::string_view text) {
  return Find(font, code_page, text);
}

const TextCache::Text& TextCache::Shape(const Font& font, int code_page, std::string_view text) {
  Text& measured = Find(font, code_page, text);
  if (!measured.shaped) {
    QTextLayout layout(measured.decoded, current_->font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF baseline(0, line.isValid() ? line.ascent() : 0);
    measured.runs = layout.glyphRuns();
    for (QGlyphRun& run : measured.runs) {
      QList<QPointF> positions = run.positions();
      for (QPointF& at : positions) at -= baseline;
      run.setPositions(positions);
    }
    measured.shaped = true;
  }
  return measured;
}

}  // namespace platform::qt
