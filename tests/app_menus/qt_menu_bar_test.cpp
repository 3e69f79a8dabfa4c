/*
 * Runs the menu layer against a real CMainFrame and checks that the menu bar, toolbar and context
 * menu show what the menu model holds, and that triggered actions arrive as the right command ids.
 * FrameFixture sends both routes a command can take, the frame's hooks and the installed command
 * path, into one list, so a test can compare ids whichever route was used. The menus part and the
 * command path are shared by the whole process, so the fixture installs its own sources and path
 * and withdraws them at the end. Qt actions are matched to model nodes through their message id
 * property.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include "../app_support/gtest_wait.h"
#include "app/shell/main_frame.h"
#include "app/menus/menus_part.h"
#include "app/qt/qt_menu_surface.h"
#include "menu_test_support.h"
#include "view/view_event.h"

namespace menus_test {

namespace {

// The File menu's title carries its mnemonic as the language files give it.
class MnemonicSources : public FakeMenuSources {
 public:
  // Only message 161 differs, which gives the File title the ampersand that the Alt+F test relies
  // on.
  std::string MessageText(int number) override {
    return number == 161 ? std::string("&File") : FakeText(number);
  }
};

// Commands the frame does not take itself go to the installed path as command events.
class RecordingPath final : public MenusCommandPath {
 public:
  // Keeps a reference to the caller's list, which therefore has to outlive this object.
  explicit RecordingPath(std::vector<int>& commands) : commands_(commands) {}
  std::vector<int> hints;  // the commands whose hint was asked for
  int HandleViewEvent(const ViewEvent& event) override {
    // Print (124) only asks the hub here; the frame then runs it through its own hook.
    if (event.kind == ViewEventKind::kCommand && event.code != 124) commands_.push_back(event.code);
    if (event.kind == ViewEventKind::kCommandHint) hints.push_back(event.code);
    return 1;
  }

 private:
  std::vector<int>& commands_;
};

// The order of the members matters: the command list comes before the path that refers to it, and
// the path before the line that installs it. The frame is created in the constructor body, when
// the path is already in place.
struct FrameFixture {
  std::vector<int> commands;
  RecordingPath path{commands};
  // Installs the recording path and keeps the one it replaces, which the destructor puts back.
  CommandPath* previous_path = SetCommandPath(&path);
  MnemonicSources sources;
  std::unique_ptr<CMainFrame> frame;
  FrameFixture() {
    MainFrameHooks hooks;
    hooks.handle_command = [this](int command) { commands.push_back(command); };
    // This hook receives a factor instead of a command id, so the id is derived from it: above 1
    // is recorded as 133, anything else as 134. The restore hook has no argument at all and
    // records 2226. Tests can thus expect an item's own id for these commands too.
    hooks.zoom_active_sheet = [this](double factor) { commands.push_back(factor > 1 ? 133 : 134); };
    hooks.restore_previous_view = [this] { commands.push_back(2226); };
    hooks.active_view_command = [this](int command) { commands.push_back(command); };
    frame = std::make_unique<CMainFrame>(hooks);
    frame->resize(900, 500);
    sources.recent_files = {"First circuit", "second.ct"};
    sources.folders = {{3, "Folder three"}};
    sources.members = {{false, "member.ct"}, {true, "Library folder"}};
    sources.with_library = true;
    // The menus part is given a plain pointer to a member of this fixture, so it has to be taken
    // back before the fixture goes away.
    GetMenusPart().SetSources(&sources, nullptr);
    GetMenusPart().SetMessageText(FakeText);
    GetMenusPart().BuildMainMenu();
    GetMenusPart().BuildToolbar(0);
  }
  // The sources and the text function are withdrawn first, so the menus part keeps no pointer into
  // the fixture. The frame goes next, while the list its hooks write to and the recording path
  // still exist, and only then is the previous path restored.
  ~FrameFixture() {
    GetMenusPart().SetSources(nullptr, nullptr);
    GetMenusPart().SetMessageText(nullptr);
    frame.reset();
    SetCommandPath(previous_path);
  }
};

// Writes the actions as Qt shows them, in the same line format as FlattenModel, so the two lists
// can be compared directly. E or G stands for enabled or greyed, and C is added when checked.
void FlattenQt(const QMenu* menu, int depth, std::vector<std::string>& out) {
  for (const QAction* action : menu->actions()) {
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    if (action->isSeparator()) {
      out.push_back(line + "-");
      continue;
    }
    // The property holds the command id plus 0x8000; taking the offset off gives the number the
    // model uses.
    const int id = action->property(kMessageIdProperty).toInt() - 0x8000;
    out.push_back(line + std::to_string(id) + " " + action->text().toStdString() + " " +
                  (action->isEnabled() ? "E" : "G") + (action->isChecked() ? "C" : ""));
    if (action->menu() != nullptr) FlattenQt(action->menu(), depth + 1, out);
  }
}

// Reduces the flags to the letters a QAction can show: 5 becomes "E", 9 becomes "EC" and 2 becomes
// "G". Status texts are left out, as the Qt side does not print them.
void FlattenModel(const MenuNode& node, int depth, std::vector<std::string>& out) {
  for (const auto& child : node.children) {
    std::string line(static_cast<std::size_t>(depth) * 2, ' ');
    if (child->IsSeparator()) {
      out.push_back(line + "-");
      continue;
    }
    out.push_back(line + std::to_string(child->commandId) + " " + child->text + " " +
                  ((child->flags & 1) ? "E" : "G") + ((child->flags & 8) ? "C" : ""));
    FlattenModel(*child, depth + 1, out);
  }
}

// Top-level entries are written here without a check letter, and their menus start at depth 1, as
// in ModelLines. The two functions have to stay alike in this, or the comparison fails for the
// format alone.
std::vector<std::string> BarLines(CMainFrame& frame) {
  std::vector<std::string> out;
  for (const QAction* top : frame.menuBar()->actions()) {
    const int id = top->property(kMessageIdProperty).toInt() - 0x8000;
    out.push_back(std::to_string(id) + " " + top->text().toStdString() + " " +
                  (top->isEnabled() ? "E" : "G"));
    if (top->menu() != nullptr) FlattenQt(top->menu(), 1, out);
  }
  return out;
}

// Reads the main tree without a null check, so the main menu has to be built before this is
// called.
std::vector<std::string> ModelLines() {
  std::vector<std::string> out;
  for (const auto& top : GetMenusPart().Menus().MainTree()->children) {
    out.push_back(std::to_string(top->commandId) + " " + top->text + " " +
                  ((top->flags & 1) ? "E" : "G"));
    FlattenModel(*top, 1, out);
  }
  return out;
}

// Collects the actions that run a command. An action that opens a submenu is walked into and not
// collected itself, and separators are skipped.
void LeafActions(const QMenu* menu, std::vector<QAction*>& out) {
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    if (action->menu() != nullptr)
      LeafActions(action->menu(), out);
    else
      out.push_back(action);
  }
}

TEST(QtMenus, TheBarShowsTheTreeAndTakesStatesAsTheyAreSet) {
  FrameFixture f;
  // States come from the menu layer at once, without an update pass.
  GetMenusPart().Menus().SetCommandState(2482, nullptr, 9);
  GetMenusPart().Menus().SetCommandState(122, nullptr, 2);
  // Flags 0 change only the text and keep the state, so the item is still expected as enabled with
  // its new text.
  GetMenusPart().Menus().SetCommandState(130, "t222|Ctrl+Z", 0);
  EXPECT_EQ(BarLines(*f.frame), ModelLines());
  const auto lines = BarLines(*f.frame);
  // Comparing the two sides would also pass if neither had taken a change, so the expected lines
  // are named here as well.
  EXPECT_EQ(lines.front(), "110 &File E");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  2482 t118 EC"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  122 t169 G"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  130 t222\tCtrl+Z E"), lines.end());
  // No QAction has a shortcut of its own: the keys come through the sheet views.
  std::vector<QAction*> leaves;
  for (const QAction* top : f.frame->menuBar()->actions())
    if (top->menu()) LeafActions(top->menu(), leaves);
  for (const QAction* leaf : leaves) EXPECT_TRUE(leaf->shortcut().isEmpty());
  f.frame->show();
  f.frame->grab().save(QString(KESTRANE_TEST_OUTPUT) + "/qt_menus_frame.png", "PNG");
}

TEST(QtMenus, TheBarEntriesToggleTheBarsAndShowTheirCheck) {
  FrameFixture f;
  // The two arguments belong to 146 and 147 in that order: hidden gives flags 5, shown gives 9.
  // Each command below then flips its own bar and its check mark together.
  f.frame->ShowBars(false, true);
  EXPECT_EQ(GetMenusPart().Menus().FindMainNode(146)->flags, 5);
  EXPECT_EQ(GetMenusPart().Menus().FindMainNode(147)->flags, 9);
  f.frame->OnMenuCommand(146);
  EXPECT_FALSE(f.frame->ToolBar()->isHidden());
  EXPECT_EQ(GetMenusPart().Menus().FindMainNode(146)->flags, 9);
  f.frame->OnMenuCommand(147);
  EXPECT_EQ(GetMenusPart().Menus().FindMainNode(147)->flags, 5);
  // A shown button's tooltip names its command.
  EXPECT_EQ(f.frame->ToolBar()->actions()[2]->toolTip().toStdString(), "t169");
}

TEST(QtMenus, AltAndTheFileMnemonicOpenTheFileMenu) {
  FrameFixture f;
  f.frame->show();
  f.frame->activateWindow();
  // The key press is meant for the active window, so the test waits for activation before sending
  // it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.frame.get()));
  QTest::keyClick(f.frame.get(), Qt::Key_F, Qt::AltModifier);
  WAIT_UNTIL(QApplication::activePopupWidget() != nullptr);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title().toStdString(), "&File");
  // Closes the pop-up before the fixture destroys the frame it belongs to.
  menu->close();
}

TEST(QtMenus, AButtonUnderThePointerAsksForItsCommandsHint) {
  FrameFixture f;
  int hovered = 0;
  for (QAction* button : f.frame->ToolBar()->actions()) {
    if (!button->isVisible()) continue;
    ++hovered;
    // Toolbar buttons count from kFirstToolbarButtonId instead of using the 0x8000 offset, so the
    // difference is an index, and FindCommandEntry turns it into the command.
    const int index = button->property(kMessageIdProperty).toInt() - kFirstToolbarButtonId;
    // Cleared for each button, so the comparison also fails if one hover asks for more than one
    // hint.
    f.path.hints.clear();
    button->hover();
    EXPECT_EQ(f.path.hints,
              std::vector<int>{GetMenusPart().Menus().FindCommandEntry(index)->commandId});
  }
  // Without this the test would pass with no visible button at all.
  EXPECT_GT(hovered, 0);
}

TEST(QtMenus, EveryButtonShowsADrawnIconOfItsOwn) {
  // A picture, not a plate: each of the strip's images leaves part of its tile clear, has ink
  // of its own, and differs from every other image.
  FrameFixture f;
  std::vector<QImage> images;
  for (int i = 0; i < kToolbarButtonCount; ++i) {
    // The button is looked up by object name, its id in decimal, so that the image number does not
    // depend on the order or visibility of the actions.
    const QString name = QString::number(kFirstToolbarButtonId + i);
    QAction* button = nullptr;
    for (QAction* action : f.frame->ToolBar()->actions())
      if (action->objectName() == name) button = action;
    ASSERT_NE(button, nullptr) << i;
    const QImage image =
        button->icon().pixmap(16, 15).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), QSize(16, 15)) << i;
    // Clear means fully transparent. Ink is a pixel that is dark or strongly coloured: pure yellow
    // has a grey value of 215, too light to count as dark, but its full saturation makes it ink. A
    // light grey pixel counts as neither. The limits below refer to 16 x 15 = 240 pixels.
    int clear = 0, ink = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (qAlpha(pixel) == 0)
          ++clear;
        else if (qGray(pixel) < 160 || QColor(pixel).hsvSaturation() > 80)
          ++ink;
      }
    }
    EXPECT_GE(clear, 40) << "image " << i << " is a plate";
    EXPECT_GE(ink, 12) << "image " << i << " has almost nothing drawn";
    // Each image is compared with those before it, which covers every pair once the loop ends.
    for (std::size_t j = 0; j < images.size(); ++j)
      EXPECT_NE(image, images[j]) << "images " << j << " and " << i << " are the same";
    images.push_back(image);
  }
  // The toolbar as a user sees it, for a look.
  f.frame->show();
  f.frame->ToolBar()->grab().save(QString(KESTRANE_TEST_OUTPUT) + "/qt_toolbar.png", "PNG");
}

// Triggers the menu items and visible buttons one by one and expects exactly one recorded id for
// each, so a command reported by both routes fails as well. Print (124) depends on this: the path
// leaves it out and only the frame's hook records it.
TEST(QtMenus, EveryItemAndButtonReachesTheFrameWithItsId) {
  FrameFixture f;
  std::vector<QAction*> leaves;
  for (const QAction* top : f.frame->menuBar()->actions())
    if (top->menu()) LeafActions(top->menu(), leaves);
  for (QAction* leaf : leaves) {
    const int id = leaf->property(kMessageIdProperty).toInt() - 0x8000;
    if (id == 145) continue;  // asks for the exit; the frame then takes no further command
    if (id == 146 || id == 147) continue;  // the frame toggles its bars itself (above)
    if (id == 136 || id == 137 || id == 139 || id == 148) continue;  // the frame arranges windows
    // The frame runs the about box, the info note and the TIFF export itself, not the hub.
    if (id == 144 || id == 163 || id == 2301) continue;
    f.commands.clear();
    // A disabled QAction ignores trigger(), and some items start greyed, so each is enabled first.
    leaf->setEnabled(true);
    leaf->trigger();
    EXPECT_EQ(f.commands, std::vector<int>{id}) << leaf->text().toStdString();
  }
  for (QAction* button : f.frame->ToolBar()->actions()) {
    if (!button->isVisible()) continue;
    const int index = button->property(kMessageIdProperty).toInt() - kFirstToolbarButtonId;
    f.commands.clear();
    button->setEnabled(true);
    button->trigger();
    EXPECT_EQ(f.commands,
              std::vector<int>{GetMenusPart().Menus().FindCommandEntry(index)->commandId});
  }
}

TEST(QtMenus, AContextCommandRunsQueued) {
  FrameFixture f;
  ContextMenuFacts facts;
  // Only the sheet type is set; the other facts keep their defaults.
  facts.sheet_type = 3;
  GetMenusPart().BuildContextMenu(facts);
  QMenu* menu = f.frame->MenuSurface()->LastContextMenu();
  ASSERT_NE(menu, nullptr);
  QAction* cut = nullptr;
  for (QAction* action : menu->actions())
    if (action->property(kMessageIdProperty).toInt() == 126 + 0x8000) cut = action;
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->text().toStdString(), "t173");
  cut->setEnabled(true);
  cut->trigger();
  EXPECT_TRUE(f.commands.empty());  // not inside the pop-up's own handling
  // Waiting lets the event loop run, which is what delivers the queued command.
  WAIT_EQ(f.commands, std::vector<int>{126});
  menu->close();
}

TEST(QtMenus, TheWindowMenuNumbersTheSheetWindowsTopFirst) {
  FrameFixture f;
  f.frame->show();
  std::vector<QMdiSubWindow*> windows;
  for (const char* title : {"alpha", "beta", "gamma"}) {
    QMdiSubWindow* window = f.frame->MdiArea()->addSubWindow(new QLabel(title));
    window->setWindowTitle(title);
    window->show();
    windows.push_back(window);
  }
  // The windows were shown as alpha, beta, gamma, so gamma was on top until now. Raising beta
  // gives beta, gamma, alpha from the top down, an order that differs from both the creation order
  // and its reverse.
  f.frame->MdiArea()->setActiveSubWindow(windows[1]);  // beta on top
  GetMenusPart().Menus().RebuildNumberedMenu();
  QMenu* window_menu = nullptr;
  for (const QAction* top : f.frame->menuBar()->actions())
    if (top->property(kMessageIdProperty).toInt() == 114 + 0x8000) window_menu = top->menu();
  ASSERT_NE(window_menu, nullptr);
  std::vector<std::string> texts;
  for (const QAction* action : window_menu->actions())
    texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"t185", "t187", "t186", "t189", "-", "&1 beta",
                                             "&2 gamma", "&3 alpha", "-", "t523"}));
  // The third entry brings its window to the top.
  window_menu->actions()[7]->trigger();
  // Index 7 comes after four fixed items, a separator, beta and gamma, so it is alpha, the first
  // window created.
  EXPECT_EQ(f.frame->MdiArea()->activeSubWindow(), windows[0]);
  // Rebuilt, the list starts again from the window menu's first numbered entry.
  GetMenusPart().Menus().RebuildNumberedMenu();
  // Four fixed items, a separator, three windows, a separator and the last entry make 10. A
  // rebuild that appended to the old list would give more.
  EXPECT_EQ(window_menu->actions().size(), 10);
}

}  // namespace
}  // namespace menus_test
