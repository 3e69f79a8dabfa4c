#pragma once
// The drop-down list of component variants: each entry is a component's name, shown as the
// 32 x 32 pixel preview that the knowledge-base library file stores for it, with the title a
// user reads beside it.
#include <QString>

#include <QComboBox>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

class QPainter;

// Draws component `name`'s stored preview into `target`: its entry in the library file
// (FindAcpEntryOffset), the entry's "PREVIEW" section (ReadPreviewAt), played by the metafile
// player. False when the name has no preview. Empty: no previews (blank entries).
using SymbolPreviewPainter =
    std::function<bool(const std::string& name, QPainter& painter, const QRect& target)>;
void SetSymbolPreviewPainter(SymbolPreviewPainter painter);

// The title shown beside entry `name`'s picture, in the user's language; empty for none. Empty
// captioner: pictures alone.
using SymbolCaptioner = std::function<QString(const std::string& name)>;
void SetSymbolCaptioner(SymbolCaptioner captioner);

inline constexpr int kSymbolPixels = 32;

class CSymbolComboBox : public QComboBox {
 public:
  explicit CSymbolComboBox(QWidget* parent);

  // One entry per name (kept as the entry's data); `selected` is chosen (-1: none).
  void SetEntries(const std::vector<std::string>& names, int selected);
  // The name of entry `index`; empty when there is none.
  std::string EntryName(int index) const;
  // The open list's height: (count + 2) x 32 pixels below 7 entries, else 8 x 32.
  int DroppedHeight() const { return dropped_height_; }

  void showPopup() override;

 private:
  int dropped_height_ = 2 * kSymbolPixels;
};
