// The converter's result texts and the faults that end a conversion with an error.
#include <gtest/gtest.h>

#include "tests/quillon/conversion_harness.h"

namespace quillon::testing {
namespace {

// The read and build texts differ only in the final newline, and the exact comparisons below use
// that to tell at which stage a conversion failed. Trimming either message would make the two
// stages look alike.
constexpr char kOptionText[] = "Fehler beim Lesen der Optionsdateien.";
constexpr char kReadText[] = "Fehler beim Konvertieren der DXF-Datei.";
constexpr char kBuildText[] = "Fehler beim Konvertieren der DXF-Datei.\n";
constexpr char kDoneText[] = "Datei erzeugt.\n";

const std::string kLine = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";

TEST(ConversionErrors, MissingOptionFileFailsBeforeTheDrawingIsOpened) {
  // The drawing path names a file that is never created. Getting the option text instead of the
  // read text therefore shows that the option files are looked up first.
  for (const char* missing : {"dxfcolor.txt", "dxfline.txt", "dxfascii.txt"}) {
    ConversionFolder folder;
    folder.WriteDefaultOptions();
    std::filesystem::remove(folder.dir() / missing);
    const Outcome out = Convert((folder.dir() / "absent.dxf").string(), folder.dir().string());
    EXPECT_EQ(out.result, -1) << missing;
    EXPECT_EQ(out.message, kOptionText) << missing;
    EXPECT_TRUE(out.objects.empty());
  }
}

TEST(ConversionErrors, OptionFilesAreFoundWithoutRegardToCase) {
  ConversionFolder folder;
  folder.Write("DXFCOLOR.TXT", "");
  folder.Write("DxfLine.txt", "");
  folder.Write("dxfascii.TXT", "");
  const std::string dxf = folder.Write("a.dxf", DxfDrawing("", "", kLine));
  EXPECT_EQ(Convert(dxf, folder.dir().string()).message, kDoneText);
}

TEST(ConversionErrors, OptionFolderLongerThan114CharactersIsRefused) {
  ConversionFolder folder;
  folder.WriteDefaultOptions();
  const std::string dxf = folder.Write("a.dxf", DxfDrawing("", "", kLine));
  std::string dir = folder.dir().string();
  // Pad with "/." steps, which name the same folder, to exactly 114 and then 115 characters.
  std::string padded = dir;
  while (padded.size() + 2 <= 114) padded += "/.";
  // Steps of two stop at 113 or 114, depending on whether the folder's length is odd or even. From
  // 29 the loop reaches 113 and one slash completes 114; from 30 it lands on 114 itself.
  if (padded.size() < 114) padded += "/";
  ASSERT_EQ(padded.size(), 114u);
  EXPECT_EQ(Convert(dxf, padded).message, kDoneText);
  // The extra slash still names the same folder, so the length of 115 is the only thing that can
  // cause the refusal.
  const Outcome out = Convert(dxf, padded + "/");
  EXPECT_EQ(out.result, -1);
  EXPECT_EQ(out.message, kOptionText);
}

TEST(ConversionErrors, FailuresAndTheirTexts) {
  struct Case {
    const char* what;
    std::string dxf;  // empty: no file at all
    int result;
    const char* text;
    size_t objects;
    DxfLimits limits = {};
  };
  const std::string self_insert = DxfDrawing(
      "", "0\nBLOCK\n2\nLOOP\n10\n0\n20\n0\n0\nINSERT\n2\nLOOP\n10\n1\n20\n0\n0\nENDBLK\n",
      "0\nINSERT\n2\nLOOP\n10\n0\n20\n0\n");
  // A cycle of two blocks: neither inserts itself, so comparing a block only with the one directly
  // around it would not find the loop.
  const std::string mutual = DxfDrawing(
      "",
      "0\nBLOCK\n2\nA\n0\nINSERT\n2\nB\n0\nENDBLK\n0\nBLOCK\n2\nB\n0\nINSERT\n2\nA\n0\nENDBLK\n",
      "0\nINSERT\n2\nA\n");
  std::string chain_blocks;
  // B0 to B39 each hold a line and insert the next block; B39 inserts B40, which is not defined.
  // The case that succeeds below shows that this last insertion does not itself fail the drawing.
  for (int i = 0; i < 40; ++i) {
    chain_blocks += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n" + kLine + "0\nINSERT\n2\nB" +
                    std::to_string(i + 1) + "\n0\nENDBLK\n";
  }
  // Ten levels of ten insertions each expand a few lines to ten billion records.
  std::string fan_blocks = "0\nBLOCK\n2\nF0\n" + kLine + "0\nENDBLK\n";
  // F1 expands to 10 lines, F2 to 100 and F10 to 10^10, from only 100 INSERT entries in the text.
  // A short input can therefore ask for a huge result, and the limit has to stop the expansion
  // while it runs.
  for (int i = 1; i <= 10; ++i) {
    fan_blocks += "0\nBLOCK\n2\nF" + std::to_string(i) + "\n";
    for (int k = 0; k < 10; ++k) fan_blocks += "0\nINSERT\n2\nF" + std::to_string(i - 1) + "\n";
    fan_blocks += "0\nENDBLK\n";
  }
  // The chain of blocks appears twice: it fails under the default limits and converts once the
  // first limit is 64, above its 40 levels. The drawing with the 1e30 base point has no ENTITIES
  // section either, yet gives the read text, so the base point is rejected before the missing
  // section is noticed. In the last case 1e30 still fits a float, which leaves the int range as
  // the bound that is crossed.
  const std::vector<Case> cases = {
      {"missing drawing", "", -1, kReadText, 0},
      {"code line without value line", "0\nSECTION\n2\nENTITIES\n0", -1, kReadText, 0},
      {"no ENTITIES section", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n", -1, kBuildText, 0},
      {"single line without a value", "\n", -1, kReadText, 0},
      {"block inserting itself", self_insert, -1, kBuildText, 0},
      {"blocks inserting each other", mutual, -1, kBuildText, 0},
      {"nesting past the depth limit", DxfDrawing("", chain_blocks, "0\nINSERT\n2\nB0\n"), -1,
       kBuildText, 0},
      {"nesting within the limit", DxfDrawing("", chain_blocks, "0\nINSERT\n2\nB0\n"), 0, kDoneText,
       1, DxfLimits{64, 16000000}},
      {"expansion past the record limit", DxfDrawing("", fan_blocks, "0\nINSERT\n2\nF10\n"), -1,
       kBuildText, 0},
      {"block base point beyond int",
       "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n1e30\n20\n0\n"
       "0\nENDBLK\n0\nENDSEC\n0\nEOF\n",
       -1, kReadText, 0},
      {"drawing wider than int", DxfDrawing("", "", "0\nLINE\n10\n-1e30\n20\n0\n11\n1e30\n21\n0\n"),
       -1, kBuildText, 0},
  };
  for (const Case& c : cases) {
    ConversionFolder folder;
    folder.WriteDefaultOptions();
    const std::string path =
        c.dxf.empty() ? (folder.dir() / "absent.dxf").string() : folder.Write("a.dxf", c.dxf);
    RunOptions run;
    run.limits = c.limits;
    const Outcome out = Convert(path, folder.dir().string(), run);
    EXPECT_EQ(out.result, c.result) << c.what;
    EXPECT_EQ(out.message, c.text) << c.what;
    EXPECT_EQ(out.objects.size(), c.objects) << c.what;
  }
}

TEST(ConversionErrors, CoordinatesBeyondTheFloatRangeOrNotFiniteAreRefusedInEveryGroup) {
  // Each entity with one group's value replaced; "5" shows the drawing converts otherwise.
  struct Entity {
    const char* name;
    std::vector<std::pair<int, std::string>> pairs;
  };
  const std::vector<Entity> entities = {
      {"LINE", {{8, "0"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}},
      {"CIRCLE", {{8, "0"}, {10, "0"}, {20, "0"}, {40, "2"}}},
      {"ARC", {{8, "0"}, {10, "0"}, {20, "0"}, {40, "2"}, {50, "0"}, {51, "90"}}},
      {"TEXT", {{8, "0"}, {10, "0"}, {20, "0"}, {40, "2"}, {1, "T"}}},
  };
  for (const Entity& entity : entities) {
    for (size_t slot = 0; slot < entity.pairs.size(); ++slot) {
      const int group = entity.pairs[slot].first;
      if (group != 10 && group != 20 && group != 11 && group != 21 && group != 40) continue;
      // 3e38 still fits a float, whose largest value is about 3.4e38; 1e308 fits only a double,
      // and 1e400 is too large even for that.
      for (const char* number :
           {"5", "inf", "-inf", "INFINITY", "nan", "-NaN", "3e38", "-1e39", "1e308", "1e400"}) {
        auto pairs = entity.pairs;
        pairs[slot].second = number;
        // The entity name goes in front only after the value is replaced; inserted earlier, it
        // would shift the pairs by one and slot would hit the wrong group.
        pairs.insert(pairs.begin(), {0, entity.name});
        ConversionFolder folder;
        folder.WriteDefaultOptions();
        const std::string dxf = folder.Write("a.dxf", DxfDrawing("", "", DxfPairs(pairs)));
        const Outcome out = Convert(dxf, folder.dir().string());
        SCOPED_TRACE(std::string(entity.name) + " group " + std::to_string(group) + " " + number);
        if (std::string_view(number) == "5") {
          EXPECT_EQ(out.message, kDoneText);
          continue;
        }
        EXPECT_EQ(out.result, -1);
        EXPECT_EQ(out.message, kBuildText);
        EXPECT_TRUE(out.objects.empty());
      }
    }
  }
}

TEST(ConversionErrors, ObjectPerInsertOfUndefinedBlockFailsAfterTheFirstObject) {
  ConversionFolder folder;
  folder.WriteDefaultOptions();
  const std::string dxf = folder.Write(
      "a.dxf",
      DxfDrawing("0\nLAYER\n2\nCOLD\n70\n1\n62\n1\n6\nCONTINUOUS\n", "",
                 kLine + "0\nINSERT\n8\nCOLD\n2\nNOWHERE\n" + "0\nINSERT\n8\n0\n2\nNOWHERE\n"));
  RunOptions run;
  // With flag 1 the loose line is delivered as its own object before the insertions are handled,
  // so a result of -1 can arrive after an object has already been handed over.
  run.flags = 1;
  const Outcome out = Convert(dxf, folder.dir().string(), run);
  EXPECT_EQ(out.result, -1);
  EXPECT_EQ(out.message, kBuildText);
  ASSERT_EQ(out.objects.size(), 1u);
  EXPECT_EQ(out.objects[0].name, "ENTITIES");
}

TEST(ConversionErrors, LaterCallStartsWithFreshTables) {
  // A failed call must leave nothing behind: the next call's colours come from its own files.
  ConversionFolder folder;
  folder.WriteDefaultOptions();
  // If this entry outlived the failed call, group 62 with value 1 would still mean red and the
  // line below would come out as a styled record.
  folder.Write("dxfcolor.txt", "1 red\n");
  const std::string bad = folder.Write("bad.dxf", "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n");
  EXPECT_EQ(Convert(bad, folder.dir().string()).result, -1);
  folder.Write("dxfcolor.txt", "");
  const std::string good = folder.Write(
      "good.dxf",
      DxfDrawing("", "", "0\nLINE\n62\n1\n6\nCONTINUOUS\n10\n0\n20\n0\n11\n1\n21\n0\n"));
  const Outcome out = Convert(good, folder.dir().string());
  ASSERT_EQ(out.objects.size(), 1u);
  ASSERT_EQ(out.objects[0].records.size(), 1u);
  EXPECT_EQ(out.objects[0].records[0].type, kDxfPrimitiveLine);  // black, so a plain line
}

}  // namespace
}  // namespace quillon::testing
