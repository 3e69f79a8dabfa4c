// The valve configuration's owner window.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "dialogs/attribute_actions.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/launchers.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/object_under_edit.h"
#include "dialogs/testing/attribute_actions_double.h"
#include "dialogs/qt/valve_dialog_owner.h"
// The knowledge base's object has a member Qt's keyword macro would swallow.
#undef slots
#include "kb/kb_types.h"
#define slots Q_SLOTS

namespace {

// A dialog that runs the valve configuration from its own button owns the valve dialog for
// that time; other dialogs, and the valve dialog afterwards, open over the main window.
TEST(ValveDialogOwnerTest, TheValveDialogOpensOverItsRegisteredOwner) {
  QWidget main_window;
  QWidget attribute_dialog;
  InstallQtDialogRunner([&] { return &main_window; });
  std::vector<QWidget*> parents;
  auto cancel_next = [&] {
    QTimer::singleShot(0, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      ASSERT_NE(shown, nullptr);
      parents.push_back(shown->parentWidget());
      static_cast<QDialog*>(shown)->reject();
    });
  };
  ParameterRecord record;
  {
    ScopedValveDialogOwner owner(&attribute_dialog);
    EXPECT_EQ(ValveDialogOwner(), &attribute_dialog);
    cancel_next();
    EXPECT_EQ(RunValveConfigDialog(record, "Valve", 1, 0, 0, 0), 0);
    cancel_next();
    EXPECT_EQ(RunThrottleDialog(record, "T"), 0);
  }
  EXPECT_EQ(ValveDialogOwner(), nullptr);
  cancel_next();
  EXPECT_EQ(RunValveConfigDialog(record, "Valve", 1, 0, 0, 0), 0);
  EXPECT_EQ(parents, (std::vector<QWidget*>{&attribute_dialog, &main_window, &main_window}));
  {
    // An owner that has gone is no owner.
    auto gone = std::make_unique<QWidget>();
    ScopedValveDialogOwner owner(gone.get());
    gone.reset();
    EXPECT_EQ(ValveDialogOwner(), nullptr);
  }
  SetDialogRunner({});
}

// The valve button's configuration, as a double that notes the owner it would open over.
class OwnerSeeingValve : public AttributeActionsDouble {
 public:
  int ConfigureCombiValve(KbObject*) override {
    seen.push_back(ValveDialogOwner());
    if (fail) throw std::runtime_error("valve dialog");
    return 1;
  }

  std::vector<QWidget*> seen;
  bool fail = false;
};

TEST(ValveDialogOwnerTest, TheValveButtonConfiguresOverTheRegisteredOwner) {
  QWidget attribute_dialog;
  OwnerSeeingValve valve;
  AttributeActionServices* previous = SetAttributeActionServices(&valve);
  KbObject object{};
  ScopedObjectUnderEdit editing(&object);
  std::string description;
  {
    ScopedValveDialogOwner owner(&attribute_dialog);
    EXPECT_EQ(ConfigureValveFromAttributes(&description), 1);
  }
  EXPECT_EQ(ValveDialogOwner(), nullptr);
  valve.fail = true;
  try {
    ScopedValveDialogOwner owner(&attribute_dialog);
    ConfigureValveFromAttributes(&description);
    ADD_FAILURE() << "the configuration's throw went through";
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ValveDialogOwner(), nullptr);
  EXPECT_EQ(valve.seen, (std::vector<QWidget*>{&attribute_dialog, &attribute_dialog}));
  SetAttributeActionServices(previous);
}

}  // namespace
