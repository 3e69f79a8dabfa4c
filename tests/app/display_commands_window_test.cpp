// The Window and View entries that change how sheets are shown, in the real program: arranging
// the minimised windows, the large cursor and lines drawn with their widths, each checked by
// what the user sees (window places, the pointer over a sheet, the pixels of the lines).
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/program/sheet_view.h"
#include "app/session/shell_settings.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/program_window_fixture.h"
#include "view/qt/kestrane_doc.h"
#include "view/qt/sheet_cursors.h"

namespace {

using program_window_test::Click;
using program_window_test::MenuEntry;
using program_window_test::ShownView;

// The row of the first sheet window the program opened.
int FirstRow(CMainFrame& frame) {
  auto* view = qobject_cast<SheetView*>(frame.MdiArea()->subWindowList()[0]->widget());
  return view ? view->SheetNumber() : 0;
}

const std::string kOutput = KESTRANE_TEST_OUTPUT;

// Pixels darker than mid-grey: what the sheet's lines and symbols cover.
int DarkPixels(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark;
  return dark;
}

class DisplayCommandsTest : public program_window_test::ProgramWindowTest {
 protected:
  // Line widths the user set in the settings file: wide enough to tell from one-pixel lines.
  void WriteLineWidths(int width) {
    const std::filesystem::path folder = scratch_ / "config" / "kestrane";
    std::filesystem::create_directories(folder);
    std::ofstream ini(folder / "halvard.ini");
    ini << "[Kestrane]\n";
    for (int i = 1; i <= 8; ++i) ini << "WIDTH" << i << "=" << width << "\n";
  }
  void End() {
    CMainFrame& frame = *app_->MainFrame();
    frame.RequestApplicationExit();
    frame.close();
    app_->ExitInstance();
  }
};

TEST_F(DisplayCommandsTest, ArrangeIconsLinesTheMinimisedWindowsUpAlongTheBottom) {
  ASSERT_TRUE(StartProgram({CopyOfDemo("first.ct"), CopyOfDemo("second.ct")}));
  CMainFrame& frame = *app_->MainFrame();
  frame.show();
  QMdiArea* area = frame.MdiArea();
  const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 2);
  // Minimised, then dragged somewhere by the user.
  for (QMdiSubWindow* child : windows) child->showMinimized();
  windows[0]->move(120, 40);
  windows[1]->move(10, 90);

  ASSERT_TRUE(Click(frame, names::kCmdArrangeIcons));
  const int bottom = area->viewport()->height();
  EXPECT_EQ(windows[0]->geometry().bottom() + 1, bottom);
  EXPECT_EQ(windows[1]->geometry().bottom() + 1, bottom);
  EXPECT_EQ(windows[0]->x(), 0);
  EXPECT_EQ(windows[1]->x(), windows[0]->geometry().right() + 1) << "side by side, no overlap";
  EXPECT_TRUE(windows[0]->isMinimized() && windows[1]->isMinimized());
  EXPECT_TRUE(frame.grab().save(QString::fromStdString(kOutput + "/arranged_icons.png")));
  End();
}

TEST_F(DisplayCommandsTest, LargeCursorShowsOverEverySheetAndGoesAgain) {
  ASSERT_TRUE(StartProgram({CopyOfDemo("demo.ct")}));
  CMainFrame& frame = *app_->MainFrame();
  frame.show();
  SheetView* view = ShownView(frame, FirstRow(frame));
  ASSERT_NE(view, nullptr);
  QWidget* client = view->viewport();
  // Over an empty corner of the sheet: the cursor of a press that does nothing.
  const QPoint empty(client->width() - 5, client->height() - 5);
  auto pointer_after_move = [&] {
    QMouseEvent move(QEvent::MouseMove, QPointF(empty), client->mapToGlobal(QPointF(empty)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(client, &move);
    return client->cursor();
  };
  EXPECT_EQ(pointer_after_move().shape(), Qt::ArrowCursor);

  // The option has no menu entry: the frame hands its command on as for any other.
  frame.OnMenuCommand(names::kCmdLargeCursor);
  EXPECT_EQ(GetShellSettings().options.large_cursor, 1);
  // Every action of the window shows the large cursor.
  for (int action = 0; action < 4; ++action)
    EXPECT_EQ(view->GetDocument()->CursorId(action), kCursorResourceLarge) << action;
  const QCursor large = pointer_after_move();
  EXPECT_EQ(large.shape(), Qt::BitmapCursor);
  EXPECT_EQ(large.pixmap().width(), kLargeCursorSize);
  EXPECT_TRUE(large.pixmap().save(QString::fromStdString(kOutput + "/large_cursor.png")));

  // A window opened while the option is on gets it too.
  ASSERT_TRUE(OpenAnyFile(nullptr, CopyOfDemo("later.ct").c_str(), nullptr, -1, -1, -1, -1, 1.0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return program_window_test::SubWindows(*app_) == 2; }));
  EXPECT_EQ(qobject_cast<SheetView*>(frame.MdiArea()->activeSubWindow()->widget())
                ->GetDocument()
                ->CursorId(0),
            kCursorResourceLarge);

  frame.OnMenuCommand(names::kCmdLargeCursor);
  EXPECT_EQ(GetShellSettings().options.large_cursor, 0);
  EXPECT_EQ(view->GetDocument()->CursorId(0), 1);
  EXPECT_EQ(pointer_after_move().shape(), Qt::ArrowCursor);
  End();
}

TEST_F(DisplayCommandsTest, EachCursorOfAWindowsDisplayModeShowsItsOwnPointer) {
  // The ids the display modes of editing, drawing a line from a point and running name: each
  // its own pointer, none of them the bare cross of a window that knows no cursors.
  const int ids[] = {kCursorResourceCopy,      kCursorResourceMove,      kCursorResourceOperate,
                     kCursorResourcePointCopy, kCursorResourcePointDraw, kCursorResourcePointJoin,
                     kCursorResourceLarge,     kCursorResourceRefused};
  std::vector<QImage> seen;
  for (int id : ids) {
    const QCursor cursor = SheetCursor(ViewCursorShape::kResource, id);
    EXPECT_NE(cursor.shape(), Qt::CrossCursor) << id;
    if (cursor.shape() != Qt::BitmapCursor) continue;
    const QImage image = cursor.pixmap().toImage();
    for (const QImage& other : seen) EXPECT_NE(image, other) << id;
    seen.push_back(image);
  }
  EXPECT_EQ(SheetCursor(ViewCursorShape::kResource, kCursorResourceArrow).shape(), Qt::ArrowCursor);
}

TEST_F(DisplayCommandsTest, LineWidthsEntryDrawsTheLinesWithTheirWidths) {
  WriteLineWidths(4);
  ASSERT_TRUE(StartProgram({CopyOfDemo("demo.ct")}));
  CMainFrame& frame = *app_->MainFrame();
  frame.show();
  const int row = FirstRow(frame);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  QAction* entry = MenuEntry(frame, names::kCmdLineNumbers);
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->isChecked());
  const int thin = DarkPixels(view->viewport()->grab().toImage());
  ASSERT_GT(thin, 0);

  ASSERT_TRUE(Click(frame, names::kCmdLineNumbers));
  EXPECT_EQ(GetSheetRow(row)->screen_line_widths, 1);
  EXPECT_TRUE(entry->isChecked());
  const QImage wide_image = view->viewport()->grab().toImage();
  EXPECT_TRUE(wide_image.save(QString::fromStdString(kOutput + "/line_widths_on.png")));
  const int wide = DarkPixels(wide_image);
  EXPECT_GT(wide, thin + thin / 2) << "lines four pixels wide cover more";

  ASSERT_TRUE(Click(frame, names::kCmdLineNumbers));
  EXPECT_FALSE(entry->isChecked());
  EXPECT_EQ(DarkPixels(view->viewport()->grab().toImage()), thin);
  End();
}

TEST_F(DisplayCommandsTest, NewWindowShowsTheSheetTwiceEachWithItsOwnView) {
  ASSERT_TRUE(StartProgram({CopyOfDemo("demo.ct")}));
  CMainFrame& frame = *app_->MainFrame();
  frame.show();
  const int row = FirstRow(frame);
  SheetView* first = ShownView(frame, row);
  ASSERT_NE(first, nullptr);
  first->parentWidget()->showNormal();

  // No menu entry: the frame hands the command on as for any other.
  frame.OnMenuCommand(names::kCmdNewWindow);
  QMdiArea* area = frame.MdiArea();
  ASSERT_EQ(area->subWindowList().size(), 2);
  auto* second = qobject_cast<SheetView*>(area->activeSubWindow()->widget());
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(second->SheetNumber(), row);
  EXPECT_EQ(second->GetDocument(), first->GetDocument()) << "one sheet, one document";
  ASSERT_TRUE(QTest::qWaitFor([&] { return second->Painted(); }));

  // Zoomed in the new window only.
  const double first_zoom = first->GetFramePlacement().zoom;
  ASSERT_TRUE(Click(frame, names::kCmdZoomIn));
  EXPECT_GT(second->GetFramePlacement().zoom, first_zoom);
  EXPECT_EQ(first->GetFramePlacement().zoom, first_zoom);
  EXPECT_EQ(program_window_test::ZoomOf(row), first_zoom) << "the record is the first window's";
  // Reset view there goes back to scale 1 in that window alone.
  ASSERT_TRUE(Click(frame, names::kCmdResetView));
  EXPECT_DOUBLE_EQ(second->GetFramePlacement().zoom, 1.0);
  EXPECT_EQ(first->GetFramePlacement().zoom, first_zoom);
  ASSERT_TRUE(Click(frame, names::kCmdZoomIn));

  // An edit made in the first window shows in both.
  const int first_before = DarkPixels(first->viewport()->grab().toImage());
  const int second_before = DarkPixels(second->viewport()->grab().toImage());
  ASSERT_GT(first_before, 0);
  ASSERT_GT(second_before, 0);
  area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
  ASSERT_TRUE(Click(frame, names::kCmdSelectAll));
  ASSERT_TRUE(Click(frame, names::kCmdDelete));
  const QImage second_after = second->viewport()->grab().toImage();
  EXPECT_TRUE(second_after.save(QString::fromStdString(kOutput + "/second_window_after_edit.png")));
  EXPECT_LT(DarkPixels(first->viewport()->grab().toImage()), first_before / 2);
  EXPECT_LT(DarkPixels(second_after), second_before / 2);
  ASSERT_TRUE(Click(frame, names::kCmdUndo));

  // Closing the first window keeps the sheet open in the second, which its record now
  // describes; nothing is asked, nothing saved.
  const QPointer<SheetView> closing(first);
  first->parentWidget()->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }));
  EXPECT_EQ(area->subWindowList().size(), 1);
  ASSERT_NE(GetSheetRow(row), nullptr);
  EXPECT_EQ(GetSheetRow(row)->type, kSheetCircuit);
  EXPECT_EQ(program_window_test::ZoomOf(row), second->GetFramePlacement().zoom);
  EXPECT_EQ(GetSheetTable().windows->GetActiveSheet(), row);
  const int shown = DarkPixels(second->viewport()->grab().toImage());
  ASSERT_TRUE(Click(frame, names::kCmdSelectAll));
  ASSERT_TRUE(Click(frame, names::kCmdDelete));
  EXPECT_LT(DarkPixels(second->viewport()->grab().toImage()), shown / 2) << "still repainted";
  End();
}

}  // namespace
