#pragma once
// A web address in a dialog: text in link colours that sizes itself to its text, shows the
// address as its tooltip, takes the hover colour while the pointer is over it and opens the
// address when clicked (visited after a successful open, a beep otherwise).

#include <QLabel>

#include "dialogs/hyperlink.h"

class CHyperLink : public QLabel {
 public:
  CHyperLink(HyperLinkState state, QWidget* parent = nullptr, LinkStyle style = {});

  const HyperLinkState& State() const { return state_; }
  void SetURL(const std::string& url);
  void SetColours(LinkColour link, LinkColour visited, std::optional<LinkColour> hover);
  void SetVisited(bool visited);
  void SetUnderline(bool underline);
  // Sizes the control to its text as its alignment says.
  void PositionWindow();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Restyle();
  void SetOver(bool over);

  HyperLinkState state_;
  LinkStyle style_;
};
