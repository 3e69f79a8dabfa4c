/*
 * Runs the diagram editor as a plug-in library, both directly and through
 * ProgramDiagramEditorPlugin. A fake editor reads its answer from result.txt and logs its
 * arguments to call.txt in the scratch folder, which it finds through an environment variable. The
 * tests therefore write the answer, run the editor and read the log. They also check that the
 * library is no longer mapped once the call is over.
 */
#include "app/plugin_calls/diagram_editor.h"
#include "app/plugin_calls/program_diagram_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app_plugin_calls/plugin_scratch.h"

namespace plugin_test {
namespace {

class DiagramEditorTest : public ::testing::Test {
 protected:
  int Run(const std::string& library, int value) {
    return RunDiagramEditor(0, library.c_str(), "/the/program", "/the/program/tmp/dsd$$$.tmp",
                            texts_, value);
  }

  ScratchFolder scratch_;
  ScopedEnv env_{"KESTRANE_FAKE_EDITOR", scratch_.path().string()};
  // texts_ points into these two strings, so they must be declared before it and stay unchanged in
  // length. The null pointer ends the list.
  std::string first_ = "203\tOK\t";
  std::string second_ = "204\tCancel\t";
  char* texts_[3] = {first_.data(), second_.data(), nullptr};
};

TEST_F(DiagramEditorTest, TheEditorGetsItsArgumentsAndItsAnswerDecides) {
  const std::string library = scratch_.Install(KESTRANE_FAKE_EDITOR_PATH, "libwendrel.so");
  // Results are reduced to 0 or 1: the answers 5 and -1 both give 1.
  const std::pair<const char*, int> table[] = {{"5", 1}, {"0", 0}, {"-1", 1}};
  for (auto [answer, result] : table) {
    scratch_.Write("result.txt", answer);
    EXPECT_EQ(Run(library, 1), result) << answer;
    // The fourth line is the value passed to Run, and the two texts come last. An exact match in
    // every round also means the log holds one call at a time.
    EXPECT_EQ(scratch_.Lines("call.txt"),
              (std::vector<std::string>{"/the/program", "/the/program/tmp/dsd$$$.tmp", "KESTROLM",
                                        "1", "2", "203\tOK\t", "204\tCancel\t"}));
    EXPECT_EQ(MappingsOf(library), 0);
  }
}

TEST_F(DiagramEditorTest, NoLibraryOrNoEntryGivesNothing) {
  const std::string without = scratch_.Install(KESTRANE_FAKE_EDITOR_WITHOUT_ENTRY, "libwendrel.so");
  EXPECT_EQ(Run(without, 0), 0);
  EXPECT_EQ(MappingsOf(without), 0);
  EXPECT_EQ(Run(scratch_.bin() + "/libmissing.so", 0), 0);
  // Null for the library and the other pointers is accepted and gives 0.
  EXPECT_EQ(RunDiagramEditor(0, nullptr, nullptr, nullptr, nullptr, 0), 0);
  EXPECT_TRUE(scratch_.Lines("call.txt").empty()) << "nothing was called";
}

TEST_F(DiagramEditorTest, RepeatedEditsLeaveNothingBehind) {
  const std::string library = scratch_.Install(KESTRANE_FAKE_EDITOR_PATH, "libwendrel.so");
  scratch_.Write("result.txt", "1");
  for (int round = 0; round < 20; ++round) ASSERT_EQ(Run(library, 0), 1) << round;
  EXPECT_EQ(MappingsOf(library), 0);
}

TEST_F(DiagramEditorTest, TheLibraryIsFoundBelowExedirWhenNotBesideTheProgram) {
  const std::string library = scratch_.Install(KESTRANE_FAKE_EDITOR_PATH, "libwendrel.so");
  EXPECT_EQ(FindDiagramEditorLibrary({{}, scratch_.path().string()}), library);
  ScratchFolder other;
  // A copy in the listed folder wins, although EXEDIR points elsewhere. With no copy in either
  // place, the next check still gets a path, the one below EXEDIR.
  EXPECT_EQ(FindDiagramEditorLibrary({{scratch_.bin()}, other.path().string()}), library);
  EXPECT_EQ(FindDiagramEditorLibrary({{}, other.path().string()}), other.bin() + "/libwendrel.so");
}

// The property switch's plug-in finds the editor as the search does and hands its arguments on.
TEST_F(DiagramEditorTest, TheProgramsPluginFindsAndCallsTheEditor) {
  const std::string library = scratch_.Install(KESTRANE_FAKE_EDITOR_PATH, "libwendrel.so");
  ProgramDiagramEditorPlugin plugin({{}, scratch_.path().string()});
  EXPECT_EQ(plugin.LibraryPath(), library);
  scratch_.Write("result.txt", "1");
  EXPECT_EQ(plugin.Run(plugin.LibraryPath(), "/base/bin", "/base/tmp/dsd$$$.tmp", texts_, 0), 1);
  const std::vector<std::string> call = scratch_.Lines("call.txt");
  ASSERT_GE(call.size(), 4u);
  EXPECT_EQ(call[0], "/base/bin");
  EXPECT_EQ(call[1], "/base/tmp/dsd$$$.tmp");
  EXPECT_EQ(call[3], "0");
  // The same plug-in object is used again, so the second result must come from a fresh call.
  scratch_.Write("result.txt", "0");
  EXPECT_EQ(plugin.Run(plugin.LibraryPath(), "/base/bin", "/base/tmp/dsd$$$.tmp", texts_, 0), 0);
}

}  // namespace
}  // namespace plugin_test
