// Keys pressed in a sheet view: key events, shortcuts, scrolling, Home and the keys of a drag.
#include "view_window_fixture.h"

namespace view_window {
namespace {

// The fixture holds one focused view of sheet kRow, and the tests press keys on it with
// QTest::keyClick. They then compare what host_ recorded (events, menu commands, window state)
// with the view's own scroll position. A key press may turn into a key event, a command, a scroll
// or nothing, so many tests also check that the other outcomes did not happen.
class KeysWindowTest : public ViewWindowTest {
 protected:
  void SetUp() override {
    ViewWindowTest::SetUp();
    view_ = MakeView(Pending(kRow, 2000, 2000), 300, 200);
    view_->setFocus();
    // Making and focusing the view may leave events behind. With the list emptied here, a test can
    // demand that it is empty or holds one key.
    host_.events.clear();
  }
  std::vector<ViewEvent> Keys() const { return host_.EventsOf(ViewEventKind::kKey); }
  CKestraneView* view_ = nullptr;
};

TEST_F(KeysWindowTest, KeysReachTheSheetAsTheProgramsCodes) {
  // Flags are 1 for a plain or keypad key, 8 for Shift and 12 for Ctrl+Shift, so Ctrl adds 4.
  // Shift+A gives 'A' with 8, but '>' gives 1 although Shift was held for it.
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int code, flags;
  } cases[] = {
      {Qt::Key_F1, Qt::NoModifier, 256, 1},
      {Qt::Key_Asterisk, Qt::KeypadModifier, '*', 1},
      {Qt::Key_Plus, Qt::KeypadModifier, '+', 1},
      {Qt::Key_Minus, Qt::KeypadModifier, '-', 1},
      {Qt::Key_Slash, Qt::KeypadModifier, '/', 1},
      {Qt::Key_Plus, Qt::NoModifier, '+', 1},
      {Qt::Key_Minus, Qt::NoModifier, '-', 1},
      {Qt::Key_5, Qt::KeypadModifier, 101, 1},
      {Qt::Key_Less, Qt::NoModifier, '<', 1},
      {Qt::Key_Greater, Qt::ShiftModifier, '>', 1},
      {Qt::Key_A, Qt::NoModifier, 'a', 1},
      {Qt::Key_A, Qt::ShiftModifier, 'A', 8},
      {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 276, 12},
      {Qt::Key_Delete, Qt::NoModifier, 269, 1},
  };
  for (const Case& c : cases) {
    host_.events.clear();
    QTest::keyClick(view_, c.key, c.modifiers);
    // An ASSERT, because the next lines read element 0 and must not run on an empty list.
    ASSERT_EQ(Keys().size(), 1u) << c.key;
    EXPECT_EQ(Keys()[0].code, c.code) << c.key;
    EXPECT_EQ(Keys()[0].value, c.flags) << c.key;
  }
}

TEST_F(KeysWindowTest, EnterAndUnboundAltKeysDoNothing) {
  QTest::keyClick(view_, Qt::Key_Return);
  QTest::keyClick(view_, Qt::Key_X, Qt::AltModifier);
  // The view must still be visible afterwards: Alt+F4 neither reaches the sheet nor closes the
  // window.
  QTest::keyClick(view_, Qt::Key_F4, Qt::AltModifier);
  EXPECT_TRUE(host_.events.empty());
  EXPECT_TRUE(view_->isVisible());
}

TEST_F(KeysWindowTest, PageDownScrollsWhateverTheModifiersAndSendsNoKey) {
  for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier),
                                  Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
    // Read anew in each pass, as the first PageDown leaves the view a page further down.
    const int before = view_->ScrollY();
    QTest::keyClick(view_, Qt::Key_PageDown, m);
    EXPECT_EQ(view_->ScrollY(), before + view_->CurrentScrollSizes().page_y);
  }
  EXPECT_TRUE(Keys().empty());
  EXPECT_TRUE(host_.EventsOf(ViewEventKind::kCommand).empty());
  // ScrollY counts pixels and the frame placement counts sheet units, U to a pixel; both must tell
  // the same position.
  EXPECT_EQ(view_->GetFramePlacement().scroll_y, view_->ScrollY() * U);
  QTest::keyClick(view_, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(view_->ScrollX(), view_->CurrentScrollSizes().line_x);
}

TEST_F(KeysWindowTest, ShortcutsRunTheirCommands) {
  // The map goes from {modifier flags, letter} to {command, state}; 4 is Ctrl, as in the key
  // flags. A command in state 3 does not run, so 300 is missing from the menu commands below.
  host_.shortcuts[{4, 'G'}] = {300, 3};  // greyed
  host_.shortcuts[{4, 'F'}] = {2185, 1};
  host_.shortcuts[{4, 'Z'}] = {133, 1};
  host_.shortcuts[{4, 'N'}] = {124, 1};
  QTest::keyClick(view_, Qt::Key_G, Qt::ControlModifier);
  EXPECT_TRUE(host_.events.empty());
  QTest::keyClick(view_, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(host_.events.empty());
  QTest::keyClick(view_, Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(host_.EventsOf(ViewEventKind::kCommand).size(), 1u);
  EXPECT_EQ(host_.EventsOf(ViewEventKind::kCommand)[0].code, 133);
  QTest::keyClick(view_, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(host_.EventsOf(ViewEventKind::kCommand).size(), 1u);
  // Commands that run arrive here with 0x8000 added, so 133 is 32768 + 133 = 32901. Of the three,
  // just 133 also sends a command event.
  EXPECT_EQ(host_.menu_commands, (std::vector<int>{0x8000 + 2185, 0x8000 + 133, 0x8000 + 124}));
}

TEST_F(KeysWindowTest, HomeShowsTheSheetsOriginThenSendsTheKey) {
  view_->verticalScrollBar()->setValue(300);
  view_->horizontalScrollBar()->setValue(120);
  host_.events.clear();
  host_.active_sheet = kRow;
  QTest::keyClick(view_, Qt::Key_Home);
  EXPECT_EQ(view_->ScrollX(), 0);
  EXPECT_EQ(view_->ScrollY(), 0);
  EXPECT_EQ(host_.windows[kRow].scroll_x, 0);
  // Both axes went back to 0, yet the window state is applied once.
  EXPECT_EQ(host_.applied_windows, 1);
  ASSERT_EQ(Keys().size(), 1u);
  EXPECT_EQ(Keys()[0].code, 270);
  // The scroll is announced before the key event, so the sheet gets the key with its origin
  // already in view.
  EXPECT_EQ(host_.events.front().code, kChangeBeforeScroll);
}

TEST_F(KeysWindowTest, TheViewKeepsTabAndShortcutKeys) {
  QTest::keyClick(view_, Qt::Key_Tab);
  // Qt would normally use Tab to move the focus to another widget; here the key goes to the sheet
  // instead.
  EXPECT_TRUE(view_->hasFocus());
  ASSERT_EQ(Keys().size(), 1u);
  EXPECT_EQ(Keys()[0].code, 279);
}

}  // namespace
}  // namespace view_window
