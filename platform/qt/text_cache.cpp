#include "platform/qt/text_cache.h"

#include <QTextLayout>
#include <algorithm>

#include "platform/code_page.h"
#include "platform/qt/font_faces.h"

namespace platform::qt {
namespace {

// Fonts kept at once: the faces and sizes of a sheet at a few zooms.
constexpr std::size_t kMaxFonts = 16;
// All labels of a large sheet with their stamps at one zoom, and more; a few tens of bytes a
// label besides the stamp.
constexpr std::size_t kMaxBytes = std::size_t{32} << 20;
constexpr std::size_t kTextOverhead = sizeof(TextCache::Text) + 64;

std::size_t RunBytes(const QList<QGlyphRun>& runs) {
  std::size_t bytes = 0;
  for (const QGlyphRun& run : runs) bytes += 128 + run.glyphIndexes().size() * 20;
  return bytes;
}

}  // namespace

TextCache::FontTexts& TextCache::Use(const Font& font) {
  if (current_ != nullptr && current_->key == font) return *current_;
  ++uses_;
  const auto known = std::find_if(fonts_.begin(), fonts_.end(),
                                  [&](const auto& texts) { return texts->key == font; });
  if (known != fonts_.end()) {
    current_ = known->get();
    current_->last_use = uses_;
    return *current_;
  }
  if (fonts_.size() >= kMaxFonts) {
    const auto oldest =
        std::min_element(fonts_.begin(), fonts_.end(),
                         [](const auto& a, const auto& b) { return a->last_use < b->last_use; });
    bytes_ -= (*oldest)->bytes;
    fonts_.erase(oldest);
  }
  QFont qt_font = QFontFor(font);
  const QFontMetrics metrics(qt_font);
  fonts_.push_back(std::make_unique<FontTexts>(FontTexts{font, std::move(qt_font), metrics}));
  current_ = fonts_.back().get();
  current_->last_use = uses_;
  return *current_;
}

void TextCache::Charge(FontTexts& texts, std::size_t bytes) {
  texts.bytes += bytes;
  bytes_ += bytes;
}

TextCache::Text& TextCache::Measure(const Font& font, int code_page, std::string_view text) {
  FontTexts& current = Use(font);
  if (current.code_page != code_page) {
    bytes_ -= current.bytes;
    current.bytes = 0;
    current.texts.clear();
    current.code_page = code_page;
  }
  const auto found = current.texts.find(text);
  if (found != current.texts.end()) return found->second;
  // Room for a new label: the fonts unused longest go first, this one's labels last.
  while (bytes_ >= kMaxBytes && fonts_.size() > 1) {
    const auto oldest =
        std::min_element(fonts_.begin(), fonts_.end(), [&](const auto& a, const auto& b) {
          return (a.get() == &current ? uses_ + 1 : a->last_use) <
                 (b.get() == &current ? uses_ + 1 : b->last_use);
        });
    if (oldest->get() == &current) break;
    bytes_ -= (*oldest)->bytes;
    fonts_.erase(oldest);
  }
  if (bytes_ >= kMaxBytes) {
    bytes_ -= current.bytes;
    current.bytes = 0;
    current.texts.clear();
  }
  Text& added = current.texts.try_emplace(std::string(text)).first->second;
  const std::string utf8 = CodePageToUtf8(text, code_page);
  added.decoded = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  added.width = current.metrics.horizontalAdvance(added.decoded);
  Charge(current, kTextOverhead + text.size() + added.decoded.size() * 2);
  return added;
}

const QList<QGlyphRun>& TextCache::Runs(Text& text) {
  if (!text.shaped) {
    QTextLayout layout(text.decoded, current_->font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const QPointF baseline(0, line.isValid() ? line.ascent() : 0);
    text.runs = layout.glyphRuns();
    for (QGlyphRun& run : text.runs) {
      QList<QPointF> positions = run.positions();
      for (QPointF& at : positions) at -= baseline;
      run.setPositions(positions);
    }
    text.shaped = true;
    Charge(*current_, RunBytes(text.runs));
  }
  return text.runs;
}

const TextStamp* TextCache::Stamp(Text& text) {
  if (!text.stamp) {
    // A label drawn once may never come again: only a second drawing pays for the stamp.
    if (text.draws++ == 0) return nullptr;
    text.stamp = stamper_.Make(Runs(text));
    Charge(*current_, text.stamp->Bytes());
  }
  return text.stamp->direct ? nullptr : &*text.stamp;
}

}  // namespace platform::qt
