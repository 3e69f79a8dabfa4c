/*
 * Fills a combo box with component previews and titles. SetEntries renders each picture and
 * caption at once through two program-wide callbacks, so a painter or captioner set later affects
 * only lists filled after that. It also works out the height that showPopup later forces on the
 * open list.
 */
#include "dialogs/qt/symbol_combo_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kShortList = 7;
constexpr int kLongListRows = 8;

// A static inside a function is built on first use, so the setter works even during start-up of
// other statics.
SymbolPreviewPainter& Painter() {
  static SymbolPreviewPainter painter;
  return painter;
}

SymbolCaptioner& Captioner() {
  static SymbolCaptioner captioner;
  return captioner;
}

// The entry's picture: the window colour, the preview laid over it with AND (played into a
// monochrome bitmap: white lets the colour through, black stays).
QPixmap EntryPicture(const std::string& name) {
  // A blank square in the window colour is the result for an empty name, without a painter, or
  // when the painter reports no preview; anything it drew before returning false is dropped.
  QImage picture(kSymbolPixels, kSymbolPixels, QImage::Format_RGB32);
  picture.fill(QApplication::palette().color(QPalette::Base));
  if (name.empty() || !Painter()) return QPixmap::fromImage(picture);
  QImage played(kSymbolPixels, kSymbolPixels, QImage::Format_RGB32);
  played.fill(Qt::white);
  bool drawn = false;
  {
    QPainter into(&played);
    drawn = Painter()(name, into, played.rect());
  }
  if (drawn) {
    const QImage mono = played.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither)
                            .convertToFormat(QImage::Format_RGB32);
    QPainter onto(&picture);
    onto.setCompositionMode(QPainter::CompositionMode_Multiply);
    onto.drawImage(0, 0, mono);
  }
  return QPixmap::fromImage(picture);
}

}  // namespace

void SetSymbolPreviewPainter(SymbolPreviewPainter painter) { Painter() = std::move(painter); }

void SetSymbolCaptioner(SymbolCaptioner captioner) { Captioner() = std::move(captioner); }

CSymbolComboBox::CSymbolComboBox(QWidget* parent) : QComboBox(parent) {
  setIconSize(QSize(kSymbolPixels, kSymbolPixels));
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void CSymbolComboBox::SetEntries(const std::vector<std::string>& names, int selected) {
  // Clearing and refilling makes Qt select the first entry by itself, so the final setCurrentIndex
  // is needed even for -1. A selection out of range also becomes -1.
  clear();
  for (const std::string& name : names)
    addItem(QIcon(EntryPicture(name)), Captioner() ? Captioner()(name) : QString(),
            QByteArray(name.data(), static_cast<qsizetype>(name.size())));
  const int count = static_cast<int>(names.size());
  // Three entries give (3 + 2) * 32 = 160 pixels; from seven entries on it stays at 8 * 32 = 256
  // and the list scrolls.
  dropped_height_ = (count < kShortList ? count + 2 : kLongListRows) * kSymbolPixels;
  setMaxVisibleItems(count < kShortList ? count + 2 : kLongListRows);
  setCurrentIndex(selected >= 0 && selected < count ? selected : -1);
}

// Index -1, the combo box's value for no selection, also gives an empty name.
std::string CSymbolComboBox::EntryName(int index) const {
  if (index < 0 || index >= count()) return {};
  return itemData(index).toByteArray().toStdString();
}

void CSymbolComboBox::showPopup() {
  // The base class sizes the popup as it opens, so the height can only be forced afterwards.
  QComboBox::showPopup();
  // The list opens as tall as its entries ask, whatever the style would make of it.
  if (QWidget* popup = view() ? view()->window() : nullptr) {
    // If the view has no window of its own, window() is the surrounding dialog, which must not be
    // resized.
    if (popup != window()) popup->setFixedHeight(dropped_height_);
  }
}
