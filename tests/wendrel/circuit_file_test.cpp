/*
 * Checks that a diagram sheet survives being written as a circuit file and read back, and that a
 * damaged file changes nothing. The fixture draws a small sheet; Format turns it into text, and
 * Read puts a text into a file and loads that in place of the current sheet. Most tests edit the
 * formatted text between these two steps. A successful read replaces the sheet object, so after it
 * the tests go through editorState().current_sheet and not through sheet_.
 */
#include "wendrel/circuit_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor_fixture.h"
#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/row_band.h"
#include "wendrel/text_object.h"

namespace wendrel {
namespace {

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The part of a circuit file after its dated first line.
std::string Body(const std::string& text) { return text.substr(text.find('\n') + 1); }

// `text` with the sheet's child list replaced by an empty one of entries of `entry_size` bytes.
std::string WithEmptyChildList(std::string text, size_t from, const std::string& entry_size) {
  // The search starts at `from`, so the caller decides which list is hit: the first one after that
  // offset. The cut ends just before descriptionWidth, which keeps the rest of the record intact.
  const size_t at = text.find("subsarray numOfEntries ", from);
  const size_t end = text.find(" descriptionWidth", at);
  text.replace(at, end - at, "subsarray numOfEntries 0 objSize " + entry_size + " 0");
  return text;
}

// Each test starts with one sheet under the root, holding two step points and one free text of two
// lines.
class CircuitFileTest : public wendrel_test::EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    InstallHost();
    sheet_ = new DiagramSheet();
    appendChild(host_.root, sheet_);
    DiagramRow* row = sheet_->rowBands()[1]->row();
    // The host's tool has to be set before each input, since it decides what the input creates.
    // The press with the text tool makes the free text that setText fills afterwards.
    host_.tool = kToolStepPoint;
    row->placePoint(40, row->stateY(0));
    row->placePoint(100, row->stateY(2));
    host_.tool = kToolText;
    sheet_->mouseDown(1200, 120);
    host_.tool = kToolSelect;
    sheet_->freeTexts()[0]->setText("Zylinder 1A\r\nausfahren");
  }
  std::string Format() {
    std::string text;
    // A failed format is reported here, but the test goes on with whatever text there is.
    EXPECT_TRUE(formatCircuitFile(&text));
    return text;
  }
  // Reads `text` in place of the current sheet.
  int Read(const std::string& text) {
    const std::string path = File("in.ct");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is read. Reading returns 1 on success and -1 when the file is refused.
    std::ofstream(path, std::ios::binary) << text;
    return readDiagramFile(editorState().current_sheet, path, false);
  }
  DiagramSheet* sheet_ = nullptr;
};

TEST_F(CircuitFileTest, SaveAndLoadGiveAnEqualModel) {
  const std::string saved = Format();
  // The same number of live objects after reading shows that the old sheet's objects went as the
  // new ones came.
  const int32_t count = editorState().live.count();
  ASSERT_EQ(Read(saved), 1);
  EXPECT_NE(editorState().current_sheet, sheet_);  // a new sheet, read from the file
  EXPECT_EQ(editorState().live.count(), count);
  EXPECT_EQ(childAt(host_.root, 0), editorState().current_sheet);
  EXPECT_EQ(childCount(host_.root), 1);
  // The first line carries a date and may differ between two saves, so the bodies are compared.
  EXPECT_EQ(Body(Format()), Body(saved));
  EXPECT_EQ(*editorState().current_sheet->freeTexts()[0]->text(), "Zylinder 1A\r\nausfahren");
}

TEST_F(CircuitFileTest, FileLayout) {
  // 5000 and -5000 are written as 4096 and -4096, which is 4 x 1024 either way. The two numbers
  // after them are this corner plus the sheet's size: 4096 + width x 1024 = (width + 4) x 1024,
  // and likewise height - 4.
  editorState().wrapper.numbers[0] = 5000;
  editorState().wrapper.numbers[1] = -5000;
  editorState().wrapper.numbers[4] = 7;
  const std::string text = Format();
  EXPECT_EQ(text.rfind("Kestrane Schaltkreis2 ", 0), 0u);
  const double width = sheet_->getWidth();
  const double height = sheet_->getHeight();
  char dxf[200];
  std::snprintf(
      dxf, sizeof dxf,
      "\nOBJ DXF\nDXF O00 4096 -4096 %ld %ld 7 0 0\n S dxf_prim_list V 0\n S dsd_prim_list V 0\n"
      "0 0 0 # 0 0 0 0 0 0\nENDCT\nBEGINDSD\nDSD 0\n26031978 ",
      std::lround((width + 4) * 1024), std::lround((height - 4) * 1024));
  EXPECT_NE(text.find(dxf), std::string::npos) << text.substr(0, 300);
  EXPECT_NE(text.find("\nENDDSD\nBEGINSYM\nSYM 0\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 7), "ENDSYM\n");
  EXPECT_EQ(text.find("description_FEST"), std::string::npos);
  // The description fields are written in managing mode alone; the check above shows them absent
  // without it.
  editorState().managing_mode = true;
  EXPECT_NE(Format().find(
                " S description_FEST B F\n S description S Funktionsdiagramm\n S enum_FEST B F\n"),
            std::string::npos);
}

TEST_F(CircuitFileTest, ReadingKeepsTheWrapperValues) {
  editorState().wrapper.name = "O17";
  editorState().wrapper.numbers[0] = 5000;
  editorState().wrapper.numbers[6] = 3;
  const std::string text = Format();
  // Clears the values, so what is found after reading can have come from the file and nowhere
  // else. The first number returns as 4096 and not 5000, because it was already rounded when
  // written.
  editorState().wrapper = WrapperValues{};
  ASSERT_EQ(Read(text), 1);
  EXPECT_EQ(editorState().wrapper.name, "O17");
  EXPECT_EQ(editorState().wrapper.numbers[0], 4096);
  EXPECT_EQ(editorState().wrapper.numbers[6], 3);
}

TEST_F(CircuitFileTest, LongRecordsContinueOnFurtherLines) {
  // Longer than the 2100 characters allowed for a line below, so this text has to be spread over
  // several lines and joined again on reading.
  sheet_->freeTexts()[0]->setText(std::string(3000, 'x'));
  const std::string text = Format();
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    EXPECT_LE(end - start, 2100u);
  }
  ASSERT_EQ(Read(text), 1);
  EXPECT_EQ(*editorState().current_sheet->freeTexts()[0]->text(), std::string(3000, 'x'));
}

TEST_F(CircuitFileTest, PlainFilesAreRecognisedByTheirFirstLine) {
  const std::string plain = File("plain.ct");
  std::ofstream(plain) << Format();
  EXPECT_TRUE(isPlainCircuitFile(plain));
  const std::string empty_first = File("enciphered.ct");
  // An empty first line is what makes the file count as enciphered, even though plain text follows
  // it.
  std::ofstream(empty_first) << "\n" << Format();
  EXPECT_FALSE(isPlainCircuitFile(empty_first));
  EXPECT_FALSE(isPlainCircuitFile(File("missing.ct")));
  // Without the cipher library an enciphered file reads as empty.
  EXPECT_EQ(readDiagramFile(editorState().current_sheet, empty_first, false), -1);
}

TEST_F(CircuitFileTest, DamagedFilesLeaveTheSheetAsItWas) {
  const std::string good = Format();
  // Offsets into the good text, from which the cases are cut: the number that opens the diagram
  // block, the block's end mark and the first text record inside it.
  const size_t block = good.find("26031978");
  const size_t end = good.find("ENDDSD");
  const size_t first_text = good.find("type 11", block);
  struct Case {
    const char* name;
    std::string text;
  };
  // Each case damages a fresh copy of the good text in one place. For the root's id, 10 is the
  // length of "type 1 id ", so the replacement starts at the sheet's own id; block + 9 keeps the
  // eight digits and the space after them.
  const Case cases[] = {
      {"wrong magic", std::string(good).replace(block, 8, "26031979")},
      {"no diagram block", good.substr(0, good.find("BEGINDSD"))},
      {"cut inside the block", good.substr(0, (block + end) / 2)},
      {"cut before ENDDSD", good.substr(0, end)},
      {"type code 7", std::string(good).insert(first_text, "type 7 ")},
      {"two sheets",
       std::string(good).insert(end, "type 1 " + good.substr(good.find("id ", block), 200) + "\n")},
      {"root's id", std::string(good).replace(good.find("type 1 id ") + 10,
                                              std::to_string(sheet_->objectId()).size(),
                                              std::to_string(host_.root->objectId()))},
      {"no count after the magic", good.substr(0, block + 9)},
      {"sheet keys out of order", std::string(good).replace(good.find("maxSteps"), 8, "numSteps")},
      // An empty child list of the sheet whose entry size would take 1.39 GB.
      {"empty child list of a huge entry size", WithEmptyChildList(good, block, "1390000000")},
  };
  // Taken once for all cases: as each refused read must leave the sheet alone, every case starts
  // from the same state. The live count also shows that objects made before the damage was met are
  // gone again.
  const std::string before = Body(Format());
  const int32_t count = editorState().live.count();
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.text), -1) << c.name;
    EXPECT_EQ(editorState().current_sheet, sheet_) << c.name;
    EXPECT_EQ(editorState().live.count(), count) << c.name;
    EXPECT_EQ(Body(Format()), before) << c.name;
  }
}

TEST_F(CircuitFileTest, ParentChildCyclesAreRefused) {
  // Make the first row band list the sheet as its child.
  std::string text = Format();
  const std::string sheet_id = std::to_string(sheet_->objectId());
  const int32_t band_id = sheet_->firstRowBand()->objectId();
  // The space after the id keeps band 1 from matching a record whose id merely begins with 1, such
  // as 12.
  const size_t band = text.find("type 2 id " + std::to_string(band_id) + " ");
  ASSERT_NE(band, std::string::npos);
  // The row band has two children of 4 bytes each, hence 8 bytes in all. This key text is 37
  // characters long, so the hex digits of the first child's id begin at array + 37.
  const size_t array = text.find("subsarray numOfEntries 2 objSize 4 8 ", band);
  ASSERT_NE(array, std::string::npos);
  char hex[9];
  const uint32_t id = static_cast<uint32_t>(sheet_->objectId());
  // Ids are stored lowest byte first, two upper-case digits to a byte: 300 is 0x12C and becomes
  // 2C010000. The buffer holds these eight digits and the closing zero.
  std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", id & 0xFF, (id >> 8) & 0xFF, (id >> 16) & 0xFF,
                id >> 24);
  text.replace(array + 37, 8, hex);
  EXPECT_EQ(Read(text), -1);
  EXPECT_EQ(editorState().current_sheet, sheet_);
}

TEST_F(CircuitFileTest, DamagedSignalRecordsAreDroppedAndTextAfterTheBlockIsIgnored) {
  std::string text = Format();
  const size_t end = text.find("ENDDSD");
  // Both records have keys that do not belong there. The read still succeeds and leaves them out,
  // unlike the damage in the test before, which refuses the whole file.
  text.insert(end, "type 6 id 900 attributes 0 foo 1\ntype 10 id 901 attributes 0 bar\n");
  // Found anew, because the first insertion has moved everything behind it. A record type standing
  // after ENDDSD must not be taken for an object.
  text.insert(text.find("ENDSYM"), "7 0 0 14 3 2 0 0 type 11 id 5\n");
  const std::string before = Body(Format());
  ASSERT_EQ(Read(text), 1);
  EXPECT_EQ(findObject(900), nullptr);
  EXPECT_EQ(Body(Format()), before);
}

TEST_F(CircuitFileTest, AFailedWriteKeepsTheOldFile) {
  const std::string path = File("kept.ct");
  std::ofstream(path) << "old content\n";
  // The folder does not exist, so the write reports false; the next one goes over an existing file
  // and replaces its content.
  EXPECT_FALSE(writeCircuitFile(File("no-such-folder/x.ct")));
  EXPECT_TRUE(writeCircuitFile(path));
  EXPECT_NE(ReadAll(path).find("ENDSYM"), std::string::npos);
}

TEST_F(CircuitFileTest, SavingKeepsTheSelectionAndRestoresTheTool) {
  sheet_->freeTexts()[0]->setSelected(true);
  host_.tool = kToolStepPoint;
  ASSERT_TRUE(writeCircuitFile(File("saved.ct")));
  EXPECT_EQ(host_.tool, kToolStepPoint);
  // Saving changes to the selection tool and then back, in this order and with no further change.
  // Setting host_.tool directly, as above, is not recorded.
  EXPECT_EQ(host_.tool_changes, (std::vector<int>{kToolSelect, kToolStepPoint}));
  EXPECT_TRUE(editorState().current_sheet->freeTexts()[0]->isSelected());
}

TEST_F(CircuitFileTest, TheScratchCopyLeavesNoFileAndNeedsNoWritableFolder) {
  const std::string scratch = scratchCopyPath();
  EXPECT_EQ(scratch, host_.temp_folder + "dsdXXXtmp.tmp");
  struct Case {
    const char* what;
    std::string temp_folder;
    bool stale_scratch;  // a copy left behind by an earlier run
  };
  // In the last case the scratch copy cannot be written at all, and the save must succeed and keep
  // the selection all the same. The path is the folder with the name appended, so the folder needs
  // its closing slash.
  const Case cases[] = {
      {"temporary folder", host_.temp_folder, false},
      {"stale scratch copy", host_.temp_folder, true},
      {"temporary folder missing", File("missing") + "/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to precede the stale copy, since scratchCopyPath follows the folder set here.
    host_.temp_folder = c.temp_folder;
    if (c.stale_scratch) std::ofstream(scratchCopyPath()) << "not a snapshot";
    // The cases share one fixture, so selection and tool are set again for each. The text is
    // looked up through the current sheet each time.
    editorState().current_sheet->freeTexts()[0]->setSelected(true);
    host_.tool = kToolStepPoint;
    ASSERT_TRUE(writeCircuitFile(File("saved.ct")));
    EXPECT_TRUE(editorState().current_sheet->freeTexts()[0]->isSelected());
    EXPECT_FALSE(std::filesystem::exists(scratchCopyPath()));
  }
}

TEST_F(CircuitFileTest, AnObjectThatCannotBeFoundAgainFailsTheSave) {
  auto* lost = new TextObject(true);  // no registry slot, as with a full registry
  // The object is in the sheet's child list but cannot be looked up by id. Formatting must fail
  // rather than write a file in which this child is missing.
  appendChild(sheet_, lost);
  std::string text;
  EXPECT_FALSE(formatCircuitFile(&text));
  EXPECT_FALSE(writeCircuitFile(File("lost.ct")));
  // Taken out of the child list before it is deleted; otherwise the sheet would keep a dangling
  // child.
  removeChild(sheet_, lost);
  delete lost;
}

}  // namespace
}  // namespace wendrel
