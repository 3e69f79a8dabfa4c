/*
 * Shows a circuit file's preview in a small window that does not take the focus. ShowMetafile
 * copies the bytes, derives a size class from their count and places and shows the window when
 * that class changes; paintEvent later plays the copy through the shared player. HidePopup resets
 * the class, so the next ShowMetafile places the window afresh.
 */
#include "dialogs/qt/preview_popup.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace {

// Not owned: it must outlive any painting, or be replaced through SetPreviewMetafilePlayer first.
MetafilePlayer* g_player = nullptr;

constexpr std::size_t kMediumPreviewBytes = 500;
constexpr std::size_t kLargePreviewBytes = 2000;
constexpr int kCreatedPixels = 128;
constexpr int kLargeBitmap = 128;
constexpr int kSmallBitmap = 64;

}  // namespace

void SetPreviewMetafilePlayer(MetafilePlayer* player) { g_player = player; }

// The limits belong to the upper class: 499 bytes give 0, 500 give 1 and 2,000 give 2.
int PreviewSizeClass(std::size_t bytes) {
  if (bytes < kMediumPreviewBytes) return 0;
  if (bytes < kLargePreviewBytes) return 1;
  return 2;
}

int PreviewClientPixels(int size_class) {
  switch (size_class) {
    case 2: return 130;
    case 1: return 66;
    default: return 34;
  }
}

CPreviewPopup::CPreviewPopup(std::function<QWidget*()> main_window)
    // A tool-tip window: above the others, never activated, so the menu keeps the keyboard.
    : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      main_window_(std::move(main_window)) {
  setObjectName("CPreviewPopup");
  // A border and a sunken client edge, as the small popup windows of the shell have.
  setFrameStyle(QFrame::Box | QFrame::Sunken);
  setLineWidth(1);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
}

int CPreviewPopup::CreatePopup() {
  QWidget* owner = main_window_ ? main_window_() : nullptr;
  // The window flags are passed again because setParent without them would turn the popup into a
  // child inside the owner.
  if (owner && parentWidget() != owner) setParent(owner, windowFlags());
  resize(kCreatedPixels, kCreatedPixels);
  created_ = true;
  return 1;
}

void CPreviewPopup::ShowMetafile(const unsigned char* data, std::size_t size, int x, int y) {
  if (!created_) CreatePopup();
  // The popup keeps its own copy, as painting happens after this call returns. Null data counts as
  // empty whatever the size.
  metafile_.assign(data, data + (data ? size : 0));
  const int size_class = PreviewSizeClass(metafile_.size());
  // Within one class the popup stays where it is and is only repainted; x and y are then ignored.
  if (size_class != size_class_) {
    hide();
    QPoint corner(x, y);
    if (QWidget* owner = main_window_ ? main_window_() : nullptr)
      corner += owner->frameGeometry().topLeft();
    move(std::max(0, corner.x()), std::max(0, corner.y()));
    // The frame is added on both sides so that the contents keep the full client square.
    const int side = PreviewClientPixels(size_class) + 2 * frameWidth();
    setFixedSize(side, side);
    size_class_ = size_class;
    show();
  }
  update();
}

void CPreviewPopup::HidePopup() {
  hide();
  size_class_ = -1;
}

void CPreviewPopup::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect client = contentsRect();
  painter.fillRect(client, palette().color(QPalette::ToolTipBase));
  if (metafile_.empty() || !g_player) return;
  // Played into a monochrome bitmap and laid over the background with AND: white lets the
  // background through, black stays.
  const int side = size_class_ == 2 ? kLargeBitmap : kSmallBitmap;
  QImage bitmap(side, side, QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  {
    // The inner block ends the painter before the bitmap is converted. A failed Play leaves just
    // the background.
    QPainter into(&bitmap);
    if (!g_player->Play(metafile_.data(), metafile_.size(), into, bitmap.rect())) return;
  }
  const QImage mono =
      bitmap.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly)
          .convertToFormat(QImage::Format_RGB32);
  // With pure black and white, multiplying equals AND: white keeps the background colour and black
  // gives black.
  painter.setCompositionMode(QPainter::CompositionMode_Multiply);
  painter.drawImage(client.topLeft(), mono);
}
