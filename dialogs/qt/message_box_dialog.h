#pragma once
// The program's own message box as a Qt dialog: the text beside an icon, the buttons the flag
// word asks for (at least one that closes it) with captions from the button-text table, each
// answering its bit. Escape answers as EscapeAnswer says or is ignored; Help opens the help
// topic and leaves the box open.

#include <QDialog>
#include <functional>
#include <string>

#include "dialogs/message_box_layout.h"
#include "platform/message_box.h"

class QLabel;
class QPushButton;

class CMessageBoxDlg : public QDialog {
 public:
  // `text` and `caption` are code-page bytes of `code_page`.
  CMessageBoxDlg(const std::string& text, const std::string& caption, unsigned flags,
                 QWidget* parent, const ButtonTexts& button_texts, int code_page = 1252,
                 std::function<void()> help = {});

  unsigned flags() const { return flags_; }  // as shown (ShowableFlags)
  MessageBoxIcon icon() const { return icon_; }
  QPushButton* button(int control_id) const;
  QLabel* textLabel() const { return text_; }

  void reject() override;  // Escape and the close box

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void pressed(unsigned bit);

  unsigned flags_;
  MessageBoxIcon icon_;
  QLabel* text_ = nullptr;
  std::function<void()> help_;
};

// The message-box service of the window layer: shows a CMessageBoxDlg modally over the active
// window. The button-text table and the help call belong to the application object. A flag word
// the box cannot show is reported once as an internal error, and the box shows all the same.
class QtMessageBoxService final : public platform::MessageBoxService {
 public:
  QtMessageBoxService(const ButtonTexts* button_texts, std::string caption, int code_page = 1252,
                      std::function<void()> help = {})
      : button_texts_(button_texts),
        caption_(std::move(caption)),
        code_page_(code_page),
        help_(std::move(help)) {}
  int Show(int owner_sheet, const std::string& text, unsigned flags) override;

 private:
  const ButtonTexts* button_texts_;
  std::string caption_;
  int code_page_;
  std::function<void()> help_;
};
