// A component's picture window: the title, the picture folder by colour count, the name derived
// from the symbol file, the search of the data folders, one window per title, and the sizes.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "kb/kb_value.h"
#include "tests/kb_circuit_objects/circuit_fixture.h"
#include "view/component_picture.h"

namespace {

constexpr int kCircuit = 1;

// Stands in for the window and file services and logs what it is asked, so the tests can compare
// whole call lists. Its open map plays the part of the sheet table: a title put there by
// OpenPictureSheet is found again by FindPictureSheet, which is how a second request meets an
// existing window.
class RecordingPictures : public ComponentPictureServices {
 public:
  int DisplayColours() override { return colours; }
  bool HasSheetTable() override { return true; }
  int FindPictureSheet(const std::string& title) override {
    auto it = open.find(title);
    return it == open.end() ? -1 : it->second;
  }
  void ActivateSheetWindow(int sheet) override { raised.push_back(sheet); }
  bool FileExists(const std::string& path) override { return files.count(path) > 0; }
  // Reports the same extent for every path. The corner is the last pixel times 1024, so 199 * 1024
  // = 203776 and 99 * 1024 = 101376, the two numbers the tests expect for window and sheet sizes.
  int MeasurePicture(const DrawPrimitive& record, platform::Rect* extent) override {
    measured.push_back(record.picture);
    *extent = {0, 0, 199 * 1024, 99 * 1024};  // a 200 x 100 picture
    return 1;
  }
  int OpenPictureSheet(const std::string& title, int x, int y, int width, int height,
                       double) override {
    // Logged before the refusal is looked at, so opened counts requests and not successes; a
    // refused title never enters the open map.
    opened.push_back(title + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                     std::to_string(width) + " " + std::to_string(height));
    if (refuse) return -1;
    open[title] = next_row;
    return next_row++;
  }
  void SetSheetSize(int sheet, int width, int height) override {
    sizes.push_back({sheet, width, height});
  }
  void SetOverlay(const DrawPrimitive& record) override {
    overlays.push_back(record);
    // Copied to a string during the call, so checks on the path do not depend on what
    // record.picture refers to later.
    overlay_paths.push_back(record.picture);
  }

  int colours = 256;
  bool refuse = false;
  int next_row = 5;
  std::set<std::string> files;
  std::map<std::string, int> open;
  std::vector<int> raised;
  std::vector<std::string> measured, opened, overlay_paths;
  std::vector<std::array<int, 3>> sizes;
  std::vector<DrawPrimitive> overlays;
};

class ComponentPictureTest : public CircuitTest {
 protected:
  void SetUp() override {
    CircuitTest::SetUp();
    // The services are installed process-wide through a pointer to a fixture member, so TearDown
    // has to put the previous ones back before the fixture is destroyed.
    previous_ = SetComponentPictureServices(&pictures_);
    host_.base_folder = "/base";
    Run({"OCO(Valve [rechteck])"});
    valve_ = Place("v1", "Valve", kCircuit);
    // The title slot holds a symbol. With no display text registered for it, its own name becomes
    // the window title, which is why the sheets here are called "valve".
    kb::SetSlot(valve_, Sym(names::kSymTitle).c_str(), kb::Symbol{MakeSymbol("valve", 1)});
  }
  void TearDown() override {
    SetComponentPictureServices(previous_);
    CircuitTest::TearDown();
  }
  void Picture(const char* file) {
    kb::SetSlot(valve_, Sym(names::kSymPictureFile).c_str(), kb::Symbol{MakeSymbol(file, 1)});
  }
  void SymbolFile(const char* file) {
    kb::SetSlot(valve_, Str(names::kStrSymbolFileSlot).c_str(), kb::Symbol{MakeSymbol(file, 1)});
  }

  RecordingPictures pictures_;
  ComponentPictureServices* previous_ = nullptr;
  KbObject* valve_ = nullptr;
};

TEST_F(ComponentPictureTest, AskedTwiceOneWindowIsRaised) {
  Picture("valve.bmp");
  pictures_.files = {"/base/bmp16/valve.bmp"};
  // A width and height of -1 ask for the picture's own size, so the window opens at the measured
  // 203776 by 101376. The second call finds "valve" in the open map and only raises row 5: opened
  // and overlays stay at one entry each.
  EXPECT_EQ(ShowComponentPicture(valve_, 10, 20, -1, -1, 1.0), 1);
  EXPECT_EQ(ShowComponentPicture(valve_, 10, 20, -1, -1, 1.0), 1);
  EXPECT_EQ(pictures_.opened, std::vector<std::string>{"valve 10 20 203776 101376"});
  EXPECT_EQ(pictures_.raised, std::vector<int>{5});
  ASSERT_EQ(pictures_.overlays.size(), 1u);
  const DrawPrimitive& r = pictures_.overlays[0];
  EXPECT_EQ(pictures_.overlay_paths[0], "/base/bmp16/valve.bmp");
  EXPECT_EQ(r.type, DrawPrimitiveType::kBitmapFile);
  EXPECT_EQ(r.object_index, -1);
  EXPECT_EQ(r.sheet_row, 5);
  EXPECT_EQ((std::array<int, 4>{r.x1, r.y1, r.x2, r.y2}),
            (std::array<int, 4>{0, 0, 203776, 101376}));
  EXPECT_EQ((std::array<int, 6>{r.mark, r.pen_style, r.font_style, r.icon_number, r.justify,
                                r.alignment}),
            (std::array<int, 6>{1, 1, 1, 1, 5, 5}));
}

TEST_F(ComponentPictureTest, FewColoursUseTheOtherFolderAndAGivenSizeKeepsThePicturesSheet) {
  Picture("valve.bmp");
  // With 256 colours the file comes from bmp16, with 16 from bmp4. Only the bmp4 file exists here,
  // so looking in the wrong folder would find nothing.
  pictures_.colours = 16;
  pictures_.files = {"/base/bmp4/valve.bmp"};
  EXPECT_EQ(ShowComponentPicture(valve_, 0, 0, 50000, 40000, 2.0), 1);
  EXPECT_EQ(pictures_.measured, std::vector<std::string>{"/base/bmp4/valve.bmp"});
  EXPECT_EQ(pictures_.opened, std::vector<std::string>{"valve 0 0 50000 40000"});
  ASSERT_EQ(pictures_.sizes.size(), 1u);
  // The given 50000 by 40000 shapes only the window. The sheet still takes the measured extent,
  // and the factor 2.0 changes neither.
  EXPECT_EQ(pictures_.sizes[0], (std::array<int, 3>{5, 203776, 101376}));
}

TEST_F(ComponentPictureTest, TheTitleIsTheSymbolsDisplayTextAndNeeded) {
  Picture("valve.bmp");
  pictures_.files = {"/base/bmp16/valve.bmp"};
  host_.display_texts["valve"] = "Ventil";
  EXPECT_EQ(ShowComponentPicture(valve_, 0, 0, -1, -1, 1.0), 1);
  // Seven characters take in the space after the title, so a longer title that merely begins with
  // Ventil would fail.
  EXPECT_EQ(pictures_.opened.at(0).substr(0, 7), "Ventil ");

  KbObject* untitled = Place("u1", "Valve", kCircuit);
  // Counting from here keeps boxes shown earlier out of the check: the missing title must add
  // exactly one.
  const std::size_t asked = boxes_.asked().size();
  EXPECT_EQ(ShowComponentPicture(untitled, 0, 0, -1, -1, 1.0), 0);
  ASSERT_EQ(boxes_.asked().size(), asked + 1);
  EXPECT_NE(boxes_.asked().back().text.find("Error Code 542 in Module 97098"), std::string::npos);
  EXPECT_EQ(ShowComponentPicture(nullptr, 0, 0, -1, -1, 1.0), 0);
}

TEST_F(ComponentPictureTest, ANameDerivedFromTheSymbolFile) {
  EXPECT_EQ(DerivePictureName("valve.pic"), "valve.bmp");
  EXPECT_EQ(DerivePictureName("v.p"), "v.bmp");
  // The dot in the folder name survives; only what follows the last dot gives way to bmp, whatever
  // its length.
  EXPECT_EQ(DerivePictureName("a.b/valve.symbol"), "a.b/valve.bmp");
  EXPECT_EQ(DerivePictureName("valve"), "");

  // No picture file slot is set in this test, so the name can come only from the symbol file:
  // valve.pic becomes valve.bmp and is then looked up in the bmp16 folder.
  SymbolFile("valve.pic");
  pictures_.files = {"/base/bmp16/valve.bmp"};
  EXPECT_EQ(ShowComponentPicture(valve_, 0, 0, -1, -1, 1.0), 1);
  EXPECT_EQ(pictures_.overlay_paths, std::vector<std::string>{"/base/bmp16/valve.bmp"});

  // Without a marker nothing can be derived: the sound stops and nothing opens.
  pictures_.open.clear();
  SymbolFile("valve");
  EXPECT_EQ(ShowComponentPicture(valve_, 0, 0, -1, -1, 1.0), 0);
  EXPECT_EQ(host_.stop_sound_calls, 1);
  // The one entry is from the successful call above. The open map was emptied in between because a
  // sheet still listed as "valve" could be raised instead, hiding the failure.
  EXPECT_EQ(pictures_.opened.size(), 1u);
}

TEST_F(ComponentPictureTest, TheDataFoldersAreSearchedWhenTheFolderLacksIt) {
  // The files set stays empty, so the path under /base does not exist and the lookup has to go on
  // to the host's data files, whose key keeps the bmp16 folder.
  SymbolFile("valve.pic");
  // The data folders are asked for the picture folder's file, where the start folder has it.
  host_.data_files["bmp16/valve.bmp"] = "/data/bmp16/valve.bmp";
  EXPECT_EQ(ShowComponentPicture(valve_, 0, 0, -1, -1, 1.0), 1);
  EXPECT_EQ(pictures_.overlay_paths, std::vector<std::string>{"/data/bmp16/valve.bmp"});

  // Found nowhere: nothing opens (a derived name says so with message 19).
  pictures_.open.clear();
  host_.data_files.clear();
  EXPECT_EQ(ShowComponentPicture(valve_, 0, 0, -1, -1, 1.0), 0);
  Picture("gone.bmp");
  EXPECT_EQ(ShowComponentPicture(valve_, 0, 0, -1, -1, 1.0), 0);
  EXPECT_EQ(pictures_.opened.size(), 1u);
}

TEST_F(ComponentPictureTest, NoPictureSheetNoPicture) {
  Picture("valve.bmp");
  pictures_.files = {"/base/bmp16/valve.bmp"};
  pictures_.refuse = true;  // no free row, or a sheet of that name that is not a picture sheet
  EXPECT_EQ(ShowComponentPicture(valve_, 0, 0, -1, -1, 1.0), 0);
  // The overlay needs a valid sheet row, so a refused sheet must leave none behind.
  EXPECT_TRUE(pictures_.overlays.empty());
}

// On a library sheet the entry names its component; a help slot names the component anywhere.
TEST_F(ComponentPictureTest, TheComponentALibraryEntryOrHelpSlotNames) {
  Picture("valve.bmp");
  pictures_.files = {"/base/bmp16/valve.bmp"};
  host_.sheet(2).type = kHostSheetLibrary;
  KbObject* entry = Place("e1", "Valve", 2);
  // The entry has neither a title nor a component slot yet, so there is nothing to show. Once the
  // slot holds the valve's name, the same call succeeds with the valve's title and picture.
  EXPECT_EQ(ShowComponentPicture(entry, 0, 0, -1, -1, 1.0), 0);
  kb::SetSlot(entry, Str(names::kStrLibraryComponentSlot).c_str(),
              kb::Symbol{MakeSymbol(valve_->name, 1)});
  EXPECT_EQ(ShowComponentPicture(entry, 0, 0, -1, -1, 1.0), 1);

  KbObject* helper = Place("h1", "Valve", kCircuit);
  kb::SetSlot(helper, Str(names::kStrHelpComponentSlot).c_str(), kb::Symbol{MakeSymbol("ref", 1)});
  host_.named_objects["ref"] = valve_;
  EXPECT_EQ(ShowComponentPicture(helper, 0, 0, -1, -1, 1.0), 1);
  // The entry opened row 5 under the valve's title. The helper reaches the same valve through
  // "ref", so it raises that window instead of opening another.
  EXPECT_EQ(pictures_.raised, std::vector<int>{5});
}

}  // namespace
