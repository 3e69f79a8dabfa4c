#pragma once
// The logic of the editor's property dialogs: each copies an object's values into its controls,
// and on OK checks the fields and copies them back. It talks to a DialogHost (the Qt one in the
// editor window, a fake one in tests), so the same logic runs with or without windows.

#include <optional>
#include <string>
#include <vector>

#include "dialogs/dialog_host.h"
#include "dialogs/dialog_template.h"
#include "wendrel/editor_texts.h"

namespace wendrel {

// A field that is not a whole number within its range keeps the dialog open.
struct RangeProblem {
  int control = 0;
  int minimum = 0;
  int maximum = 0;
};

class PropertyDialog {
 public:
  virtual ~PropertyDialog() = default;
  virtual int dialogId() const = 0;
  // The help page's context; 0 for none.
  virtual int helpContext() const = 0;
  // The controls, in layout order; OK, Cancel and Help come after them.
  virtual std::vector<ControlSpec> controls() const = 0;
  virtual void init(DialogHost& host, const EditorTexts& texts) = 0;
  // Takes the values back; a problem leaves them as they were.
  virtual std::optional<RangeProblem> ok(DialogHost& host) = 0;
};

// Runs a property dialog modally; true after OK. The editor window installs one.
class PropertyDialogRunner {
 public:
  virtual ~PropertyDialogRunner() = default;
  virtual bool run(PropertyDialog& dialog) = 0;
};

// Runs `dialog` with the installed runner; false without one.
bool runPropertyDialog(PropertyDialog& dialog);

}  // namespace wendrel
