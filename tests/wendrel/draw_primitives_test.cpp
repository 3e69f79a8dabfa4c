/*
 * Checks the drawing functions along their two paths. Given a record target, they write text
 * records relative to an export origin; given null, they store the shape with the object, and
 * paintCached replays it on a canvas later. Records show coordinates times 1024, while the canvas
 * shows them scaled by the zoom. The canvas tests also check that pens and raster modes are
 * switched no more often than needed.
 */
#include "wendrel/draw_primitives.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/testing/recording_canvas.h"
#include "wendrel/record_io.h"

namespace wendrel {
namespace {

// getline drops the line ends, and a final newline adds no empty entry, so the number of lines
// equals the number of records.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class DrawPrimitivesTest : public wendrel_test::EditorTest {
 protected:
  // The object sits at (5, 5) in a parent at (10, 10). Records count from the parent, so the
  // object's corner is 5 x 1024 = 5120 and the parent's own 10 never shows up.
  void SetUp() override {
    EditorTest::SetUp();
    origin_ = new GraphicObject();
    origin_->setX(10);
    origin_->setY(10);
    object_ = new GraphicObject();
    object_->setX(5);
    object_->setY(5);
    appendChild(origin_, object_);
  }
  // The parameter is a plain function pointer, so the lambdas passed in cannot capture anything.
  std::vector<std::string> Records(void (*draw)(GraphicObject&, RecordTarget*)) {
    LineWriter out;
    RecordTarget target{out, origin_, &metrics_};
    draw(*object_, &target);
    return Lines(out.output());
  }
  GraphicObject* origin_ = nullptr;
  GraphicObject* object_ = nullptr;
};

TEST_F(DrawPrimitivesTest, LineRecordIsRelativeToTheExportOriginWithStyleCodes) {
  struct Case {
    int32_t style;
    const char* record;
  };
  // After the end points come width, colour and a style code: 2 solid, 3 dashed, 4 dotted. The
  // filled flag wins over dashed and gives 2.
  const Case cases[] = {{0, "2 5120 5120 6144 5120 1 255 2"},
                        {kStyleDashed, "2 5120 5120 6144 5120 1 255 3"},
                        {kStyleDotted, "2 5120 5120 6144 5120 1 255 4"},
                        {kStyleFilled | kStyleDashed, "2 5120 5120 6144 5120 1 255 2"}};
  for (const auto& c : cases) {
    LineWriter out;
    RecordTarget target{out, origin_, nullptr};
    drawLine(*object_, 0, 0, 1, 0, c.style, 0xFF, 1, &target);
    EXPECT_EQ(Lines(out.output()), std::vector<std::string>{c.record}) << c.style;
  }
}

TEST_F(DrawPrimitivesTest, RectangleRecords) {
  // Line colour equal to the fill, filled: one polygon and no sides.
  auto filled = Records([](GraphicObject& o, RecordTarget* t) {
    drawRectangle(o, 0, 0, 1, 1, kStyleFilled, 7, 7, 1, t);
  });
  ASSERT_EQ(filled.size(), 1u);
  // A polygon record lists the four corners in turn and ends with the fill colour.
  EXPECT_EQ(filled[0], "5 5120 5120 6144 5120 6144 6144 5120 6144 7");
  // Fill equal to the window colour and no 0x200: four sides only.
  auto outline = Records([](GraphicObject& o, RecordTarget* t) {
    drawRectangle(o, 0, 0, 1, 1, 0, 0, platform::kColorWindow, 1, t);
  });
  ASSERT_EQ(outline.size(), 4u);
  for (const auto& line : outline) EXPECT_EQ(line[0], '2');
  // Filled with another outline colour: polygon then four sides.
  EXPECT_EQ(Records([](GraphicObject& o, RecordTarget* t) {
              drawRectangle(o, 0, 0, 1, 1, kStyleFilled, 0, 7, 1, t);
            }).size(),
            5u);
}

TEST_F(DrawPrimitivesTest, TriangleAndEllipseRecords) {
  auto lines = Records(
      [](GraphicObject& o, RecordTarget* t) { drawTriangle(o, 0, 0, 1, 0, 0, 1, 0, 0, 9, 1, t); });
  ASSERT_EQ(lines.size(), 3u);
  // The third side closes the triangle, running from the last corner back to the first.
  EXPECT_EQ(lines[2], "2 5120 6144 5120 5120 1 0 2");
  // Equal line and fill colours give a solid shape even without the filled style. The first corner
  // is repeated as the fourth, since the record has room for four.
  auto solid = Records(
      [](GraphicObject& o, RecordTarget* t) { drawTriangle(o, 0, 0, 1, 0, 0, 1, 0, 4, 4, 1, t); });
  ASSERT_EQ(solid.size(), 1u);
  EXPECT_EQ(solid[0], "5 5120 5120 6144 5120 5120 6144 5120 5120 4");
  auto circle = Records([](GraphicObject& o, RecordTarget* t) {
    drawEllipse(o, 0, 0, 10, 10, kStyleFilled, 1, 2, 1, t);
  });
  ASSERT_EQ(circle.size(), 2u);
  // The box from 0 to 10 becomes a centre and a radius: centre 5 + 5 = 10, written 10240, and
  // radius 5, written 5120. The filled disc comes before its outline.
  EXPECT_EQ(circle[0], "6 10240 10240 5120 2 2");
  EXPECT_EQ(circle[1], "3 10240 10240 5120 1 2");
}

TEST_F(DrawPrimitivesTest, TextIsFittedWithAnEllipsisAndAnchoredByAlignment) {
  auto text = Records([](GraphicObject& o, RecordTarget* t) {
    drawText(o, 0, 0, 50, 16, "ABCDEFGHIJ", "Arial", 14, kTextLeft, 0, t);
  });
  ASSERT_EQ(text.size(), 1u);
  // Box 0..52 at 7 units a byte: "ABCD..." is 49 wide, "ABCDE..." 56.
  EXPECT_EQ(text[0], "7 5123 13312 14 0 2 0 0 ABCD...");
  auto centred = Records([](GraphicObject& o, RecordTarget* t) {
    drawText(o, 0, 0, 50, 16, "A", "Arial", 14, 0, 0, t);
  });
  // Centred text is anchored at the middle of the box, (5 + 25) x 1024 = 30720, and its alignment
  // field is 3 instead of 0.
  EXPECT_EQ(centred[0], "7 30720 13312 14 3 2 0 0 A");
}

TEST_F(DrawPrimitivesTest, PaintReplaysTheCacheAndSwitchesOnlyOnChange) {
  drawLine(*object_, 0, 0, 10, 0, 0, 0, 1, nullptr);  // the initial pen: no switch
  drawLine(*object_, 0, 5, 10, 5, kStyleDotted, 0, 1, nullptr);
  drawLine(*object_, 0, 9, 10, 9, kStyleDotted, 0, 1, nullptr);
  drawText(*object_, 0, 0, 20, 10, "Hi", "Arial", 10, kTextBold, 0, nullptr);
  platform::testing::RecordingCanvas canvas;
  // Painting starts at the object itself, so its parent's offset is not added: the first line ends
  // at (5 + 10) x 2 = 30.
  paintCached(object_, canvas, 0, 0, 2.0, platform::RasterOp::kCopyPen);
  // Two dotted lines in a row share a single pen switch.
  EXPECT_EQ(canvas.CallsStartingWith("pen dot").size(), 1u);
  const auto lines = canvas.CallsStartingWith("lineto");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "lineto 30 10");
  // The end point of the line is also set as a pixel of its own.
  EXPECT_EQ(canvas.CallsStartingWith("pixel 30 10").size(), 1u);
  EXPECT_EQ(canvas.CallsStartingWith("font Arial 17 700").size(), 1u);  // size 10 at zoom 2
  // The box edges scale to 50 and 30; the right and bottom ones are passed one further.
  EXPECT_EQ(canvas.CallsStartingWith("drawtext 10 10 51 31").size(), 1u);
  // What was selected before is put back.
  EXPECT_EQ(canvas.pen, platform::Pen{});
  EXPECT_EQ(canvas.font.height, 0);
}

TEST_F(DrawPrimitivesTest, HiddenObjectsPaintNothingNorTheirChildren) {
  drawLine(*object_, 0, 0, 10, 0, 0, 0, 1, nullptr);
  origin_->addAttributes(kAttrHidden);
  platform::testing::RecordingCanvas canvas;
  paintCached(origin_, canvas, 0, 0, 1.0, platform::RasterOp::kCopyPen);
  EXPECT_TRUE(canvas.calls.empty());
  origin_->clearAttributes(kAttrHidden);
  // The line is not drawn again: hiding left the stored shape in place, and it now ends at 10 + 5
  // + 10 = 25.
  paintCached(origin_, canvas, 0, 0, 1.0, platform::RasterOp::kCopyPen);
  EXPECT_EQ(canvas.CallsStartingWith("lineto 25 15").size(), 1u);
}

TEST_F(DrawPrimitivesTest, FilledShapesUseCopyPenUnlessFeedbackIsNotXor) {
  drawRectangle(*object_, 0, 0, 5, 5, kStyleFilled, 0, 0xFF, 1, nullptr);
  drawRectangle(*object_, 0, 0, 5, 5, 0, 0, 0xFF, 1, nullptr);
  platform::testing::RecordingCanvas canvas;
  paintCached(object_, canvas, 0, 0, 1.0, platform::RasterOp::kCopyPen);
  // Only the unfilled rectangle switches to the mask mode; the filled one keeps the copy pen.
  EXPECT_EQ(canvas.CallsStartingWith("rop maskpen").size(), 1u);
  platform::testing::RecordingCanvas overlay;
  paintCached(object_, overlay, 0, 0, 1.0, platform::RasterOp::kNotXorPen);
  // Feedback drawn in not-XOR mode disappears when it is drawn a second time, which works only if
  // no shape changes the mode.
  EXPECT_TRUE(overlay.CallsStartingWith("rop maskpen").empty());
  EXPECT_EQ(overlay.CallsStartingWith("rectangle 5 5 11 11").size(), 2u);
}

}  // namespace
}  // namespace wendrel
