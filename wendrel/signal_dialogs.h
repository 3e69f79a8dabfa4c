#pragma once
// The property dialogs of the signal objects: 135 (an element's kind, colour and label), 136
// (a line's description, arrows and colour) and 144 (a connection's kind).

#include <cstdint>
#include <optional>

#include "wendrel/property_dialog.h"

namespace wendrel {

struct SignalElementDialogValues {
  int32_t type = 18;
  uint32_t color = 0;
  bool text_shown = true;
};

struct SignalLineDialogValues {
  bool description_shown = false;
  bool arrow_at_start = false;
  bool arrow_at_end = false;
  uint32_t color = 0;
};

struct ConnectionDialogValues {
  int32_t kind = 15;
};

// The element kinds in the order of the dialog's buttons; -1 for a kind without a button.
int signalTypeButton(int32_t type);
// The element kind of a kind button of the element dialog; nothing for any other control.
std::optional<int32_t> signalTypeOfControl(int control);
// The connection kinds in the order of the dialog's buttons.
int connectionKindButton(int32_t kind);

class SignalElementDialog : public PropertyDialog {
 public:
  explicit SignalElementDialog(SignalElementDialogValues* values) : values_(values) {}
  int dialogId() const override { return 135; }
  int helpContext() const override { return 26377; }
  std::vector<ControlSpec> controls() const override;
  void init(DialogHost& host, const EditorTexts& texts) override;
  std::optional<RangeProblem> ok(DialogHost& host) override;

 private:
  SignalElementDialogValues* values_;
};

class SignalLineDialog : public PropertyDialog {
 public:
  explicit SignalLineDialog(SignalLineDialogValues* values) : values_(values) {}
  int dialogId() const override { return 136; }
  int helpContext() const override { return 17776; }
  std::vector<ControlSpec> controls() const override;
  void init(DialogHost& host, const EditorTexts& texts) override;
  std::optional<RangeProblem> ok(DialogHost& host) override;

 private:
  SignalLineDialogValues* values_;
};

class ConnectionDialog : public PropertyDialog {
 public:
  explicit ConnectionDialog(ConnectionDialogValues* values) : values_(values) {}
  int dialogId() const override { return 144; }
  int helpContext() const override { return 0; }
  std::vector<ControlSpec> controls() const override;
  void init(DialogHost& host, const EditorTexts& texts) override;
  std::optional<RangeProblem> ok(DialogHost& host) override;

 private:
  ConnectionDialogValues* values_;
};

bool editSignalElementDialog(SignalElementDialogValues& values);
bool editSignalLineDialog(SignalLineDialogValues& values);
bool editConnectionDialog(ConnectionDialogValues& values);

}  // namespace wendrel
