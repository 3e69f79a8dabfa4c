/*
 * Text drawing asks here for a label's width, glyph runs and stamp, each worked out once and then
 * found by font and bytes. Measure makes the font current through Use, then finds the label or
 * decodes and adds it. Runs and Stamp fill in the rest of that label later and charge its memory
 * to the current font. Labels are dropped only inside Use and Measure, so a Text reference can
 * dangle after a later call that reaches either.
 */
#include "platform/qt/text_cache.h"

#include <QTextLayout>
#include <algorithm>
#include <cstring>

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

// A quick hash of a label's bytes, eight at a time; labels are short.
std::uint64_t HashOf(std::string_view bytes) {
  // The length goes into the seed because the tail is padded with zeros: without it, a label and
  // the same label with a zero byte added could hash alike. Eleven bytes make one word of 8 and a
  // tail of 3.
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  std::uint64_t tail = 0;
  if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  h = (h ^ tail) * 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}

// An estimate for the budget, not a measured size: one run of 10 glyphs counts as 128 + 200 = 328
// bytes.
std::size_t RunBytes(const QList<QGlyphRun>& runs) {
  std::size_t bytes = 0;
  for (const QGlyphRun& run : runs) bytes += 128 + run.glyphIndexes().size() * 20;
  return bytes;
}

}  // namespace

// The walk ends because at least half the slots are free. Comparing the hash first avoids reading
// the text of most other labels met on the way.
TextCache::Text* TextCache::Texts::Probe(std::uint64_t hash, std::string_view bytes) const {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.text == nullptr) return nullptr;
    if (slot.hash == hash && slot.text->bytes == bytes) return slot.text;
  }
}

void TextCache::Texts::Follow(Text* text) {
  trail_.Record(text, &text->place);
  // The next label was asked for while the one before was drawn; its bytes, its stamp and the
  // label after it are asked for now, to be there when they are wanted.
  const Text* ahead = trail_.Guess();
  if (ahead == nullptr) return;
  __builtin_prefetch(ahead->bytes.data());
  if (ahead->stamp) {
    const std::uint8_t* rows = ahead->stamp->rows.data();
    constexpr std::size_t kLinesAhead = 8;
    for (std::size_t i = 0; i < ahead->stamp->rows.size() && i < 64 * kLinesAhead; i += 64)
      __builtin_prefetch(rows + i);
  }
  if (const Text* after = trail_.Ahead(1)) {
    // Its key and its stamp's place span two cache lines.
    __builtin_prefetch(after);
    __builtin_prefetch(reinterpret_cast<const char*>(after) + 64);
  }
}

// The trail's guesses are checked against hash and bytes like any other candidate, so a wrong
// guess costs a comparison and never returns the wrong label.
TextCache::Text* TextCache::Texts::Find(std::uint64_t hash, std::string_view bytes) {
  const auto holds = [&](const Text* text) {
    return text != nullptr && text->hash == hash && text->bytes == bytes;
  };
  Text* found = trail_.Last();
  if (!holds(found)) found = trail_.Guess();
  if (!holds(found)) found = Probe(hash, bytes);
  if (found != nullptr) Follow(found);
  return found;
}

// Doesn't look for a duplicate: the caller must have had a null from Find. Growing comes first, so
// the mask below is valid even for an empty table; with 256 slots, the 129th label doubles them,
// as 129 * 2 > 256.
TextCache::Text& TextCache::Texts::Add(std::uint64_t hash, std::string_view bytes) {
  if ((texts_.size() + 1) * 2 > slots_.size()) Grow();
  texts_.push_back(std::make_unique<Text>());
  Text& added = *texts_.back();
  added.bytes.assign(bytes);
  added.hash = hash;
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = hash & mask;
  while (slots_[i].text != nullptr) i = (i + 1) & mask;
  slots_[i] = {hash, &added};
  Follow(&added);
  return added;
}

// Only the slots move, placed by their stored hashes. The texts keep their addresses, so the
// trail, which holds pointers to them, needs no clearing.
void TextCache::Texts::Grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 256 : old.size() * 2, Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.text == nullptr) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].text != nullptr) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

// Slots and trail point into the texts without owning them, so all three must be emptied together.
void TextCache::Texts::clear() {
  slots_.clear();
  texts_.clear();
  trail_.Clear();
}

// The use count advances only when the font changes, so repeated calls for one font cost a single
// key comparison. The current font holds the highest count and is not the one evicted here.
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
  // Taken before the font is moved into its entry.
  const QFontMetrics metrics(qt_font);
  fonts_.push_back(std::make_unique<FontTexts>(FontTexts{font, std::move(qt_font), metrics}));
  current_ = fonts_.back().get();
  current_->last_use = uses_;
  return *current_;
}

// The cache's total is the sum of the fonts' shares; whoever drops labels must subtract the same
// amount from both or drop the font's entry.
void TextCache::Charge(FontTexts& texts, std::size_t bytes) {
  texts.bytes += bytes;
  bytes_ += bytes;
}

TextCache::Text& TextCache::Measure(const Font& font, int code_page, std::string_view text) {
  FontTexts& current = Use(font);
  // The same bytes decode differently in another code page, and the table's key doesn't include
  // it, so the font's labels all go.
  if (current.code_page != code_page) {
    bytes_ -= current.bytes;
    current.bytes = 0;
    current.texts.clear();
    current.code_page = code_page;
  }
  const std::uint64_t hash = HashOf(text);
  if (Text* found = current.texts.Find(hash, text)) return *found;
  // Room for a new label: the fonts unused longest go first, this one's labels last.
  while (bytes_ >= kMaxBytes && fonts_.size() > 1) {
    const auto oldest =
        std::min_element(fonts_.begin(), fonts_.end(), [&](const auto& a, const auto& b) {
          // Ranking the current font above every recorded use keeps it from being erased while
          // `current` still refers to it.
          return (a.get() == &current ? uses_ + 1 : a->last_use) <
                 (b.get() == &current ? uses_ + 1 : b->last_use);
        });
    if (oldest->get() == &current) break;
    bytes_ -= (*oldest)->bytes;
    fonts_.erase(oldest);
  }
  // Room is made before adding, so the total may pass the budget by the new label and by later
  // runs and stamps, until the next miss.
  if (bytes_ >= kMaxBytes) {
    bytes_ -= current.bytes;
    current.bytes = 0;
    current.texts.clear();
  }
  Text& added = current.texts.Add(hash, text);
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
    // The layout puts the baseline one ascent below its top: with an ascent of 12, a glyph at y =
    // 12 moves to 0.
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
  // A stamp marked direct is kept too, so the label isn't tried again on each drawing.
  return text.stamp->direct ? nullptr : &*text.stamp;
}

Size TextCache::Extent(const Font& font, int code_page, std::string_view text) {
  const int width = Measure(font, code_page, text).width;
  const QFontMetrics& metrics = Metrics(font);
  return {width, metrics.ascent() + metrics.descent()};
}

// Each byte is measured as a label of its own, so advances of 7, 3 and 7 give 7, 10, 17, and the
// sum can differ from Extent where the font kerns. `positions` needs room for one int per byte;
// empty text writes none.
Size TextCache::ExtentPositions(const Font& font, int code_page, std::string_view text,
                                int* positions) {
  int sum = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    sum += Measure(font, code_page, text.substr(i, 1)).width;
    positions[i] = sum;
  }
  const QFontMetrics& metrics = Metrics(font);
  return {sum, metrics.ascent() + metrics.descent()};
}

FontMetrics TextCache::MetricsOf(const Font& font) {
  const QFontMetrics& metrics = Metrics(font);
  return {metrics.ascent() + metrics.descent(), metrics.ascent(), metrics.descent(),
          metrics.averageCharWidth()};
}

}  // namespace platform::qt
