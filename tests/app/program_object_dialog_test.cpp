// Opening an object in the real program: a double-click on a component of the demo circuit
// opens its property dialog over the main window; Cancel leaves the sheet as it was, OK with a
// changed field writes the object and marks the sheet edited.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "../app_support/gtest_wait.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "app/shell/program_kernel.h"
#include "app/program/program_startup_services.h"
#include "app/program/sheet_view.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/dialog_template.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/shape_dialogs.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "names/string_table.h"
#include "sheets/sheet_row.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/program_window_fixture.h"
#include "sheets/sheet_table.h"

namespace {

namespace fs = std::filesystem;

const std::string kBuild = KESTRANE_BUILD_ROOT;
constexpr int kRelayLabelEdit = 2394;

class ProgramObjectDialogTest : public program_window_test::ProgramDialogTest {
 protected:
  // The first object of the sheet row for which `is` holds.
  static KbObject* Find(int row, const std::function<bool(KbObject*)>& is) {
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == row && is(o)) return o;
    }
    return nullptr;
  }

  // The store's placed objects, for a failure's message: name, sheet row, kind.
  static std::string Listing() {
    std::string text;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      if (const KbObject* o = ObjectTableEntry(i))
        text += std::string(o->name ? o->name : "?") + " " + std::to_string(o->sheet_row) + " " +
                std::to_string(o->class_code) + "\n";
    }
    return text;
  }

  // The point of the view over the middle of `object`.
  static QPoint Middle(SheetView* sheet, const KbObject* object) {
    const int units = std::max(1, sheet->UnitsPerPixel());
    return QPoint((object->box[0] + object->box[2]) / 2 / units - sheet->ScrollX(),
                  (object->box[1] + object->box[3]) / 2 / units - sheet->ScrollY());
  }
};

// One start-up per process: the store and the libraries' tables are the program's own.
TEST_F(ProgramObjectDialogTest, DoubleClickOpensTheDialogOfTheObjectsKindCancelKeepsOkWrites) {
  ProgramStartupServices services;
  auto kernel = MakeProgramKernel();
  CKestraneApp app(services, *kernel);
  // A copy, so that nothing the program does to its file can reach the build's demo.
  ASSERT_TRUE(app.InitInstance({CopyOfDemo("demo.ct")}, kBuild + "/bin/kestrane"));
  InstallQtDialogRunner([&app]() -> QWidget* { return app.MainFrame(); });

  QMdiArea* area = app.MainFrame()->MdiArea();
  ASSERT_EQ(area->subWindowList().size(), 1);
  auto* sheet = qobject_cast<SheetView*>(area->subWindowList()[0]->widget());
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([sheet] { return sheet->Painted(); }, 10000));
  const int row = sheet->SheetNumber();

  KbObject* relay = Find(row, [](KbObject* o) { return IsInstanceOf(o, "Relaismagnet") != 0; });
  ASSERT_NE(relay, nullptr);
  const QPoint at = Middle(sheet, relay);
  ASSERT_TRUE(sheet->viewport()->rect().contains(at));
  const char* designation = names::StringTableText(names::kStrDesignationSlot);
  ASSERT_STREQ(kb::SlotText(relay, designation), "K1");

  // Cancel: nothing written, no undo step, the sheet not marked edited; the object is selected.
  const int flags_before = GetSheetRow(row)->flags;
  const int undo_before = GetSheetRow(row)->undo_current;
  WhenDialogShows([this](CTableDialog& dialog) {
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kBuild + "/object_dialog_relay.png")));
    QTest::mouseClick(dialog.control(kIdCancel), Qt::LeftButton);
  });
  QTest::mouseDClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(shown_);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(relay->mark, 1);
  EXPECT_STREQ(kb::SlotText(relay, designation), "K1");
  EXPECT_EQ(GetSheetRow(row)->flags, flags_before);
  EXPECT_EQ(GetSheetRow(row)->undo_current, undo_before);

  // OK without a change: the same.
  WhenDialogShows(
      [](CTableDialog& dialog) { QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton); });
  QTest::mouseDClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(shown_);
  EXPECT_EQ(GetSheetRow(row)->flags, flags_before);
  EXPECT_EQ(GetSheetRow(row)->undo_current, undo_before);

  // OK after typing a label over the designation: the relay carries it, one undo step, the
  // sheet is edited.
  WhenDialogShows([](CTableDialog& dialog) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.control(kRelayLabelEdit));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "K7");
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  QTest::mouseDClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(shown_);
  ASSERT_NE(kb::SlotText(relay, designation), nullptr);
  EXPECT_STREQ(kb::SlotText(relay, designation), "K7");
  EXPECT_NE(GetSheetRow(row)->flags & kSheetModified, 0);
  EXPECT_NE(GetSheetRow(row)->undo_current, undo_before);

  // The ellipse's dialog: a wider radius widens its box on both sides, in whole grid units.
  KbObject* ellipse = Find(row, [](KbObject* o) { return IsCadEllipseObject(o); });
  ASSERT_NE(ellipse, nullptr) << Listing();
  const int left = ellipse->box[0], right = ellipse->box[2], top = ellipse->box[1];
  const int undo_ellipse = GetSheetRow(row)->undo_current;
  WhenDialogShows([this](CTableDialog& dialog) {
    ASSERT_NE(dialog.control(kEllipseStartAngle), nullptr);  // the ellipse's, not the frame's
    EXPECT_TRUE(dialog.grab().save(QString::fromStdString(kBuild + "/object_dialog_ellipse.png")));
    auto* radius = qobject_cast<QLineEdit*>(dialog.control(kShapeCoordinateEdits[2]));
    ASSERT_NE(radius, nullptr);
    radius->setText(QString::number(radius->text().toInt() + 5));
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  QTest::mouseDClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier, Middle(sheet, ellipse));
  EXPECT_TRUE(shown_);
  EXPECT_EQ(ellipse->box[0], left - 5 * 1024);
  EXPECT_EQ(ellipse->box[2], right + 5 * 1024);
  EXPECT_EQ(ellipse->box[1], top);
  EXPECT_EQ(GetSheetRow(row)->undo_current, undo_ellipse + 1);

  // The lamp opens its colour dialog; cancelled, the lamp keeps its colour.
  KbObject* lamp = Find(row, [](KbObject* o) { return IsInstanceOf(o, "Lampe") != 0; });
  ASSERT_NE(lamp, nullptr);
  const int undo_lamp = GetSheetRow(row)->undo_current;
  WhenDialogShows([](CTableDialog& dialog) {
    auto* colours = qobject_cast<QComboBox*>(dialog.control(kLampColorList));
    ASSERT_NE(colours, nullptr);
    colours->setCurrentIndex((colours->currentIndex() + 1) % colours->count());
    QTest::mouseClick(dialog.control(kIdCancel), Qt::LeftButton);
  });
  QTest::mouseDClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier, Middle(sheet, lamp));
  EXPECT_TRUE(shown_);
  EXPECT_FALSE(
      kb::ReadSlot<int>(lamp, names::StringTableText(names::kStrLampColourSlot)).has_value());
  EXPECT_EQ(GetSheetRow(row)->undo_current, undo_lamp);

  // A supply has no dialog: the double-click selects it and opens nothing.
  KbObject* supply = Find(row, [](KbObject* o) { return IsInstanceOf(o, "Versorgung") != 0; });
  ASSERT_NE(supply, nullptr);
  bool modal = false;
  QTimer::singleShot(0, [&modal] {
    if (QWidget* shown = QApplication::activeModalWidget()) {
      modal = true;
      shown->close();
    }
  });
  QTest::mouseDClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier, Middle(sheet, supply));
  QTest::qWait(0);
  EXPECT_FALSE(modal);
  EXPECT_EQ(supply->mark, 1);

  SetDialogRunner({});
  app.MainFrame()->RequestApplicationExit();
  app.MainFrame()->close();
  app.ExitInstance();
}

}  // namespace
