/*
 * Builds a message box by hand from a flag word and runs it modally. The constructor first reduces
 * the flags to what can be shown, then measures text and captions, places icon, text and buttons
 * at fixed positions and freezes the window size. A button ends the dialog with its flag bit as
 * the result, which exec() hands back through QtMessageBoxService::Show. Escape and the close box
 * both end in reject(), which consults EscapeAnswer.
 */
#include "dialogs/qt/message_box_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "platform/code_page.h"

namespace {

constexpr int kMargin = 14;
constexpr int kIconSize = 32;
constexpr int kButtonGap = 6;
constexpr int kButtonsBelowText = 17;

QString FromCodePage(const std::string& text, int code_page) {
  return QString::fromStdString(platform::CodePageToUtf8(text, code_page));
}

// The stop icon falls out of the switch to the critical pixmap. kNone would get it too, but the
// constructor asks only when there is an icon.
QStyle::StandardPixmap PixmapFor(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::kQuestion:
      return QStyle::SP_MessageBoxQuestion;
    case MessageBoxIcon::kExclamation:
      return QStyle::SP_MessageBoxWarning;
    case MessageBoxIcon::kInformation:
      return QStyle::SP_MessageBoxInformation;
    case MessageBoxIcon::kStop:
    case MessageBoxIcon::kNone:
      break;
  }
  return QStyle::SP_MessageBoxCritical;
}

}  // namespace

// icon_ is computed from flags_, so flags_ must stay declared before icon_ in the class: members
// are initialised in declaration order. The button texts are converted while the box is built and
// are not kept.
CMessageBoxDlg::CMessageBoxDlg(const std::string& text, const std::string& caption, unsigned flags,
                               QWidget* parent, const ButtonTexts& button_texts, int code_page,
                               std::function<void()> help)
    : QDialog(parent),
      flags_(ShowableFlags(flags)),
      icon_(IconFor(flags_)),
      help_(std::move(help)) {
  flags = flags_;  // the layout below works on what is shown: a box always has a way out
  setWindowTitle(FromCodePage(caption, code_page));
  // CustomizeWindowHint switches off Qt's default title-bar buttons, so a close box appears only
  // when the next line asks for it.
  Qt::WindowFlags window = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (HasCloseBox(flags)) window |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (flags & platform::kMbTopMost) window |= Qt::WindowStaysOnTopHint;
  setWindowFlags(window);

  const QFontMetrics metrics(font());
  QStringList lines;
  int text_width = 0;
  // Each line is measured after conversion, since byte counts in the code page say nothing about
  // the drawn width.
  for (const std::string& line : MessageLines(text)) {
    lines << FromCodePage(line, code_page);
    text_width = std::max(text_width, metrics.horizontalAdvance(lines.back()));
  }
  const int text_height = metrics.lineSpacing() * static_cast<int>(lines.size());

  int text_x = kMargin;
  int text_y = kMargin;
  int content_bottom = kMargin + text_height;
  if (icon_ != MessageBoxIcon::kNone) {
    auto* icon = new QLabel(this);
    icon->setObjectName("icon");
    icon->setPixmap(style()->standardIcon(PixmapFor(icon_)).pixmap(kIconSize, kIconSize));
    icon->setGeometry(kMargin, kMargin, kIconSize, kIconSize);
    text_x = kMargin + kIconSize + kMargin;
    // Text shorter than the icon is centred beside it: one line of 16 pixels starts at 14 + (32 -
    // 16) / 2 = 22, and the content ends at the icon's bottom, 46. Taller text starts at the
    // margin and sets the bottom itself.
    if (text_height < kIconSize) text_y = kMargin + (kIconSize - text_height) / 2;
    content_bottom = std::max(kMargin + kIconSize, text_y + text_height);
  }
  text_ = new QLabel(lines.join('\n'), this);
  text_->setObjectName("text");
  // Otherwise Qt guesses the format, and a message containing tags would be shown as rich text.
  text_->setTextFormat(Qt::PlainText);
  text_->setGeometry(text_x, text_y, text_width + 2, text_height + 2);

  const std::vector<MessageBoxButton> buttons = MessageBoxButtons(flags);
  std::vector<int> widths;
  for (const MessageBoxButton& b : buttons) {
    const QString caption_text = FromCodePage(button_texts[b.text_entry], code_page);
    // The '&' only marks the shortcut letter and is not drawn, so it must not count towards the
    // width.
    widths.push_back(ButtonWidth(metrics.horizontalAdvance(QString(caption_text).remove('&'))));
  }
  const int row_width = ButtonRowWidth(flags, widths);
  const int dialog_width = std::max(row_width, text_x + text_width + kMargin);
  const int button_top = content_bottom + kButtonsBelowText;
  const int button_height = ButtonHeight(logicalDpiX());
  // The part of the row width beyond the buttons, 28 with OK and 22 without, is taken off before
  // centring. Without OK, a dialog 200 wide and a row of 122 start the first button at (200 - 100)
  // / 2 = 50.
  int x = (dialog_width - (row_width - ((flags & platform::kMbOk) ? 28 : 22))) / 2;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const MessageBoxButton b = buttons[i];
    auto* button = new QPushButton(FromCodePage(button_texts[b.text_entry], code_page), this);
    button->setObjectName(QString::number(b.control_id));
    button->setGeometry(x, button_top, widths[i], button_height);
    button->setDefault(b.bit == platform::kMbOk || b.bit == platform::kMbYes);
    button->setAutoDefault(false);
    // The bit is captured by value because `b` is gone after this pass of the loop.
    connect(button, &QPushButton::clicked, this, [this, bit = b.bit] { pressed(bit); });
    if (b.bit == FocusButton(flags)) button->setFocus();
    x += widths[i] + kButtonGap;
  }
  setFixedSize(dialog_width, button_top + button_height + kMargin);
}

// Finds the button by the object name the constructor gave it; null when the flags did not ask for
// that button.
QPushButton* CMessageBoxDlg::button(int control_id) const {
  return findChild<QPushButton*>(QString::number(control_id));
}

void CMessageBoxDlg::pressed(unsigned bit) {
  if (bit == platform::kMbHelp) {
    if (help_) help_();
    return;
  }
  done(static_cast<int>(bit));
}

// Replaces QDialog's own reject, which would end with a result of 0. With no answer for Escape
// nothing happens and the box stays open.
void CMessageBoxDlg::reject() {
  if (const std::optional<int> answer = EscapeAnswer(flags_)) done(*answer);
}

void CMessageBoxDlg::closeEvent(QCloseEvent* event) {
  // Without a close box the window manager's close is ignored too; else it is Escape.
  if (EscapeAnswer(flags_))
    QDialog::closeEvent(event);
  else
    event->ignore();
}

// The sheet number is not used; the owner is the active window. `defaults` is a named local so
// that the reference passed to the box stays valid.
int QtMessageBoxService::Show(int, const std::string& text, unsigned flags) {
  const ButtonTexts defaults = DefaultButtonTexts();
  flags = CheckedMessageBoxFlags(flags);
  CMessageBoxDlg box(text, caption_, flags, QApplication::activeWindow(),
                     button_texts_ ? *button_texts_ : defaults, code_page_, help_);
  return box.exec();
}
