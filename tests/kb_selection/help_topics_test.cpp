/*
 * Checks which help topic number a sheet's selection yields and which help file is found on disk.
 * The topic tests place components, set their marks and topic slots by hand, then ask the lookup
 * for a whole sheet row. An answer of -1 means no common topic, while 0 is an answer of its own.
 * The file tests work in a temporary folder that stands in as the host's base folder and add files
 * step by step, so their order matters.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "kb/help_topics.h"
#include "tests/kb_selection/selection_fixture.h"

namespace {

class HelpTopicsTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    Run({"OCO(linie [])", "OCO(ValveKind [rechteck])", "OCO(ValveDrawing [ValveKind])"});
  }
  // A negative topic leaves the slot unset, whereas 0 is stored as a real value.
  KbObject* WithTopic(const char* name, int topic, int x = 0) {
    KbObject* c = Component(name, x, 0, x + 10, 10);
    if (topic >= 0) kb::SetSlot(c, SymText(names::kSymHelpTopic), topic);
    return c;
  }
  // The class topic is a facet of the help topic slot, and the facet's name is the class or switch
  // type it applies to.
  void SetTopicFacet(const char* name, const char* facet, int value) {
    Run(Format("OSFV(%s %s %s INT %d)", name, SymText(names::kSymHelpTopic), facet, value));
  }
};

TEST_F(HelpTopicsTest, TheSelectionSharesOneTopicOrNone) {
  EXPECT_EQ(GetSelectionHelpTopic(kRow), -1);  // nothing selected
  KbObject* a = WithTopic("a", 5);
  KbObject* b = WithTopic("b", 5, 20);
  a->mark = b->mark = kMarkSelected;
  EXPECT_EQ(GetSelectionHelpTopic(kRow), 5);
  // Selected components must agree: 5 and 5 give 5, but 5 and 7 give -1 rather than the first
  // one's topic.
  kb::SetSlot(b, SymText(names::kSymHelpTopic), 7);
  EXPECT_EQ(GetSelectionHelpTopic(kRow), -1);
}

TEST_F(HelpTopicsTest, ClassTopicsComeFromTheVariantAndTheSwitchType) {
  KbObject* a = WithTopic("a", 5);
  a->mark = kMarkSelected;
  Run("OCI(drawing_a [ValveDrawing])");
  // The tag "va" leads through the host's variants to drawing_a, whose class ValveDrawing derives
  // from ValveKind. The facet named ValveKind therefore applies, and its 12 wins over the
  // component's plain topic 5.
  host_.variants["va"] = Obj("drawing_a");
  Run(Format("OSV(a %s STRING va)", SymText(names::kSymTag)));
  SetTopicFacet("a", "ValveKind", 12);
  EXPECT_EQ(GetSelectionHelpTopic(kRow), 12);

  // A second component with another class topic.
  KbObject* b = WithTopic("b", 5, 20);
  b->mark = kMarkSelected;
  Run(Format("OSV(b %s STRING va)", SymText(names::kSymTag)));
  // Both plain topics are still 5, so the -1 comes from comparing the class topics 12 and 13.
  SetTopicFacet("b", "ValveKind", 13);
  EXPECT_EQ(GetSelectionHelpTopic(kRow), -1);

  // "SWITCH_TYPE" 2 without a class topic reads "Wegaufnehmer2".
  b->mark = kMarkNone;
  KbObject* s = WithTopic("s", 0, 40);
  a->mark = kMarkNone;
  s->mark = kMarkSelected;
  kb::SetSlot(s, "SWITCH_TYPE", 2);
  SetTopicFacet("s", "Wegaufnehmer2", 31);
  EXPECT_EQ(GetSelectionHelpTopic(kRow), 31);
}

TEST_F(HelpTopicsTest, LinesWithMissingLinksHaveNoTopic) {
  KbObject* line = Place("l", "linie", 0, 0, U, U);
  line->mark = kMarkSelected;
  EXPECT_EQ(GetSelectionHelpTopic(kRow), 0);
  EXPECT_EQ(GetSelectionTopic(kRow, 0), 0);
}

TEST_F(HelpTopicsTest, PictureWindowsShowTheirComponentUnlessNamedByAPath) {
  constexpr int kPicture = 6;
  host_.sheet(kPicture).type = 8;
  host_.sheet(kPicture).name = "Pump";
  KbObject* pump = WithTopic("pump", 44);
  Run(Format("OSV(pump %s STRING pump_symbol)", SymText(names::kSymTitle)));
  // Successive SET calls build a list that is read from index 0: index 0 is 3 and index 1 is 9.
  Run("OAV(pump topic SET INT 3)");
  Run("OAV(pump topic SET INT 9)");
  host_.display_texts["pump_symbol"] = "Pump";
  // The pump is not marked here; it is found because its title's display text equals the window's
  // name.
  EXPECT_EQ(GetSelectionHelpTopic(kPicture), 44);
  EXPECT_EQ(GetSelectionTopic(kPicture, 1), 9);

  // Named by a file path, the window is a plain sheet: its (empty) selection counts.
  host_.sheet(kPicture).name = "pics/a.bmp";
  EXPECT_EQ(GetSelectionHelpTopic(kPicture), -1);
  pump->sheet_row = kPicture;
  pump->mark = kMarkSelected;
  EXPECT_EQ(GetSelectionHelpTopic(kPicture), 44);
  EXPECT_EQ(GetSelectionTopic(kPicture, 0), 3);
}

class HelpFileTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    base_ = std::filesystem::temp_directory_path() /
            ("kestrane_help_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left, since a leftover help file would break
    // the first expectation of finding none.
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(base_ / "bin");
    host_.base_folder = base_.string();
  }
  void TearDown() override {
    std::filesystem::remove_all(base_);
    SelectionTest::TearDown();
  }
  // The temporary stream is closed at the end of the statement, so the file is complete when the
  // next lookup runs.
  void Touch(const std::string& name) { std::ofstream(base_ / "bin" / name) << "x"; }
  std::filesystem::path base_;
};

TEST_F(HelpFileTest, TheCompiledFileWinsAndAnUnreadableOfferEnds) {
  EXPECT_EQ(FindHelpFile(), nullptr);
  // The search offers a path that still cannot be read.
  host_.data_files["bin/Pelvane.hlp"] = (base_ / "nowhere" / "Pelvane.hlp").string();
  EXPECT_EQ(FindHelpFile(), nullptr);
  Touch("Pelvane.hlp");
  // Must stop the test on null, because the next line builds a std::string from the pointer.
  ASSERT_NE(FindHelpFile(), nullptr);
  EXPECT_EQ(std::string(FindHelpFile()), (base_ / "bin" / "Pelvane.hlp").string());
  Touch("Pelvane.chm");
  EXPECT_EQ(std::string(FindHelpFile()), (base_ / "bin" / "Pelvane.chm").string());
}

}  // namespace
