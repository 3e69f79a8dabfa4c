// The library's cards as a new user sees them, in the real program started in-process on a
// scratch base that start-up fills from the start folder: every card of every shipped folder
// names its file and shows a picture, no card hides another, a sub-folder opened from its card
// is captioned with its own title, sub-folder windows open one per folder when the settings
// ask for them, and the data-folder switch turns the library to the program's own tree.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/library/library_windows.h"
#include "app/program/sheet_view.h"
#include "app/session/shell_settings.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "commands/command_ids.h"
#include "core/message_texts.h"
#include "dialogs/find_component_dialog.h"
#include "dialogs/dialog_template.h"
#include "dialogs/new_library_dialog.h"
#include "dialogs/picture_list_dialogs.h"
#include "dialogs/qt/dialog_window.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/slots.h"
#include "names/string_table.h"
#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "platform/qt/qimage_canvas.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/library_index.h"
#include "sheets/library_layout.h"
#include "sheets/library_symbol_file.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "tests/app/program_dialog_fixture.h"
#include "tests/app_support/gtest_wait.h"
#include "tests/app_support/program_window_fixture.h"
#include "view/metafile_format.h"
#include "view/sheet_preview.h"

namespace {

namespace fs = std::filesystem;
using LibraryCardsWindowTest = program_window_test::ProgramDialogTest;
using program_window_test::Click;
using program_window_test::PixelOf;
using program_window_test::ViewOf;

constexpr int kPictureInset = 3072;
constexpr int kPictureFar = 133120;
// How far above the bottom edge the name of a card with a picture reaches (it is written
// 14 units above it).
constexpr int kBottomNameReach = 22 * 1024;

// The view of a library window, its frame maximised and painted anew.
SheetView* PaintedLibraryView(CMainFrame& frame, int row) {
  SheetView* view = ViewOf(frame, row);
  if (view == nullptr) return nullptr;
  view->parentWidget()->showMaximized();
  QApplication::processEvents();
  // A resized library window lays its cards out anew, as new entries, on a later tick and shows
  // none until then: the window is looked at once they lie where it shows them.
  const auto laid_out = [&] {
    const SheetRow* r = GetSheetRow(row);
    return view->Painted() && r != nullptr && (r->flags & kSheetLayoutDue) == 0;
  };
  if (!QTest::qWaitFor(laid_out, kGuiWaitMilliseconds)) return nullptr;
  view->viewport()->repaint();
  return view;
}

// Dark pixels (any channel below 128) of `image` inside the rectangle.
int Ink(const QImage& image, QRect area) {
  area = area.intersected(image.rect());
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      ink += qRed(p) < 128 || qGreen(p) < 128 || qBlue(p) < 128;
    }
  return ink;
}

bool Overlap(const KbObject* a, const KbObject* b) {
  return a->box[0] < b->box[2] && b->box[0] < a->box[2] && a->box[1] < b->box[3] &&
         b->box[1] < a->box[3];
}

// Where a folder card's picture lies (grid units from the card's corner): on the folder's body,
// which is drawn in light colours only, between its side edges and above its bottom edge.
QRect FolderPictureArea(SheetView* view, const KbObject* e) {
  return {PixelOf(view, e->box[0] + 24 * 1024, e->box[1] + 28 * 1024),
          PixelOf(view, e->box[0] + 108 * 1024, e->box[1] + 86 * 1024)};
}

// The strip of a folder card right of the folder's body and its shadow: a picture drawn too
// large runs over it towards the next card.
QRect BesideTheFolder(SheetView* view, const KbObject* e) {
  return {PixelOf(view, e->box[0] + 121 * 1024, e->box[1] + 28 * 1024),
          PixelOf(view, e->box[0] + 132 * 1024, e->box[1] + 86 * 1024)};
}

// The outermost columns of a card along its caption's rows: a caption measured in another
// font than it is drawn in runs past the card and is cut off there. Neither the card's grey
// frame, its picture nor its folder reach them.
int CaptionInkAtTheCardsEdges(const QImage& image, SheetView* view, const KbObject* e,
                              bool folder_card) {
  const int top = folder_card ? e->box[1] + 94 * 1024 : e->box[1] + 100 * 1024;
  const int bottom = folder_card ? e->box[1] + 117 * 1024 : e->box[1] + 132 * 1024;
  const int left = e->box[0], right = e->box[0] + 133 * 1024;
  return Ink(image, QRect(PixelOf(view, left, top), PixelOf(view, left + 1023, bottom))) +
         Ink(image, QRect(PixelOf(view, right - 1023, top), PixelOf(view, right, bottom)));
}

// The shipped symbol folder opened from the menu, as a user opens it: its library row, 0 when
// no window opened.
int OpenSymbolFolderWindow(CMainFrame& frame, const fs::path& sym) {
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdOpenSymbolFolder);
  const bool opened =
      QTest::qWaitFor([&] { return FindLibrarySheet(sym.string()) > 0; }, kGuiWaitMilliseconds);
  return opened ? FindLibrarySheet(sym.string()) : 0;
}

// A setting of the program's section in the settings file the program will start with.
bool WriteProgramSetting(const fs::path& scratch, const char* key, const char* value) {
  const fs::path folder = scratch / "config" / "kestrane";
  fs::create_directories(folder);
  return platform::WriteProfileString("KESTROLM", key, value, (folder / "halvard.ini").string());
}

std::vector<std::string> FoldersBelow(const fs::path& top) {
  std::vector<std::string> folders{top.string()};
  for (const auto& entry : fs::recursive_directory_iterator(top))
    if (entry.is_directory()) folders.push_back(entry.path().string());
  std::sort(folders.begin(), folders.end());
  return folders;
}

TEST_F(LibraryCardsWindowTest, EveryShippedCardShowsItsNameAndAPicture) {
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1280, 900);
  const fs::path sym = scratch_ / "base" / "sym";
  const char* parent = names::StringTableText(names::kStrParentFolderName);
  ASSERT_GT(OpenSymbolFolderWindow(frame, sym), 0);

  int cards = 0, folder_cards = 0;
  for (const std::string& folder : FoldersBelow(sym)) {
    SCOPED_TRACE(folder);
    ASSERT_EQ(OpenLibraryWindow(folder, false, true, true), 1);
    const int row = FindLibrarySheet(folder);
    ASSERT_GT(row, 0);
    SheetView* view = PaintedLibraryView(frame, row);
    ASSERT_NE(view, nullptr);
    QImage image = view->viewport()->grab().toImage();
    const std::vector<KbObject*> entries = LibraryEntries(row);
    // A card off the window's view is scrolled into it, as a user scrolls to see it: every card
    // is looked at.
    auto into_view = [&](const KbObject* e) {
      const QRect card(PixelOf(view, e->box[0], e->box[1]), PixelOf(view, e->box[2], e->box[3]));
      if (view->viewport()->rect().contains(card)) return;
      const QPoint off = card.center() - view->viewport()->rect().center();
      view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + off.x());
      view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + off.y());
      view->viewport()->repaint();
      image = view->viewport()->grab().toImage();
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
      KbObject* e = entries[i];
      const std::string file = LibraryEntryFile(e);
      SCOPED_TRACE(file);
      // No card lies over another: each can be reached with the pointer.
      for (std::size_t j = i + 1; j < entries.size(); ++j)
        EXPECT_FALSE(Overlap(e, entries[j])) << LibraryEntryFile(entries[j]);
      if (file == parent) continue;
      ++cards;
      EXPECT_FALSE(LibraryEntryTitle(e).empty());
      const char* name = kb::SlotText(e, names::StringTableText(names::kStrLibraryNameSlot));
      EXPECT_TRUE(name != nullptr && *name != '\0');
      into_view(e);
      // Ink in the picture box above the name; a folder's picture (its dirinfo.ct's, which
      // every shipped folder has) lies on the folder's body and stays on the card. A card
      // without a picture writes its name across its middle, one with a picture above its
      // bottom edge: a component card shows its name there, and ink above it.
      const bool folder_card = IsLibraryFolderEntry(e);
      const int left = e->box[0] + kPictureInset, right = e->box[0] + kPictureFar;
      const int name_top = e->box[3] - kBottomNameReach;
      const QRect area = folder_card ? FolderPictureArea(view, e)
                                     : QRect(PixelOf(view, left, e->box[1] + kPictureInset),
                                             PixelOf(view, right, name_top));
      if (!folder_card) {
        EXPECT_GT(Ink(image, QRect(PixelOf(view, left, name_top),
                                   PixelOf(view, right, e->box[3] - kPictureInset))),
                  0)
            << "the name is not under a picture: the card shows its name alone";
      }
      if (folder_card) {
        ++folder_cards;
        EXPECT_GT(kb::ReadSlot<int>(e, names::StringTableText(names::kStrLibraryPictureSizeSlot))
                      .value_or(0),
                  0);
      }
      const QRect beside = BesideTheFolder(view, e);
      EXPECT_TRUE(image.rect().contains(beside)) << "the card cannot be scrolled into view";
      if (folder_card) EXPECT_EQ(Ink(image, beside), 0) << "the picture runs off the folder";
      EXPECT_EQ(CaptionInkAtTheCardsEdges(image, view, e, folder_card), 0)
          << "the caption runs past the card";
      const int ink = Ink(image, area);
      EXPECT_GT(ink, 0)
          << "no picture; preview bytes "
          << kb::ReadSlot<int>(e, names::StringTableText(names::kStrLibraryPictureSizeSlot))
                 .value_or(0)
          << " starting "
          << std::string(
                 kb::SlotText(e, names::StringTableText(names::kStrLibraryPictureSlot))
                     ? kb::SlotText(e, names::StringTableText(names::kStrLibraryPictureSlot))
                     : "")
                 .substr(0, 24)
          << ", outline lines "
          << GetSlotValueCount(e, names::StringTableText(names::kStrLibraryOutlineSlot));
    }
    std::string shown = fs::relative(folder, sym.parent_path()).string();
    std::replace(shown.begin(), shown.end(), '/', '_');
    frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/library_cards_" +
                      QString::fromStdString(shown) + ".png");
  }
  EXPECT_GT(cards, 20);
  EXPECT_EQ(folder_cards, 17);  // one card for each shipped folder
}

// A card's symbol in coarse cells: which of kGrid x kGrid cells of the card's picture square
// (the 128 outline cells its symbol is fitted into) hold ink.
constexpr int kGrid = 16;
using CellInk = std::vector<bool>;

// The cells of the symbol as the sheet painter paints its sheet into the file's preview: the
// same 128-unit square the card draws into, at one pixel a unit. Rows from `last_row` on are
// left out (the card's caption covers them).
QImage PreviewImage(const std::vector<unsigned char>& preview) {
  platform::qt::QImageCanvas canvas(view::kPreviewPixels, view::kPreviewPixels, true);
  canvas.FillRect({0, 0, view::kPreviewPixels, view::kPreviewPixels}, platform::kColorWhite);
  view::PlayMetafile(preview.data(), preview.size(), canvas,
                     {0, 0, view::kPreviewPixels, view::kPreviewPixels}, nullptr);
  return canvas.image();
}

CellInk PreviewCells(const QImage& image, int last_row) {
  CellInk cells(kGrid * kGrid, false);
  const int side = view::kPreviewPixels / kGrid;
  std::vector<int> dark(kGrid * kGrid, 0);
  for (int y = 0; y < std::min(last_row, view::kPreviewPixels); ++y)
    for (int x = 0; x < view::kPreviewPixels; ++x)
      if (qGray(image.pixel(x, y)) < 128) ++dark[(y / side) * kGrid + x / side];
  // A speck of a pixel or two is no part of the symbol a card can show: the outline leaves out
  // dots and circles too small to record.
  constexpr int kSpeck = 2;
  for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = dark[i] > kSpeck;
  return cells;
}

// The same cells of the card as the window shows it; the grey frame along the square's top and
// left edges is left out.
CellInk CardCells(const QImage& image, SheetView* view, const KbObject* e, int last_row) {
  CellInk cells(kGrid * kGrid, false);
  const int unit = view::kPreviewUnits / view::kPreviewPixels;
  const int side = view::kPreviewUnits / kGrid;
  for (int cy = 0; cy < kGrid; ++cy)
    for (int cx = 0; cx < kGrid; ++cx) {
      const int x = e->box[0] + kPictureInset + cx * side,
                y = e->box[1] + kPictureInset + cy * side;
      const int bottom = std::min(y + side, e->box[1] + kPictureInset + last_row * unit);
      if (bottom <= y) continue;
      QRect area(PixelOf(view, x, y), PixelOf(view, x + side, bottom));
      area.adjust(cx == 0 ? 2 : 0, cy == 0 ? 2 : 0, -1, -1);
      cells[cy * kGrid + cx] = Ink(image, area) > 0;
    }
  return cells;
}

// Inked cells of `a` with no inked cell of `b` beside them (a cell either way: a stroke on a
// cell's edge may fall into either).
int CellsWithout(const CellInk& a, const CellInk& b) {
  int missing = 0;
  for (int y = 0; y < kGrid; ++y)
    for (int x = 0; x < kGrid; ++x) {
      if (!a[y * kGrid + x]) continue;
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx) {
          const int nx = x + dx, ny = y + dy;
          found = nx >= 0 && ny >= 0 && nx < kGrid && ny < kGrid && b[ny * kGrid + nx];
        }
      missing += !found;
    }
  return missing;
}

std::string Drawn(const CellInk& cells) {
  std::string text;
  for (int y = 0; y < kGrid; ++y) {
    for (int x = 0; x < kGrid; ++x) text += cells[y * kGrid + x] ? '#' : '.';
    text += '\n';
  }
  return text;
}

// Every component card of every shipped folder draws its symbol whole, as the sheet painter
// paints the symbol's sheet at the card's size: a card of the symbol's lines alone (a relay
// without its coil, a cylinder without its body), of its port circles or its caption alone
// leaves much of the symbol out.
TEST_F(LibraryCardsWindowTest, EveryCardDrawsItsSymbolAsTheSheetPaintsIt) {
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1280, 900);
  const fs::path sym = scratch_ / "base" / "sym";
  ASSERT_GT(OpenSymbolFolderWindow(frame, sym), 0);
  // The caption's band: the card's last 32 units.
  const int last_row = view::kPreviewPixels - 32;
  int compared = 0;
  for (const std::string& folder : FoldersBelow(sym)) {
    SCOPED_TRACE(folder);
    ASSERT_EQ(OpenLibraryWindow(folder, false, true, true), 1);
    const int row = FindLibrarySheet(folder);
    ASSERT_GT(row, 0);
    SheetView* view = PaintedLibraryView(frame, row);
    ASSERT_NE(view, nullptr);
    const QImage image = view->viewport()->grab().toImage();
    for (KbObject* e : LibraryEntries(row)) {
      if (IsLibraryFolderEntry(e)) continue;
      const std::string file = LibraryEntryFile(e);
      SCOPED_TRACE(file);
      const QRect card(PixelOf(view, e->box[0], e->box[1]), PixelOf(view, e->box[2], e->box[3]));
      if (!image.rect().contains(card)) continue;  // scrolled out of view
      LibrarySymbolFile symbol;
      ASSERT_TRUE(ReadLibrarySymbolFile((fs::path(folder) / file).string(),
                                        [](const std::string&) { return true; }, &symbol));
      const QImage painted = PreviewImage(symbol.preview);
      const CellInk sheet = PreviewCells(painted, last_row);
      const CellInk shown = CardCells(image, view, e, last_row);
      const int inked = static_cast<int>(std::count(sheet.begin(), sheet.end(), true));
      ASSERT_GT(inked, 0);
      ++compared;
      std::string outline;
      for (const std::string& line : symbol.description) outline += line + "\n";
      SCOPED_TRACE("outline:\n" + outline);
      // A few cells' slack for strokes the two paintings round to different pixels.
      // Both pictures are kept for a look when they differ.
      const bool differ = CellsWithout(sheet, shown) > std::max(1, inked / 10) ||
                          CellsWithout(shown, sheet) > std::max(1, inked / 10);
      if (differ) {
        const QString stem = QString(KESTRANE_TEST_OUTPUT) + "/card_" +
                             QString::fromStdString(fs::path(file).stem().string());
        painted.save(stem + "_sheet.png");
        image.copy(card).save(stem + "_card.png");
      }
      EXPECT_LE(CellsWithout(sheet, shown), std::max(1, inked / 10))
          << "the card leaves out part of its symbol\nsheet:\n"
          << Drawn(sheet) << "card:\n"
          << Drawn(shown);
      EXPECT_LE(CellsWithout(shown, sheet), std::max(1, inked / 10))
          << "the card draws what its symbol has not\nsheet:\n"
          << Drawn(sheet) << "card:\n"
          << Drawn(shown);
    }
  }
  EXPECT_GT(compared, 100);
}

bool StatusLineShows(CMainFrame& frame, const QString& text) {
  const QList<QLabel*> labels = frame.statusBar()->findChildren<QLabel*>();
  return std::any_of(labels.begin(), labels.end(),
                     [&](const QLabel* label) { return label->text() == text; });
}

// A card cut to its width names its whole title in the status line while the pointer is over
// it, as the user's language has it; never the entry's class and number.
TEST_F(LibraryCardsWindowTest, TheStatusLineNamesTheCardUnderThePointer) {
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1280, 900);
  const fs::path folder = scratch_ / "base" / "sym" / "elektrik" / "schalter";
  ASSERT_EQ(OpenLibraryWindow(folder.string(), false, true, true), 1);
  const int row = FindLibrarySheet(folder.string());
  ASSERT_GT(row, 0);
  SheetView* view = PaintedLibraryView(frame, row);
  ASSERT_NE(view, nullptr);
  // The window the user looks at is the active one.
  frame.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(view->parentWidget()));
  view->parentWidget()->raise();
  QApplication::processEvents();
  int hovered = 0;
  for (KbObject* e : LibraryEntries(row)) {
    if (IsLibraryFolderEntry(e) || hovered == 3) continue;
    const std::string title = LibraryEntryTitle(e);
    SCOPED_TRACE(title);
    // A long title in plain letters, which read the same in any code page.
    if (title.size() < 16 ||
        std::any_of(title.begin(), title.end(), [](char c) { return (c & 0x80) != 0; }))
      continue;
    ++hovered;
    // The pointer comes in from beside the card and stops over it, as a hand moves it.
    const QPoint over = program_window_test::CentreOf(view, e);
    for (const QPoint at : {over - QPoint(6, 0), over - QPoint(3, 0), over}) {
      QTest::mouseMove(view->viewport(), at);
      QApplication::processEvents();
    }
    WAIT_UNTIL(StatusLineShows(frame, QString::fromStdString(title)));
  }
  EXPECT_EQ(hovered, 3);
}

// With "DISPLAY_FOLDER_DIRINFO" 0 in the settings file the folder cards show the bare folder:
// no ink where their pictures would go.
TEST_F(LibraryCardsWindowTest, FolderPicturesCanBeSwitchedOff) {
  ASSERT_TRUE(WriteProgramSetting(scratch_, kFolderPicturesKey, "0"));
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1280, 900);
  const int row = OpenSymbolFolderWindow(frame, scratch_ / "base" / "sym");
  ASSERT_GT(row, 0);
  SheetView* view = PaintedLibraryView(frame, row);
  ASSERT_NE(view, nullptr);
  const QImage image = view->viewport()->grab().toImage();
  int folders = 0;
  for (KbObject* e : LibraryEntries(row)) {
    if (!IsLibraryFolderEntry(e)) continue;
    SCOPED_TRACE(LibraryEntryFile(e));
    ++folders;
    EXPECT_EQ(Ink(image, FolderPictureArea(view, e)), 0);
  }
  EXPECT_EQ(folders, 4);
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/library_cards_bare_folders.png");
}

// The texts of the menu bar's menu that holds `command`, without mnemonic marks.
std::vector<std::string> TextsOfMenuHolding(CMainFrame& frame, int command) {
  QAction* entry = program_window_test::MenuEntry(frame, command);
  std::vector<std::string> texts;
  if (entry == nullptr) return texts;
  for (const QAction* top : frame.menuBar()->actions())
    if (top->menu() != nullptr && top->menu()->actions().contains(entry))
      for (const QAction* action : top->menu()->actions())
        if (!action->isSeparator()) texts.push_back(action->text().remove('&').toStdString());
  return texts;
}

// A library made with Library > New... is listed in the Library menu by the title the user
// gave it, as its window is captioned, never by its folder's path; the menu keeps one "New...".
TEST_F(LibraryCardsWindowTest, TheLibraryMenuListsANewLibraryByItsTitle) {
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1280, 900);
  const std::string lib = (scratch_ / "base" / "lib4").string();  // lib3 ships
  WhenDialogShows([](CTableDialog& dialog) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.control(kNewLibraryDescriptionEdit));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "My valves");
    QTest::mouseClick(dialog.control(platform::kIdOk), Qt::LeftButton);
  });
  ASSERT_TRUE(program_window_test::Click(frame, names::kCmdNewLibraryFolder));
  EXPECT_TRUE(shown_);
  WAIT_UNTIL(FindLibrarySheet(lib) > 0);
  const QString caption = ViewOf(frame, FindLibrarySheet(lib))->parentWidget()->windowTitle();
  EXPECT_TRUE(caption.contains("My valves")) << caption.toStdString();

  const std::vector<std::string> texts = TextsOfMenuHolding(frame, names::kCmdNewLibraryFolder);
  ASSERT_FALSE(texts.empty());
  std::string all;
  for (const std::string& text : texts) all += "[" + text + "] ";
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "My valves"), 1) << all;
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "New..."), 1) << all;
  for (const std::string& text : texts) EXPECT_EQ(text.find(lib), std::string::npos) << all;
}

// The first sub-folder of the symbol folder opened with a double-click on its card, then its
// own first sub-folder the same way and back up with the "up" card: no window's folder or
// caption piles up "..".
TEST_F(LibraryCardsWindowTest, FoldersOpenedFromTheirCardsKeepTheirOwnNames) {
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1280, 900);
  const fs::path sym = scratch_ / "base" / "sym";
  const int row = OpenSymbolFolderWindow(frame, sym);
  ASSERT_GT(row, 0);
  const auto first_folder = [](int sheet) -> KbObject* {
    KbObject* first = nullptr;
    for (KbObject* e : LibraryEntries(sheet))
      if (IsLibraryFolderEntry(e) &&
          LibraryEntryFile(e) != names::StringTableText(names::kStrParentFolderName) &&
          (first == nullptr || e->box[1] < first->box[1] ||
           (e->box[1] == first->box[1] && e->box[0] < first->box[0])))
        first = e;
    return first;
  };
  const auto double_click = [&](KbObject* entry) {
    SheetView* view = PaintedLibraryView(frame, row);
    ASSERT_NE(view, nullptr);
    const QPoint at = program_window_test::CentreOf(view, entry);
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  };
  std::string path = sym.string();
  for (int depth = 0; depth < 2; ++depth) {
    KbObject* folder = first_folder(row);
    if (folder == nullptr) break;
    const std::string target = path + "/" + LibraryEntryFile(folder);
    double_click(folder);
    WAIT_UNTIL(FindLibrarySheet(target) > 0);
    path = target;
    const QString caption = ViewOf(frame, FindLibrarySheet(target))->parentWidget()->windowTitle();
    EXPECT_FALSE(caption.contains("..")) << caption.toStdString();
  }
  // The way up leads to the folder above, by its name.
  const int here = FindLibrarySheet(path);
  SheetView* view = PaintedLibraryView(frame, here);
  ASSERT_NE(view, nullptr);
  KbObject* up = nullptr;
  for (KbObject* e : LibraryEntries(here))
    if (LibraryEntryFile(e) == names::StringTableText(names::kStrParentFolderName)) up = e;
  ASSERT_NE(up, nullptr);
  const QPoint at = program_window_test::CentreOf(view, up);
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  const std::string above = fs::path(path).parent_path().string();
  WAIT_UNTIL(FindLibrarySheet(above) > 0);
  for (int r = 1; r < SheetRowCount(); ++r) {
    const SheetRow* sheet = GetSheetRow(r);
    if (sheet != nullptr && sheet->type == kSheetLibrary && sheet->name)
      EXPECT_EQ(sheet->name->find("/.."), std::string::npos) << *sheet->name;
  }
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/library_cards_folders.png");
}

// A sub-folder opened from its card keeps its title as the caption when the user zooms its
// window afterwards.
TEST_F(LibraryCardsWindowTest, AFolderOpenedFromItsCardKeepsItsTitleThroughAZoom) {
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1280, 900);
  const fs::path sym = scratch_ / "base" / "sym";
  const int row = OpenSymbolFolderWindow(frame, sym);
  ASSERT_GT(row, 0);
  KbObject* folder = nullptr;
  for (KbObject* e : LibraryEntries(row))
    if (IsLibraryFolderEntry(e) &&
        LibraryEntryFile(e) != names::StringTableText(names::kStrParentFolderName) &&
        folder == nullptr)
      folder = e;
  ASSERT_NE(folder, nullptr);
  const std::string target = (sym / LibraryEntryFile(folder)).string();
  std::string title;
  ASSERT_TRUE(ReadLibraryWindowTitle(target, &title));
  SheetView* view = PaintedLibraryView(frame, row);
  ASSERT_NE(view, nullptr);
  const QPoint at = program_window_test::CentreOf(view, folder);
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  WAIT_UNTIL(FindLibrarySheet(target) > 0);
  SheetView* opened = PaintedLibraryView(frame, FindLibrarySheet(target));
  ASSERT_NE(opened, nullptr);
  const auto caption = [&] { return opened->parentWidget()->windowTitle().toStdString(); };
  EXPECT_NE(caption().find(title), std::string::npos) << caption();
  opened->setFocus();
  const double scale = GetSheetScale(FindLibrarySheet(target));
  ASSERT_TRUE(program_window_test::Click(frame, names::kCmdZoomIn));
  WAIT_UNTIL(GetSheetScale(FindLibrarySheet(target)) > scale);
  EXPECT_NE(caption().find(title), std::string::npos) << caption();
  EXPECT_EQ(caption().find(target), std::string::npos) << caption();
}

// With the library setting on, the symbol folder opened from the menu brings a window for each
// of its sub-folders, and no window lists folder cards.
TEST_F(LibraryCardsWindowTest, SubFolderWindowsOpenOnePerFolderWhenSet) {
  ASSERT_TRUE(WriteProgramSetting(scratch_, kLibrarySortKey, "1"));
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  const fs::path sym = scratch_ / "base" / "sym";
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdOpenSymbolFolder);
  WAIT_UNTIL(FindLibrarySheet(sym.string()) > 0);
  const std::vector<std::string> folders = FoldersBelow(sym);
  for (const std::string& folder : folders) {
    EXPECT_GT(FindLibrarySheet(folder), 0) << folder;
    for (KbObject* e : LibraryEntries(FindLibrarySheet(folder)))
      EXPECT_FALSE(IsLibraryFolderEntry(e)) << folder << ": " << LibraryEntryFile(e);
  }
  // The demo's window and one window per folder.
  EXPECT_EQ(program_window_test::SubWindows(*app_), static_cast<int>(folders.size()) + 1);
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/library_cards_windows.png");
}

// The data-folder switch: the library menu lists the program's own tree's symbols, the symbol
// folder command opens that tree's folder and File > Open starts in its circuit folder; off
// again, the base folder's.
TEST_F(LibraryCardsWindowTest, TheDataFolderSwitchTurnsTheLibraryToTheProgramsTree) {
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  const std::string start = KESTRANE_BUILD_ROOT;
  ASSERT_FALSE(AlternativeDataFolder().empty());
  EXPECT_TRUE(fs::equivalent(AlternativeDataFolder(), start));
  // A symbol only the base folder's library holds tells the two apart.
  const fs::path own = scratch_ / "base" / "sym" / "mine";
  fs::create_directories(own);
  fs::copy_file(start + "/ct/demo.ct", own / "mine.ct");
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdDataFolderSwitch);
  WAIT_EQ(GetShellSettings().options.file_server_dir, 1);
  const auto shows_mine = [] {
    for (const LibraryIndexEntry& row : GetLibraryIndex().rows)
      if (row.path.find("/mine/mine.ct") != std::string::npos) return true;
    return false;
  };
  EXPECT_FALSE(shows_mine());
  EXPECT_TRUE(fs::equivalent(fs::current_path(), fs::path(start) / "ct"));
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdOpenSymbolFolder);
  WAIT_UNTIL(FindLibrarySheet(start + "/sym") > 0 ||
             FindLibrarySheet((fs::path(start) / "sym").lexically_normal().string()) > 0);

  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdDataFolderSwitch);
  WAIT_EQ(GetShellSettings().options.file_server_dir, 0);
  EXPECT_TRUE(shows_mine());
  EXPECT_TRUE(fs::equivalent(fs::current_path(), scratch_ / "base" / "ct"));
}

// The objects of a sheet row.
std::vector<KbObject*> ObjectsOn(int row) {
  std::vector<KbObject*> found;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o != nullptr && o->sheet_row == row) found.push_back(o);
  return found;
}

// The library window of `folder` at the top left, `height` pixels high, the circuit's window
// below it, both painted and the library's cards laid out (a resized library window lays them
// out anew, as new entries, on a later tick: cards are taken after it); the library's row and
// view, or 0 when either does not show.
int LibraryAboveCircuit(CMainFrame& frame, const std::string& folder, SheetView* circuit_view,
                        int height, SheetView** library_view) {
  if (OpenLibraryWindow(folder, false, true, true) != 1) return 0;
  const int row = FindLibrarySheet(folder);
  *library_view = row > 0 ? ViewOf(frame, row) : nullptr;
  if (*library_view == nullptr) return 0;
  (*library_view)->parentWidget()->setGeometry(0, 0, 560, height);
  circuit_view->parentWidget()->setGeometry(0, height + 10, 1200, 780 - height);
  const auto ready = [&] {
    const SheetRow* r = GetSheetRow(row);
    return (*library_view)->Painted() && circuit_view->Painted() && r != nullptr &&
           (r->flags & kSheetLayoutDue) == 0;
  };
  return QTest::qWaitFor(ready, kGuiWaitMilliseconds) ? row : 0;
}

// The pointer drags from `from` in one view to `to` in another, as a hand would. With `card`,
// the hand holds still until the pressed card shows selected, as a user sees it before moving
// on: a drag starts from a selected card only.
void DragBetween(SheetView* source, QPoint from, SheetView* target, QPoint to,
                 const KbObject* card = nullptr) {
  const QPoint end = source->viewport()->mapFromGlobal(target->viewport()->mapToGlobal(to));
  QTest::mouseMove(source->viewport(), from);
  QTest::mousePress(source->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  // Between a user's moves the windows repaint what the last one changed.
  QApplication::processEvents();
  if (card != nullptr)
    EXPECT_TRUE(QTest::qWaitFor([card] { return card->mark == 1; }, kGuiWaitMilliseconds))
        << "the pressed card shows no selection";
  for (int step = 1; step <= 6; ++step) {
    QTest::mouseMove(source->viewport(), from + (end - from) * step / 6);
    QApplication::processEvents();
  }
  QTest::mouseRelease(source->viewport(), Qt::LeftButton, Qt::NoModifier, end);
}

// A symbol card dragged from its window onto the circuit at two points: each time the part
// lands with its box's middle on the grid point under the pointer, and the dotted landing frame
// is gone from the circuit once the button is up.
TEST_F(LibraryCardsWindowTest, ADroppedSymbolLandsUnderThePointerAndLeavesNoFrame) {
  SheetView* circuit_view = StartOnDemo();
  ASSERT_NE(circuit_view, nullptr);
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1280, 900);
  const int circuit = circuit_view->SheetNumber();
  const std::string folder = (scratch_ / "base" / "sym" / "pneumatik" / "versorgung").string();
  SheetView* library_view = nullptr;
  const int row = LibraryAboveCircuit(frame, folder, circuit_view, 330, &library_view);
  ASSERT_GT(row, 0);
  const int units = std::max(1, circuit_view->UnitsPerPixel());
  for (const QPoint to : {QPoint(300, 200), QPoint(700, 260)}) {
    SCOPED_TRACE(to.x());
    // The resized library window lays its cards out anew on a later tick, as new entries:
    // the card is taken once they lie where the window shows them.
    WAIT_UNTIL((GetSheetRow(row)->flags & kSheetLayoutDue) == 0);
    KbObject* card = nullptr;
    for (KbObject* e : LibraryEntries(row))
      if (!IsLibraryFolderEntry(e) &&
          (card == nullptr || e->box[0] + e->box[1] < card->box[0] + card->box[1]))
        card = e;
    ASSERT_NE(card, nullptr);
    // Back in the library window, a click beside the cards before one is picked up.
    QTest::mouseClick(library_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(library_view->viewport()->width() - 20, 20));
    library_view->viewport()->repaint();
    const std::vector<KbObject*> before = ObjectsOn(circuit);
    DragBetween(library_view, program_window_test::CentreOf(library_view, card), circuit_view, to,
                card);
    WAIT_UNTIL(ObjectsOn(circuit).size() > before.size());
    QApplication::processEvents();
    // The new part's box, in the circuit's drawing units.
    long long x1 = LLONG_MAX, y1 = LLONG_MAX, x2 = LLONG_MIN, y2 = LLONG_MIN;
    for (KbObject* o : ObjectsOn(circuit)) {
      if (std::find(before.begin(), before.end(), o) != before.end() || o->mark != 1) continue;
      x1 = std::min<long long>(x1, o->box[0]);
      y1 = std::min<long long>(y1, o->box[1]);
      x2 = std::max<long long>(x2, o->box[2]);
      y2 = std::max<long long>(y2, o->box[3]);
    }
    ASSERT_LT(x1, x2);
    const long long pointer_x = (static_cast<long long>(to.x()) + circuit_view->ScrollX()) * units;
    const long long pointer_y = (static_cast<long long>(to.y()) + circuit_view->ScrollY()) * units;
    // Within the grid's reach of the pointer (a part's first port snaps to the grid).
    const long long reach = 2 * 1024 + 2 * units;
    EXPECT_LE(std::llabs((x1 + x2) / 2 - pointer_x), reach);
    EXPECT_LE(std::llabs((y1 + y2) / 2 - pointer_y), reach);
    // What the circuit shows now is what painting it afresh shows: no frame is left over.
    const QImage shown = circuit_view->viewport()->grab().toImage();
    GetSheetTable().windows->RedrawSheetViews(circuit, true);
    circuit_view->viewport()->repaint();
    const QImage fresh = circuit_view->viewport()->grab().toImage();
    EXPECT_TRUE(shown == fresh) << "a landing frame stays on the circuit";
    frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/library_cards_drop_" +
                      QString::number(to.x()) + ".png");
  }
}

// A new circuit that nobody described, a symbol dropped on it, and its selection dropped on a
// library of the user's: the new card names its file and shows the part.
TEST_F(LibraryCardsWindowTest, AUserLibraryCardOfAnUndescribedCircuitShowsItsName) {
  SheetView* demo = StartOnDemo();
  ASSERT_NE(demo, nullptr);
  demo->parentWidget()->showMinimized();
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1280, 900);
  const fs::path lib = scratch_ / "base" / "lib3";
  fs::create_directories(lib);
  ASSERT_TRUE(program_window_test::Click(frame, names::kCmdNewCircuit));
  WAIT_EQ(program_window_test::SubWindows(*app_), 2);
  const int circuit = GetSheetTable().windows->GetActiveSheet();
  SheetView* circuit_view = ViewOf(frame, circuit);
  ASSERT_NE(circuit_view, nullptr);
  const std::string supply = (scratch_ / "base" / "sym" / "pneumatik" / "versorgung").string();
  ASSERT_EQ(OpenLibraryWindow(supply, false, true, true), 1);
  ASSERT_EQ(OpenLibraryWindow(lib.string(), false, true, true), 1);
  const int supply_row = FindLibrarySheet(supply), lib_row = FindLibrarySheet(lib.string());
  SheetView* supply_view = ViewOf(frame, supply_row);
  SheetView* lib_view = ViewOf(frame, lib_row);
  ASSERT_TRUE(supply_view && lib_view);
  supply_view->parentWidget()->setGeometry(0, 0, 560, 330);
  lib_view->parentWidget()->setGeometry(600, 0, 560, 330);
  circuit_view->parentWidget()->setGeometry(0, 340, 1200, 440);
  WAIT_UNTIL(supply_view->Painted() && lib_view->Painted() && circuit_view->Painted());
  // The resized windows lay their cards out anew on a later tick: the card is taken after.
  WAIT_UNTIL((GetSheetRow(supply_row)->flags & kSheetLayoutDue) == 0 &&
             (GetSheetRow(lib_row)->flags & kSheetLayoutDue) == 0);
  KbObject* card = nullptr;
  for (KbObject* e : LibraryEntries(supply_row))
    if (!IsLibraryFolderEntry(e) &&
        (card == nullptr || e->box[0] + e->box[1] < card->box[0] + card->box[1]))
      card = e;
  ASSERT_NE(card, nullptr);
  DragBetween(supply_view, program_window_test::CentreOf(supply_view, card), circuit_view,
              QPoint(300, 200));
  WAIT_UNTIL(!ObjectsOn(circuit).empty());
  QApplication::processEvents();
  circuit_view->viewport()->repaint();
  // Its selection (the dropped part) carried into the user's library.
  KbObject* part = nullptr;
  for (KbObject* o : ObjectsOn(circuit))
    if (o->mark == 1 && part == nullptr) part = o;
  ASSERT_NE(part, nullptr);
  DragBetween(circuit_view, program_window_test::CentreOf(circuit_view, part), lib_view,
              QPoint(100, 80));
  WAIT_UNTIL(!LibraryEntries(lib_row).empty());
  KbObject* entry = LibraryEntries(lib_row).front();
  const std::string file = LibraryEntryFile(entry);
  EXPECT_TRUE(fs::exists(lib / file)) << file;
  EXPECT_STREQ(kb::SlotText(entry, names::StringTableText(names::kStrLibraryNameSlot)),
               file.c_str());
  SheetView* shown = PaintedLibraryView(frame, lib_row);
  ASSERT_NE(shown, nullptr);
  // The card's picture comes with the entry's file, which the save writes as the drop ends; a
  // layout may make the entries anew meanwhile, so the card is taken afresh each look.
  const auto picture_ink = [&] {
    shown->viewport()->repaint();
    const std::vector<KbObject*> entries = LibraryEntries(lib_row);
    if (entries.empty()) return 0;
    KbObject* card = entries.front();
    const QImage image = shown->viewport()->grab().toImage();
    const QPoint a = PixelOf(shown, card->box[0] + kPictureInset, card->box[1] + kPictureInset);
    const QPoint b = PixelOf(shown, card->box[0] + kPictureFar, card->box[1] + kPictureFar * 2 / 3);
    return Ink(image, QRect(a, b));
  };
  WAIT_UNTIL(picture_ink() > 0);
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/library_cards_user_library.png");
}

// Find and insert keeps its size while the user types, whatever path the hits show.
TEST_F(LibraryCardsWindowTest, TheFindDialogKeepsItsSizeWhileTheUserTypes) {
  ASSERT_NE(StartOnDemo(), nullptr);
  CMainFrame& frame = *app_->MainFrame();
  std::vector<QSize> sizes;
  WhenDialogShows([&](CTableDialog& dialog) {
    auto* edit = qobject_cast<QLineEdit*>(dialog.control(kFindWordsEdit));
    ASSERT_NE(edit, nullptr);
    sizes.push_back(dialog.size());
    for (const char* key : {"v", "a", "l", "v", "e", " ", "5", "/", "2"}) {
      QTest::keyClicks(edit, key);
      QApplication::processEvents();
      sizes.push_back(dialog.size());
    }
    dialog.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/library_cards_find.png");
    QTest::keyClick(edit, Qt::Key_Escape);
  });
  frame.OnMenuCommand(names::kMenuMessageBase + names::kCmdFindAndInsertSymbol);
  WAIT_UNTIL(QApplication::activeModalWidget() == nullptr);
  ASSERT_EQ(sizes.size(), 10u);
  for (const QSize& size : sizes) EXPECT_EQ(size, sizes.front());
}

}  // namespace

namespace {

// The library card of `file` in the window of sheet `row`; null when it has none.
KbObject* CardOf(int row, const std::string& file) {
  for (KbObject* e : LibraryEntries(row))
    if (LibraryEntryFile(e) == file) return e;
  return nullptr;
}

// The one object of class `name` that `now` holds and `before` did not; null for none or more.
KbObject* NewObjectOf(const std::vector<KbObject*>& before, const std::vector<KbObject*>& now,
                      const char* name) {
  KbObject* found = nullptr;
  for (KbObject* o : now) {
    if (std::find(before.begin(), before.end(), o) != before.end()) continue;
    if (o->child_count != -1 || !IsInstanceOf(o, name)) continue;
    if (found != nullptr) return nullptr;
    found = o;
  }
  return found;
}

// The demo's cylinder with its sensor rail, built from the library by mouse: the cylinder's
// card dropped on the circuit, then the rail's card dropped just above it. The rail attaches to
// that cylinder and lies along its body, as the demo's 1S1 lies along 1A.
TEST_F(LibraryCardsWindowTest, TheDemosCylinderWithItsRailIsBuiltFromTheLibrary) {
  SheetView* circuit_view = StartOnDemo();
  ASSERT_NE(circuit_view, nullptr);
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1280, 900);
  const int circuit = circuit_view->SheetNumber();
  const std::string folder = (scratch_ / "base" / "sym" / "pneumatik" / "antriebe").string();
  SheetView* library_view = nullptr;
  const int row = LibraryAboveCircuit(frame, folder, circuit_view, 480, &library_view);
  ASSERT_GT(row, 0);
  KbObject* cylinder_card = CardOf(row, "cylinderwithrail.ct");
  KbObject* rail_card = CardOf(row, "wegaufnehmer.ct");
  ASSERT_NE(cylinder_card, nullptr);
  ASSERT_NE(rail_card, nullptr);
  // Right of the demo's parts, away from its cylinder.
  const QPoint cylinder_at(circuit_view->viewport()->width() - 200, 180);
  const QPoint rail_at = cylinder_at - QPoint(0, 40);

  std::vector<KbObject*> before = ObjectsOn(circuit);
  DragBetween(library_view, program_window_test::CentreOf(library_view, cylinder_card),
              circuit_view, cylinder_at, cylinder_card);
  WAIT_UNTIL(NewObjectOf(before, ObjectsOn(circuit), "CylinderWithRail") != nullptr);
  KbObject* cylinder = NewObjectOf(before, ObjectsOn(circuit), "CylinderWithRail");
  const char* symbol = kb::SlotText(cylinder, "symbol");
  EXPECT_STREQ(symbol != nullptr ? symbol : "", "CYLDA");

  before = ObjectsOn(circuit);
  // Back in the library window, a click beside the cards before the next one is picked up.
  QTest::mouseClick(library_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(library_view->viewport()->width() - 20, 20));
  library_view->viewport()->repaint();
  WAIT_UNTIL((GetSheetRow(row)->flags & kSheetLayoutDue) == 0);
  rail_card = CardOf(row, "wegaufnehmer.ct");
  ASSERT_NE(rail_card, nullptr);
  DragBetween(library_view, program_window_test::CentreOf(library_view, rail_card), circuit_view,
              rail_at, rail_card);
  WAIT_UNTIL(NewObjectOf(before, ObjectsOn(circuit), "Wegaufnehmer") != nullptr);
  KbObject* rail = NewObjectOf(before, ObjectsOn(circuit), "Wegaufnehmer");
  // The rail finds its cylinder as the circuit is drawn.
  const auto attached = [&] {
    circuit_view->viewport()->repaint();
    return kb::ReadSlot<KbObject*>(rail, "attachment").value_or(nullptr) == cylinder;
  };
  WAIT_UNTIL(attached());
  // Along the cylinder's body, above it.
  EXPECT_GE(rail->box[0], cylinder->box[0]);
  EXPECT_LE(rail->box[2], cylinder->box[2]);
  EXPECT_LT(rail->box[3], cylinder->box[1]);
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/library_cards_cylinder_with_rail.png");
}

// What a set-up list shows: each entry's title beside its picture, one list a line.
std::vector<std::vector<std::string>> PictureListTitles(CTableDialog& dialog) {
  std::vector<int> lists(std::begin(kValveBodyLists), std::end(kValveBodyLists));
  lists.insert(lists.end(), std::begin(kValveActuationLists), std::end(kValveActuationLists));
  std::vector<std::vector<std::string>> titles;
  for (int id : lists) {
    auto* combo = dynamic_cast<QComboBox*>(dialog.control(id));
    titles.emplace_back();
    if (combo == nullptr) continue;
    for (int i = 0; i < combo->count(); ++i)
      titles.back().push_back(combo->itemText(i).toStdString());
  }
  return titles;
}

// A configurable valve dragged from its library window onto the circuit opens its set-up
// dialog, as one placed from the library menu does; OK leaves the set-up valve on the circuit.
// Its body and actuation lists name every part beside its picture (a solenoid found by its
// name), no two alike in a list.
TEST_F(LibraryCardsWindowTest, AValveDroppedFromItsWindowOpensItsSetUp) {
  SheetView* circuit_view = StartOnDemo();
  ASSERT_NE(circuit_view, nullptr);
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1280, 900);
  const int circuit = circuit_view->SheetNumber();
  const std::string folder = (scratch_ / "base" / "sym" / "pneumatik" / "wegeventile").string();
  SheetView* library_view = nullptr;
  const int row = LibraryAboveCircuit(frame, folder, circuit_view, 330, &library_view);
  ASSERT_GT(row, 0);
  KbObject* card = CardOf(row, "wegeventil_5_2.ct");
  ASSERT_NE(card, nullptr);
  // The set-up dialog, once it shows, answered with OK; the watch ends with the wait.
  const auto set_up = std::make_shared<bool>(false);
  const auto titles = std::make_shared<std::vector<std::vector<std::string>>>();
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout,
                   [poll, set_up, titles, left = kGuiWaitMilliseconds / 20]() mutable {
                     auto* dialog = dynamic_cast<CTableDialog*>(QApplication::activeModalWidget());
                     const bool shown = dialog != nullptr && dialog->isVisible() &&
                                        dialog->control(kValveActuationLists[5]) != nullptr;
                     if (!shown && --left > 0) return;
                     poll->stop();
                     poll->deleteLater();
                     if (!shown) return;
                     *titles = PictureListTitles(*dialog);
                     *set_up = true;
                     QTest::mouseClick(dialog->control(kIdOk), Qt::LeftButton);
                   });
  poll->start(20);
  const std::vector<KbObject*> before = ObjectsOn(circuit);
  QTest::mouseClick(library_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(library_view->viewport()->width() - 20, 20));
  DragBetween(library_view, program_window_test::CentreOf(library_view, card), circuit_view,
              QPoint(circuit_view->viewport()->width() - 200, 200), card);
  WAIT_UNTIL(*set_up);
  WAIT_UNTIL(NewObjectOf(before, ObjectsOn(circuit), "WV_5_DXF") != nullptr);
  ASSERT_EQ(titles->size(), 10u);
  std::set<std::string> actuations;
  for (std::size_t list = 0; list < titles->size(); ++list) {
    const std::vector<std::string>& shown = (*titles)[list];
    EXPECT_GT(shown.size(), 1u) << "list " << list;
    for (const std::string& title : shown) EXPECT_FALSE(title.empty()) << "list " << list;
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), shown.size())
        << "two entries of list " << list << " read alike";
    if (list >= 4) actuations.insert(shown.begin(), shown.end());
  }
  // In the program's language, never the codes the parts are stored by.
  for (const char* title :
       {"no switching position", "closed", "blocked", "crossed, parallel, blocked"})
    EXPECT_TRUE(std::count((*titles)[0].begin(), (*titles)[0].end(), title)) << title;
  for (const char* title : {"Solenoid", "Pneumatic pilot", "Roller", "Push button"})
    EXPECT_TRUE(actuations.count(title)) << title;
}

// A port of a placed part by the number its symbol gives it.
KbObject* PortOf(KbObject* owner, int number) {
  return owner ? kb::SlotObject(owner, ("gate" + std::to_string(number)).c_str()) : nullptr;
}

KbObject* PeerOf(KbObject* port) {
  return port ? kb::SlotObject(port, circuit_slots::Sym(names::kSymPeer)) : nullptr;
}

// The check's answer for a circuit without faults.
constexpr int kMessageNoFaults = 11;

// A new user builds the demo's circuit on a new sheet from the library alone: each part's card
// dragged from its folder's window (supply, exhaust, the solenoid valve, the cylinder with its
// rail, push button, relay, contact and lamp), the wires drawn port to port with the mouse as
// the demo has them, Execute > Check Circuit finds no fault, and Execute > Run runs it: the
// valve clicked in the running circuit switches and is drawn switched.
TEST_F(LibraryCardsWindowTest, ANewUserBuildsTheDemosCircuitFromTheLibraryAndRunsIt) {
  SheetView* demo_view = StartOnDemo();
  ASSERT_NE(demo_view, nullptr);
  CMainFrame& frame = *app_->MainFrame();
  frame.resize(1280, 900);
  platform::testing::ScriptedMessageBox box;
  platform::ScopedMessageBoxService boxes(&box);
  ASSERT_TRUE(Click(frame, names::kCmdNewCircuit));
  WAIT_UNTIL(GetSheetTable().windows->GetActiveSheet() > 0 &&
             ViewOf(frame, GetSheetTable().windows->GetActiveSheet()) != nullptr);
  const int circuit = GetSheetTable().windows->GetActiveSheet();
  SheetView* circuit_view = ViewOf(frame, circuit);
  WAIT_UNTIL(circuit_view->Painted());
  // The demo's window put aside, as a user makes room for the new circuit.
  demo_view->parentWidget()->showMinimized();

  // Each card where the demo has its part: pneumatics on the left, electrics on the right, all
  // on the new circuit's page (the points are fractions of the circuit window, which lies below
  // the library window and shows the page's right edge at about two thirds of its width).
  struct Part {
    const char* name;
    const char* folder;
    const char* card;
    const char* class_name;
    double x, y;
  };
  const Part parts[] = {
      {"cylinder", "pneumatik/antriebe", "cylinderwithrail.ct", "CylinderWithRail", 0.22, 0.22},
      {"rail", "pneumatik/antriebe", "wegaufnehmer.ct", "Wegaufnehmer", 0.22, 0.10},
      {"valve", "pneumatik/wegeventile", "magnetspule.ct", "Magnetspule", 0.22, 0.50},
      {"supply", "pneumatik/versorgung", "versorgung.ct", "Versorgung", 0.14, 0.80},
      {"exhaust", "pneumatik/versorgung", "bauteil_486.ct", "Bauteil_486", 0.30, 0.80},
      {"button", "elektrik/schalter", "taster.ct", "Taster", 0.40, 0.30},
      {"relay", "elektrik/schalter", "relaismagnet.ct", "Relaismagnet", 0.47, 0.30},
      {"contact", "elektrik/schalter", "schliesser.ct", "Schliesser", 0.54, 0.30},
      {"lamp", "elektrik/signalgeber", "lampe.ct", "Lampe", 0.61, 0.30},
  };
  std::map<std::string, KbObject*> placed;
  for (const Part& part : parts) {
    SCOPED_TRACE(part.name);
    const std::string folder = (scratch_ / "base" / "sym" / part.folder).string();
    SheetView* library_view = nullptr;
    const int row = LibraryAboveCircuit(frame, folder, circuit_view, 330, &library_view);
    ASSERT_GT(row, 0);
    // A click beside the cards first, as a user brings the window forward.
    QTest::mouseClick(library_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(library_view->viewport()->width() - 20, 20));
    library_view->viewport()->repaint();
    WAIT_UNTIL((GetSheetRow(row)->flags & kSheetLayoutDue) == 0);
    KbObject* card = CardOf(row, part.card);
    ASSERT_NE(card, nullptr);
    const QPoint to(static_cast<int>(circuit_view->viewport()->width() * part.x),
                    static_cast<int>(circuit_view->viewport()->height() * part.y));
    const std::vector<KbObject*> before = ObjectsOn(circuit);
    DragBetween(library_view, program_window_test::CentreOf(library_view, card), circuit_view, to,
                card);
    WAIT_UNTIL(NewObjectOf(before, ObjectsOn(circuit), part.class_name) != nullptr);
    placed[part.name] = NewObjectOf(before, ObjectsOn(circuit), part.class_name);
  }
  // No part lies over another: each can be reached with the pointer, each wire drawn.
  for (const auto& [name, part] : placed)
    for (const auto& [other_name, other] : placed)
      if (name < other_name && name != "rail" && other_name != "rail")
        EXPECT_FALSE(Overlap(part, other)) << name << " lies over " << other_name;
  // The rail finds its cylinder as the circuit is drawn.
  WAIT_UNTIL((circuit_view->viewport()->repaint(),
              kb::ReadSlot<KbObject*>(placed["rail"], "attachment").value_or(nullptr) ==
                  placed["cylinder"]));

  // The wires as the demo has them, each drawn from one port onto the other.
  const struct {
    const char* from;
    int from_port;
    const char* to;
    int to_port;
  } wires[] = {{"supply", 1, "valve", 1},  {"valve", 2, "cylinder", 1}, {"valve", 4, "cylinder", 2},
               {"valve", 3, "exhaust", 1}, {"button", 2, "relay", 2},   {"contact", 2, "lamp", 2}};
  ASSERT_EQ(GetSheetTable().windows->ActivateSheetWindow(circuit), 1);
  for (const auto& wire : wires) {
    SCOPED_TRACE(std::string(wire.from) + " - " + wire.to);
    KbObject* from = PortOf(placed[wire.from], wire.from_port);
    KbObject* to = PortOf(placed[wire.to], wire.to_port);
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    DeselectAll(circuit, 1);
    circuit_view->viewport()->repaint();
    const QPoint start = program_window_test::CentreOf(circuit_view, from);
    const QPoint onto = program_window_test::CentreOf(circuit_view, to);
    QTest::mousePress(circuit_view->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 6; ++step)
      QTest::mouseMove(circuit_view->viewport(), start + (onto - start) * step / 6);
    QTest::mouseRelease(circuit_view->viewport(), Qt::LeftButton, Qt::NoModifier, onto);
    WAIT_EQ(PeerOf(from), to);
  }
  circuit_view->viewport()->repaint();
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/library_demo_built.png");

  // Execute > Check Circuit: no fault.
  ASSERT_TRUE(Click(frame, names::kCmdCheckCircuit));
  WAIT_EQ(box.asked().size(), 1u);
  EXPECT_EQ(box.asked()[0].text, GetMessageText(kMessageNoFaults));

  // Execute > Run: the circuit runs, and the valve switches by hand, drawn switched.
  KbObject* valve = placed["valve"];
  const auto shown_valve = [&] {
    circuit_view->viewport()->repaint();
    const QRect area(PixelOf(circuit_view, valve->box[0], valve->box[1]),
                     PixelOf(circuit_view, valve->box[2], valve->box[3]));
    return circuit_view->viewport()->grab(area).toImage();
  };
  ASSERT_TRUE(Click(frame, names::kCmdStartRun));
  WAIT_EQ(GetSheetRow(circuit)->run_state, kRunRunning);
  const QImage at_rest = shown_valve();
  const std::string rest = kb::SlotText(valve, "pos") ? kb::SlotText(valve, "pos") : "";
  QTest::mouseClick(circuit_view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    program_window_test::CentreOf(circuit_view, valve));
  WAIT_UNTIL((kb::SlotText(valve, "pos") ? kb::SlotText(valve, "pos") : "") != rest);
  WAIT_UNTIL(shown_valve() != at_rest);
  frame.grab().save(QString(KESTRANE_TEST_OUTPUT) + "/library_demo_running.png");
  EXPECT_EQ(box.asked().size(), 1u) << "the run asked " << box.asked().back().text;
  ASSERT_TRUE(Click(frame, names::kCmdStartRun));
  WAIT_EQ(GetSheetRow(circuit)->run_state, kRunEditing);
}

}  // namespace
