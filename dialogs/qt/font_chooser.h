#pragma once
// The font chooser of a dialog's font button: Qt's own font dialog (not the platform's), with
// scalable fonts only and the text colour chosen among the dialog colours beside it.

#include <QDialog>

#include "dialogs/dialog_host.h"

class QComboBox;
class QFontDialog;

class CFontChooser : public QDialog {
 public:
  CFontChooser(const FontChoice& font, QWidget* parent);

  QFontDialog* fonts() const { return fonts_; }
  QComboBox* colours() const { return colours_; }
  // What the user chose; the font as opened until OK.
  FontChoice Choice() const;

 private:
  QFontDialog* fonts_;
  QComboBox* colours_;
  FontChoice opened_;
};

// Runs the chooser modally over `parent`; true with the choice in `font` on OK.
bool RunFontChooser(QWidget* parent, FontChoice& font);
