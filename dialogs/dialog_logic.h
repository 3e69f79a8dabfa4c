#pragma once
// A dialog's logic: its table of controls and what it does when the host reports the user's
// actions. It never sees a window: the Qt host and the test host call the same functions.

#include <string>

#include "dialogs/dialog_host.h"
#include "dialogs/dialog_template.h"
#include "dialogs/hyperlink.h"

class DialogLogic {
 public:
  virtual ~DialogLogic() = default;
  virtual const DialogTemplate& Template() const = 0;
  // The controls exist: fill them from the record.
  virtual void OnInitDialog(DialogHost& host) = 0;
  // OK: read the controls into the record, then End(kDialogOk).
  virtual void OnOK(DialogHost& host) = 0;
  virtual void OnCancel(DialogHost& host) { host.End(kDialogCancel); }
  // A push button other than OK and Cancel (Help among them), a check box or radio button.
  virtual void OnCommand(DialogHost& host, int control) {
    (void)host;
    (void)control;
  }
  // The user chose an entry of a list; the program's own choices are not reported.
  virtual void OnSelChange(DialogHost& host, int control) {
    (void)host;
    (void)control;
  }
  // An edit's text changed, by the user or by the program.
  virtual void OnEditChange(DialogHost& host, int control) {
    (void)host;
    (void)control;
  }
  // An up-down control stepped: -1 up, +1 down.
  virtual void OnSpin(DialogHost& host, int control, int step) {
    (void)host;
    (void)control;
    (void)step;
  }
  // The user edited the last column of a list view's row in place and confirmed `text`.
  virtual void OnListValueEdited(DialogHost& host, int control, int row, const std::string& text) {
    (void)host;
    (void)control;
    (void)row;
    (void)text;
  }
  // The user double-clicked an entry of a list box.
  virtual void OnDoubleClick(DialogHost& host, int control) {
    (void)host;
    (void)control;
  }
  // The file whose stored preview a picture frame shows; empty: the frame stays blank.
  virtual std::string FramePicturePath(int control) {
    (void)control;
    return {};
  }
  // Paints a picture frame's inside (`size` pixels, filled with the window colour) when the
  // logic draws it itself; false leaves it as it is.
  virtual bool PaintFrame(int control, platform::Canvas& canvas, platform::Size size) {
    (void)control;
    (void)canvas;
    (void)size;
    return false;
  }
  // What a link control shows and opens; the template text alone by default.
  virtual HyperLinkState LinkState(int control) {
    HyperLinkState state;
    for (const ControlSpec& c : Template().controls)
      if (c.id == control) state.text = c.text;
    state.Complete();
    return state;
  }
  // The user moved a slider (mouse, keys, wheel or page) and let it go.
  virtual void OnSliderMoved(DialogHost& host, int control) {
    (void)host;
    (void)control;
  }
};
