// Key codes, modifier flags, Qt's keys as virtual keys, and what a key press in a view does.
#include <gtest/gtest.h>

#include "platform/qt/key_translation.h"
#include "view/testing/recording_view_host.h"
#include "view/view_keys.h"

namespace {

using view::testing::RecordingViewHost;

// Keys without a character of their own get codes from 256 up, so 0x70 gives 256 and 0x7B gives
// 267, clear of character codes. Letters, digits, 0x65 and Enter keep their number. Two virtual
// keys may share a code: 0x6B and 0xBB both give '+'.
TEST(ViewKeysTest, VirtualKeysMapToKeyCodes) {
  struct Case {
    int vk, code;
  } cases[] = {
      {0x70, 256}, {0x7B, 267}, {0x2D, 268}, {0x2E, 269}, {0x24, 270}, {0x23, 271}, {0x21, 272},
      {0x22, 273}, {0x26, 274}, {0x28, 275}, {0x25, 276}, {0x27, 277}, {0x1B, 278}, {0x09, 279},
      {0x08, 280}, {0x2F, 281}, {0x6A, '*'}, {0x6B, '+'}, {0xBB, '+'}, {0x6D, '-'}, {0xBD, '-'},
      {0x6F, '/'}, {0xE2, '<'}, {'A', 'A'},  {'7', '7'},  {0x65, 101}, {0x0D, 13},
  };
  for (const Case& c : cases) EXPECT_EQ(MapVirtualKeyCode(c.vk), c.code) << c.vk;
  // The value 1 stands for no modifier and drops out once one is held. Alt adds 2 and the first
  // two arguments add 12 together, so all three give 2 + 12 = 14, not 15.
  EXPECT_EQ(ModifierFlags(false, false, false), 1);
  EXPECT_EQ(ModifierFlags(false, false, true), 2);
  EXPECT_EQ(ModifierFlags(true, true, false), 12);
  EXPECT_EQ(ModifierFlags(true, true, true), 14);
}

// The keypad modifier decides between two virtual keys for one Qt key: Key_5 becomes 0x65 with it
// and '5' without. Less and Greater both become 0xE2, since Qt names the character while the
// virtual key names the physical key; Shift tells them apart later.
TEST(ViewKeysTest, QtKeysBecomeVirtualKeys) {
  using platform::qt::VirtualKeyFromQt;
  const auto none = Qt::NoModifier;
  const auto keypad = Qt::KeypadModifier;
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    int vk;
  } cases[] = {
      {Qt::Key_F1, none, 0x70},         {Qt::Key_F12, none, 0x7B},
      {Qt::Key_5, keypad, 0x65},        {Qt::Key_5, none, '5'},
      {Qt::Key_Asterisk, keypad, 0x6A}, {Qt::Key_Plus, keypad, 0x6B},
      {Qt::Key_Minus, keypad, 0x6D},    {Qt::Key_Slash, keypad, 0x6F},
      {Qt::Key_Plus, none, 0xBB},       {Qt::Key_Minus, none, 0xBD},
      {Qt::Key_Less, none, 0xE2},       {Qt::Key_Greater, Qt::ShiftModifier, 0xE2},
      {Qt::Key_A, none, 'A'},           {Qt::Key_Home, none, 0x24},
      {Qt::Key_PageDown, none, 0x22},   {Qt::Key_Escape, none, 0x1B},
      {Qt::Key_Return, none, 0x0D},     {Qt::Key_Tab, none, 0x09},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromQt(c.key, c.mods), c.vk) << c.key;
  // A modifier's own key counts as done: pressed on its press, let go on its release.
  using platform::qt::ModifierFlagsFromQt;
  // The modifiers passed in do not yet contain Control on its press and still contain it on its
  // release, so the key itself has to correct them: 1 becomes 4, and then 4 becomes 1 again.
  EXPECT_EQ(ModifierFlagsFromQt(Qt::NoModifier, Qt::Key_Control, true), 4);
  EXPECT_EQ(ModifierFlagsFromQt(Qt::ControlModifier, Qt::Key_Control, false), 1);
  // Ctrl+Shift is 12; letting go of Shift takes away 8 and leaves 4 for Ctrl.
  EXPECT_EQ(ModifierFlagsFromQt(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Shift, false), 4);
  EXPECT_EQ(ModifierFlagsFromQt(Qt::AltModifier, Qt::Key_X, true), 2);
  // Mouse keys use other bits than key flags: the left button is 1, Shift 4 and Ctrl 8, while in
  // key flags Ctrl is 4 and Shift 8. Hence 1 + 8 = 9 here.
  EXPECT_EQ(platform::qt::MouseKeysFromQt(Qt::LeftButton, Qt::ControlModifier), 9);
  EXPECT_EQ(platform::qt::MouseKeysFromQt(Qt::NoButton, Qt::ShiftModifier), 4);
}

// Runs the key handlers against a recording host with one open sheet that has a document. The
// handlers reach the host through a global, so each test swaps it in and puts the former one back.
class KeyDownTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The former host is kept for TearDown; without restoring it the global would point into a
    // destroyed fixture.
    previous_ = SetViewHost(&host_);
    host_.windows[kSheet].sheet = kSheet;
    context_.sheet = kSheet;
    context_.has_document = true;
    // Counting the calls stands in for scrolling. The lambda holds this, which is fine as long as
    // the context stays a member of the same fixture.
    context_.scroll_to_origin = [this] { ++home_scrolls_; };
  }
  void TearDown() override { SetViewHost(previous_); }
  std::vector<ViewEvent> KeyEvents() const { return host_.EventsOf(ViewEventKind::kKey); }

  static constexpr int kSheet = 3;
  RecordingViewHost host_;
  ViewHost* previous_ = nullptr;
  KeyDownContext context_;
  int home_scrolls_ = 0;
};

// With no shortcut registered, a key ends up as one key event holding a character or key code and
// the flags. 'A' gives 97 plain and 65 with Shift. Where Shift selects '>' on 0xE2 it is used up:
// flags 12 become 4, and 8 becomes 1. Letters and arrows keep their Shift bit.
TEST_F(KeyDownTest, KeysWithoutShortcutsBecomeKeyEvents) {
  struct Case {
    int vk, m, code, flags;
  } cases[] = {
      {0x70, 1, 256, 1}, {'A', 1, 97, 1},    {'A', 8, 65, 8},   {0xE2, 1, '<', 1},
      {0xE2, 8, '>', 1}, {0xE2, 12, '>', 4}, {0x6A, 1, '*', 1}, {0x6B, 1, '+', 1},
      {0xBD, 1, '-', 1}, {0x6F, 1, '/', 1},  {0x65, 1, 101, 1}, {0x25, 12, 276, 12},
  };
  for (const Case& c : cases) {
    // The host gathers events across calls, so each row starts from an empty list.
    host_.events.clear();
    const KeyDownOutcome out = HandleViewKeyDown(c.vk, c.m, context_);
    ASSERT_EQ(KeyEvents().size(), 1u) << c.vk;
    EXPECT_EQ(KeyEvents()[0].code, c.code) << c.vk;
    EXPECT_EQ(KeyEvents()[0].value, c.flags) << c.vk;
    // Compares addresses: the event refers to the host's own window record.
    EXPECT_EQ(KeyEvents()[0].info, &host_.windows[kSheet]);
    EXPECT_EQ(out.bar, ScrollBar::kNone);
    EXPECT_TRUE(out.default_handling);
  }
}

// Enter has a key code, 13, but without a shortcut it sends no key event. Alt combinations take a
// separate handler that gets the sheet number instead of a context.
TEST_F(KeyDownTest, EnterAndUnboundSystemKeysDoNothing) {
  HandleViewKeyDown(0x0D, 1, context_);
  HandleViewSysKeyDown('X', 2, kSheet);
  HandleViewSysKeyDown(0x73, 2, kSheet);  // Alt+F4
  EXPECT_TRUE(host_.events.empty());
  EXPECT_TRUE(host_.menu_commands.empty());
  // Shortcuts are looked up by modifier flags and key code, and yield a command with its menu
  // state. State 1 lets the command run; state 3 is greyed.
  host_.shortcuts[{2, 'X'}] = {77, 1};
  HandleViewSysKeyDown('X', 2, kSheet);
  ASSERT_EQ(host_.events.size(), 1u);
  EXPECT_EQ(host_.events[0].kind, ViewEventKind::kCommand);
  EXPECT_EQ(host_.events[0].code, 77);
}

// The handler does not scroll by itself: it returns the bar and the request for its caller to
// post. Page keys qualify with the modifiers tried here, 1, 8 and 14; the arrows qualify with
// Ctrl, flag 4.
TEST_F(KeyDownTest, ScrollKeysPostWhateverTheModifiers) {
  struct Case {
    int vk, m;
    ScrollBar bar;
    ScrollRequest request;
  } cases[] = {
      {0x22, 1, ScrollBar::kVertical, ScrollRequest::kPageDown},
      {0x22, 14, ScrollBar::kVertical, ScrollRequest::kPageDown},
      {0x21, 8, ScrollBar::kVertical, ScrollRequest::kPageUp},
      {0x26, 4, ScrollBar::kVertical, ScrollRequest::kLineUp},
      {0x28, 4, ScrollBar::kVertical, ScrollRequest::kLineDown},
      {0x25, 4, ScrollBar::kHorizontal, ScrollRequest::kLineUp},
      {0x27, 4, ScrollBar::kHorizontal, ScrollRequest::kLineDown},
  };
  // 273 is the code of 0x22, so this entry would match the first row if shortcuts were looked up
  // before scroll keys.
  host_.shortcuts[{1, 273}] = {500, 1};  // a shortcut never sees a posted key
  for (const Case& c : cases) {
    const KeyDownOutcome out = HandleViewKeyDown(c.vk, c.m, context_);
    EXPECT_EQ(out.bar, c.bar) << c.vk;
    EXPECT_EQ(out.request, c.request) << c.vk;
  }
  EXPECT_TRUE(host_.events.empty());
  // Ctrl+Shift+Left is no scroll key: the key event carries it.
  const KeyDownOutcome out = HandleViewKeyDown(0x25, 12, context_);
  EXPECT_EQ(out.bar, ScrollBar::kNone);
  ASSERT_EQ(KeyEvents().size(), 1u);
  EXPECT_EQ(KeyEvents()[0].code, 276);
  EXPECT_EQ(KeyEvents()[0].value, 12);
}

// Covers the ways a shortcut can end: greyed, menu command alone, or menu command together with a
// command event. Which one applies depends on the command number.
TEST_F(KeyDownTest, ShortcutsSendTheirCommand) {
  host_.shortcuts[{4, 'G'}] = {300, 3};  // greyed
  host_.shortcuts[{4, 'F'}] = {2185, 1};
  host_.shortcuts[{4, 'Z'}] = {133, 1};
  host_.shortcuts[{4, 'N'}] = {124, 1};
  host_.shortcuts[{1, 13}] = {210, 1};

  // A greyed shortcut still swallows the key: no event is sent, and default handling is turned
  // off.
  KeyDownOutcome out = HandleViewKeyDown('G', 4, context_);
  EXPECT_FALSE(out.default_handling);
  EXPECT_TRUE(host_.events.empty());

  HandleViewKeyDown('F', 4, context_);
  EXPECT_TRUE(host_.events.empty());
  EXPECT_EQ(host_.menu_commands, std::vector<int>{0x8000 + 2185});

  host_.menu_commands.clear();
  HandleViewKeyDown('Z', 4, context_);
  ASSERT_EQ(host_.events.size(), 1u);
  EXPECT_EQ(host_.events[0].kind, ViewEventKind::kCommand);
  EXPECT_EQ(host_.events[0].code, 133);
  EXPECT_EQ(host_.menu_commands, std::vector<int>{0x8000 + 133});

  // The frame's handler of 124 sends the command event itself: the view sends none.
  host_.events.clear();
  host_.menu_commands.clear();
  HandleViewKeyDown('N', 4, context_);
  EXPECT_TRUE(host_.events.empty());
  EXPECT_EQ(host_.menu_commands, std::vector<int>{0x8000 + 124});

  // The same Enter press that does nothing without a shortcut now sends command 210, found under
  // code 13.
  host_.events.clear();
  HandleViewKeyDown(0x0D, 1, context_);
  ASSERT_EQ(host_.events.size(), 1u);
  EXPECT_EQ(host_.events[0].code, 210);
}

// With no sheet window the main window's keys run only the menus' shortcuts: a key that is
// none sends no key event, which would reach the knowledge-base sheet.
TEST_F(KeyDownTest, KeysOfTheMainWindowRunOnlyShortcuts) {
  host_.shortcuts[{4, 'O'}] = {121, 1};
  host_.shortcuts[{4, 'G'}] = {300, 3};  // greyed
  EXPECT_TRUE(HandleFrameKeyDown('O', 4, 0));
  ASSERT_EQ(host_.events.size(), 1u);
  EXPECT_EQ(host_.events[0].kind, ViewEventKind::kCommand);
  EXPECT_EQ(host_.events[0].code, 121);
  host_.events.clear();
  // True means the key belongs to a shortcut, even a greyed one that runs nothing. False is left
  // for keys that match none.
  EXPECT_TRUE(HandleFrameKeyDown('G', 4, 0));
  EXPECT_FALSE(HandleFrameKeyDown('A', 1, 0));
  EXPECT_FALSE(HandleFrameKeyDown(0x2E, 1, 0));
  EXPECT_TRUE(host_.events.empty());
}

// The window-change event has to come before the key event, so a listener hears of the scroll
// before it handles Home.
TEST_F(KeyDownTest, HomeScrollsToTheOriginThenSendsTheKey) {
  HandleViewKeyDown(0x24, 1, context_);
  EXPECT_EQ(home_scrolls_, 1);
  ASSERT_EQ(host_.events.size(), 2u);
  EXPECT_EQ(host_.events[0].kind, ViewEventKind::kWindowChange);
  EXPECT_EQ(host_.events[0].code, kChangeBeforeScroll);
  EXPECT_EQ(host_.events[1].kind, ViewEventKind::kKey);
  EXPECT_EQ(host_.events[1].code, 270);
}

TEST_F(KeyDownTest, DuringADragEscEndsItAndOtherKeysRecomputeTheCursor) {
  context_.mouse_captured = true;
  context_.this_view_captures = true;
  // 278 is the code of Esc, so this shortcut would fire if the capture were not checked first.
  host_.shortcuts[{1, 278}] = {999, 1};
  KeyDownOutcome out = HandleViewKeyDown(0x1B, 1, context_);
  EXPECT_TRUE(out.release_capture);
  EXPECT_TRUE(host_.events.empty());  // neither shortcut nor key event while captured
  // 0x11 is the Ctrl key itself. It leaves the drag running and asks for a new cursor through the
  // outcome.
  out = HandleViewKeyDown(0x11, 4, context_);
  EXPECT_FALSE(out.release_capture);
  EXPECT_TRUE(out.recompute_drag_cursor);
}

}  // namespace
