// The writer's and the reader's cases as tables, on small sheets and hand-written bodies.
#include <algorithm>

#include "kb/object_kind.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace circuit_file_test {
namespace {

// Saves small sheets and searches the text, or gives hand-written bodies to the reader and
// inspects the objects that come out. Make, CreatePort and Link build the objects directly, with
// boxes in units of 1/1024 of a grid step. Plain returns a save as readable text, while
// SaveToBytes alone leaves compression on. Round trips save row 1 or 3 and read into row 2, so
// that Objects and Named find there what the reader made and not what was saved.
class Cases : public CircuitFileTest {
 protected:
  // A mark of 1 makes the object part of the selection, which matters when Plain is called with
  // selected_only.
  KbObject* Make(const char* class_name, int row, int x1, int y1, int x2, int y2, int mark = 0) {
    KbObject* o = CreateSheetInstance(class_name, row);
    o->sheet_row = static_cast<std::uint8_t>(row);
    o->box[0] = x1, o->box[1] = y1, o->box[2] = x2, o->box[3] = y2;
    o->mark = mark;
    return o;
  }
  // Writes both directions, since each port keeps its own peer slot. A further peer of the same
  // port has to be added with AppendSlot.
  void Link(KbObject* a, KbObject* b) {
    kb::SetSlot(a, circuit_file::PeerSlot(), b);
    kb::SetSlot(b, circuit_file::PeerSlot(), a);
  }
  // The option is shared with every other save, so it is switched on again before returning.
  // Otherwise a later SaveToBytes in the same test would no longer write a compressed stream.
  std::string Plain(int row, int selected_only = 0, int snapshot = 0, int full = 1) {
    GetCircuitLineIo().compress_option = false;
    std::string bytes = SaveToBytes(row, selected_only, snapshot, full);
    GetCircuitLineIo().compress_option = true;
    return bytes;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  // Lists a row's objects in table order, which the tests rely on when they take read[0] as the
  // first object of the body and back() as the latest.
  std::vector<KbObject*> Objects(int row) {
    std::vector<KbObject*> out;
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (ObjectTableEntry(i)->sheet_row == row && ObjectTableEntry(i)->child_count == -1)
        out.push_back(ObjectTableEntry(i));
    return out;
  }
  // Names in the table start with four characters for the sheet: "p" on row 2 is "0002p". These
  // are the four that name + 4 skips elsewhere. The prefix comes out right for rows of one digit.
  KbObject* Named(int row, const char* short_name) {
    return FindObject(("000" + std::to_string(row) + short_name).c_str());
  }
  // True only if exactly one box mentions the code, so an error that is shown twice fails as well
  // as one that is not shown.
  bool ErrorShown(long code) {
    const std::string wanted = std::to_string(code);
    int n = 0;
    for (const auto& q : boxes_.asked()) n += q.text.find(wanted) != std::string::npos ? 1 : 0;
    return n == 1;
  }
};

// ---- Writer ------------------------------------------------------------------------------

TEST_F(Cases, EmptySheetWritesEverySectionAndAValidStream) {
  const std::string plain = Plain(1);
  for (const char* line : {"POS ", "PAGE ", "EXT ", "0 0 0 # 0 0 0 0 0 0\n", "ENDCT\n",
                           "BEGINDSD\nENDDSD\n", "BEGINSYM\nENDSYM\n"}) {
    EXPECT_NE(plain.find(line), std::string::npos) << line;
  }
  const std::string compressed = SaveToBytes(1);
  EXPECT_EQ(last_write_result_, 1);
  EXPECT_NE(compressed.find("COMPRESS\n"), std::string::npos);
  // The compressed stream must also read back without an error, even though it holds no object.
  EXPECT_EQ(ReadBytes(compressed, 2), 1);
  EXPECT_TRUE(Objects(2).empty());
}

TEST_F(Cases, SelectionWritesPortsOfSelectedComponentsAndNoLinkToUnselectedOnes) {
  KbObject* v1 = Make("Valve", 1, 102400, 102400, 153600, 143360, 1);
  KbObject* p1 = CreatePort(v1, 1, v1->box[0], v1->box[1], 20480, 0, kPortPneumatic, nullptr);
  KbObject* v2 = Make("Valve", 1, 307200, 102400, 358400, 143360);
  KbObject* p2 = CreatePort(v2, 1, v2->box[0], v2->box[1], -20480, 0, kPortPneumatic, nullptr);
  KbObject* v3 = Make("Valve", 1, 500000, 102400, 550000, 143360);
  KbObject* p3 = CreatePort(v3, 1, v3->box[0], v3->box[1], -20480, 0, kPortPneumatic, nullptr);
  Link(p1, p2);
  Link(p2, p3);  // between two unselected components
  // With the marks of the ports cleared, p1 can get into the file only through its selected
  // component v1.
  p1->mark = p2->mark = p3->mark = 0;
  const std::string plain = Plain(1, 1, 0, 0);
  // The line break in front keeps the line "CLASS Valve" out of the count.
  EXPECT_EQ(Count(plain, "\nValve "), 1);
  EXPECT_EQ(Count(plain, "\nPConnection "), 1);
  // Neither link has both ends in the selection: p1 leads to the unselected v2, and p2 and p3 are
  // both outside it.
  EXPECT_EQ(Count(plain, "LINK"), 0);
  ASSERT_EQ(ReadBytes(plain, 2), 1);
  EXPECT_EQ(Objects(2).size(), 2u);
}

TEST_F(Cases, SnapshotNamesUnselectedPeersAndWritesALinkBetweenSelectedOnesOnce) {
  KbObject* v1 = Make("Valve", 1, 102400, 102400, 153600, 143360, 1);
  KbObject* p1 = CreatePort(v1, 1, v1->box[0], v1->box[1], 20480, 0, kPortPneumatic, nullptr);
  KbObject* v2 = Make("Valve", 1, 307200, 102400, 358400, 143360, 1);
  KbObject* p2 = CreatePort(v2, 1, v2->box[0], v2->box[1], -20480, 0, kPortPneumatic, nullptr);
  KbObject* v3 = Make("Valve", 1, 500000, 102400, 550000, 143360, 0);
  KbObject* p3 = CreatePort(v3, 1, v3->box[0], v3->box[1], -20480, 0, kPortPneumatic, nullptr);
  Link(p1, p2);
  // SetSlot would replace p2 here, so the second peer is appended.
  kb::AppendSlot(p1, circuit_file::PeerSlot(), p3);  // p1 holds two peers
  kb::SetSlot(p3, circuit_file::PeerSlot(), p1);
  const std::string plain = Plain(1, 1, 1, 0);
  // The file uses names without the four characters of the sheet prefix.
  const std::string n1 = p1->name + 4, n2 = p2->name + 4, n3 = p3->name + 4;
  // Both ends are selected and both name each other, yet the link is written from p1's side alone.
  // The link to p3 is written although v3 is not selected, which is where a snapshot differs from
  // the plain selection in the test before.
  EXPECT_EQ(Count(plain, "LINK Wire " + n1 + " " + n2 + "\n"), 1);
  EXPECT_EQ(Count(plain, "LINK Wire " + n2 + " " + n1 + "\n"), 0);
  EXPECT_EQ(Count(plain, "LINK Wire " + n1 + " " + n3 + "\n"), 1);
}

TEST_F(Cases, EmptyTextPrimitiveIsSkippedAndClassesAreListedOnce) {
  Make("Valve", 1, 0, 0, 10240, 10240);
  KbObject* checked = Make("Valve", 1, 10240, 20480, 30720, 40960);
  KbObject* dxf = Make("DXF", 1, 0, 0, 10240, 10240);
  auto* text =
      static_cast<DxfTextPrimitive*>(GetDrawingListServices().AllocBlock(sizeof(DxfTextPrimitive)));
  *text = {};
  text->type = kDxfPrimitiveText;
  text->text = GetDrawingListServices().DupString("");
  auto* line =
      static_cast<DxfLinePrimitive*>(GetDrawingListServices().AllocBlock(sizeof(DxfLinePrimitive)));
  *line = {};
  line->type = kDxfPrimitiveLine;
  // The empty text stands first in the list, so the check also shows that skipping it does not end
  // the walk: the line behind it must still be written.
  text->next = line;
  SetSlotValue(dxf, circuit_file::DrawingSlot(), kKbNone,
               kb::WordOf(static_cast<DxfPrimitive*>(text)));
  const std::string plain = Plain(1);
  EXPECT_EQ(Count(plain, "CLASS Valve\n"), 1);
  // A text primitive's line would begin with 7, a line primitive's begins with 1.
  EXPECT_EQ(Count(plain, "\n7 "), 0);
  EXPECT_EQ(Count(plain, "SYM 0\n1 0 0 0 0\nENDSYM"), 1);
  EXPECT_NE(plain.find(std::string("Valve ") + (checked->name + 4) +
                       " 10240 20480 30720 40960 0 0 153603\n"),
            std::string::npos);
}

// The format goes line by line, so a break inside a value would make the rest of the value a line
// of its own. Each break becomes one blank, also at the end, where "Zeilen\r" turns into "Zeilen
// ".
TEST_F(Cases, LineBreaksInTextsAreWrittenAsBlanks) {
  KbObject* v = Make("Valve", 1, 0, 0, 10240, 10240);
  kb::SetSlot(v, "label_text", kb::Symbol{S("zwei\nZeilen\r")});
  // Descriptions count from 0 in memory and from 1 in the file, so index 1 is written as DESCR2.
  GetSheetRow(1)->descriptions[1] = "Beschreibung\nmit Umbruch";
  const std::string plain = Plain(1);
  EXPECT_NE(plain.find(" S label_text S zwei Zeilen \n"), std::string::npos);
  EXPECT_NE(plain.find("DESCR2 Beschreibung mit Umbruch\n"), std::string::npos);
  ASSERT_EQ(ReadBytes(plain, 2), 1);
  EXPECT_STREQ(kb::SlotText(Objects(2)[0], "label_text"), "zwei Zeilen ");
}

TEST_F(Cases, TooManyObjectsIsRefusedWithMessage155) {
  // The count comes from the test's services, so the limit is reached without creating that many
  // objects. 31500 is the highest number that is still saved, and a refused save ends after two
  // lines with the result 0.
  services_.object_count = 31501;
  const std::string refused = Plain(1);
  EXPECT_EQ(last_write_result_, 0);
  EXPECT_EQ(Lines(refused).size(), 2u);
  EXPECT_EQ(services_.messages.back(), std::make_pair(kMessageTooManyObjects, 1));
  services_.object_count = 31500;
  Plain(1);
  EXPECT_EQ(last_write_result_, 1);
}

// ---- Reader ------------------------------------------------------------------------------

struct BoxCase {
  const char* line;
  std::array<int, 4> box;
  int angle;
  int length;
};

TEST_F(Cases, ObjectLinesInGridUnitsAreScaledAndOrientationsDivided) {
  // Small coordinates are grid units and are multiplied by 1024, so 10 becomes 10240. A single
  // large one, such as the 2048 of the second case, leaves the whole box as it is. Angles are
  // divided when large, 92160 / 1024 = 90, while 270 stays. Lengths follow the boxes: 5 becomes
  // 5120 and -3 becomes -3072, but 4096 is kept. The last two cases have no object name, and the
  // very last also has numbers in front of the class.
  const BoxCase cases[] = {
      {"Valve a 10 20 30 40 0 0 0", {10240, 20480, 30720, 40960}, 0, 0},
      {"Valve a 10 20 2048 40 0 0 0", {10, 20, 2048, 40}, 0, 0},
      {"Valve a 10240 0 20480 10240 92160 5 0", {10240, 0, 20480, 10240}, 90, 5120},
      {"Valve a 10240 0 20480 10240 270 4096", {10240, 0, 20480, 10240}, 270, 4096},
      {"Valve 10240 0 20480 10240 45 -3", {10240, 0, 20480, 10240}, 45, -3072},
      {"1 2 3 Valve 10240 0 20480 10240 0 0", {10240, 0, 20480, 10240}, 0, 0},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(ReadBody(std::string(c.line) + "\n0 0 0 # 0 0 0 0 0 0\n", 2, 0, 0), 1);
    // The cases share sheet 2, so the object just read is the last one there.
    KbObject* o = Objects(2).back();
    EXPECT_EQ((std::array<int, 4>{o->box[0], o->box[1], o->box[2], o->box[3]}), c.box);
    EXPECT_EQ(kb::ReadSlot<int>(o, circuit_file::AngleSlot()), c.angle);
    EXPECT_EQ(kb::ReadSlot<int>(o, circuit_file::LengthSlot()), c.length);
  }
}

TEST_F(Cases, PointLinesAreScaledAndOutlineLinesAreNoPointLines) {
  ASSERT_EQ(ReadBody("PConnection p 102400 102400 112640 112640 0 0 0\n1 2 3 4\n"
                     "OUTLINE_LIST_ON\n5 6 7 8\nOUTLINE_ENDED\n2048 0 0 0\n0 0 0 # 0 0 0 0 0 0\n",
                     2),
            1);
  KbObject* p = Named(2, "p");
  ASSERT_NE(p, nullptr);
  const std::vector<LineSegment> expected = {{103424, 104448, 115712, 116736},
                                             {104448, 102400, 112640, 112640}};
  EXPECT_EQ(ReadLineGeometry(p), expected);
}

TEST_F(Cases, OnlyTheFirstPreviewLineIsFollowedByPictureBytes) {
  std::string body = "PREVIEW 3\n";
  // The first picture has a length of four bytes, low byte first, and then its 3 bytes. The
  // explicit size 4 is needed because the string constructor would otherwise stop at the first
  // zero byte. The second PREVIEW line has no bytes behind it: a reader that skipped 5 there would
  // damage the Valve line.
  body += std::string("\x03\x00\x00\x00", 4) + "abc" +
          "ENDPICT\nPREVIEW 5\nValve a 1 2 3 4 0 0 0\n0 0 0 # 0 0 0 0 0 0\n";
  ASSERT_EQ(ReadBody(body, 2), 1);
  EXPECT_NE(Named(2, "a"), nullptr);
}

TEST_F(Cases, BlocksWithoutOwnerAreDroppedAndPrimitiveErrorsShowOnce) {
  // The object d asks for drawing 1, so the list of SYM 0 has no owner and is dropped. Under SYM 1
  // only the first line is complete. Each of the kinds 1 to 7 then appears with too few numbers,
  // kind 1 twice, and still each error may be shown only once.
  const std::string body =
      "DXF d 0 0 10240 10240 0 0 0\n S dxf_prim_list V 1\n0 0 0 # 0 0 0 0 0 "
      "0\nENDCT\nBEGINDSD\nENDDSD\nBEGINSYM\n"
      "SYM 0\n1 1 2 3 4\n7 1 2 3 4 5 6 7 lost\nSYM 1\n1 5 6 7 8\n1 9\n2 1\n3 1\n4 1\n5 1\n6 1\n7 "
      "1\n1 9\nENDSYM\n";
  ASSERT_EQ(ReadBody(body, 2), 1);
  KbObject* d = Named(2, "d");
  auto* list = kb::PointerOf<DxfLinePrimitive>(GetSlotValue(d, circuit_file::DrawingSlot()));
  ASSERT_NE(list, nullptr);
  // The 5 comes from SYM 1, where SYM 0 would have given 1. The incomplete lines have added
  // nothing behind it.
  EXPECT_EQ(list->x1, 5);
  EXPECT_EQ(list->next, nullptr);
  for (long code : {2346L, 2352L, 2358L, 2370L, 2376L, 2364L, 2390L})
    EXPECT_TRUE(ErrorShown(code)) << code;
}

TEST_F(Cases, InsertedObjectsGoOnTheCurrentLayerAndStaySelected) {
  // The sheet gets its layer block here, so that there is a current layer for the insertion to
  // use.
  GetSheetRow(1)->layers = std::make_unique<SheetLayerBlock>();
  GetSheetRow(1)->layers->current_layer = 5;
  GetSheetRow(1)->layers->show_mask = GetSheetRow(1)->layers->edit_mask = 1;
  ASSERT_EQ(
      ReadBody(
          "Valve a 1 2 3 4 0 0 0\n S layer I 3\nPConnection p 1 2 3 4 0 0 0\n0 0 0 # 0 0 0 0 0 0\n",
          1, 1, 0),
      1);
  const std::vector<KbObject*> read = Objects(1);
  ASSERT_EQ(read.size(), 2u);
  // The file's layer 3 gives way to the sheet's current layer 5.
  EXPECT_EQ(kb::ReadSlot<int>(read[0], circuit_file::LayerSlot()), 5);
  EXPECT_EQ(read[0]->mark, 1);
  EXPECT_EQ(read[1]->mark, 0);  // ports are not selected
  // Layer n has bit n - 1, so layer 5 adds 16 to the mask. The layer is switched on because the
  // inserted objects would otherwise be hidden.
  EXPECT_EQ(GetSheetRow(1)->layers->show_mask, 1 | 16);
}

TEST_F(Cases, NameFormLinksAndFilesWithoutEndOfConnectionsKeepTheirObjects) {
  ASSERT_EQ(
      ReadBody("PConnection p1 1 2 3 4 0 0 0\nPConnection p2 1 2 3 4 0 0 0\n0 0 0 # 0 0 0 0 0 0\n"
               "LINK PLine p1 p2\n S line_width I 7\n",
               2),
      1);
  KbObject* p1 = Named(2, "p1");
  KbObject* p2 = Named(2, "p2");
  ASSERT_TRUE(p1 && p2);
  EXPECT_EQ(kb::SlotObject(p1, circuit_file::PeerSlot()), p2);
  KbObject* wire = kb::SlotObject(p2, circuit_file::WireSlot());
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(kb::ReadSlot<int>(wire, "line_width"), 7);
}

TEST_F(Cases, JunctionsWithoutPortGetOne) {
  ASSERT_EQ(
      ReadBody("PTriconnection j 102400 102400 112640 112640 0 0 0\n0 0 0 # 0 0 0 0 0 0\n", 2), 1);
  // The body has no line for a port, so the one found in this slot was made by the reader.
  KbObject* port = kb::SlotObject(Named(2, "j"), circuit_file::JunctionPortSlot());
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->mark, 4);
  EXPECT_TRUE(IsInstanceOf(port, "PConnection"));
}

TEST_F(Cases, HeaderGivesDateAndTimeAndReportsAnotherKindOnce) {
  std::FILE* f = std::tmpfile();
  // The time has blanks in front of its one-digit parts, "10: 5: 7", and they must not stop the
  // parsing. The stamp holds day, month, year, hour, minute and second.
  const std::string header = "Kestrane Schaltkreis2 12.1.2024 10: 5: 7\nOBJ DXF\n";
  std::fwrite(header.data(), 1, header.size(), f);
  std::rewind(f);
  int stamp[6] = {};
  EXPECT_EQ(ReadCircuitFileHeader(f, stamp, "Schaltkreis2", 1), 1);
  EXPECT_EQ((std::vector<int>(stamp, stamp + 6)), (std::vector<int>{12, 1, 2024, 10, 5, 7}));
  std::rewind(f);
  EXPECT_EQ(ReadCircuitFileHeader(f, stamp, "Schaltkreis1", 0), 0);
  EXPECT_EQ(ReadCircuitFileHeader(f, stamp, "Wissensbasis", 1), 0);
  std::fclose(f);
  // Two calls were refused for another kind, but only the one whose last argument is 1 may report
  // it.
  EXPECT_EQ(std::count(services_.messages.begin(), services_.messages.end(),
                       std::make_pair(kMessageOtherFileKind, 0)),
            1);
}

TEST_F(Cases, TwoEntriesInOneFileEachDefineTheirObject) {
  const std::string entry1 =
      "Valve a 1 2 3 4 0 0 0\n0 0 0 # 0 0 0 0 0 0\nENDCT\nBEGINDSD\nENDDSD\nBEGINSYM\nENDSYM\n";
  const std::string entry2 =
      "Motor b 1 2 3 4 0 0 0\n0 0 0 # 0 0 0 0 0 0\nENDCT\nBEGINDSD\nENDDSD\nBEGINSYM\nENDSYM\n";
  std::FILE* f = std::tmpfile();
  std::fwrite(entry1.data(), 1, entry1.size(), f);
  std::fwrite(entry2.data(), 1, entry2.size(), f);
  // Both entries lie in one file, and each read starts at the offset of its entry. The first has
  // to stop at its own ENDSYM: if it ran on into the second entry, the Motor would be defined
  // twice and the count below would be 3.
  for (long offset : {0L, static_cast<long>(entry1.size())}) {
    std::fseek(f, offset, SEEK_SET);
    SetReadMode(kReadEnciphered);
    ASSERT_EQ(ReadCircuitFileBody(0, f, 1, 0, -1), 1);
  }
  std::fclose(f);
  const std::vector<KbObject*> read = Objects(0);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_TRUE(IsInstanceOf(read[0], "Valve"));
  EXPECT_TRUE(IsInstanceOf(read[1], "Motor"));
  EXPECT_EQ(read[0]->mark, 1);
  EXPECT_EQ(read[1]->mark, 1);
}

TEST_F(Cases, SheetPartLinesTheReaderDoesNotTakeAreSkipped) {
  GetSheetRow(1)->descriptions[0] = "Eigene";
  // The long DESCR1 line has a word, a name and seven numbers like an object line, so it could be
  // taken for one. On an insertion the sheet keeps its own description and gets no layers from the
  // file.
  ASSERT_EQ(
      ReadBody("DESCR1 Anlage 1 2 3 4 5 6 7\nPAGE 1 2 3 4 5\nLAYNAM 0 x\n0 0 0 # 0 0 0 0 0 0\n", 1,
               1, 0),
      1);
  EXPECT_TRUE(Objects(1).empty());
  EXPECT_EQ(GetSheetRow(1)->descriptions[0], std::optional<std::string>("Eigene"));
  EXPECT_FALSE(GetSheetRow(1)->layers);
  ASSERT_EQ(
      ReadBody("DESCR1 Neu\nDESCR1 Anlage 1 2 3 4 5 6 7\nLAYNAM 3\n0 0 0 # 0 0 0 0 0 0\n", 2, 0, 0),
      1);
  // In the other mode the sheet takes its description from the file. The DESCR1 line with the
  // numbers neither replaces "Neu" nor creates an object.
  EXPECT_TRUE(Objects(2).empty());
  EXPECT_EQ(GetSheetRow(2)->descriptions[0], std::optional<std::string>("Neu"));
  ASSERT_TRUE(GetSheetRow(2)->layers);  // a name past the line's end is empty
  EXPECT_EQ(GetSheetRow(2)->layers->names[3], "");
}

TEST_F(Cases, ClassLinesChangeTheClassAndCreateNothing) {
  // No object appears on the sheet, yet the slot line still has a target: it sets power on the
  // class Machine itself.
  ASSERT_EQ(ReadBody("Machine x 0 0 0 0 0 0 0\n S power I 12\n0 0 0 # 0 0 0 0 0 0\n", 2), 1);
  EXPECT_TRUE(Objects(2).empty());
  EXPECT_EQ(kb::ReadSlot<int>(FindObject("Machine"), "power"), 12);
}

TEST_F(Cases, KnowledgeBaseSheetsWritePortObjectsListedUnderTheirOwnIndexes) {
  GetSheetRow(3)->type = kSheetKnowledgeBase;
  Run({"OCO(Pump [Valve])"});
  KbObject* pump = FindObject("Pump");
  pump->sheet_row = 3;
  pump->box[0] = 102400, pump->box[1] = 102400, pump->box[2] = 122880, pump->box[3] = 112640;
  kb::SetSlot(pump, circuit_file::ScaleSlot(), 100);
  for (int k : {1, 2}) {
    const std::string slot = "pdef" + std::to_string(k);
    kb::SetSlot(pump, slot.c_str(), 1);
    kb::SetFacet(pump, slot.c_str(), "port_kind", 6);
    // The offsets count from the middle of the Pump's box, which is 112640, 107520. The first port
    // has its middle at 112640 - 10240 = 102400 and reaches 5120 to each side, which gives the box
    // 97280 102400 107520 112640 expected below.
    kb::SetFacet(pump, slot.c_str(), "x", k == 1 ? -10240 : 10240);
    kb::SetFacet(pump, slot.c_str(), "y", 0);
  }
  const std::string plain = Plain(3);
  // Half width 10,240, scale 100: x2 = x1 + (10,240 * 200 + 256) / 100.
  EXPECT_NE(plain.find("Pump x 102400 102400 122882 112642 0 0 "), std::string::npos);
  EXPECT_NE(plain.find("PConnection x 97280 102400 107520 112640 0 0\n"), std::string::npos);
  EXPECT_NE(plain.find("gate1 x 0 1\ngate2 x 0 2\n"), std::string::npos);
  ASSERT_EQ(ReadBytes(plain, 2, 0, 0), 1);
  const std::vector<KbObject*> read = Objects(2);
  // The Pump and one port for each of the two definitions. The gate lines tie the ports to it by
  // index, so the Pump lists two ports and the last port names the Pump as its owner.
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(GetSlotValueCount(read[0], circuit_file::PortListSlot()), 2);
  EXPECT_EQ(kb::SlotObject(read[2], circuit_file::OwnerSlot()), read[0]);
}

}  // namespace
}  // namespace circuit_file_test
