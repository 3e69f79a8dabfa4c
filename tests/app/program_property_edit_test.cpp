// A user's property edits in the real program, started in-process on a copy of the demo: the
// dialog opens on what the object holds, and what OK confirms is what the view shows at once
// (with nothing stale left of the old drawing, also after deselecting), what Ctrl+S writes
// and what one Ctrl+Z takes back. The relay's designation and the lamp's colour.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program/sheet_view.h"
#include "dialogs/dialog_colors.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/dialog_template.h"
#include "dialogs/qt/dialog_window.h"
#include "dialogs/shape_dialogs.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "names/string_table.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_lines.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using program_window_test::CentreOf;
using program_window_test::PixelOf;
using program_window_test::ShownView;

constexpr int kRelayLabelEdit = 2394;
constexpr unsigned kRed = 0x0000FF;  // 0x00BBGGRR

const char* Designation() { return names::StringTableText(names::kStrDesignationSlot); }
const char* LampColour() { return names::StringTableText(names::kStrLampColourSlot); }

std::string Output(const char* leaf) { return std::string(KESTRANE_TEST_OUTPUT) + "/" + leaf; }

// The body lines of a saved circuit file, read as the program reads them.
std::vector<std::string> SavedLines(const std::string& path) {
  std::vector<std::string> lines;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return lines;
  // A save writes either type word.
  int stamp[6];
  bool circuit = false;
  for (int type : {names::kStrOldCircuitTypeWord, names::kStrCircuitTypeWord}) {
    std::rewind(file);
    if ((circuit = ReadCircuitFileHeader(file, stamp, names::StringTableText(type), 0) != 0)) break;
  }
  if (circuit) {
    std::vector<char> buffer(kLongestFormattedLine + 2);
    while (const char* line = ReadCircuitStream(buffer.data(), kLongestFormattedLine, file, 1)) {
      lines.emplace_back(line);
      if (lines.back() == "COMPRESS") ReadCircuitStream(nullptr, 0, file, 0);
    }
  }
  ReadCircuitStream(nullptr, 0, nullptr, 0);
  std::fclose(file);
  return lines;
}

// The slot lines (" S slot type value") of the object the body names `object`: those after its
// object line ("class name x1 y1 x2 y2 ...").
std::vector<std::string> SavedSlotsOf(const std::string& path, const std::string& object) {
  std::vector<std::string> slots;
  bool in_object = false;
  for (const std::string& line : SavedLines(path)) {
    if (line.rfind(' ', 0) == 0) {
      if (in_object) slots.push_back(line);
      continue;
    }
    const size_t name = line.find(' ') + 1;
    in_object = name > 0 && line.compare(name, object.size() + 1, object + " ") == 0;
  }
  return slots;
}

bool Holds(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines)
    if (line == wanted) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class ProgramPropertyEditTest : public program_window_test::ProgramDialogTest {
 protected:
  // What the view shows once its pending repaints are done, against a repaint of the whole
  // view from the model: they differ where an old drawing was left standing.
  ::testing::AssertionResult ShowsTheModel(SheetView* view, const char* step) {
    const QImage shown = view->viewport()->grab().toImage();
    view->InvalidateAll(true);
    const QImage fresh = view->viewport()->grab().toImage();
    if (shown == fresh) return ::testing::AssertionSuccess();
    QRect differs;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixel(x, y) != fresh.pixel(x, y)) differs |= QRect(x, y, 1, 1);
    shown.save(QString::fromStdString(Output((std::string(step) + "_shown.png").c_str())));
    fresh.save(QString::fromStdString(Output((std::string(step) + "_fresh.png").c_str())));
    return ::testing::AssertionFailure()
           << step << ": the view shows a stale drawing in x " << differs.x() << ".."
           << differs.right() << ", y " << differs.y() << ".." << differs.bottom();
  }

  // Pixels of the colour within the object's box, as the view shows it.
  static int PixelsOf(SheetView* view, const KbObject* o, QRgb colour) {
    const QImage image = view->viewport()->grab().toImage();
    const QRect box =
        QRect(PixelOf(view, o->box[0], o->box[1]), PixelOf(view, o->box[2], o->box[3]))
            .normalized()
            .intersected(image.rect());
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
  }

  // A click on a point of the view that no object covers: deselects everything.
  static void ClickEmpty(SheetView* view, int row) {
    const QRect area = view->viewport()->rect().adjusted(4, 4, -4, -4);
    for (int y = area.bottom(); y > area.top(); y -= 4)
      for (int x = area.right(); x > area.left(); x -= 4) {
        bool covered = false;
        for (int i = 2; i < ObjectTableCount() && !covered; ++i) {
          KbObject* o = ObjectTableEntry(i);
          if (o == nullptr || o->sheet_row != row) continue;
          const QRect box(PixelOf(view, o->box[0], o->box[1]), PixelOf(view, o->box[2], o->box[3]));
          covered = box.normalized().adjusted(-8, -8, 8, 8).contains(x, y);
        }
        if (!covered) {
          QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
          return;
        }
      }
    ADD_FAILURE() << "the view shows no empty point";
  }

  static KbObject* FirstOf(int row, const char* cls) {
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o != nullptr && o->sheet_row == row && IsInstanceOf(o, cls)) return o;
    }
    return nullptr;
  }

  // The name the sheet's file keeps for an object: without the sheet's four-digit prefix.
  static std::string FileName(const KbObject* o) { return std::string(o->name).substr(4); }
};

TEST_F(ProgramPropertyEditTest, ConfirmedValuesAreShownAtOnceSavedAndTakenBackByOneUndo) {
  const std::string demo = CopyOfDemo("demo.ct");
  fs::current_path(scratch_ / "work");
  ASSERT_TRUE(StartProgram({demo}));
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1100, 760);
  InstallQtDialogRunner([this]() -> QWidget* { return app_->MainFrame(); });
  const int row = FindSheetByName(demo.c_str());
  ASSERT_GT(row, 0);
  SheetView* view = ShownView(frame, row);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(frame.grab().save(QString::fromStdString(Output("property_edit_before.png"))));

  // The relay: its dialog opens on the designation the drawing shows; K7 typed over it and
  // confirmed is shown at once, also after deselecting, with nothing left of K1.
  KbObject* relay = FirstOf(row, names::StringTableText(names::kStrRelayKindClass));
  ASSERT_NE(relay, nullptr);
  ASSERT_STREQ(kb::SlotText(relay, Designation()), "K1");
  const int undo_before = GetSheetRow(row)->undo_current;
  QString opened_on;
  WhenDialogShows([&opened_on](CTableDialog& dialog) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.control(kRelayLabelEdit));
    ASSERT_NE(edit, nullptr);
    opened_on = edit->text();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "K7");
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view, relay));
  ASSERT_TRUE(shown_);
  EXPECT_EQ(opened_on.toStdString(), "K1");
  EXPECT_STREQ(kb::SlotText(relay, Designation()), "K7");
  EXPECT_EQ(GetSheetRow(row)->undo_current, undo_before + 1);
  EXPECT_NE(GetSheetRow(row)->flags & kSheetModified, 0);
  EXPECT_TRUE(ShowsTheModel(view, "relay_confirmed"));
  ClickEmpty(view, row);
  WAIT_EQ(relay->mark, 0);
  EXPECT_TRUE(ShowsTheModel(view, "relay_deselected"));
  EXPECT_TRUE(frame.grab().save(QString::fromStdString(Output("property_edit_relay.png"))));

  // Opened again, the dialog shows K7.
  WhenDialogShows([&opened_on](CTableDialog& dialog) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.control(kRelayLabelEdit));
    ASSERT_NE(edit, nullptr);
    opened_on = edit->text();
    QTest::mouseClick(dialog.control(kIdCancel), Qt::LeftButton);
  });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view, relay));
  ASSERT_TRUE(shown_);
  EXPECT_EQ(opened_on.toStdString(), "K7");

  // Ctrl+S writes K7; Ctrl+Z takes the edit back in one step and the drawing shows K1 again.
  QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
  WAIT_EQ(GetSheetRow(row)->flags & kSheetModified, 0);
  const std::vector<std::string> saved = SavedSlotsOf(demo, FileName(relay));
  EXPECT_TRUE(Holds(saved, std::string(" S ") + Designation() + " S K7")) << Joined(saved);
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  WAIT_EQ(GetSheetRow(row)->undo_current, undo_before);
  EXPECT_STREQ(kb::SlotText(relay, Designation()), "K1");
  EXPECT_TRUE(ShowsTheModel(view, "relay_undone"));

  // The lamp: red confirmed is the colour it lights in, so while it is off its glass stays
  // empty (filled red it would look lit); Ctrl+S keeps the colour; Ctrl+Z takes it back in
  // one step.
  KbObject* lamp = FirstOf(row, names::StringTableText(names::kStrLampKindClass));
  ASSERT_NE(lamp, nullptr);
  const QRgb red = qRgb(0xFF, 0, 0);
  EXPECT_EQ(PixelsOf(view, lamp, red), 0);
  const int undo_lamp = GetSheetRow(row)->undo_current;
  WhenDialogShows([](CTableDialog& dialog) {
    auto* colours = qobject_cast<QComboBox*>(dialog.control(kLampColorList));
    ASSERT_NE(colours, nullptr);
    colours->setCurrentIndex(DialogColorIndex(kRed));
    QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton);
  });
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, CentreOf(view, lamp));
  ASSERT_TRUE(shown_);
  EXPECT_EQ(kb::ReadSlot<int>(lamp, LampColour()), static_cast<int>(kRed));
  EXPECT_EQ(GetSheetRow(row)->undo_current, undo_lamp + 1);
  EXPECT_TRUE(ShowsTheModel(view, "lamp_confirmed"));
  EXPECT_EQ(PixelsOf(view, lamp, red), 0) << "the lamp, off, is drawn lit";
  EXPECT_TRUE(frame.grab().save(QString::fromStdString(Output("property_edit_lamp.png"))));
  QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
  WAIT_EQ(GetSheetRow(row)->flags & kSheetModified, 0);
  const std::vector<std::string> lamp_saved = SavedSlotsOf(demo, FileName(lamp));
  EXPECT_TRUE(Holds(lamp_saved, std::string(" S ") + LampColour() + " I " + std::to_string(kRed)))
      << Joined(lamp_saved);
  QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
  WAIT_EQ(GetSheetRow(row)->undo_current, undo_lamp);
  EXPECT_FALSE(kb::ReadSlot<int>(lamp, LampColour()).has_value());
  EXPECT_TRUE(ShowsTheModel(view, "lamp_undone"));
  EXPECT_EQ(PixelsOf(view, lamp, red), 0);
  EXPECT_TRUE(frame.grab().save(QString::fromStdString(Output("property_edit_after.png"))));

  SetDialogRunner({});
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
