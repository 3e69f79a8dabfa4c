/*
 * Draws a web address as a coloured label and opens it on a left click. What the link looks like
 * is kept in state_; the colour, visited, underline and hover changes store their value there and
 * then call Restyle, which derives font, tooltip and text colour from it again. Fitting the
 * control to its text is a separate step, PositionWindow.
 */
#include "dialogs/qt/hyperlink.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>

#include "core/error_report.h"

CHyperLink::CHyperLink(HyperLinkState state, QWidget* parent, LinkStyle style)
    : QLabel(parent), state_(std::move(state)), style_(style) {
  state_.Complete();
  setObjectName("CHyperLink");
  setText(QString::fromStdString(state_.text));
  // Without tracking, Qt reports moves only while a button is held, and the hover colour would not
  // appear on plain pointing.
  setMouseTracking(true);
  setCursor(Qt::PointingHandCursor);
  Restyle();
}

// Changes the address and tooltip only; the label keeps its text, and that text is what gets
// measured.
void CHyperLink::SetURL(const std::string& url) {
  state_.url = url;
  setToolTip(QString::fromStdString(url));
  PositionWindow();
}

void CHyperLink::SetColours(LinkColour link, LinkColour visited, std::optional<LinkColour> hover) {
  state_.link = link;
  state_.visited_colour = visited;
  state_.hover = hover;
  Restyle();
}

void CHyperLink::SetVisited(bool visited) {
  state_.visited = visited;
  Restyle();
}

void CHyperLink::SetUnderline(bool underline) {
  state_.underline = underline;
  Restyle();
}

// Right and bottom are computed as left + width and top + height because QRect::right() is one
// less: left 10 and width 50 give 60 here, not 59. The subtraction at the end relies on this.
// QLabel::text() is qualified because the local `text` hides the method.
void CHyperLink::PositionWindow() {
  if (!state_.adjust_to_fit) return;
  const QSize text = fontMetrics().size(Qt::TextSingleLine, QLabel::text());
  const QRect g = geometry();
  const platform::Rect fitted =
      FitLinkRect({g.left(), g.top(), g.left() + g.width(), g.top() + g.height()},
                  {text.width(), text.height()}, style_);
  setGeometry(fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top);
}

void CHyperLink::Restyle() {
  QFont f = font();
  f.setUnderline(state_.underline);
  setFont(f);
  setToolTip(QString::fromStdString(state_.url));
  const QColor highlight = QApplication::palette().color(QPalette::Highlight);
  // The mask drops the alpha byte of the QRgb, leaving 0xRRGGBB.
  const LinkColour colour = state_.TextColour(static_cast<LinkColour>(highlight.rgb() & 0xFFFFFF));
  QPalette p = palette();
  p.setColor(QPalette::WindowText, QColor::fromRgb(static_cast<QRgb>(colour)));
  setPalette(p);
  update();
}

// Runs on every mouse move, so an unchanged state returns before any restyling.
void CHyperLink::SetOver(bool over) {
  if (state_.over == over) return;
  state_.over = over;
  Restyle();
  repaint();
}

void CHyperLink::mouseMoveEvent(QMouseEvent* event) {
  // While a button is held, moves keep arriving from outside the label, so the position is tested.
  SetOver(rect().contains(event->position().toPoint()));
  QLabel::mouseMoveEvent(event);
}

void CHyperLink::leaveEvent(QEvent* event) {
  SetOver(false);
  QLabel::leaveEvent(event);
}

void CHyperLink::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
  if (GotoURL(state_.url, CurrentLinkOpener()) > kLinkOpened) {
    SetVisited(true);
  } else {
    // A beep alone goes unheard on many desktops: the user is told which address no program
    // could show, so he can open it himself.
    QApplication::beep();
    ReportPageNotShown(LinkAddress(state_.url));
  }
}
