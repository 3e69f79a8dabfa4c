/*
 * Draws single cards of a library sheet through view::DrawLibraryEntry and checks the calls the
 * drawing recorders kept. SetUp turns the row into a library sheet and creates the Entry class,
 * Entry places a card with its file slot, and Draw empties both recorders before drawing, so each
 * check sees one drawing only. Slots or the mark are changed between draws of the same card, and
 * the frame is built anew each time to pick them up. The last test checks a string helper on its
 * own, with no card.
 */
#include <string>
#include <vector>

#include "kb/kb_value.h"
#include "kb/library_entry_picture.h"
#include "tests/view_details/details_fixture.h"
#include "view/component_state.h"
#include "view/library_card.h"
#include "view/paint_state_services.h"

namespace {

using Strings = std::vector<std::string>;

// Cards of a library sheet: 136 units square at (0, 0) unless told otherwise.
class LibraryCardTest : public DetailsTest {
 protected:
  void SetUp() override {
    DetailsTest::SetUp();
    Row(kRow).type = kSheetLibrary;
    Row(kRow).name = std::string("lib");
    Run("OCO(Entry [rechteck])");
  }
  // The file slot gets the object's own name with ".cmp" appended, so "e" refers to e.cmp. A test
  // that needs another file overwrites the slot afterwards.
  KbObject* Entry(const char* name, int width = 136 * U) {
    KbObject* o = Place(name, "Entry", 0, 0, width, 136 * U);
    Run(Format("OSV(%s %s STRING %s.cmp)", name, StrText(names::kStrLibraryFileSlot), name));
    return o;
  }
  ComponentFrame Frame(KbObject* o) {
    ComponentFrame f = FrameOf(o);
    // The mark is copied when the frame is built, so a change to o->mark shows only after another
    // Draw.
    f.mark = o->mark;
    f.library_sheet = true;
    return f;
  }
  void Draw(KbObject* o) {
    drawing_.calls.clear();
    details_.Clear();
    view::DrawLibraryEntry(Frame(o));
  }
  // Uses the paint service's own measure at size 12, so the expected widths follow whatever font
  // metrics are in force instead of fixed numbers.
  static int Measure(const std::string& text) {
    return GetPaintServices().MeasureSizedTextLength(kRow, text.c_str(), 12, 0, 0);
  }
};

TEST_F(LibraryCardTest, LongNameOnANarrowCardEndsInTheEllipsis) {
  KbObject* o = Entry("e", 100 * U);
  const std::string name(40, 'n');
  Run(Format("OSV(e %s STRING %s)", StrText(names::kStrLibraryNameSlot), name.c_str()));
  Draw(o);
  const auto labels = drawing_.Starting("label");
  ASSERT_EQ(labels.size(), 1u);
  // The recorded call ends with the label's text, so everything after the last blank is the shown
  // name. This works because the name is forty letters without a blank.
  const std::string shown = labels[0].substr(labels[0].rfind(' ') + 1);
  const std::string ellipsis = StrText(names::kStrEllipsisText);
  // Must hold before the next line: with a shorter text the unsigned subtraction would wrap and
  // substr would throw.
  ASSERT_GT(shown.size(), ellipsis.size());
  EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
  const int limit = 100 * U - 16384;
  EXPECT_LT(Measure(shown), limit);
  // One more letter of the name than was shown, with the ellipsis put back. If this text reaches
  // the limit, the drawer could not have kept another letter.
  const std::string longer = name.substr(0, shown.size() - ellipsis.size() + 1) + ellipsis;
  EXPECT_GE(Measure(longer), limit);  // the longest cut that fits
  char facet[32];
  std::snprintf(facet, sizeof facet, StrText(names::kStrLibraryCutFacetFormat), 1024);
  EXPECT_EQ(kb::ReadFacet<bool>(o, StrText(names::kStrLibraryCutSlot), facet), true);
  // A short name stays whole and clears the flag.
  Run(Format("OSV(e %s STRING short)", StrText(names::kStrLibraryNameSlot)));
  Draw(o);
  // Reads the same facet that was true after the long name, so this proves the flag is reset and
  // not merely left unset.
  EXPECT_EQ(kb::ReadFacet<bool>(o, StrText(names::kStrLibraryCutSlot), facet), false);
  ASSERT_EQ(drawing_.Starting("label").size(), 1u);
  EXPECT_NE(drawing_.Starting("label")[0].find(" short"), std::string::npos);
}

TEST_F(LibraryCardTest, PictureSizeFollowsItsData) {
  KbObject* o = Entry("e");
  struct Case {
    int bytes, side;
  };
  // 2000 and 1999 lie on either side of a size step, and 499 falls in a lower one. For 1999 bytes
  // the picture runs from 3072 to 3072 + 67584 = 70656 in both directions.
  for (const Case& c : {Case{2000, 130048}, Case{1999, 67584}, Case{499, 34816}}) {
    const std::vector<unsigned char> bytes(static_cast<std::size_t>(c.bytes), 0);
    kb::SetSlot(o, StrText(names::kStrLibraryPictureSlot), LibraryPictureText(bytes).c_str());
    // The byte count has a slot of its own beside the picture text, so both must be set for the
    // two to agree.
    SetInt("e", StrText(names::kStrLibraryPictureSizeSlot), c.bytes);
    Draw(o);
    EXPECT_EQ(
        drawing_.Starting("record t18"),
        Strings{Format("record t18 m0 k0 c000000 3072,3072-%d,%d", 3072 + c.side, 3072 + c.side)})
        << c.bytes;
  }
  // Too large or too small a picture: none, the name in the middle.
  SetInt("e", StrText(names::kStrLibraryPictureSizeSlot), 4000);
  // Only the size slot has changed; the picture text is still that of the 499-byte case. The
  // declared size alone is therefore enough to suppress the record call.
  Draw(o);
  EXPECT_TRUE(drawing_.Starting("record").empty());
}

TEST_F(LibraryCardTest, FolderCardsAndTheParentFolder) {
  KbObject* o = Entry("f");
  SetInt("f", StrText(names::kStrLibraryFolderSlot), 1);
  Run(Format("OSV(f %s STRING Folder)", StrText(names::kStrLibraryNameSlot)));
  Draw(o);
  // The shadow and the folder in its colour, the tab as two triangles.
  const auto rects = drawing_.Starting("rect");
  ASSERT_EQ(rects.size(), 2u);
  // The order matters: the shadow is recorded first so that the folder is painted over it.
  EXPECT_NE(rects[0].find("c636363"), std::string::npos);
  EXPECT_NE(rects[1].find("f084EFF7"), std::string::npos);
  EXPECT_EQ(details_.Turned("triangle").size(), 2u);
  const auto labels = drawing_.Starting("label");
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_NE(labels[0].find("al20 size-3 frame0 bg1000000 Folder"), std::string::npos);
  // Selected: grey fill and name background.
  o->mark = 1;
  Draw(o);
  EXPECT_NE(drawing_.Starting("rect")[1].find("f0C0C0C0"), std::string::npos);
  EXPECT_NE(drawing_.Starting("label")[0].find("bg0C0C0C0"), std::string::npos);
  // The parent folder shows the up arrow instead of its name.
  o->mark = 0;
  Run(Format("OSV(f %s STRING %s)", StrText(names::kStrLibraryFileSlot),
             StrText(names::kStrParentFolderName)));
  Draw(o);
  EXPECT_TRUE(drawing_.Starting("label").empty());
  // Against the plain folder's two rectangles and two triangles, the arrow accounts for two more
  // rectangles and one more triangle.
  EXPECT_EQ(drawing_.Starting("rect").size(), 4u);
  EXPECT_EQ(details_.Turned("triangle").size(), 3u);
}

TEST_F(LibraryCardTest, HighBytesCountedInPairs) {
  EXPECT_EQ(view::HasEvenHighBytes("abc"), 1);
  EXPECT_EQ(view::HasEvenHighBytes("a\xC4"), 0);
  // The escape \xD6 ends before the x because x is no hexadecimal digit; a letter from a to f
  // there would be read as part of the escape. Two high bytes give 1, as does a text with none.
  EXPECT_EQ(view::HasEvenHighBytes("\xC4\xD6x"), 1);
  EXPECT_EQ(view::HasEvenHighBytes(""), 1);
}

}  // namespace
