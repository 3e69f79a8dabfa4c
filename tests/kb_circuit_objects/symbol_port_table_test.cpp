/*
 * Checks the table of symbol outlines and connection points, from its text source through the
 * packed bytes to lookup by name. Pack runs the tool's parser and packer, and Load hands the bytes
 * to the loader, which replaces the table in use only if the whole input holds together. The
 * loaded table is global, so the fixture unloads it after each test. Later tests load the table
 * made by the build and check its components and the geometry of the directional valves; the last
 * one covers the errors of the tool itself.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "kb/symbol_port_table.h"
#include "tests/kb_circuit_objects/circuit_fixture.h"
#include "tools/porttable/port_source.h"

namespace {

std::vector<unsigned char> Pack(const std::string& source) {
  std::vector<porttable::Symbol> symbols;
  std::string error;
  // A failure is only recorded here, since the fatal form of the check cannot be used in a
  // function that returns a value.
  EXPECT_TRUE(porttable::ParsePortSource(source, &symbols, &error)) << error;
  std::vector<unsigned char> bytes;
  EXPECT_TRUE(porttable::PackPortTable(symbols, &bytes, &error)) << error;
  return bytes;
}

// The symbol line gives name, width, height and an optional offset; a port line gives kind, x, y
// and an optional number. Lengths are in units that the packer multiplies by 1024. "empty" is
// written in lower case on purpose, as the packed name is EMPTY.
const char* const kSmallSource =
    "symbol VALVE 20 10 1 2\n"
    "  line 0 0 20 10\n"
    "  port 6 5 10\n"
    "  port 6 15 10 3\n"
    "  port 6 10 0\n"
    "end\n"
    "symbol empty 5 5\nend\n";

class SymbolPortTableTest : public CircuitTest {
 protected:
  void TearDown() override {
    // Without this a table from an earlier test would still answer in
    // BeforeLoadingEverySearchFails.
    UnloadSymbolPortTable();
    CircuitTest::TearDown();
  }
  bool Load(const std::vector<unsigned char>& bytes, std::string* error = nullptr) {
    std::string ignored;
    return LoadSymbolPortTableFromBytes(bytes.data(), bytes.size(), error ? error : &ignored);
  }
};

TEST_F(SymbolPortTableTest, BeforeLoadingEverySearchFails) {
  EXPECT_EQ(FindSymbolPortEntry("VALVE"), nullptr);
  EXPECT_EQ(SymbolPortRecordCount(), 0);
}

TEST_F(SymbolPortTableTest, LookupByName) {
  ASSERT_TRUE(Load(Pack(kSmallSource)));
  struct Case {
    const char* name;
    const char* found;
  };
  // Case is ignored, but the whole name must agree: VALV and VALVEX both miss. The last two names
  // are longer than the 12 characters a record can hold and must miss too, not match by being cut
  // off.
  const Case cases[] = {
      {"VALVE", "VALVE"},
      {"valve", "VALVE"},
      {"Empty", "EMPTY"},
      {"VALV", nullptr},
      {"VALVEX", nullptr},
      {"", nullptr},
      {"VALVE0123456789", nullptr},
      {"A_NAME_OF_FAR_MORE_THAN_THIRTY_ONE_CHARACTERS_THAT_NEVER_FITS", nullptr},
  };
  for (const Case& c : cases) {
    const SymbolPortRecord* r = FindSymbolPortEntry(c.name);
    // The string check takes null as a value, equal only to null, so hits and misses share one
    // line.
    EXPECT_STREQ(r ? r->name : nullptr, c.found) << c.name;
  }
}

TEST_F(SymbolPortTableTest, NullNameIsReportedAsInternalError) {
  // A null name raises one message box, unlike the empty name above, which is simply not found.
  EXPECT_EQ(FindSymbolPortEntry(nullptr), nullptr);
  ASSERT_EQ(boxes_.asked().size(), 1u);
  EXPECT_NE(boxes_.asked()[0].text.find("820"), std::string::npos);
}

TEST_F(SymbolPortTableTest, RecordsAndElementsAsPacked) {
  ASSERT_TRUE(Load(Pack(kSmallSource)));
  const SymbolPortRecord* r = FindSymbolPortEntry("VALVE");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->width, 20 * 1024);
  EXPECT_EQ(r->height, 10 * 1024);
  EXPECT_EQ(r->x_offset, 1024);
  EXPECT_EQ(r->y_offset, 2048);
  // One line and three ports, in the order of the source.
  ASSERT_EQ(r->element_count, 4);
  EXPECT_EQ(r->elements[0].kind, kElementLine);
  EXPECT_EQ(r->elements[0].x2, 20 * 1024);
  EXPECT_EQ(r->elements[4].kind, 0);  // the zero element after the last
  const SymbolPortRecord* empty = FindSymbolPortEntry("EMPTY");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->element_count, 0);
  // Even a symbol without elements points to a closing zero element, so a loop may run until kind
  // 0 without testing the pointer.
  ASSERT_NE(empty->elements, nullptr);
  EXPECT_EQ(empty->elements[0].kind, 0);
}

TEST_F(SymbolPortTableTest, UnnumberedPortsTakeTheRunningNumber) {
  ASSERT_TRUE(Load(Pack(kSmallSource)));
  const std::vector<SymbolPort> ports = ListSymbolPorts(*FindSymbolPortEntry("VALVE"));
  struct Want {
    int number, x, y;
  };
  // Points relative to the centre: entry + offset - half the size.
  const Want want[] = {{1, 5 * 1024 + 1024 - 10240, 10 * 1024 + 2048 - 5120},
                       {3, 15 * 1024 + 1024 - 10240, 10 * 1024 + 2048 - 5120},
                       {2, 10 * 1024 + 1024 - 10240, 2048 - 5120}};
  ASSERT_EQ(ports.size(), std::size(want));
  for (std::size_t i = 0; i < ports.size(); ++i) {
    EXPECT_EQ(ports[i].kind, 6);
    EXPECT_EQ(ports[i].number, want[i].number) << i;
    EXPECT_EQ(ports[i].x, want[i].x) << i;
    EXPECT_EQ(ports[i].y, want[i].y) << i;
  }
}

// Every damage is refused with a reason and the table loaded before stays.
TEST_F(SymbolPortTableTest, DamagedTablesAreRefused) {
  const std::vector<unsigned char> good = Pack(kSmallSource);
  // Two bytes of record count, two records of 36 bytes and four elements of 33 make 206. The edits
  // below rely on this layout: in a record the name takes bytes 0 to 12 and the element count
  // bytes 17 and 18, low byte first. Records are sorted by name, so EMPTY comes before VALVE.
  ASSERT_EQ(good.size(), 2u + 2 * 36 + 4 * 33);
  using Edit = void (*)(std::vector<unsigned char>&);
  struct Case {
    const char* what;
    Edit edit;
  };
  const Case cases[] = {
      {"empty file", [](std::vector<unsigned char>& b) { b.clear(); }},
      {"one byte", [](std::vector<unsigned char>& b) { b.resize(1); }},
      {"count above the records", [](std::vector<unsigned char>& b) { b[0] = 3; }},
      {"count far above the file", [](std::vector<unsigned char>& b) { b[0] = b[1] = 0xFF; }},
      {"negative element count",
       [](std::vector<unsigned char>& b) {
         // Low byte 0 and high byte 0x80 make 0x8000, which is -32768 as a signed 16-bit number.
         b[2 + 17] = 0;
         b[2 + 18] = 0x80;
       }},
      {"element count above the blocks", [](std::vector<unsigned char>& b) { b[2 + 36 + 17] = 9; }},
      {"elements cut short", [](std::vector<unsigned char>& b) { b.pop_back(); }},
      {"bytes after the blocks", [](std::vector<unsigned char>& b) { b.push_back(0); }},
      {"name without its NUL",
       [](std::vector<unsigned char>& b) {
         // All 13 bytes of VALVE's name field are filled, which leaves no room for the closing
         // NUL.
         for (int i = 0; i < 13; ++i) b[2 + 36 + i] = 'Z';
       }},
      {"records out of order", [](std::vector<unsigned char>& b) { b[2] = 'Z'; }},
  };
  // Loaded first so that each refused load can be seen to leave this table in place.
  ASSERT_TRUE(Load(Pack("symbol KEPT 1 1\nend\n")));
  for (const Case& c : cases) {
    // Each damage starts from an intact copy, so the cases do not add up.
    std::vector<unsigned char> bytes = good;
    c.edit(bytes);
    std::string error;
    EXPECT_FALSE(Load(bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_NE(FindSymbolPortEntry("KEPT"), nullptr) << c.what;
  }
}

TEST_F(SymbolPortTableTest, TheFilesPointerFieldIsNeverUsed) {
  std::vector<unsigned char> bytes = Pack(kSmallSource);
  // Bytes 13 to 16 of each record hold the pointer field. Filled with 0xFF they would lead
  // nowhere, so the loader has to work out the element addresses from the counts.
  for (int r = 0; r < 2; ++r)
    for (int i = 13; i < 17; ++i) bytes[2 + r * 36 + i] = 0xFF;
  ASSERT_TRUE(Load(bytes));
  // Port kinds 1 to 6 are stored as kElementFirstPort + 0 to 5, so kind 6 appears as + 5.
  EXPECT_EQ(FindSymbolPortEntry("VALVE")->elements[1].kind, kElementFirstPort + 5);
}

TEST_F(SymbolPortTableTest, LoadsFromTheBaseFolderOrReportsTheFile) {
  // The process id keeps test runs at the same time out of each other's folder.
  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("kb_ports_" + std::to_string(::getpid()));
  std::filesystem::create_directories(base / "bin");
  host_.base_folder = base.string();
  // The folder exists but the file does not, so the load fails and names the file.
  EXPECT_EQ(LoadSymbolPortTable(), 0);
  EXPECT_EQ(host_.file_errors, std::vector<std::string>{kSymbolPortTableFileName});

  const std::vector<unsigned char> bytes = Pack(kSmallSource);
  const std::filesystem::path file = base / "bin" / kSymbolPortTableFileName;
  // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
  // before the load below reads them.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  EXPECT_EQ(LoadSymbolPortTable(), 1);
  EXPECT_EQ(host_.status_texts, (std::vector<int>{97, 0}));
  EXPECT_NE(FindSymbolPortEntry("valve"), nullptr);

  // A damaged file is reported and the loaded table stays.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write("\x05\x00", 2);
  // The file now claims five records and holds none.
  EXPECT_EQ(LoadSymbolPortTable(), 0);
  EXPECT_EQ(host_.file_errors.size(), 2u);
  EXPECT_NE(FindSymbolPortEntry("valve"), nullptr);

  // Not in the base folder: the other data folders are asked.
  host_.base_folder = (base / "elsewhere").string();
  host_.data_files[std::string("bin/") + kSymbolPortTableFileName] = KESTRANE_PORT_TABLE;
  EXPECT_EQ(LoadSymbolPortTable(), 1);
  // SUPPLY is not in the small source, so finding it proves that the table from the other folder
  // replaced the old one.
  EXPECT_NE(FindSymbolPortEntry("SUPPLY"), nullptr);
  std::filesystem::remove_all(base);
}

TEST_F(SymbolPortTableTest, TheBuiltTableHoldsTheDemoComponents) {
  std::string error;
  ASSERT_TRUE(LoadSymbolPortTableFromFile(KESTRANE_PORT_TABLE, &error)) << error;
  struct Case {
    const char* name;
    std::size_t ports;
    int kind;
  };
  // Each component has ports of a single kind. The three T-junctions differ only in that kind.
  const Case cases[] = {{"SUPPLY", 1, 6},  {"EXHAUST", 1, 6},  {"VALVE32", 3, 6},
                        {"VALVE52", 5, 6}, {"VALVE42", 4, 6},  {"CYLSA", 1, 6},
                        {"CYLDA", 2, 6},   {"SWITCHNO", 2, 2}, {"SWITCHNC", 2, 2},
                        {"PUSHBTN", 2, 2}, {"LAMP", 2, 2},     {"RELAY", 2, 2},
                        {"POWER24", 1, 2}, {"POWER0", 1, 2},   {"TJUNCP", 3, 6},
                        {"TJUNCE", 3, 2},  {"TJUNCH", 3, 1}};
  for (const Case& c : cases) {
    const SymbolPortRecord* r = FindSymbolPortEntry(c.name);
    ASSERT_NE(r, nullptr) << c.name;
    const std::vector<SymbolPort> ports = ListSymbolPorts(*r);
    EXPECT_EQ(ports.size(), c.ports) << c.name;
    for (const SymbolPort& p : ports) {
      EXPECT_EQ(p.kind, c.kind) << c.name;
      // Connection points lie on the 5-unit pitch around the centre.
      EXPECT_EQ(p.x % 5120, 0) << c.name;
      EXPECT_EQ(p.y % 5120, 0) << c.name;
    }
  }
}

// A directional valve's ports all sit on one cell, the one whose flow paths they take, and each
// where a line of its drawing ends: at rest the right-hand cell, switched the same cell drawn
// with the other position's paths.
TEST_F(SymbolPortTableTest, TheDirectionalValvesPortsSitOnOneCellAtTheEndsOfItsLines) {
  std::string error;
  ASSERT_TRUE(LoadSymbolPortTableFromFile(KESTRANE_PORT_TABLE, &error)) << error;
  struct Case {
    const char* name;
    std::size_t ports;
  };
  for (const Case& c :
       {Case{"VALVE42", 4}, Case{"VALVE42B", 4}, Case{"VALVE52", 5}, Case{"VALVE52B", 5}}) {
    SCOPED_TRACE(c.name);
    const SymbolPortRecord* r = FindSymbolPortEntry(c.name);
    ASSERT_NE(r, nullptr);
    // These point into the loaded table, so it must not be reloaded or unloaded while they are
    // used.
    std::vector<const SymbolElement*> ports, lines, cells;
    for (int i = 0; i < r->element_count; ++i) {
      const SymbolElement& e = r->elements[i];
      if (IsPortElement(e)) ports.push_back(&e);
      if (e.kind == kElementLine) lines.push_back(&e);
      if (e.kind == kElementRect) cells.push_back(&e);
    }
    EXPECT_EQ(ports.size(), c.ports);
    ASSERT_FALSE(cells.empty());
    // The one cell whose width holds every port, strictly inside it.
    const auto holds = [&](const SymbolElement* cell) {
      // The corners of a rectangle may be stored in either order, hence min and max. The
      // comparison is strict, so a port on the border between two cells belongs to neither.
      return std::all_of(ports.begin(), ports.end(), [&](const SymbolElement* p) {
        return p->x1 > std::min(cell->x1, cell->x2) && p->x1 < std::max(cell->x1, cell->x2);
      });
    };
    // Zero would mean that the ports are spread over several cells, and more than one that cells
    // overlap.
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), holds), 1);
    for (const SymbolElement* p : ports) {
      const bool ends = std::any_of(lines.begin(), lines.end(), [&](const SymbolElement* l) {
        // Either end of a line will do, but both coordinates must match exactly; being near is not
        // enough.
        return (l->x1 == p->x1 && l->y1 == p->y1) || (l->x2 == p->x1 && l->y2 == p->y1);
      });
      EXPECT_TRUE(ends) << "a port at " << p->x1 / 1024.0 << "," << p->y1 / 1024.0;
    }
  }
}

TEST(PortSourceTest, FaultsNameTheirLine) {
  struct Case {
    const char* source;
    const char* error;
  };
  // Lines are counted from 1. Several cases sit just past a limit: 13 letters in the name, port
  // kind 7, port number 256. 9e9 reads as a valid number but exceeds the 32-bit range.
  const Case cases[] = {
      {"symbol A 1 1\n  wiggle 1 2\nend\n", "line 2: unknown word 'wiggle'"},
      {"symbol ABCDEFGHIJKLM 1 1\nend\n", "line 1: name longer than 12 characters"},
      {"symbol A 1 1\n  port 7 0 0\nend\n", "line 2: port kind not 1..6"},
      {"symbol A 1 1\n  port 6 0 0 256\nend\n", "line 2: port number not 1..255"},
      {"symbol A 1 1\n  line 0 0 1\nend\n", "line 2: wrong number of values for line"},
      {"symbol A 1 1\n  line 0 0 1 x\nend\n", "line 2: bad number 'x'"},
      {"symbol A 1 1\n  line 0 0 1 9e9\nend\n", "line 2: number out of range"},
      {"symbol A 1 1\n", "line 1: symbol A has no end"},
      {"line 0 0 1 1\n", "line 1: line outside a symbol"},
      {"end\n", "line 1: end without symbol"},
  };
  for (const Case& c : cases) {
    std::vector<porttable::Symbol> symbols;
    std::string error;
    EXPECT_FALSE(porttable::ParsePortSource(c.source, &symbols, &error)) << c.source;
    EXPECT_EQ(error, c.error);
  }
  std::vector<porttable::Symbol> twice;
  std::string error;
  // The parser accepts both symbols; the packer refuses them. It compares the names without case,
  // since a lookup that ignores case could not tell "a" from "A".
  ASSERT_TRUE(porttable::ParsePortSource("symbol a 1 1\nend\nsymbol A 1 1\nend\n", &twice, &error));
  std::vector<unsigned char> bytes;
  EXPECT_FALSE(porttable::PackPortTable(twice, &bytes, &error));
  EXPECT_EQ(error, "symbol A is defined twice");
}

}  // namespace
