/*
 * These tests operate table-built dialogs with synthetic keys, wheel turns and clicks, then check
 * the controls, the caller's record or the ini file. Some build a logic object and a CTableDialog
 * by hand and call Initialize before looking at controls. Others install the Qt runner and call a
 * Run function, which blocks, so their input is queued on a zero timer first. The fixture supplies
 * the language and a private folder. The runner, picture names and preview painter are set outside
 * it, so the tests that set them also clear them.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "dialogs/dialog_runner.h"
#include "dialogs/dxf_import_dialog.h"
#include "dialogs/find_component_dialog.h"
#include "dialogs/qt/file_preview_dialog.h"
#include "dialogs/launchers.h"
#include "dialogs/picture_list_dialogs.h"
#include "dialogs/picture_lists.h"
#include "dialogs/qt/symbol_combo_box.h"
// The knowledge base's object has a member Qt's keyword macro would swallow.
#undef slots
#include "dialogs/valve_choice_dialog.h"
// Qt's keyword is put back so that classes in the headers below can still declare their slots with
// it.
#define slots Q_SLOTS
#include "dialogs/qt/dialog_window.h"
#include "dialogs/qt/list_item_pictures.h"
#include "dialogs/testing/every_dialog.h"
#include "dialogs/throttle_dialog.h"
#include "language_texts.h"
#include "platform/code_page.h"
#include "sheets/numbered_texts.h"
#include "platform/ini_file.h"
#include "units/unit_settings.h"

namespace {

// The parameter is the language number, so every TEST_P on this fixture runs once for each
// language.
class TableDialogTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ResetUnitSettings();
    // The process id in the folder name keeps test processes running side by side from sharing, or
    // deleting, each other's ini file.
    dir_ = std::filesystem::temp_directory_path() / ("dialogs_qt_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    SetUnitSettingsStore({(dir_ / "halvard.ini").string(), "Kestrane"});
    // A missing language file is a fatal failure inside SetUp, and the framework then skips the
    // test body.
    LoadLanguage(GetParam());
  }
  void TearDown() override {
    ResetNumberedTexts();
    ResetUnitSettings();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

// The numbers choose lang001.txt and lang049.txt, whose texts the valve dialog test expects in
// English and German.
INSTANTIATE_TEST_SUITE_P(Languages, TableDialogTest, ::testing::Values(1, 49));

// A widget's own geometry is relative to its parent. Mapping to the dialog puts controls nested in
// different parents into one coordinate system, so they can be compared.
QRect InDialog(QWidget* w, QWidget* dialog) {
  return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size());
}

// A dialog as a user first sees it: all controls inside, none over another, texts whole,
// edits as wide as their limit, and the whole within 1024 x 768. A picture of it is kept.
void ExpectLaidOutWhole(CTableDialog& dialog, const QString& folder, int id) {
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_LE(dialog.width(), 1024);
  EXPECT_LE(dialog.height(), 768);
  std::vector<std::pair<int, QRect>> leaves;
  for (auto [control, w] : dialog.controls()) {
    // Hidden controls are left out, so the checks cover only the state in which the dialog opens.
    if (!w->isVisible()) continue;
    const QRect r = InDialog(w, &dialog);
    EXPECT_TRUE(dialog.rect().contains(r)) << "control " << control;
    if (auto* label = qobject_cast<QLabel*>(w))
      EXPECT_GE(w->width(), label->sizeHint().width()) << "label " << control << " cut";
    if (auto* button = qobject_cast<QAbstractButton*>(w))
      EXPECT_GE(w->width(), button->sizeHint().width()) << "button " << control << " cut";
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      // An edit limited to 8 characters must have room for eight zeros. A limit of 40 or more,
      // such as QLineEdit's default of 32767, would ask for an absurd width, so 16 characters are
      // required instead.
      const int chars = edit->maxLength() < 40 ? edit->maxLength() : 16;
      EXPECT_GE(w->width(), edit->fontMetrics().horizontalAdvance(QString(chars, '0')))
          << "edit " << control;
    }
    // A group box encloses other controls and would overlap them by design. It must still lie
    // inside the dialog, but it stays out of the pairwise check below.
    if (!qobject_cast<QGroupBox*>(w)) leaves.push_back({control, r});
  }
  for (size_t i = 0; i < leaves.size(); ++i)
    for (size_t j = i + 1; j < leaves.size(); ++j)
      EXPECT_FALSE(leaves[i].second.intersects(leaves[j].second))
          << leaves[i].first << " overlaps " << leaves[j].first;
  EXPECT_TRUE(dialog.grab().save(folder + QString("/dialog_%1.png").arg(id)));
}

QString PngFolder(int language) {
  const QString folder = QString(KESTRANE_PNG_DIR) + QString("/lang%1").arg(language);
  QDir().mkpath(folder);
  return folder;
}

TEST_P(TableDialogTest, EveryDialogLaysOutItsControls) {
  const QString folder = PngFolder(GetParam());
  EveryDialog every;
  for (const auto& logic : every.dialogs()) {
    const int id = logic->Template().id;
    SCOPED_TRACE(id);
    CTableDialog dialog(*logic, nullptr);
    dialog.Initialize();
    ExpectLaidOutWhole(dialog, folder, id);
    dialog.done(0);
  }
}

// The user types "2,5" into the relief valve's pressure, chooses psi with the keyboard and
// presses Enter: 2.5 psi are stored in bar.
TEST_P(TableDialogTest, KeyboardUserStoresPsiInBar) {
  InstallQtDialogRunner({});
  ParameterRecord record;
  record.values = {6, 10, 0, 0, 0, 0};
  bool typed = false;
  // The Run call below does not return while the dialog is open. The timer fires inside the
  // dialog's event loop, where the active modal widget is the dialog under test.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(dialog->control(2394));
    auto* units = qobject_cast<QComboBox*>(dialog->control(2645));
    edit->selectAll();
    QTest::keyClicks(edit, "2,5");
    units->setFocus();
    // Two steps down from the first unit reach index 2. Changing the unit must not convert or
    // reformat the number the user has just typed.
    QTest::keyClick(units, Qt::Key_Down);
    QTest::keyClick(units, Qt::Key_Down);
    EXPECT_EQ(units->currentIndex(), 2);
    EXPECT_EQ(edit->text(), "2,5");  // typed by the user: kept
    typed = true;
    // Return is sent to the unit list rather than to OK, so this also checks that the list lets
    // the key through to the default button.
    QTest::keyClick(units, Qt::Key_Return);
  });
  EXPECT_EQ(RunReliefValveDialog(record, "Relief"), 1);
  EXPECT_TRUE(typed);
  // 2.5 / 14.7 is 0.17006803, and the exact comparison expects it rounded to six places. A factor
  // of 14.5038 psi per bar would give 0.172369 and fail.
  EXPECT_EQ(record.values[0], 0.170068);
  // TearDown does not remove the runner, so each test that installs it takes it out again.
  SetDialogRunner({});
}

// The valve dialog's checks and groups speak the user's language.
TEST_P(TableDialogTest, ValveDialogTextsAreTheLanguages) {
  ParameterRecord record;
  CValveConfigDlg logic(record, "Valve", {1, 1, 1, 1});
  CTableDialog dialog(logic, nullptr);
  dialog.Initialize();
  const bool english = GetParam() == 1;
  // Checks keep their caption in text() and groups in title(). A control of any other kind gives
  // an empty string, which fails the comparison.
  auto text = [&](int id) {
    if (auto* b = qobject_cast<QAbstractButton*>(dialog.control(id))) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(dialog.control(id))) return g->title();
    return QString();
  };
  EXPECT_EQ(text(kValveFlagChecks[0]), english ? "Piloted" : "Vorgesteuert");
  EXPECT_EQ(text(kValveFlagChecks[3]),
            english ? "Spring return" : QString::fromUtf8("Federrückgestellt"));
  EXPECT_EQ(text(kValveLeftGroup), english ? "Left" : "Links");
  EXPECT_EQ(text(kValveInitialPositionGroup), english ? "Initial position" : "Grundstellung");
}

// The program offers the valve body's cells before dialog 2017 runs: its body lists hold none
// and then every cell (the first cell too), the actuation lists their names, the valve's choice
// selected.
TEST_P(TableDialogTest, ValveListsHoldTheOfferedEntries) {
  DialogCombiValveServices services;
  services.OfferValveCells({"C3N", "C3P", "C3C", "C3T", "C3B", "C3R"});
  ParameterRecord record;
  record.bodies = {1, 5, 0, 0};
  record.actuations = {1, 0, 0, 0, 0, 3};
  // The braces hold list lengths. The 7 is the empty first entry plus the six offered cells; 9, 6
  // and 4 are the lengths expected below for actuation lists 0, 1 and 5.
  CValveConfigDlg logic(record, "Valve", {7, 9, 6, 4});
  CTableDialog dialog(logic, nullptr);
  dialog.Initialize();
  struct Expected {
    int control, count, selected;
    const char* selected_name;
  };
  // Because entry 0 is empty, body index 1 is the first offered cell, C3N, and index 5 is the
  // fifth, C3B. The third list's index 0 selects the empty name.
  const Expected lists[] = {
      {kValveBodyLists[0], 7, 1, "C3N"},      {kValveBodyLists[1], 7, 5, "C3B"},
      {kValveBodyLists[2], 7, 0, ""},         {kValveActuationLists[0], 9, 1, "AL_MA1"},
      {kValveActuationLists[1], 6, 0, "ALN"}, {kValveActuationLists[5], 4, 3, "AR_PE12"}};
  for (const Expected& list : lists) {
    SCOPED_TRACE(list.control);
    auto* box = dynamic_cast<CSymbolComboBox*>(dialog.control(list.control));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), list.count);
    EXPECT_EQ(box->currentIndex(), list.selected);
    EXPECT_EQ(box->EntryName(list.selected), list.selected_name);
  }
  // The offered names outlive the dialog and the fixture does not clear them, so every kind is
  // emptied here for the tests that follow.
  for (int kind = 0; kind < kPictureListKinds; ++kind)
    SetPictureListNames(static_cast<PictureListKind>(kind), {});
}

TEST_P(TableDialogTest, ThrottleSliderKeysAreStored) {
  InstallQtDialogRunner({});
  ParameterRecord record;
  record.values[0] = 30;
  record.slider_position = 30;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* slider = qobject_cast<QSlider*>(dialog->control(kThrottleSlider));
    slider->setFocus();
    // Each Right key moves the slider by 1, so ten of them take 30 to 40, and the edit must follow
    // before OK is pressed.
    for (int i = 0; i < 10; ++i) QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog->control(kThrottleEdit))->text(), "40");
    QTest::mouseClick(dialog->control(kIdOk), Qt::LeftButton);
  });
  EXPECT_EQ(RunThrottleDialog(record, "T"), 1);
  EXPECT_EQ(record.values[0], 40);
  SetDialogRunner({});
}

// Page keys and the wheel move the slider without a mouse release: each move is stored too.
TEST_P(TableDialogTest, ThrottlePageAndWheelMovesAreStored) {
  InstallQtDialogRunner({});
  ParameterRecord record;
  record.values[0] = 30;
  record.slider_position = 30;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* slider = qobject_cast<QSlider*>(dialog->control(kThrottleSlider));
    auto* edit = qobject_cast<QLineEdit*>(dialog->control(kThrottleEdit));
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp);
    EXPECT_EQ(edit->text(), "40");
    const QPoint centre = slider->rect().center();
    // A vertical angle delta of 120 is one notch of an ordinary wheel. sendEvent delivers it
    // synchronously, so the slider and the edit can be checked on the next lines.
    QWheelEvent wheel(centre, slider->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    EXPECT_EQ(slider->value(), 43);  // three steps a notch
    EXPECT_EQ(edit->text(), "43");
    QTest::mouseClick(dialog->control(kIdOk), Qt::LeftButton);
  });
  EXPECT_EQ(RunThrottleDialog(record, "T"), 1);
  EXPECT_EQ(record.values[0], 43);
  SetDialogRunner({});
}

TEST_P(TableDialogTest, AThrowInOkReachesTheCallerWithTheUnitsWritten) {
  struct Throwing : CThrottleDlg {
    using CThrottleDlg::CThrottleDlg;
    // Qt does not support exceptions passing through its event loop, yet the caller of Run must
    // still receive this one with its type intact.
    void OnOK(DialogHost&) override { throw std::runtime_error("out of memory"); }
  };
  ParameterRecord record;
  {
    // The inner block destroys the dialog and then the logic before the ini file is read, so a
    // write made as late as their destruction still counts.
    Throwing logic(record, "T");
    CurrentUnitSettings().digits[kUnitFlow] = 2;  // as a unit list would have left it
    CTableDialog dialog(logic, nullptr);
    QTimer::singleShot(0, [&] { QTest::mouseClick(dialog.control(kIdOk), Qt::LeftButton); });
    EXPECT_THROW(dialog.Run(), std::runtime_error);
  }
  // The last character is the 2 set for the flow unit above. It must be in the file although OnOK
  // never completed.
  EXPECT_EQ(platform::GetProfileString("Kestrane", "UNITS", "", (dir_ / "halvard.ini").string()),
            "00000000000000002");
}

// The find dialog as a user meets it: laid out whole, a search per key typed, the preview
// drawn only when asked for and a hit is selected, a double-click choosing the hit.
class CountingPreviews : public FilePreviewPictures {
 public:
  Decoded DecodePicture(const std::string&, bool, const std::atomic<bool>&) override { return {}; }
  // Nothing is painted; only the path is kept. An entry in drawn therefore means that the frame
  // asked for a preview of that file.
  bool DrawFilePreview(const std::string& path, QPainter&, const QRect&) override {
    drawn.push_back(path);
    return true;
  }
  bool DrawPictureFileFitted(const std::string&, QPainter&, const QRect&) override { return false; }
  std::vector<std::string> drawn;
};

TEST_P(TableDialogTest, FindDialogSearchesPerKeyAndPreviewsOnRequest) {
  CountingPreviews previews;
  SetFilePreviewPictures(&previews);
  FindComponentRecord record;
  record.ini_path = (dir_ / "halvard.ini").string();
  record.ini_section = "KESTROLM";
  record.caption = "Find";
  std::vector<std::string> queries;
  // The stub ignores the words and looks only at their length: one character finds nothing, two or
  // more give the same two hits. That is why the misspelt "vlave" still fills the list.
  CFindComponentDlg logic(record, [&](const char* query, std::vector<SearchHit>* hits, int) {
    queries.push_back(query);
    hits->clear();
    if (std::string(query).size() >= 2) {
      hits->push_back({"3/2-way valve: Pneumatics, Valves", "/lib/v32.ct", 153});
      hits->push_back({"5/2-way valve: Pneumatics, Valves", "/lib/v52.ct", 153});
    }
    return static_cast<int>(hits->size());
  });
  CTableDialog dialog(logic, nullptr);
  dialog.Initialize();
  ExpectLaidOutWhole(dialog, PngFolder(GetParam()), kFindComponentDialogId);
  auto* edit = qobject_cast<QLineEdit*>(dialog.control(kFindWordsEdit));
  auto* list = qobject_cast<QListWidget*>(dialog.control(kFindHitList));
  auto* path = qobject_cast<QLabel*>(dialog.control(kFindPathStatic));
  ASSERT_TRUE(edit && list && path);
  QTest::keyClicks(edit, "vlave");
  // The leading empty query was made before any key was typed; the other five follow the keys one
  // by one.
  EXPECT_EQ(queries, (std::vector<std::string>{"", "v", "vl", "vla", "vlav", "vlave"}));
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(path->text(), "/lib/v32.ct");
  // repaint() paints at once, whereas update() would only schedule it. An empty list afterwards
  // therefore shows that the preview is off, not that painting is late.
  dialog.control(kFindPreviewFrame)->repaint();
  EXPECT_TRUE(previews.drawn.empty());
  // The box spans its row; its indicator is at the left.
  QWidget* check = dialog.control(kFindPreviewCheck);
  QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
  // Ticking the box may paint later through the event loop, so the test waits for the first
  // drawing instead of checking immediately.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !previews.drawn.empty(); }));
  EXPECT_EQ(previews.drawn.back(), "/lib/v32.ct");
  // visualItemRect is in viewport coordinates, so the clicks below go to the viewport and not to
  // the list itself.
  const QRect second = list->visualItemRect(list->item(1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(path->text(), "/lib/v52.ct");
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(dialog.result(), kDialogOk);
  // The choice is a zero-based index into the hits, so the second hit is 1.
  EXPECT_EQ(record.chosen, 1);
  EXPECT_TRUE(record.preview);
  // The painter is a local object, so the registered pointer is cleared before it goes out of
  // scope.
  SetFilePreviewPictures(nullptr);
}

}  // namespace

namespace {

// A row counts only if each of its pixels is opaque black. qRgb sets full alpha, so a transparent
// row, or a line that does not span the whole width, adds nothing.
int BlackRows(const QPixmap& picture) {
  const QImage image = picture.toImage();
  int rows = 0;
  for (int y = 0; y < image.height(); ++y) {
    bool black = true;
    for (int x = 0; x < image.width(); ++x) black = black && image.pixel(x, y) == qRgb(0, 0, 0);
    rows += black;
  }
  return rows;
}

TEST(ListItemPictures, LineWidthsDrawTheirRowsAndColoursTheirSwatch) {
  // Each pair is a line width and the black rows expected for it. Width 0 still draws one row, so
  // the thinnest line stays visible.
  const std::pair<int, int> widths[] = {{0, 1}, {2, 2}, {14, 14}};
  for (auto [width, rows] : widths) EXPECT_EQ(BlackRows(LineWidthSample(width)), rows) << width;
  // The colour word holds red in its lowest byte, so 0x0000FF is red and not blue.
  const QImage red = ColorSwatch(0x0000FF).toImage();
  EXPECT_EQ(red.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(red.pixel(0, 0), qRgb(255, 255, 255));  // the white frame
  EXPECT_EQ(BlackRows(LineStyleSample(9)), 0);      // an unknown style draws nothing
}

}  // namespace

namespace {

// The scale's spin button steps the typed percentage; OK stores it as a factor.
TEST_P(TableDialogTest, DxfScaleSpinStepsTheTypedPercentage) {
  InstallQtDialogRunner({});
  DxfImportSettings settings;
  bool stepped = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(dialog->control(kDxfScaleEdit));
    // The default scale factor of 1 is shown as 100 percent.
    EXPECT_EQ(edit->text(), "100");
    edit->selectAll();
    QTest::keyClicks(edit, "200");
    auto* up = dialog->control(kDxfScaleSpin)->findChild<QAbstractButton*>("up");
    ASSERT_NE(up, nullptr);
    QTest::mouseClick(up, Qt::LeftButton);
    // The step starts from the typed 200, not from the 100 the dialog opened with.
    EXPECT_EQ(edit->text(), "201");
    stepped = true;
    QTest::mouseClick(dialog->control(kIdOk), Qt::LeftButton);
  });
  EXPECT_EQ(RunDxfImportDialog(settings), 1);
  EXPECT_TRUE(stepped);
  // 201 percent divided by 100 is 2.01. The comparison allows a few units in the last place
  // because the division need not hit the literal exactly.
  EXPECT_DOUBLE_EQ(settings.scale, 2.01);
  SetDialogRunner({});
}

}  // namespace
