#pragma once
// The widget inside a sheet's MDI child: paints its sheet row through the sheet painter until
// the sheet view takes its place.
#include <QWidget>

class SheetPainter;

class SheetWindow : public QWidget {
 public:
  SheetWindow(int sheet_row, SheetPainter& painter, QWidget* parent = nullptr);
  int SheetRow() const { return sheet_row_; }
  bool Painted() const { return painted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int sheet_row_;
  SheetPainter& painter_;
  bool painted_ = false;
};
