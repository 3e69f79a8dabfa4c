#pragma once
// The widget inside a sheet's MDI child: paints its sheet row through the sheet painter until
// the sheet view takes its place.
#include <QWidget>

class SheetPainter;

class SheetWindow : public QWidget {
  Q_OBJECT

 public:
  SheetWindow(int sheet_row, SheetPainter& painter, QWidget* parent = nullptr);
  int SheetRow() const { return sheet_row_; }
  void SetSheetRow(int row) { sheet_row_ = row; }
  bool Painted() const { return painted_; }
  // True inside paintEvent: a redraw asked for then is the paint already running.
  bool Painting() const { return painting_; }
  // True while any sheet window paints: nothing may repaint at once then.
  static bool AnyPainting() { return painting_count_ > 0; }

 Q_SIGNALS:
  void Resized(int width, int height);
  void FirstPainted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int sheet_row_;
  SheetPainter& painter_;
  bool painted_ = false;
  bool painting_ = false;
  static inline int painting_count_ = 0;
};
