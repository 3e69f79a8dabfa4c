/*
 * Keeps the owner window in one static guarded pointer that nested scopes replace and put back in
 * reverse order.
 */
#include "dialogs/qt/valve_dialog_owner.h"

namespace {
QPointer<QWidget>& Owner() {
  static QPointer<QWidget> owner;
  return owner;
}
}  // namespace

ScopedValveDialogOwner::ScopedValveDialogOwner(QWidget* owner) : previous_(Owner()) {
  Owner() = owner;
}

ScopedValveDialogOwner::~ScopedValveDialogOwner() { Owner() = previous_; }

QWidget* ValveDialogOwner() { return Owner().data(); }
