// The metafile canvas read back by the test's own EMF reader: each drawing call becomes its
// vector record with the points it was given, texts become text records in UTF-16 (code-page
// bytes converted), fills become outline-less rectangles, and the header holds the surface
// and the frame.
#include "view/emf_canvas.h"

#include <gtest/gtest.h>

#include <vector>

#include "emf_records.h"
#include "platform/qt/qimage_canvas.h"

namespace view {
namespace {

using namespace view::testing;

struct Drawn {
  std::uint32_t type;
  EmfBox box;
};

std::vector<Drawn> DrawingRecords(const EmfPicture& picture) {
  std::vector<Drawn> drawn;
  std::size_t next = 0;
  for (const EmfRecord& r : picture.records) {
    switch (r.type) {
      case kEmfLineTo:
      case kEmfPolyline:
      case kEmfPolygon:
      case kEmfRectangle:
      case kEmfEllipse:
      case kEmfArc:
      case kEmfPie:
      case kEmfExtTextOutW:
        drawn.push_back({r.type, picture.drawn.at(next++)});
        break;
      default:
        break;
    }
  }
  return drawn;
}

TEST(EnhancedMetafileCanvas, EachDrawingIsItsVectorRecord) {
  platform::qt::QImageCanvas measure(1, 1);
  EnhancedMetafileCanvas canvas({100, 50}, 2000, 1000, MetafileReference{}, measure);
  canvas.MoveTo(10, 10);
  canvas.LineTo(90, 10);
  canvas.LineTo(90, 30);  // on from where the last line ended
  const platform::Point path[] = {{1, 2}, {20, 5}, {30, 40}};
  canvas.Polyline(path, 3);
  canvas.Polygon(path, 3);
  canvas.Rectangle({5, 5, 25, 15});
  canvas.Ellipse({30, 10, 50, 30});
  canvas.Arc({60, 10, 80, 30}, {80, 20}, {60, 20});
  canvas.FillRect({0, 40, 10, 50}, 0x0000FF);
  platform::Font font;
  font.height = 12;
  canvas.SelectFont(font);
  canvas.SetTextAlign(platform::kTextAlignLeft | platform::kTextAlignTop);
  canvas.TextOut(40, 35, "K\xE9");  // cp1252 e acute
  canvas.SelectPen({platform::PenStyle::kNull, 1, 0});
  canvas.LineTo(0, 0);  // the null pen draws nothing

  const std::vector<std::uint8_t> bytes = canvas.Finish();
  const EmfPicture emf = ReadEmf(bytes.data(), bytes.size());
  ASSERT_TRUE(emf.valid) << emf.why;
  EXPECT_EQ(emf.declared_bytes, bytes.size());
  EXPECT_EQ(emf.declared_records, emf.records.size());
  EXPECT_EQ(emf.bounds.right, 99);
  EXPECT_EQ(emf.bounds.bottom, 49);
  EXPECT_EQ(emf.frame.right, 1999);
  EXPECT_EQ(emf.frame.bottom, 999);
  ASSERT_EQ(emf.texts.size(), 1u);
  EXPECT_EQ(emf.texts[0], "K\xC3\xA9");
  const std::vector<Drawn> expected = {
      {kEmfLineTo, {10, 10, 90, 10}},
      {kEmfLineTo, {90, 10, 90, 30}},
      {kEmfPolyline, {1, 2, 30, 40}},
      {kEmfPolygon, {1, 2, 30, 40}},
      {kEmfRectangle, {5, 5, 24, 14}},
      {kEmfEllipse, {30, 10, 49, 29}},
      {kEmfArc, {60, 10, 79, 29}},
      // A fill covers its box to the excluded edges: an outline-less rectangle one larger.
      {kEmfRectangle, {0, 40, 10, 50}},
  };
  std::vector<Drawn> drawn = DrawingRecords(emf);
  ASSERT_EQ(drawn.size(), expected.size() + 1);
  EXPECT_EQ(drawn.back().type, kEmfExtTextOutW);
  EXPECT_EQ(drawn.back().box.left, 40);
  EXPECT_EQ(drawn.back().box.top, 35);
  EXPECT_GT(drawn.back().box.right, 45);
  drawn.pop_back();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(drawn[i].type, expected[i].type) << i;
    EXPECT_EQ(drawn[i].box.left, expected[i].box.left) << i;
    EXPECT_EQ(drawn[i].box.top, expected[i].box.top) << i;
    EXPECT_EQ(drawn[i].box.right, expected[i].box.right) << i;
    EXPECT_EQ(drawn[i].box.bottom, expected[i].box.bottom) << i;
  }
  // The pen and brush are created once and changed only when a drawing needs another.
  EXPECT_EQ(emf.Count(38), 2u);  // EMR_CREATEPEN: the black pen, the null pen of the fill
  EXPECT_EQ(emf.Count(82), 1u);  // EMR_EXTCREATEFONTINDIRECTW
}

}  // namespace
}  // namespace view
