// The component-variant lists: entries are names drawn as their stored previews, the open list
// is as tall as its entries ask, and the valve dialog hands the chosen entry back by index.
#include <QApplication>
#include <QAbstractItemView>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../app_support/gtest_wait.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/launchers.h"
#include "dialogs/picture_list_dialogs.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/qt/symbol_combo_box.h"

namespace {

// "V..." names have a preview: a black bar across the top 8 rows.
bool BarPreview(const std::string& name, QPainter& painter, const QRect& target) {
  if (name.empty() || name[0] != 'V') return false;
  painter.fillRect(QRect(target.left(), target.top(), target.width(), 8), Qt::black);
  return true;
}

class SymbolComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { SetSymbolPreviewPainter(&BarPreview); }
  void TearDown() override { SetSymbolPreviewPainter({}); }
};

TEST_F(SymbolComboBoxTest, OpenListHeightFollowsTheEntryCount) {
  const struct {
    int count;
    int height;
  } cases[] = {{0, 64}, {3, 160}, {6, 256}, {7, 256}, {40, 256}};
  for (const auto& c : cases) {
    QWidget window;
    CSymbolComboBox combo(&window);
    combo.SetEntries(std::vector<std::string>(static_cast<size_t>(c.count), "V"), 0);
    EXPECT_EQ(combo.DroppedHeight(), c.height) << c.count;
    if (c.count == 0) continue;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    combo.showPopup();
    WAIT_UNTIL(combo.view()->isVisible());
    EXPECT_EQ(combo.view()->window()->height(), c.height) << c.count;
    combo.hidePopup();
  }
}

TEST_F(SymbolComboBoxTest, EntriesArePreviewsOverTheWindowColour) {
  QWidget window;
  CSymbolComboBox combo(&window);
  combo.SetEntries({"V_3_2", "NOPREVIEW", ""}, 5);  // no such entry: none chosen
  EXPECT_EQ(combo.currentIndex(), -1);
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.EntryName(0), "V_3_2");
  EXPECT_EQ(combo.EntryName(3), "");
  const QColor base = QApplication::palette().color(QPalette::Base);
  const QImage with = combo.itemIcon(0).pixmap(kSymbolPixels, kSymbolPixels).toImage();
  EXPECT_EQ(with.pixelColor(16, 2), QColor(Qt::black));
  EXPECT_EQ(with.pixelColor(16, 20), base);
  for (int i : {1, 2}) {
    const QImage blank = combo.itemIcon(i).pixmap(kSymbolPixels, kSymbolPixels).toImage();
    EXPECT_EQ(blank.pixelColor(16, 2), base) << i;
  }
  combo.SetEntries({"V_3_2", "V_5_2"}, 1);
  EXPECT_EQ(combo.currentIndex(), 1);
}

// The valve dialog as a user meets it: the body lists offer the program's valve bodies, the
// user picks the second body in the first list and presses OK.
TEST_F(SymbolComboBoxTest, ValveDialogShowsTheProgramsBodiesAndStoresTheChoice) {
  SetPictureListNames(PictureListKind::kValveBodies, {"V_C1", "V_C2", "V_C3"});
  InstallQtDialogRunner({});
  ParameterRecord record;
  record.bodies = {0, 0, 0, 0};
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* bodies = dynamic_cast<CSymbolComboBox*>(dialog->control(kValveBodyLists[0]));
    ASSERT_NE(bodies, nullptr);
    EXPECT_EQ(bodies->count(), 2);  // the caller's count cuts the program's list
    EXPECT_EQ(bodies->EntryName(1), "V_C2");
    bodies->setFocus();
    QTest::keyClick(bodies, Qt::Key_Down);
    EXPECT_EQ(bodies->currentIndex(), 1);
    QTest::mouseClick(dialog->control(kIdOk), Qt::LeftButton);
  });
  EXPECT_EQ(RunValveConfigDialog(record, "Valve", 2, 0, 0, 0), 1);
  EXPECT_EQ(record.bodies[0], 1);
  SetDialogRunner({});
  SetPictureListNames(PictureListKind::kValveBodies, {});
}

}  // namespace
