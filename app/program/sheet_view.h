#pragma once
// The program's diagram view of a sheet: the view library's view, painting under the
// program's paint scope, and telling when it has shown its sheet for the first time.
#include "view/qt/kestrane_view.h"

class SheetView final : public CKestraneView {
  Q_OBJECT

 public:
  explicit SheetView(CKestraneDoc* document, QWidget* parent = nullptr);

  bool Painted() const { return painted_; }

 Q_SIGNALS:
  void FirstPainted();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool painted_ = false;
};
