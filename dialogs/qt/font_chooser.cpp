/*
 * Lets the user pick a font and a text colour in one dialog, with Qt's font dialog embedded above
 * a row holding the colour list. The constructor turns the caller's pixel-sized record into a
 * QFont, and Choice() turns the widgets' current state back into such a record. RunFontChooser
 * ties the two together and writes the caller's font only when the dialog was accepted.
 */
#include "dialogs/qt/font_chooser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/dialog_colors.h"
#include "dialogs/qt/list_item_pictures.h"

CFontChooser::CFontChooser(const FontChoice& font, QWidget* parent)
    : QDialog(parent), opened_(font) {
  auto* layout = new QVBoxLayout(this);
  fonts_ = new QFontDialog(this);
  fonts_->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons |
                     QFontDialog::ScalableFonts);
  // A QFontDialog is a top-level window by default; as a plain widget it can sit in this layout.
  fonts_->setWindowFlags(Qt::Widget);
  QFont start(QString::fromStdString(font.face));
  // QFont takes only pixel sizes above zero, so a height of 0 or less starts as 1.
  start.setPixelSize(std::max(font.height, 1));
  start.setBold(font.bold);
  start.setItalic(font.italic);
  start.setUnderline(font.underline);
  start.setStrikeOut(font.strike_out);
  fonts_->setCurrentFont(start);
  layout->addWidget(fonts_);

  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(tr("Colour"), this));
  colours_ = new QComboBox(this);
  colours_->setIconSize(QSize(24, 12));
  // The colour number travels as the item's data, since the entries have no text; Choice() reads
  // it back from there.
  for (unsigned colour : kDialogColors) colours_->addItem(ColorSwatch(colour), QString(), colour);
  int index = DialogColorIndex(font.colour);
  if (index < 0) {  // a colour of no entry stays choosable as it is
    colours_->addItem(ColorSwatch(font.colour), QString(), font.colour);
    index = colours_->count() - 1;
  }
  colours_->setCurrentIndex(index);
  row->addWidget(colours_);
  row->addStretch();
  layout->addLayout(row);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// pixelSize() is -1 for a font sized in points, which is then converted with the screen's
// resolution: 12 points at 96 dots per inch give 12 * 96 / 72 = 16 pixels.
FontChoice CFontChooser::Choice() const {
  const QFont f = fonts_->currentFont();
  FontChoice choice;
  choice.face = f.family().toStdString();
  // The dialog sizes in points; the record holds pixels.
  choice.height = f.pixelSize() > 0
                      ? f.pixelSize()
                      : static_cast<int>(std::lround(f.pointSizeF() * logicalDpiY() / 72.0));
  choice.bold = static_cast<int>(f.weight()) > 550;  // demi-bold and heavier
  choice.italic = f.italic();
  choice.underline = f.underline();
  choice.strike_out = f.strikeOut();
  choice.colour = colours_->currentData().toUInt();
  return choice;
}

bool RunFontChooser(QWidget* parent, FontChoice& font) {
  CFontChooser chooser(font, parent);
  if (chooser.exec() != QDialog::Accepted) return false;
  font = chooser.Choice();
  return true;
}
