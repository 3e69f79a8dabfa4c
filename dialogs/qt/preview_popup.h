#pragma once
// The small popup beside the menu that shows the stored preview of the circuit file behind a
// highlighted library menu entry. It never takes the focus from the menu, stays above the
// main window, and its size follows how detailed the preview is (its byte count).

#include <QFrame>
#include <QRect>
#include <cstddef>
#include <functional>
#include <vector>

#include "sheets/file_shell.h"

class QPainter;

// Plays a preview metafile into `target` (the metafile player); false when it cannot.
class MetafilePlayer {
 public:
  virtual ~MetafilePlayer() = default;
  virtual bool Play(const unsigned char* data, std::size_t size, QPainter& painter,
                    const QRect& target) = 0;
};
// The player the popups use; null for none (the popup then shows its background only).
void SetPreviewMetafilePlayer(MetafilePlayer* player);

// The size class of a preview: 0 under 500 bytes, 1 under 2,000, 2 from 2,000.
int PreviewSizeClass(std::size_t bytes);
// The client square of a size class: 34, 66 or 130 pixels.
int PreviewClientPixels(int size_class);

class CPreviewPopup : public QFrame, public PreviewPopup {
 public:
  // `main_window` gives the window the popup is placed from and owned by.
  explicit CPreviewPopup(std::function<QWidget*()> main_window);

  int CreatePopup() override;
  void ShowMetafile(const unsigned char* data, std::size_t size, int x, int y) override;
  void HidePopup() override;

  int size_class() const { return size_class_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<QWidget*()> main_window_;
  std::vector<unsigned char> metafile_;
  int size_class_ = -1;
  bool created_ = false;
};
