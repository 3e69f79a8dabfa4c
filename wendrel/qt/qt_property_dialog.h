#pragma once
// Runs the editor's property dialogs as Qt dialogs: the control table laid out in rows (a
// label starts a row, its fields follow), a DialogHost over the widgets, OK refused while a
// field is out of range. Object names of the controls are their ids.

#include <functional>
#include <string>

#include "wendrel/editor_texts.h"
#include "wendrel/property_dialog.h"

class QWidget;
class QString;

namespace wendrel::qt {

class QtPropertyDialogRunner : public PropertyDialogRunner {
 public:
  // `to_qt` and `from_qt` convert texts at the Qt boundary; `help` opens a help context.
  QtPropertyDialogRunner(QWidget* parent, const EditorTexts* texts,
                         std::function<QString(const std::string&)> to_qt,
                         std::function<std::string(const QString&)> from_qt,
                         std::function<void(int)> help);
  bool run(PropertyDialog& dialog) override;

 private:
  QWidget* parent_;
  const EditorTexts* texts_;
  std::function<QString(const std::string&)> to_qt_;
  std::function<std::string(const QString&)> from_qt_;
  std::function<void(int)> help_;
};

}  // namespace wendrel::qt
