// A circuit built slot by slot, saved in full (short and long stream window, uncompressed),
// read back under its names and compared; saved again it gives the same lines.
#include <algorithm>
#include <functional>

#include "kb/kb_seed_callbacks.h"
#include "kb/ports_slot_access.h"
#include "tests/sheets/circuit_files/circuit_file_fixture.h"

namespace circuit_file_test {
namespace {

// The builder is shared state that holds one list at a time. It is emptied before and after, and
// the head is taken before the second reset, so the finished list belongs to the caller and the
// next one starts from nothing.
DxfPrimitive* BuildList(const std::function<void()>& add) {
  ResetDxfPrimitiveListBuilder();
  add();
  TerminateDxfPrimitiveList(nullptr);
  DxfPrimitive* head = GetDxfPrimitiveListHead();
  ResetDxfPrimitiveListBuilder();
  return head;
}

// The slot stores the address of the text, so the bytes need a block that outlives this call, as
// the string's own buffer would not. The extra byte is the terminating null.
char* Block(const std::string& text) {
  char* copy = static_cast<char*>(AllocBlock(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

class RoundTrip : public CircuitFileTest {
 protected:
  // Creates an instance, enters the row in the object itself and sets its box as left, top, right,
  // bottom, in the same order as the arguments.
  KbObject* Make(const char* class_name, int row, int x1, int y1, int x2, int y2) {
    KbObject* o = CreateSheetInstance(class_name, row);
    o->sheet_row = static_cast<std::uint8_t>(row);
    o->box[0] = x1, o->box[1] = y1, o->box[2] = x2, o->box[3] = y2;
    return o;
  }
  // Joins two ports as a drawn connection: each port names the other as its peer, both name the
  // wire, and the wire names both ends. The wire's name is a's full name and b's without its four
  // sheet digits, so 0001A and 0001B give 0001A-B.
  KbObject* Link(KbObject* a, KbObject* b, int row) {
    const std::string name = std::string(a->name) + "-" + (b->name + 4);
    KbObject* wire = CreateNamedInstanceOf(FindObject("PLine"), row, name.c_str());
    wire->sheet_row = static_cast<std::uint8_t>(row);
    kb::SetSlot(wire, circuit_file::PeerSlot(), b);
    kb::SetSlot(wire, circuit_file::EndSlot1(), a);
    kb::SetSlot(wire, circuit_file::EndSlot2(), b);
    kb::SetSlot(a, circuit_file::PeerSlot(), b);
    kb::SetSlot(b, circuit_file::PeerSlot(), a);
    kb::SetSlot(a, circuit_file::WireSlot(), wire);
    kb::SetSlot(b, circuit_file::WireSlot(), wire);
    return wire;
  }

  // The circuit of the round trip on `row`; returns the port whose line has one point.
  KbObject* BuildCircuit(int row) {
    SheetRow* sheet = GetSheetRow(row);
    // The second description stays unset, so the read has to bring it back as absent and not as an
    // empty text.
    sheet->descriptions[0] = "Anlage 1";
    sheet->descriptions[2] = "Dritte Zeile";
    sheet->paper_format = 3, sheet->page_value = 1, sheet->paper_width_mm = 420,
    sheet->paper_height_mm = 297;
    sheet->layers = std::make_unique<SheetLayerBlock>();
    sheet->layers->names[0] = "Grundlage";
    sheet->layers->names[3] = "Elektrik und Pneumatik";
    // The two masks differ, so that one taken for the other does not go unseen.
    sheet->layers->show_mask = 0x0F, sheet->layers->edit_mask = 0x07;
    sheet->layers->pens = {1, 2, 3, 4, 5, 6, 7, 8};

    KbObject* v1 = Make("Valve", row, 102400, 102400, 153600, 143360);
    kb::SetSlot(v1, circuit_file::AngleSlot(), 90);
    // 1e-7 has no exact binary form and needs 17 significant digits to come back as the same
    // double; the test looks for it as 9.9999999999999995e-08.
    kb::SetSlot(v1, "pressure", 1e-7);
    kb::SetSlot(v1, "pressure_set", true);
    kb::SetSlot(v1, "label_text", kb::Symbol{S("Ventil A \xe4")});
    kb::SetSlot(v1, "on", true);
    kb::SetSlot(v1, "count", 3);
    // The slot holds a number and is marked undefined at the same time. The value line cannot tell
    // that, so the mark has to come back through a facet line of its own.
    kb::SetSlot(v1, "unset_float", 2.5);
    kb::SetFacet(v1, "unset_float", circuit_file::UndefinedFacet(), true);
    kb::SetSlot(v1, circuit_file::LayerSlot(), 2);
    CreatePort(v1, row, v1->box[0], v1->box[1], -20480, 0, kPortPneumatic, nullptr);
    KbObject* p12 = CreatePort(v1, row, v1->box[0], v1->box[1], 20480, 0, kPortPneumatic, nullptr);

    KbObject* v2 = Make("Valve", row, 307200, 102400, 358400, 143360);
    kb::SetSlot(v2, "pressure", -1234.5);
    // An empty text is a value too: the slot must come back present and empty, unlike a slot that
    // was not set.
    kb::SetSlot(v2, "label_text", kb::Symbol{S("")});
    KbObject* p21 = CreatePort(v2, row, v2->box[0], v2->box[1], -20480, 0, kPortPneumatic, nullptr);
    KbObject* p22 = CreatePort(v2, row, v2->box[0], v2->box[1], 20480, 0, kPortPneumatic, nullptr);

    KbObject* wire = Link(p12, p21, row);
    kb::SetSlot(wire, "line_label", kb::Symbol{S("L1")});
    kb::SetSlot(wire, "line_width", 2);
    // Three segments, each starting where the one before ended. The first starts at x 148480,
    // which is the middle of v1's box, 128000, plus the port's offset of 20480, and at the box's
    // middle height, 122880.
    AppendLineSegment(p12, {148480, 122880, 200000, 122880});
    AppendLineSegment(p12, {200000, 122880, 200000, 150000});
    AppendLineSegment(p12, {200000, 150000, 302080, 150000});

    KbObject* junction = Make("PTriconnection", row, 409600, 122880, 419840, 133120);
    KbObject* junction_port = CreatePort(junction, row, junction->box[0], junction->box[1], 0, 0,
                                         kPortPneumatic, nullptr);
    kb::SetSlot(junction, circuit_file::JunctionPortSlot(), junction_port);
    junction_port->mark = 4;
    Link(p22, junction_port, row);
    AppendLineSegment(p22, {363520, 122880, 409600, 122880});  // one point: not saved

    KbObject* text = Make("TEXT", row, 102400, 40960, 204800, 61440);
    kb::AppendSlot(text, circuit_file::TextListSlot(), kb::Symbol{S("Zeile eins")});
    // The blanks at both ends belong to the text; a reader that trimmed its lines would lose them.
    kb::AppendSlot(text, circuit_file::TextListSlot(), kb::Symbol{S("  Zeile zwei ")});
    kb::SetSlot(text, circuit_file::TextCompSlot(), v1);

    // The box is the union of its members: x from 102400 to the text's right edge at 204800, y
    // from the text's top at 40960 to the valve's bottom at 143360.
    KbObject* inner = Make("group", row, 102400, 40960, 204800, 143360);
    for (KbObject* m : {v1, text}) {
      // Membership is kept on both sides: the group lists the member and the member points back to
      // the group. Both have to be set for a circuit whose links agree.
      kb::AppendSlot(inner, circuit_file::MemberSlot(), m);
      kb::SetSlot(m, circuit_file::GroupLinkSlot(), inner);
    }
    // A group inside a group: inner is a member here like v2, and the right edge grows to v2's
    // 358400. Reading it back needs the link between two groups as well as those to components.
    KbObject* outer = Make("group", row, 102400, 40960, 358400, 143360);
    for (KbObject* m : {inner, v2}) {
      kb::AppendSlot(outer, circuit_file::MemberSlot(), m);
      kb::SetSlot(m, circuit_file::GroupLinkSlot(), outer);
    }

    // The frame lists both valves, but they get no link back to it here, unlike the members of a
    // group.
    KbObject* frame = Make("DIAGRAM", row, 0, 204800, 409600, 409600);
    kb::AppendSlot(frame, circuit_file::DiagramCompSlot(), v1);
    kb::AppendSlot(frame, circuit_file::DiagramCompSlot(), v2);

    KbObject* dxf = Make("DXF", row, 512000, 102400, 614400, 204800);
    // The slot holds the list head as a bare address, so what must survive the file is the list it
    // leads to, not the word itself. The list has one primitive of each of seven kinds, among them
    // a negative radius, and a text with doubled blanks and a byte above ASCII.
    SetSlotValue(dxf, circuit_file::DrawingSlot(), kKbNone, kb::WordOf(BuildList([] {
                   AddLinePrimitive(0, 0, 1024, 2048);
                   AddStyledLinePrimitive(1, 2, 3, 4, 5, 0x00FF00, 3);
                   AddCirclePrimitive(100, 200, -300, 0xFF, 2, "0", 0);
                   AddArcPrimitive(10, 20, 30, 0, 92160, 2, 0x10, 4);
                   AddSolidPrimitive(1, 2, 3, 4, 5, 6, 7, 8, 0x123456);
                   AddDotPrimitive(7, 8, 9, 0xABCDEF, 2, "0", 0);
                   AddTextPrimitive(11, 12, 13, 1, 2, 0x0000FF, 90, "Text mit  zwei Blanks \xfc");
                 })));
    // The numbers 2 and 17 leave a gap, so a reader that counted the lists instead of keeping
    // their numbers would bring the last one back under another name.
    SetSlotValue(dxf, "dxf_prim_list2", kKbNone,
                 kb::WordOf(BuildList([] { AddLinePrimitive(-5, -6, -7, -8); })));
    SetSlotValue(dxf, "dxf_prim_list17", kKbNone,
                 kb::WordOf(BuildList([] { AddCirclePrimitive(1, 1, 5, 0, 2, "0", 0); })));
    // The lines cover a tab and doubled blanks, bytes above ASCII, an empty line and one of 40000
    // characters, which is more than a signed 16-bit length can hold.
    for (const std::string& line : {std::string("a\tb  c"), std::string("\xe4\xf6\xfc \x80\xff"),
                                    std::string(), std::string(40000, 'x')}) {
      AddSlotValue(dxf, circuit_file::DiagramLinesSlot(), 0, kKbNone, kb::WordOf(Block(line)));
    }
    return p22;
  }

  // The option is shared, so it is set back to true before returning, whatever the save gave. The
  // result of the save is left in last_write_result_ for the caller to check.
  std::string SaveUncompressed(int row) {
    GetCircuitLineIo().compress_option = false;
    std::string bytes = SaveToBytes(row);
    GetCircuitLineIo().compress_option = true;
    return bytes;
  }
};

TEST_F(RoundTrip, EverySlotLineKindSurvivesAndTheSecondSaveIsTheSame) {
  KbObject* one_point = BuildCircuit(1);
  const std::string first = SaveUncompressed(1);
  ASSERT_EQ(last_write_result_, 1);
  // The file is read into another row than the one it came from, so both circuits exist side by
  // side and can be dumped and compared.
  ASSERT_EQ(ReadBytes(first, 2), 1) << static_cast<int>(LastCircuitReadFailure());
  // A line of one point is not saved: the connection pass draws it again.
  DeleteLineGeometry(one_point);
  EXPECT_EQ(Dump(2), Dump(1));
  EXPECT_EQ(GetSheetRow(2)->descriptions[0], std::optional<std::string>("Anlage 1"));
  EXPECT_FALSE(GetSheetRow(2)->descriptions[1]);
  ASSERT_TRUE(GetSheetRow(2)->layers);
  EXPECT_EQ(GetSheetRow(2)->layers->names[3], "Elektrik und Pneumatik");
  EXPECT_EQ(GetSheetRow(2)->layers->pens[7], 8);
  EXPECT_EQ(GetSheetRow(2)->paper_width_mm, 420);

  const std::string second = SaveUncompressed(2);
  std::vector<std::string> a = Lines(first), b = Lines(second);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 1; i < a.size(); ++i) {
    if (a[i].rfind("POS ", 0) == 0 ||
        a[i].rfind(circuit_file::Text(names::kStrViewOptionsKeyword), 0) == 0)
      continue;
    EXPECT_EQ(a[i], b[i]) << "line " << i;
  }
  // Comparing two saves cannot show a mistake that both of them make, so a few lines are also
  // checked against their literal text.
  const std::string text(first);
  EXPECT_NE(text.find(" S pressure F 9.9999999999999995e-08\n"), std::string::npos);
  EXPECT_NE(text.find(" S pressure_set B T\n"), std::string::npos);
  EXPECT_NE(text.find(" F unset_float undefined BOOLEAN T\n"), std::string::npos);
  EXPECT_NE(text.find(" S dsd_prim_list V 0\n"), std::string::npos);
}

// Lists listed as saved slots (a sheet whose classes list every slot, a port's four geometry
// lists among them): a slot line holds one value, so a list writes none. Written as one, the
// list's address came back as the first point of the wire.
TEST_F(RoundTrip, AListAmongTheSavedSlotsWritesNoValueLine) {
  BuildCircuit(1);
  const char* geometry[] = {
      PredefinedSymbol(names::kSymGeometryX1), PredefinedSymbol(names::kSymGeometryX2),
      PredefinedSymbol(names::kSymGeometryY1), PredefinedSymbol(names::kSymGeometryY2)};
  // The slots are listed as saved after the circuit is built and before it is written, so the
  // lists already in the ports are covered.
  for (const char* slot : geometry) Saved("PConnection", slot);
  Saved("Valve", "readings");
  Saved("Valve", "levels");
  Saved("Valve", "names");
  KbObject* valve = nullptr;
  KbObject* drawn = nullptr;
  // Takes the first valve on sheet 1, and the last port whose line has at least two entries, since
  // a line of one is not saved and could not be compared after reading.
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o->sheet_row != 1) continue;
    if (!valve && IsInstanceOf(o, "Valve")) valve = o;
    if (LineGeometryCount(o) >= 2) drawn = o;
  }
  ASSERT_NE(valve, nullptr);
  ASSERT_NE(drawn, nullptr);
  // One list of whole numbers, one of floating-point numbers and one of symbols, each with two
  // elements, so that the rule is tried for three value types.
  for (int v : {7, 8}) kb::AppendSlot(valve, "readings", v);
  for (double v : {1.5, 2.5}) kb::AppendSlot(valve, "levels", v);
  for (const char* v : {"a", "b"}) kb::AppendSlot(valve, "names", kb::Symbol{S(v)});
  const std::vector<LineSegment> line = ReadLineGeometry(drawn);

  const std::string saved = SaveUncompressed(1);
  ASSERT_EQ(last_write_result_, 1);
  for (const char* slot :
       {geometry[0], geometry[1], geometry[2], geometry[3], "readings", "levels", "names"}) {
    // The blank after the name makes the search match the whole slot name. The second search
    // covers the companion slot with "_set" at its end, which a single value such as pressure may
    // have.
    EXPECT_EQ(saved.find(std::string(" S ") + slot + " "), std::string::npos) << slot;
    EXPECT_EQ(saved.find(std::string(" S ") + slot + "_set "), std::string::npos) << slot;
  }
  ASSERT_EQ(ReadBytes(saved, 2), 1) << static_cast<int>(LastCircuitReadFailure());
  // The read gives objects the number of their new sheet, so 0001 at the front becomes 0002 and
  // the rest of the name stays.
  KbObject* read = FindObject(("0002" + std::string(drawn->name + 4)).c_str());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(ReadLineGeometry(read), line);
}

// A function diagram of more lines than a list holds keeps as many as fit; the rest are let
// go, not lost in memory (the leak check of the sanitizer build sees them).
// A drawing type the object holds itself, which its class does not list for saving, comes back:
// without it the object read back (reopened or pasted) is neither framed, hit nor moved.
TEST_F(RoundTrip, ADrawingTypeTheObjectHoldsItselfComesBack) {
  KbObject* valve = Make("Valve", 1, 102400, 102400, 153600, 143360);
  // The value is set on the instance alone, and nothing here lists the slot for the class, so it
  // can reach the file only if the writer looks at the object's own slots.
  kb::SetSlot(valve, circuit_file::DrawTypeSlot(), 5);
  const std::string saved = SaveUncompressed(1);
  ASSERT_EQ(last_write_result_, 1);
  EXPECT_NE(saved.find(std::string(" S ") + circuit_file::DrawTypeSlot() + " I 5\n"),
            std::string::npos);
  ASSERT_EQ(ReadBytes(saved, 2), 1) << static_cast<int>(LastCircuitReadFailure());
  KbObject* read = nullptr;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (ObjectTableEntry(i)->sheet_row == 2 && IsInstanceOf(ObjectTableEntry(i), "Valve"))
      read = ObjectTableEntry(i);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(kb::ReadSlot<int>(read, circuit_file::DrawTypeSlot()), std::optional<int>(5));
}

// Attribute pairs (a component's, listed as saved or not) and a parts list's column
// arrangement (texts) come back element for element, empty values and blanks kept, and the
// second save writes the same lines.
TEST_F(RoundTrip, AttributeListsComeBackWithTheirEmptyValues) {
  // Only the valve's class lists the slot as saved. The text and the rectangle go without, and
  // their attributes must come back all the same.
  Saved("Valve", "attrib");
  KbObject* valve = Make("Valve", 1, 102400, 102400, 153600, 143360);
  KbObject* text = Make("TEXT", 1, 204800, 102400, 307200, 143360);
  KbObject* list = Make("CAD_RECT", 1, 0, 204800, 409600, 307200);
  // Three names with their values, two of the values empty. Dropping an empty one would shift the
  // names after it into the place of values.
  const std::vector<std::string> pairs = {"Typ", "5/2", "Hersteller", "", " Farbe  rot ", ""};
  for (const std::string& a : pairs) kb::AppendSlot(valve, "attrib", kb::Symbol{S(a.c_str())});
  // Three elements do not make pairs; the list has to come back as it is, without being cut or
  // filled up to an even count.
  for (const char* a : {"Typ", "5/2", "odd"}) kb::AppendSlot(text, "attrib", kb::Symbol{S(a)});
  // Plain strings where the other two lists hold symbols, so the type is checked as well. "-4"
  // looks like a number but must come back as text.
  for (const char* a : {"Typ", "3", "Menge", "-4"}) kb::AppendSlot(list, "attrib", a);
  // A list under another name that is not listed as saved; after the read its count is expected to
  // be -1, so it was not written with the attributes.
  kb::AppendSlot(text, "plain_list", kb::Symbol{S("not saved")});
  kb::AppendSlot(text, "plain_list", kb::Symbol{S("either")});
  const std::string first = SaveUncompressed(1);
  ASSERT_EQ(last_write_result_, 1);
  // An empty value still has its line, with the blank after the type letter and nothing behind it.
  // A line feed straight after the S would not match.
  EXPECT_NE(first.find(" L attrib S Hersteller\n L attrib S \n"), std::string::npos) << first;
  EXPECT_NE(first.find(" L attrib T -4\n"), std::string::npos);
  ASSERT_EQ(ReadBytes(first, 2), 1) << static_cast<int>(LastCircuitReadFailure());
  auto read = [](const char* class_name) -> KbObject* {
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (ObjectTableEntry(i)->sheet_row == 2 && IsInstanceOf(ObjectTableEntry(i), class_name))
        return ObjectTableEntry(i);
    return nullptr;
  };
  // The type belongs to the slot and not to the element, so it is paired with each value to turn
  // it into text. A missing slot has a count of -1 and gives an empty vector.
  auto texts = [](KbObject* o) {
    std::vector<std::string> out;
    for (int i = 0; i < GetSlotValueCount(o, "attrib"); ++i)
      out.push_back(kb::TextOf({GetSlotValueType(o, "attrib"), GetSlotListValue(o, "attrib", i)}));
    return out;
  };
  ASSERT_NE(read("Valve"), nullptr);
  ASSERT_NE(read("TEXT"), nullptr);
  ASSERT_NE(read("CAD_RECT"), nullptr);
  EXPECT_EQ(texts(read("Valve")), pairs);
  EXPECT_EQ(texts(read("TEXT")), (std::vector<std::string>{"Typ", "5/2", "odd"}));
  EXPECT_EQ(texts(read("CAD_RECT")), (std::vector<std::string>{"Typ", "3", "Menge", "-4"}));
  EXPECT_EQ(GetSlotValueType(read("Valve"), "attrib"), kKbSymbolValue);
  EXPECT_EQ(GetSlotValueType(read("CAD_RECT"), "attrib"), kKbString);
  EXPECT_EQ(GetSlotValueCount(read("TEXT"), "plain_list"), -1);
  EXPECT_EQ(Lines(SaveUncompressed(2)).size(), Lines(first).size());
  const std::vector<std::string> a = Lines(first), b = Lines(SaveUncompressed(2));
  // The size check above does not end the test when it fails, so the loop is bounded by both
  // files. It compares the list lines alone.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i].rfind(" L ", 0) == 0) EXPECT_EQ(a[i], b[i]) << "line " << i;
}

// A port whose class lists its line geometry among the saved slots (as a tool that saves every
// own slot does) reads back with exactly the points it had: the point lines carry the line, and
// a list has no single value for an INT slot line to give.
TEST_F(RoundTrip, ALineWhoseListsAreMarkedSavedReadsBackWithItsOwnPoints) {
  KbObject* v1 = Make("Valve", 1, 102400, 102400, 153600, 143360);
  KbObject* v2 = Make("Valve", 1, 307200, 102400, 358400, 143360);
  KbObject* a = CreatePort(v1, 1, v1->box[0], v1->box[1], 20480, 0, kPortPneumatic, nullptr);
  KbObject* b = CreatePort(v2, 1, v2->box[0], v2->box[1], -20480, 0, kPortPneumatic, nullptr);
  Link(a, b, 1);
  // The line runs from one port to the other: it starts at v1's middle, 128000 + 20480 = 148480,
  // and ends at v2's middle, 332800 - 20480 = 312320.
  const std::vector<LineSegment> line = {{148480, 122880, 200000, 122880},
                                         {200000, 122880, 200000, 150000},
                                         {200000, 150000, 312320, 150000}};
  for (const LineSegment& s : line) AppendLineSegment(a, s);
  for (int symbol : {names::kSymGeometryX1, names::kSymGeometryX2, names::kSymGeometryY1,
                     names::kSymGeometryY2}) {
    const char* slot = circuit_slots::Sym(symbol);
    // The slot is marked in two ways, in the list of the port's class and by a facet on the port
    // itself, so neither way may lead to a value line.
    Saved(a->parents[0]->name, slot);
    kb::SetFacet(a, slot, circuit_file::SaveFacet(), true);
  }
  const std::string saved = SaveUncompressed(1);
  ASSERT_EQ(last_write_result_, 1);
  ASSERT_EQ(ReadBytes(saved, 2), 1) << static_cast<int>(LastCircuitReadFailure());
  // Collects the lines of all objects on sheet 2 instead of looking for one name. Exactly one may
  // be found: the far port and the wire must not have been given geometry as well.
  std::vector<std::vector<LineSegment>> read;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o->sheet_row == 2 && LineGeometryCount(o) > 0) read.push_back(ReadLineGeometry(o));
  }
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], line);
}

TEST_F(RoundTrip, ADiagramOfMoreLinesThanAListHoldsKeepsWhatFits) {
  BuildCircuit(1);
  const std::string first = SaveUncompressed(1);
  // The blank is part of the search: BEGINDSD and ENDDSD have a line feed after DSD, so this finds
  // the head line of the first diagram.
  const std::size_t start = first.find("DSD ");
  ASSERT_NE(start, std::string::npos);
  const std::size_t line_start = first.find('\n', start) + 1;
  const std::size_t line_end = first.find('\n', line_start) + 1;
  // The first line of the diagram, taken with its line feed so that copies of it can be strung
  // together.
  const std::string line = first.substr(line_start, line_end - line_start);
  std::string many;
  // Ten copies more than a list holds, on top of the lines already there, so the list is full
  // before the diagram ends.
  for (int i = 0; i < kMaxListElements + 10; ++i) many += line;
  std::string bytes = first;
  bytes.insert(line_end, many);
  // The surplus is no reason to refuse the file: the read must succeed, and the count below must
  // be exactly the list's limit.
  ASSERT_EQ(ReadBytes(bytes, 2), 1) << static_cast<int>(LastCircuitReadFailure());
  KbObject* dxf = nullptr;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (ObjectTableEntry(i)->sheet_row == 2 && IsInstanceOf(ObjectTableEntry(i), "DXF"))
      dxf = ObjectTableEntry(i);
  ASSERT_NE(dxf, nullptr);
  EXPECT_EQ(GetSlotValueCount(dxf, circuit_file::DiagramLinesSlot()), kMaxListElements);
}

TEST_F(RoundTrip, CompressedWithEitherWindowReadsTheSame) {
  KbObject* one_point = BuildCircuit(1);
  // The short window's file is read into sheet 2 and the long one's into sheet 3, so both results
  // are kept for the comparison with sheet 1.
  for (int short_window : {1, 0}) {
    SetShortWindowFlag(short_window);
    const std::string bytes = SaveToBytes(1);
    ASSERT_EQ(last_write_result_, 1);
    EXPECT_NE(bytes.find("COMPRESS\n"), std::string::npos);
    const int row = short_window ? 2 : 3;
    ASSERT_EQ(ReadBytes(bytes, row), 1) << static_cast<int>(LastCircuitReadFailure());
  }
  // The one-point line is deleted after both saves, since both have to start from the same
  // circuit.
  DeleteLineGeometry(one_point);
  EXPECT_EQ(Dump(2), Dump(1));
  EXPECT_EQ(Dump(3), Dump(1));
}

// Turning the 0x20 bit changes the case of an ASCII letter, V (0x56) to v (0x76), and doing it
// again changes it back, so one function serves for both directions. It works in place and stops
// at the line feed or the null, so the line keeps its length and its end.
char* SwapCase(char* line) {
  for (char* p = line; *p && *p != '\n'; ++p) {
    if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) *p = static_cast<char>(*p ^ 0x20);
  }
  return line;
}

TEST_F(RoundTrip, EncipheredLinesAndAPreviewReadTheSame) {
  const LineCipher previous = SetLineCipher({&SwapCase, &SwapCase, &SwapCase});
  // A reader that looked for the end of the picture by line feeds would stop at its first byte; it
  // has to go by the length.
  services_.picture.assign(300, 0x0A);  // line feeds inside the picture bytes
  services_.outline = {"1 1 2 3 4"};
  KbObject* one_point = BuildCircuit(1);
  // Uncompressed goes to sheet 2 and compressed to sheet 3, and the option is back at true before
  // anything is asserted.
  for (bool compress : {false, true}) {
    GetCircuitLineIo().compress_option = compress;
    const std::string bytes = SaveToBytes(1);
    GetCircuitLineIo().compress_option = true;
    ASSERT_EQ(last_write_result_, 1);
    EXPECT_EQ(bytes.find("Valve"), std::string::npos);  // no plain line before the stream
    ASSERT_EQ(ReadBytes(bytes, compress ? 3 : 2), 1) << static_cast<int>(LastCircuitReadFailure());
  }
  // The cipher is shared by all readers and writers, so the one found at the start is put back.
  SetLineCipher(previous);
  DeleteLineGeometry(one_point);
  EXPECT_EQ(Dump(2), Dump(1));
  EXPECT_EQ(Dump(3), Dump(1));
  // A successful save asks for one refresh of the library, and there were two saves.
  EXPECT_EQ(services_.library_refreshes.size(), 2u);
}

// The knowledge base as start-up leaves it: seeded, then its four built-in commands (the
// first has no kind word and fails, as it always did). Every seeded component class is
// placed once, read back under its names and saved again.
class SeededRoundTrip : public RoundTrip {
 protected:
  // Replaces the small store of the other tests, so the same circuit is built on the seeded
  // classes.
  void SeedStore() override {
    ASSERT_EQ(SeedKnowledgeBase(), 1);
    for (const char* line : {"OAV(DXF all_params SYMBOL dsd_prim_list)",
                             "OSFV(DXF dsd_prim_list editable BOOLEAN TRUE)",
                             "OAV(group all_params SET SYMBOL not_in_partslist)",
                             "OSFV(group not_in_partslist editable BOOLEAN TRUE)"}) {
      // The command is handed over as a writable buffer, which a string literal may not be, so
      // each one is copied first.
      std::string copy = line;
      startup_results_.push_back(ExecuteKbCommand(copy.data()));
    }
  }
  std::vector<int> startup_results_;
};

TEST_F(SeededRoundTrip, SeededComponentsAndTheCircuitRoundTrip) {
  EXPECT_EQ(startup_results_.front(), 0);
  // The count is taken before anything is placed. Each new instance makes the table longer, and a
  // loop up to the current count would go on to visit the objects it had just made.
  const int table = ObjectTableCount();
  int placed = 0;
  for (int i = 2; i < table; ++i) {
    KbObject* c = ObjectTableEntry(i);
    // Leaves the classes below rechteck, without rechteck itself. Connections and junctions are
    // left out too; BuildCircuit makes those, together with the ports they need.
    if (c->child_count == -1 || !InheritsFrom(c, "rechteck") || InheritsFrom(c, "Connection") ||
        InheritsFrom(c, "Triconnection") || std::string(c->name) == "rechteck") {
      continue;
    }
    const std::string name = c->name;
    // Boxes 10240 wide at steps of 20480 do not overlap: the third, for instance, spans x 40960 to
    // 51200.
    Make(name.c_str(), 1, placed * 20480, 500000, placed * 20480 + 10240, 510240);
    ++placed;
  }
  // Without this check a store that was seeded with next to nothing would pass, since there would
  // be little to compare.
  EXPECT_GT(placed, 10);
  KbObject* one_point = BuildCircuit(1);
  const std::string first = SaveUncompressed(1);
  ASSERT_EQ(last_write_result_, 1);
  ASSERT_EQ(ReadBytes(first, 2), 1) << static_cast<int>(LastCircuitReadFailure());
  DeleteLineGeometry(one_point);
  EXPECT_EQ(Dump(2), Dump(1));
  const std::vector<std::string> a = Lines(first), b = Lines(SaveUncompressed(2));
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 1; i < a.size(); ++i) {
    if (a[i].rfind("POS ", 0) == 0 ||
        a[i].rfind(circuit_file::Text(names::kStrViewOptionsKeyword), 0) == 0)
      continue;
    EXPECT_EQ(a[i], b[i]) << "line " << i;
  }
}

}  // namespace
}  // namespace circuit_file_test
