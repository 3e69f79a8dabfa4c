#pragma once
// The document of a sheet window: binds one row of the sheet table to its views, with the
// sheet's size, grid steps, zoom limits, flags and cursor choices, and two optional pictures
// (a back-buffer bitmap and an overlay record) that it owns.
#include <memory>
#include <string>
#include <vector>

struct DrawPrimitive;
struct SheetWindowInfo;
class CKestraneView;
namespace platform::qt {
class QImageCanvas;
}
namespace view {
struct DrawingExtent;
class PrintDevice;
class PrintSheetDialog;
}  // namespace view

inline constexpr int kBackBufferWidth = 1280;
inline constexpr int kBackBufferHeight = 1024;

class CKestraneDoc {
 public:
  CKestraneDoc();
  ~CKestraneDoc();
  CKestraneDoc(const CKestraneDoc&) = delete;
  CKestraneDoc& operator=(const CKestraneDoc&) = delete;

  // Binds the document to the pending window record (null: a 10 × 10 sheet of no row). 1.
  int OnNewDocument(SheetWindowInfo* pending);
  // True when the framework may close the document now; otherwise the shell was asked to close
  // the window through its own command.
  bool OnCloseDocument();

  int SheetNumber() const { return sheet_; }
  int SheetWidth() const { return sheet_width_; }    // grid units
  int SheetHeight() const { return sheet_height_; }  // grid units
  int GridStepX() const { return grid_x_; }          // drawing units
  int GridStepY() const { return grid_y_; }
  double MinZoom() const { return min_zoom_; }
  double MaxZoom() const { return max_zoom_; }
  int Flags() const { return flags_; }
  void SetFlags(int flags) { flags_ = flags; }
  int CursorId(int index) const { return cursor_ids_[index]; }
  const std::string& Title() const { return title_; }
  // The title the frame shows: the second name when there is one.
  const std::string& FrameTitle() const { return frame_title_; }
  int DocumentWord() const { return document_word_; }
  const std::string& SecondName() const { return second_name_; }

  // The frame gives the sheet's size in grid units.
  void SetSheetSize(int width, int height);
  // A changed record's names: the frame shows the second name when there is one.
  void SetTitles(const std::string& title, const std::string& second_name);
  // A changed record's document words: the two grid steps, the flag word and the first five
  // cursor choices (the sixth stays the document's own).
  void TakeDocumentWords(const SheetWindowInfo& record);
  // Fills the record's document fields (row, size, grid steps, zoom limits, flag word, cursor
  // choices) from the document. The names stay the record's: a caption shown for a while is
  // not the sheet's title.
  void CopyDocumentWords(SheetWindowInfo& record) const;

  // The picture of back-buffer documents (null for others).
  platform::qt::QImageCanvas* BackBuffer() { return back_buffer_.get(); }
  // Takes `record` (a copy with its own data) as the overlay; the one held before is freed. 1.
  int SetOverlayPrimitive(DrawPrimitive* record);
  DrawPrimitive* GetViewOverlayPrimitive() const;

  void AddView(CKestraneView* view);
  void RemoveView(CKestraneView* view);
  const std::vector<CKestraneView*>& Views() const { return views_; }
  // Repaints every view but `sender`.
  void UpdateAllViews(CKestraneView* sender);
  void EnableViews(bool enable);

  // Hands the dialog the sheet's preview values (its number, `page_count`, the size reached in
  // drawing units, the zoom limits, the title and the sheet's three texts), takes the default
  // printer, turns it to landscape when asked and shows the dialog: the printer chosen, null
  // after Cancel.
  view::PrintDevice* ShowPrintDialog(view::PrintSheetDialog& dialog, int page_count, int width,
                                     int height, bool landscape);
  // Prints the sheet (a picture document its picture) through the kept print dialog: 1 when
  // the last page was printed; 0 after Cancel (which drops the dialog), a failure or a stop.
  int PrintSheets();
  // What printing and image export cover: the objects on shown layers, the overlay picture's
  // box instead when there is one, a picture document's whole picture.
  view::DrawingExtent OutputExtent() const;

 private:
  int sheet_width_ = 10, sheet_height_ = 10;
  int document_word_ = 0;
  int sheet_ = -1;
  std::string title_;
  std::string second_name_;
  std::string frame_title_;
  double min_zoom_ = 0.125, max_zoom_ = 8.0;
  int grid_x_ = 5120, grid_y_ = 5120;
  int flags_ = 0;
  int cursor_ids_[6] = {1, 1, 1, 1, 1, 1};
  std::unique_ptr<platform::qt::QImageCanvas> back_buffer_;
  // The one-pointer holder, allocated on first use.
  std::unique_ptr<DrawPrimitive*> overlay_;
  std::vector<CKestraneView*> views_;
};
