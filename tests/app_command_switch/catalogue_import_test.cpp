/*
 * Runs the catalogue import against an in-memory sheet and checks which boxes, texts, messages and
 * calls a scripted reply leaves behind. PlacingOwners supplies the reply, turns pastes and copies
 * into boxes and shifts the selected ones; the import reads the results back through the same
 * owners. The selection ties these steps together: a paste or copy replaces it, and the next move
 * acts on it. The row arithmetic is also tested on its own, without owners.
 */
#include "app/command_switch/catalogue_import.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/command_switch/command_switch.h"
#include "recording_owners.h"

namespace {

constexpr int kSheet = 3;

// A sheet of boxes: a paste adds one object of the symbol's size and selects it.
struct PlacingOwners : RecordingOwners {
  std::map<std::string, ObjectBox> symbols;  // symbol file name -> box size
  // An object's number is its index here, so clearing the boxes starts the numbering again at 0.
  std::vector<ObjectBox> boxes;
  std::vector<int> selection;
  std::set<int> labelled;
  std::optional<std::string> reply;
  int object_limit = 1000;

  std::optional<std::string> QueryPartsCatalogue(int mode) override {
    Note("QueryPartsCatalogue", 0, mode);
    return reply;
  }
  std::optional<LibraryEntry> FindLibraryEntryByFile(const std::string& name) override {
    if (!symbols.count(name)) return std::nullopt;
    return LibraryEntry{name, "/lib/" + name};
  }
  int PasteFromFile(int sheet, const std::string& file) override {
    Note("PasteFromFile", sheet, 0, file);
    // Dropping five characters removes the "/lib/" that FindLibraryEntryByFile put in front; at()
    // throws for a symbol the test did not register.
    const ObjectBox size = symbols.at(file.substr(5));
    // Pasted boxes land far from the row start at 30,720, so a part that was not moved can be
    // recognised by its position.
    boxes.push_back({500000, 500000, 500000 + size.Width(), 500000 + size.Height()});
    selection = {static_cast<int>(boxes.size()) - 1};
    return 1;
  }
  std::vector<int> SelectedObjects(int) override { return selection; }
  bool ObjectHasSlot(int object, const std::string&) override { return labelled.count(object); }
  void SetObjectText(int object, const std::string& slot, const std::string& text) override {
    Note("SetObjectText", object, 0, slot + "=" + text.substr(0, 20));
    labelled.insert(object);
  }
  ObjectBox GetObjectBox(int object) override { return boxes.at(object); }
  void MoveSelection(int sheet, long long dx, long long dy) override {
    Note("MoveSelection", sheet);
    for (int o : selection) {
      boxes[o].left += dx, boxes[o].right += dx;
      boxes[o].top += dy, boxes[o].bottom += dy;
    }
  }
  int CopySelectionInSheet(int sheet) override {
    Note("CopySelectionInSheet", sheet);
    std::vector<int> copies;
    for (int o : selection) {
      boxes.push_back(boxes[o]);
      copies.push_back(static_cast<int>(boxes.size()) - 1);
    }
    // The copies replace the originals as the selection, so a following move leaves the originals
    // where they are.
    selection = copies;
    return 1;
  }
  bool ObjectTableFull(int) override { return static_cast<int>(boxes.size()) >= object_limit; }
  void SelectObjects(int sheet, const std::vector<int>& objects) override {
    Note("SelectObjects", sheet, static_cast<int>(objects.size()));
    selection = objects;
  }
};

class CatalogueImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallTestMessageTexts();
    owners.sheets[kSheet] = FakeSheet{};
    // Scroll x and y, window width and zoom: the right edge is at 10,240 + 150,000 = 160,240.
    owners.sheets[kSheet].viewport = {10240, 20480, 150000, 1.0};
    owners.symbols["valve.ct"] = {0, 0, 40960, 30720};
    owners.symbols["catpart.ct"] = {0, 0, 20480, 20480};
  }
  PlacingOwners owners;
};

TEST_F(CatalogueImportTest, QuantityThreePlacesThreeWrappingAtTheWindowEdge) {
  owners.reply = "valve\t1\tMenge\tQ\t3";
  InsertPoint pending;
  ASSERT_TRUE(ImportFromCatalogue(owners, kSheet, 0, {}, &pending));
  // The insertion point in grid units: (scroll + 20,480 / zoom) / 1,024.
  EXPECT_EQ(pending, (InsertPoint{30, 40}));
  ASSERT_EQ(owners.boxes.size(), 3u);
  // Rows start at scroll + 20,480; a part is 40,960 wide: 30,720 + 61,440 + 61,440 + 40,960
  // would pass the edge at 160,240, so the third starts a new row below the tallest.
  EXPECT_EQ(owners.boxes[0].left, 30720);
  EXPECT_EQ(owners.boxes[0].top, 40960);
  // One step is the width 40,960 plus a gap of 20,480. The second part ends at 92,160 + 40,960 =
  // 133,120, still inside the edge.
  EXPECT_EQ(owners.boxes[1].left, 30720 + 61440);
  EXPECT_EQ(owners.boxes[1].top, 40960);
  EXPECT_EQ(owners.boxes[2].left, 30720);
  EXPECT_EQ(owners.boxes[2].top, 40960 + 30720 + 20480);
  EXPECT_EQ(owners.selection.size(), 3u) << "every placed object is selected at the end";
  EXPECT_EQ(owners.suspended, 0);
  EXPECT_TRUE(owners.Called("RedrawSheetViews"));
}

TEST_F(CatalogueImportTest, MaxCountZeroPastesOnlyPartsWithASymbol) {
  owners.ini["ORVIK_IMPORT_MAX_COUNT"] = "0";
  // Three parts: a symbol-less one with no entries, the valve, and a symbol-less one asking for 2.
  // With a maximum of 0 both symbol-less ones drop out.
  owners.reply = "NOSYMBOL\t0\tvalve\t0\tNOSYMBOL\t1\tMenge\tQ\t2";
  ASSERT_TRUE(ImportFromCatalogue(owners, kSheet, 1));
  EXPECT_EQ(owners.Count("PasteFromFile"), 1);
  EXPECT_TRUE(owners.Called("PasteFromFile 3 0 /lib/valve.ct"));
  owners.ini["ORVIK_IMPORT_MAX_COUNT"] = "2";
  owners.calls.clear();
  // The quantity 9 is cut to the maximum 2: one paste and one copy.
  owners.reply = "NOSYMBOL\t1\tMenge\tQ\t9";
  ASSERT_TRUE(ImportFromCatalogue(owners, kSheet, 1));
  EXPECT_EQ(owners.Count("PasteFromFile"), 1);
  EXPECT_EQ(owners.Count("CopySelectionInSheet"), 1) << "at most the maximum count of copies";
}

TEST_F(CatalogueImportTest, MissingPartsAreReportedAndTheirEntriesSkipped) {
  // The pump's own entry still has to be read past, or its tokens would be taken for the next
  // part.
  owners.reply = "pump\t1\tMenge\tQ\t2\tvalve\t1\tTyp\tT\tV-1";
  ASSERT_TRUE(ImportFromCatalogue(owners, kSheet, 0));
  ASSERT_EQ(owners.messages.size(), 1u);
  EXPECT_EQ(owners.messages[0], "The component pump.ct is not in the component library.");
  EXPECT_EQ(owners.message_flags[0], 1u);
  EXPECT_EQ(owners.boxes.size(), 1u);
  // The placed part carries the reply, its token and its attributes.
  EXPECT_TRUE(owners.Called("SetObjectText 0 0 catalog_token=valve"));
  EXPECT_TRUE(owners.Called("AddObjectText 0 0 catalog_attributes+T"));
  EXPECT_TRUE(owners.Called("AddObjectText 0 0 catalog_attributes+V-1"));
  // TYPE_ATTRIB_MODE 0 (the default) makes the type text.
  EXPECT_TRUE(owners.Called("CreateTypeText 3 0 V-1"));
}

TEST_F(CatalogueImportTest, ZeroQuantityLeavesThePartWhereThePasteWentAndNoReplyEndsAtOnce) {
  owners.reply = "valve\t1\tMenge\tQ\t0";
  ASSERT_TRUE(ImportFromCatalogue(owners, kSheet, 0));
  ASSERT_EQ(owners.boxes.size(), 1u);
  // Still at the paste position: with quantity 0 no row placing moved it.
  EXPECT_EQ(owners.boxes[0].left, 500000);
  owners.reply.reset();
  owners.calls.clear();
  EXPECT_FALSE(ImportFromCatalogue(owners, kSheet, 0));
  EXPECT_FALSE(owners.Called("RedrawSheetViews"));
}

TEST_F(CatalogueImportTest, PlacingStopsWhenTheObjectTableIsFull) {
  owners.object_limit = 5;
  owners.reply = "valve\t1\tMenge\tQ\t2147483647";
  ASSERT_TRUE(ImportFromCatalogue(owners, kSheet, 0));
  EXPECT_EQ(owners.boxes.size(), 5u);
  owners.object_limit = 100000;
  owners.boxes.clear();
  // Object numbers restart at 0 with the boxes, so old labels would otherwise count for the new
  // objects.
  owners.labelled.clear();
  owners.reply = "valve\t1\tMenge\tQ\t20000";
  ASSERT_TRUE(ImportFromCatalogue(owners, kSheet, 0));
  // With room left in the table, the work array's size is the second limit on the 20,000 asked
  // for.
  EXPECT_EQ(owners.boxes.size(), static_cast<size_t>(kCatalogueWorkArrayMax));
}

TEST(CatalogueRowPlacerTest, APartWiderThanTheWindowStillStartsItsRow) {
  CatalogueRowPlacer placer(0, 0, 30000);
  EXPECT_EQ(placer.Place(100000, 10).x, 20480);
  const auto second = placer.Place(100000, 50);
  EXPECT_EQ(second.x, 20480);
  // The new row lies below the first part's height of 10, not its own 50: 20,480 + 10 + 20,480 =
  // 40,970.
  EXPECT_EQ(second.y, 20480 + 10 + 20480);
}

}  // namespace
