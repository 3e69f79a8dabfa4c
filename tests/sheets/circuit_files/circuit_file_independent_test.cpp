// What we write and read, checked against readers and writers other than our own: the diagram
// editor's file reads into a sheet, a selection save of it reads in the editor to the same
// diagram, and a compressed body expanded by the reference decoder passes a checker of the
// file's line list.
#include <fstream>
#include <regex>

#include "tests/sheets/circuit_files/circuit_file_fixture.h"
#include "tests/sheets/tables/reference_decoder.h"
#include "tests/wendrel/editor_fixture.h"
#include "wendrel/circuit_file.h"
#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/row_band.h"
#include "wendrel/text_object.h"

namespace circuit_file_test {
namespace {

// The editor's state beside the knowledge base: one diagram with two step points and a text.
class EditorFiles : public wendrel_test::EditorTest {
 public:
  // Both steps are public wrappers, since a googletest fixture keeps SetUp and TearDown for itself
  // and its subclasses, while here another fixture holds this one as a member and has to call
  // them.
  void SetUpEditor() {
    EditorTest::SetUp();
    InstallHost();
    sheet_ = new wendrel::DiagramSheet();
    wendrel::appendChild(host_.root, sheet_);
    wendrel::DiagramRow* row = sheet_->rowBands()[1]->row();
    // The tool is chosen before each placing call and put back to select at the end, so the sheet
    // is left without a placing tool. The text has to be placed by the mouse press before
    // freeTexts()[0] can be given its words.
    host_.tool = wendrel::kToolStepPoint;
    row->placePoint(40, row->stateY(0));
    row->placePoint(100, row->stateY(2));
    host_.tool = wendrel::kToolText;
    sheet_->mouseDown(1200, 120);
    host_.tool = wendrel::kToolSelect;
    sheet_->freeTexts()[0]->setText("Zylinder 1A ausfahren \xfc");
  }
  void TearDownEditor() { EditorTest::TearDown(); }
  // TestBody is pure virtual in googletest; the empty body lets the fixture be created as a plain
  // member instead of by TEST_F.
  void TestBody() override {}
  using EditorTest::File;
  wendrel::DiagramSheet* sheet_ = nullptr;
};

// Cuts out the first diagram, from its "DSD 0" line up to but not including "ENDDSD". A text
// without one of the two markers gives an empty string. The rest of the file is left out, so texts
// from two different writers can be compared by their diagram alone.
std::string DiagramBlock(const std::string& text) {
  const size_t begin = text.find("DSD 0\n");
  const size_t end = text.find("ENDDSD\n");
  return begin == std::string::npos || end == std::string::npos ? std::string()
                                                                : text.substr(begin, end - begin);
}

class Independent : public CircuitFileTest {
 protected:
  // The sheet side is set up first and the editor on top of it; TearDown goes the other way round.
  void SetUp() override {
    CircuitFileTest::SetUp();
    editor_.SetUpEditor();
  }
  void TearDown() override {
    editor_.TearDownEditor();
    CircuitFileTest::TearDown();
  }
  EditorFiles editor_;
};

// The diagram goes from the editor to a sheet, from there through a selection save back into the
// editor, and is written once more. Its block is compared after each leg, so a difference shows
// which direction caused it.
TEST_F(Independent, TheEditorsFileReadsAndASelectionSaveReadsBackInTheEditor) {
  std::string editor_file;
  ASSERT_TRUE(wendrel::formatCircuitFile(&editor_file));
  ASSERT_EQ(ReadBytes(editor_file, 1, 1, 1, -1), 1) << static_cast<int>(LastCircuitReadFailure());
  // The first four characters of an object's name are its sheet number, so this is O00 on sheet 1.
  KbObject* dxf = FindObject("0001O00");
  ASSERT_NE(dxf, nullptr);
  EXPECT_EQ(dxf->mark, 1);
  EXPECT_GT(GetSlotValueCount(dxf, circuit_file::DiagramLinesSlot()), 0);
  EXPECT_NE(GetSlotValue(dxf, circuit_file::DrawingSlot()), 0);

  // Without compression the diagram stands in the saved bytes as plain text, where DiagramBlock
  // can find it. The option is shared state, so it goes back to true before the next ASSERT, which
  // may leave the test.
  GetCircuitLineIo().compress_option = false;
  const std::string saved = SaveToBytes(1, 1, 0, 0);
  GetCircuitLineIo().compress_option = true;
  ASSERT_EQ(last_write_result_, 1);
  EXPECT_EQ(DiagramBlock(saved), DiagramBlock(editor_file));
  const std::string path = editor_.File("selection.ct");
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the editor opens it.
  std::ofstream(path, std::ios::binary) << saved;
  ASSERT_EQ(wendrel::readDiagramFile(wendrel::editorState().current_sheet, path, false), 1);
  std::string again;
  ASSERT_TRUE(wendrel::formatCircuitFile(&again));
  EXPECT_EQ(DiagramBlock(again), DiagramBlock(editor_file));
}

// The line list of a body as the format gives it, in order: every line must be one of the
// kinds the current section allows.
std::string FirstBadLine(const std::string& body) {
  // The section moves forward as marker lines come by, and each line is judged by the section it
  // is met in. The result is the first line refused, "(ends early)" if ENDSYM was not reached, or
  // an empty string for a good body.
  enum Section { kSheet, kObjects, kConnections, kDiagrams, kSymbols, kDone } section = kSheet;
  // Two words and seven integers. The first character may not be a blank, which keeps slot lines,
  // all starting with one, from passing as objects.
  const std::regex object(R"([^ #][^ ]* [^ ]+( -?\d+){7})");
  const std::regex numbers4(R"(-?\d+ -?\d+ -?\d+ -?\d+)");
  // A text value may be empty or hold blanks, so it has its own alternative beside the one-word
  // values. For example " S pressure_set B T" matches the first and " F unset_float undefined
  // BOOLEAN T" the facet form.
  const std::regex slot_line(
      R"( (S [^ ]+ [BFIV] [^ ]+|S [^ ]+ S( .*)?|F [^ ]+ [^ ]+ [A-Z]+ [TF]|A .*|[TCG] \d+))");
  const std::regex diagram(R"(\d+ -?\d+ [^ ]+)");
  const std::regex link(R"((LINK|gate\d+) [^ ]+ \d+ \d+)");
  const std::regex primitive(R"([1-7]( -?\d+)+( .*)?)");
  std::istringstream in(body);
  std::string line;
  while (std::getline(in, line)) {
    bool ok = false;
    switch (section) {
      case kSheet:
        ok = std::regex_match(
            line,
            std::regex(
                R"((POS \d{4} \d{4} [\d.]+ 1|VIEWOPT -?\d+ -?\d+|CLASS [^ ]+|DESCR[123] .*|PAGE( -?\d+){5}|EXT( -?\d+){4}|COMPRESS|LAYNAM [0-7] .*|LAYMASK -?\d+ -?\d+|LAYERPENS( ?-?\d+\*?){8}))"));
        // The sheet part has no end marker: the first object line closes it. A sheet without
        // objects goes straight to the row of zeros that ends the object list.
        if (!ok && (std::regex_match(line, object))) section = kObjects, ok = true;
        if (!ok && line == "0 0 0 # 0 0 0 0 0 0") section = kConnections, ok = true;
        break;
      case kObjects:
        ok = std::regex_match(line, object) || std::regex_match(line, numbers4) ||
             std::regex_match(line, slot_line) || std::regex_match(line, diagram);
        if (line == "0 0 0 # 0 0 0 0 0 0") section = kConnections, ok = true;
        break;
      case kConnections:
        ok = std::regex_match(line, link) || std::regex_match(line, slot_line);
        if (line == "ENDCT") section = kDiagrams, ok = true;
        break;
      // No line is refused here, so a missing ENDDSD shows at the end of the body as "(ends
      // early)".
      case kDiagrams:
        ok = line == "BEGINDSD" || std::regex_match(line, std::regex(R"(DSD \d+)")) ||
             true;  // the editor's lines
        if (line == "ENDDSD") section = kSymbols;
        break;
      case kSymbols:
        ok = line == "BEGINSYM" || std::regex_match(line, std::regex(R"(SYM \d+)")) ||
             std::regex_match(line, primitive);
        if (line == "ENDSYM") section = kDone, ok = true;
        break;
      // ENDSYM is the last line of a body; whatever follows it is returned as bad.
      case kDone:
        ok = false;
        break;
    }
    if (!ok) return line;
  }
  return section == kDone ? std::string() : "(ends early)";
}

TEST_F(Independent, TheReferenceDecoderExpandsABodyThatPassesTheLineList) {
  std::string editor_file;
  ASSERT_TRUE(wendrel::formatCircuitFile(&editor_file));
  ASSERT_EQ(ReadBytes(editor_file, 1, 0, 1, -1), 1);
  KbObject* valve = CreateSheetInstance("Valve", 1);
  valve->sheet_row = 1;
  kb::SetSlot(valve, "pressure", 2.5);
  kb::SetSlot(valve, "label_text", kb::Symbol{S("Ventil")});
  GetSheetRow(1)->descriptions[0] = "Anlage";
  GetSheetRow(1)->layers = std::make_unique<SheetLayerBlock>();
  const std::string bytes = SaveToBytes(1);
  ASSERT_EQ(last_write_result_, 1);
  // "COMPRESS" and its line feed are 9 bytes, so start is the first byte of the stream, which runs
  // to the end of the file.
  const size_t start = bytes.find("COMPRESS\n") + 9;
  const std::optional<std::vector<unsigned char>> expanded = ReferenceDecode(
      std::vector<unsigned char>(bytes.begin() + static_cast<long>(start), bytes.end()));
  ASSERT_TRUE(expanded);
  // The two header lines are dropped by searching for the second line feed. The plain part up to
  // and including the COMPRESS line is then joined to the expanded stream, giving one body for the
  // checker.
  const std::string body = bytes.substr(bytes.find('\n', bytes.find('\n') + 1) + 1,
                                        start - bytes.find('\n', bytes.find('\n') + 1) - 1) +
                           std::string(expanded->begin(), expanded->end());
  EXPECT_EQ(FirstBadLine(body), "");
}

}  // namespace
}  // namespace circuit_file_test
