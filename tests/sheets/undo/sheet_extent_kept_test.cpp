// The whole sheet's extent is kept between calls (a running sheet asks for it every half
// second): after every edit that changes it, the kept extent is the one a fresh walk finds.
#include "kb/edit_selection.h"
#include "kb/move_objects.h"
#include "kb/objects.h"
#include "sheets/sheet_extents.h"
#include "tests/service_defaults/sheet_extents_services_defaults.h"
#include "tests/sheets/undo/undo_fixture.h"

namespace undo_test {
namespace {

// Answers as the default services do, but as another type, so nothing is kept for it.
class FreshWalk : public SheetExtentsServicesDefaults {};

struct Extent {
  int found = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const Extent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Extent& e) {
  return out << e.found << " (" << e.x1 << "," << e.y1 << ")-(" << e.x2 << "," << e.y2 << ")";
}

class SheetExtentKeptTest : public UndoTest {
 protected:
  static Extent Kept(int row = kRow) {
    Extent e;
    e.found = GetSheetExtents(row, &e.x1, &e.y1, &e.x2, &e.y2, nullptr, false, false, false);
    return e;
  }
  static Extent Fresh(int row = kRow) {
    FreshWalk fresh;
    SetSheetExtentsServices(&fresh);
    const Extent e = Kept(row);
    SetSheetExtentsServices(nullptr);
    return e;
  }
  // The kept extent equals a fresh walk's, and differs from the one before the step.
  void ExpectChangedAndTrue(const Extent& before, const char* step) {
    SCOPED_TRACE(step);
    const Extent kept = Kept();
    EXPECT_EQ(kept, Fresh());
    EXPECT_NE(kept, before);
  }
};

TEST_F(SheetExtentKeptTest, EditsThatChangeTheExtentAreSeen) {
  Make("V1", "Valve", 10, 10);
  Make("V2", "Valve", 200, 100);
  Extent e = Kept();
  ASSERT_EQ(e, Fresh());
  ASSERT_EQ(e.found, 1);

  Select({"V2"});
  MoveOrCopySelection(kRow, kRow, 40 * U, 30 * U, 1, 0, 0);
  ExpectChangedAndTrue(e, "move");
  e = Kept();

  ASSERT_EQ(UndoLastEdit(kRow), 1);
  ExpectChangedAndTrue(e, "undo of the move");
  e = Kept();

  ASSERT_EQ(RedoLastEdit(kRow), 1);
  ExpectChangedAndTrue(e, "redo of the move");
  e = Kept();

  Make("V3", "Valve", 400, 300);
  ExpectChangedAndTrue(e, "add");
  e = Kept();

  DeselectAll(kRow, 0);
  Select({"V3"});
  DeleteSelection(kRow, 1);
  ExpectChangedAndTrue(e, "delete");
  e = Kept();

  ASSERT_EQ(UndoLastEdit(kRow), 1);
  ExpectChangedAndTrue(e, "undo of the delete");
  e = Kept();

  // A field written directly, as many editing paths do.
  Get("V1")->box[0] -= 30 * U;
  ExpectChangedAndTrue(e, "a box written in place");
  e = Kept();

  Get("V1")->mark = kMarkInternal;
  ExpectChangedAndTrue(e, "an object turned internal");
  e = Kept();

  DeselectAll(kRow, 0);
  Get("V1")->mark = 0;
  Select({"V1", "V2", "V3"});
  DeleteSelection(kRow, 1);
  SCOPED_TRACE("the last objects deleted");
  EXPECT_EQ(Kept(), Fresh());
  EXPECT_EQ(Kept().found, 0);
}

TEST_F(SheetExtentKeptTest, EachSheetAndEachQuestionGetsItsOwnAnswer) {
  Make("V1", "Valve", 10, 10);
  Make("W1", "Valve", 500, 500, 20, 10, 2);
  Get("V1")->mark = kMarkSelected;
  const Extent one = Kept(1), two = Kept(2);
  EXPECT_NE(one, two);
  EXPECT_EQ(one, Fresh(1));
  EXPECT_EQ(two, Fresh(2));
  // Selected-only and layer questions are walked afresh, never answered from the whole sheet.
  Make("V2", "Valve", 300, 300);
  Extent selected;
  selected.found = GetSheetExtents(kRow, &selected.x1, &selected.y1, &selected.x2, &selected.y2,
                                   nullptr, true, false, false);
  EXPECT_EQ(selected.found, 1);
  EXPECT_NE(selected, Kept(1));
  EXPECT_EQ(Kept(1), Fresh(1));
}

}  // namespace
}  // namespace undo_test
