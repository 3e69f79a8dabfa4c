/*
 * Checks text objects on a sheet: how a text is split at its bars into lines that share the box,
 * how alignment turns with the angle, and what reaches the canvas or the outline. The layout
 * functions are called directly with a box and a text. The drawing tests place a TEXT object, fill
 * its slots and pass it in a ComponentFrame to view::DrawTextObject, which draws to the device
 * that the fixture put into the shared paint state.
 */
#include <string>

#include "kb/kb_value.h"
#include "platform/testing/recording_canvas.h"
#include "tests/view_details/details_fixture.h"
#include "view/component_state.h"
#include "view/outline_list.h"
#include "view/text_objects.h"

namespace {

using Strings = std::vector<std::string>;

class TextObjectsTest : public DetailsTest {
 protected:
  void SetUp() override {
    DetailsTest::SetUp();
    GetPaintState().drawing = &canvas_;
    GetPaintState().units_per_pixel = U;
  }
  void TearDown() override {
    // Outline recording is shared state, so a test that stops between begin and end must not leave
    // it running for the next one.
    if (IsOutlineRecording()) EndOutlineRecording();
    RestoreSavedObjects();
    ResetPaintState();
    DetailsTest::TearDown();
  }
  ComponentFrame Frame(KbObject* o, int angle = 0) {
    ComponentFrame f;
    f.sheet = kRow;
    f.object = o;
    f.angle = angle;
    return f;
  }
  // Stores the text straight in the slot instead of through a command, so bars and very long texts
  // need no quoting.
  void SetText(KbObject* o, const std::string& text) {
    kb::SetSlot(o, StrText(names::kStrTextObjectTextSlot), text);
  }
  platform::testing::RecordingCanvas canvas_;
};

TEST_F(TextObjectsTest, LinesShareTheBoxAlongTheirDirection) {
  // Three lines share 30 units, 10 for each, and the empty middle line keeps its share. The
  // stacking follows the text: downwards at 0, upwards at 180, left to right at 90 and right to
  // left at 270.
  const SymbolRect box{0, 0, 30 * U, 30 * U};
  struct Case {
    int angle;
    std::vector<std::array<int, 4>> boxes;
  };
  const Case cases[] = {
      {0, {{0, 0, 30 * U, 10 * U}, {0, 10 * U, 30 * U, 20 * U}, {0, 20 * U, 30 * U, 30 * U}}},
      {180, {{0, 20 * U, 30 * U, 30 * U}, {0, 10 * U, 30 * U, 20 * U}, {0, 0, 30 * U, 10 * U}}},
      {90, {{0, 0, 10 * U, 30 * U}, {10 * U, 0, 20 * U, 30 * U}, {20 * U, 0, 30 * U, 30 * U}}},
      {270, {{20 * U, 0, 30 * U, 30 * U}, {10 * U, 0, 20 * U, 30 * U}, {0, 0, 10 * U, 30 * U}}},
  };
  for (const Case& c : cases) {
    const auto lines = view::TextObjectLines(box, "a||b", c.angle);
    ASSERT_EQ(lines.size(), 3u) << c.angle;
    EXPECT_EQ(lines[0].text, "a");
    EXPECT_EQ(lines[1].text, "");
    EXPECT_EQ(lines[2].text, "b");
    for (std::size_t i = 0; i < 3; ++i) {
      const auto& r = lines[i].box;
      EXPECT_EQ((std::array<int, 4>{r.left, r.top, r.right, r.bottom}), c.boxes[i])
          << c.angle << " line " << i;
    }
  }
  EXPECT_EQ(view::TextObjectLines(box, "one", 0).size(), 1u);
}

TEST_F(TextObjectsTest, AlignmentFollowsTheAngle) {
  struct Case {
    int alignment;
    int at0, at180, at90, at270;
  };
  // A half turn swaps 1 and 2. A quarter turn moves them to the other axis, 2 to 4 and 1 to 8 at
  // 90, and the other way round at 270. Alignment 0 gives 16 at every angle.
  for (const Case& c : {Case{0, 16, 16, 16, 16}, Case{2, 2, 1, 4, 8}, Case{1, 1, 2, 8, 4}}) {
    EXPECT_EQ(view::TextObjectAlignment(c.alignment, 0), c.at0);
    EXPECT_EQ(view::TextObjectAlignment(c.alignment, 180), c.at180);
    EXPECT_EQ(view::TextObjectAlignment(c.alignment, 90), c.at90);
    EXPECT_EQ(view::TextObjectAlignment(c.alignment, 270), c.at270);
  }
}

TEST_F(TextObjectsTest, LongTextsGoIntoTheOutlineAsTheirBoxOnly) {
  KbObject* o = Place("t", "TEXT", 0, 0, 40 * U, 20 * U);
  SetInt("t", StrText(names::kStrTextObjectFrameSlot), 1);
  struct Case {
    std::string text;
    std::size_t outline_lines;  // a framed box, then two lines per text line
    const char* first_kind;
  };
  // The limit lies between 100 and 101 characters. "short|text" gives its box and two entries for
  // each of two lines, 5 in all, while the 101 characters leave the box alone.
  const Case cases[] = {
      {"short|text", 1 + 2 * 2, "9 "},
      {std::string(100, 'x'), 1 + 2, "9 "},
      {std::string(101, 'x'), 1, "9 "},
  };
  for (const Case& c : cases) {
    SetText(o, c.text);
    BeginOutlineRecording(0, 0, U);
    view::DrawTextObject(Frame(o));
    const std::vector<std::string> lines = OutlineLines();
    EndOutlineRecording();
    EXPECT_EQ(lines.size(), c.outline_lines) << c.text.size();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind(c.first_kind, 0), 0u) << lines[0];
  }
}

TEST_F(TextObjectsTest, SixteenThousandSeparatorsAndMore) {
  KbObject* o = Place("t", "TEXT", 0, 0, 400 * U, 400 * U);
  // 16000 bars part the text into 16001 lines, and 20000 bars give no more than that, so the
  // number of lines is capped.
  for (std::size_t bars : {std::size_t{16000}, std::size_t{20000}}) {
    const std::string text(bars, '|');
    EXPECT_EQ(view::TextObjectLines({0, 0, 400 * U, 400 * U}, text, 0).size(), 16001u);
    SetText(o, text);
    view::DrawTextObject(Frame(o, 90));
  }
  // Only lines with text reach the device.
  canvas_.calls.clear();
  // This text has 16001 bars, one past the cap, and its only visible character is in the first
  // line. Both text calls are added up because either may carry it.
  SetText(o, "x|" + std::string(16000, '|'));
  view::DrawTextObject(Frame(o));
  EXPECT_EQ(
      canvas_.CallsStartingWith("drawtext").size() + canvas_.CallsStartingWith("textout").size(),
      1u);
}

TEST_F(TextObjectsTest, NoTextDrawsNothing) {
  KbObject* o = Place("t", "TEXT", 0, 0, 40 * U, 20 * U);
  // The frame is switched on, so the empty canvas shows that an object without text does not draw
  // its frame either.
  SetInt("t", StrText(names::kStrTextObjectFrameSlot), 1);
  view::DrawTextObject(Frame(o));
  SetInt("t", StrText(names::kStrTextObjectTextSlot), 5);  // no text of another type either
  view::DrawTextObject(Frame(o));
  EXPECT_TRUE(canvas_.calls.empty());
}

}  // namespace
