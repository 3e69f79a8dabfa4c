#pragma once
// The valve configuration's owner window. A dialog that runs the valve configuration from one
// of its own buttons (the component attribute dialog) registers itself for that time, so the
// valve dialog opens over it and not over the main window behind it.

#include <QPointer>
#include <QWidget>

class ScopedValveDialogOwner {
 public:
  explicit ScopedValveDialogOwner(QWidget* owner);
  ~ScopedValveDialogOwner();  // the owner before comes back
  ScopedValveDialogOwner(const ScopedValveDialogOwner&) = delete;
  ScopedValveDialogOwner& operator=(const ScopedValveDialogOwner&) = delete;

 private:
  QPointer<QWidget> previous_;
};

// The registered owner; null when none is, or it has gone.
QWidget* ValveDialogOwner();
