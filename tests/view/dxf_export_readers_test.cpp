// The demo circuit and the gallery of component states exported as DXF and read by other
// programs: the gallery turned to 0, 90, 180 and 270 degrees, as a knowledge-base sheet at half
// the symbol scale and with random block names, every file audited by ezdxf and read by dxflib
// entity for entity as ezdxf reads it; the demo drawn by ezdxf's drawing add-on as a user of
// another program sees it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/objects.h"
#include "kb/object_kind.h"
#include "kb/symbol_port_table.h"
#include "kb/symbols.h"
#include "kb/testing/fake_circuit_host.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "tests/view/ezdxf_audit_run.h"
#include "tools/porttable/port_source.h"
#include "sheets/sheet_extents.h"
#include "view/component_state.h"
#include "view/demo_sheet.h"
#include "view/dxf_export.h"
#include "view/table_symbol.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRow = 1;

int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

class DxfExportReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_boxes_ = platform::SetMessageBoxService(&boxes_);
    previous_host_ = SetCircuitHost(&host_);
    ASSERT_NE(InitKnowledgeBase(), nullptr);
    ResetSheetTable();
    GetSheetTable().rows.resize(2);
    GetSheetTable().rows[0].type = kSheetKnowledgeBase;
    Row().type = kSheetCircuit;
    Row().name = std::string("gallery");
    std::string error;
    ASSERT_TRUE(LoadSymbolPortTableFromFile(KESTRANE_PORT_TABLE, &error)) << error;
    for (const std::string& file : {std::string(KESTRANE_BASE_KB_LINES),
                                    std::string(KESTRANE_DEMO_DIR) + "/demo_classes.txt"})
      ASSERT_TRUE(LoadDemoSheetFile(file, 0, nullptr, &error)) << error;
    dir_ = fs::temp_directory_path() / ("dxf_gallery_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "kestrane");
    SetDxfRandomSeed(7);
  }
  void TearDown() override {
    SetDxfRandomSeed(std::nullopt);
    ::unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir_);
    UnloadSymbolPortTable();
    ResetSheetTable();
    ShutdownKnowledgeBase();
    SetCircuitHost(previous_host_);
    platform::SetMessageBoxService(previous_boxes_);
  }
  SheetRow& Row() { return GetSheetTable().rows[kRow]; }

  // Puts a circuit of data/demo/ on the sheet.
  void LoadCircuit(const std::string& file) {
    std::string error;
    int placed = 0;
    ASSERT_TRUE(
        LoadDemoSheetFile(std::string(KESTRANE_DEMO_DIR) + "/" + file, kRow, &placed, &error))
        << error;
    ASSERT_GT(placed, 10);
  }

  // The sheet's components: the objects on it that show a symbol.
  std::vector<KbObject*> Components() {
    std::vector<KbObject*> found;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == kRow &&
          kb::SlotText(o, PredefinedSymbol(names::kSymSymbolName)) != nullptr)
        found.push_back(o);
    }
    return found;
  }

  // The export written to `name`; empty when both readers are content, else what they said.
  std::string ExportAndRead(const std::string& name, std::string* text, int row = kRow) {
    const std::optional<std::string> exported = FormatDxfExport(row);
    if (!exported) return "nothing exported";
    *text = *exported;
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << *exported;
    const EzdxfAudit audit = RunEzdxfAudit(DORVEX_EZDXF_AUDIT, path);
    if (audit.status != 0) return audit.text;
    return CompareDxfReaders(DORVEX_DXFLIB_READER, DORVEX_EZDXF_ENTITIES, path);
  }

  platform::testing::ScriptedMessageBox boxes_;
  platform::MessageBoxService* previous_boxes_ = nullptr;
  kb::testing::FakeCircuitHost host_;
  CircuitHost* previous_host_ = nullptr;
  fs::path dir_;
};

TEST_F(DxfExportReadersTest, EveryTurnOfTheGalleryReadsAlikeInBothReaders) {
  LoadCircuit("gallery_circuit.txt");
  const std::vector<KbObject*> components = Components();
  ASSERT_GT(components.size(), 10u);
  std::optional<int> inserts;
  for (int angle : {0, 90, 180, 270}) {
    std::string text;
    EXPECT_EQ(ExportAndRead("gallery_" + std::to_string(angle) + ".dxf", &text), "") << angle;
    // Each turn shows the same components, so as many INSERTs.
    const int now = Count(text, "\nINSERT\n");
    EXPECT_GE(now, static_cast<int>(components.size())) << angle;
    if (inserts) EXPECT_EQ(now, *inserts) << angle;
    inserts = now;
    for (KbObject* o : components) RotateObject(o, 90);
  }
  EXPECT_TRUE(boxes_.asked().empty());
}

TEST_F(DxfExportReadersTest, KnowledgeBaseSheetsAndRandomBlockNamesReadAlike) {
  // The shipped symbols and one too wide for a knowledge-base sheet, which shrinks it to 67%.
  std::string source;
  for (const char* file : {"components.ports", "library.ports", "states.ports"}) {
    std::ifstream in(std::string(KESTRANE_PORT_SOURCES) + "/" + file);
    source.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Its origin lies off its middle: the shrunk symbol is drawn about that point.
  source += "symbol WIDEVALVE 160 20 30 5\n  rect -30 -5 130 15\n  port 6 50 15\nend\n";
  std::vector<porttable::Symbol> symbols;
  std::vector<unsigned char> bytes;
  std::string error;
  ASSERT_TRUE(porttable::ParsePortSource(source, &symbols, &error)) << error;
  ASSERT_TRUE(porttable::PackPortTable(symbols, &bytes, &error)) << error;
  ASSERT_TRUE(LoadSymbolPortTableFromBytes(bytes.data(), bytes.size(), &error)) << error;
  LoadCircuit("gallery_circuit.txt");
  // The knowledge base's own sheet (row 0), its first component showing the wide symbol: its INSERT
  // is scaled as the sheet draws it, turned or not.
  const std::vector<KbObject*> components = Components();
  std::vector<KbObject*> moved;
  for (int i = 2; i < ObjectTableCount(); ++i)
    if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == kRow) moved.push_back(o);
  for (KbObject* o : moved) o->sheet_row = 0;
  ASSERT_FALSE(components.empty());
  kb::SetSlot(components.front(), PredefinedSymbol(names::kSymSymbolName), "WIDEVALVE");
  std::string text;
  EXPECT_EQ(ExportAndRead("gallery_kb.dxf", &text, 0), "");
  // Inserted at the painter's origin of the shrunk symbol, in the wires' units.
  KbObject* wide = components.front();
  ComponentFrame frame;
  frame.object = wide;
  frame.x = wide->box[0], frame.y = wide->box[1];
  frame.half_width = (wide->box[2] - wide->box[0]) / 2;
  frame.half_height = (wide->box[3] - wide->box[1]) / 2;
  const platform::Point origin = view::SymbolOrigin(frame, *FindSymbolPortEntry("WIDEVALVE"), 67);
  int xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  ASSERT_TRUE(
      GetSheetExtents(0, &xmin, &ymin, &xmax, &ymax, MeasureExportTextWidth, false, false, false));
  RoundDxfExtent(&xmin, &ymin, &xmax, &ymax);
  char at[160];
  std::snprintf(at, sizeof at, "  2\nWIDEVALVE\n 10\n%.12g\n 20\n%.12g\n 41\n0.67\n 42\n0.67\n",
                (origin.x - 10240.0) / 4096, (ymin + ymax - origin.y + 10240.0) / 4096);
  EXPECT_EQ(Count(text, at), 1) << at << text.substr(text.find("ENTITIES"));
  RotateObject(components.front(), 90);
  EXPECT_EQ(ExportAndRead("gallery_kb_turned.dxf", &text, 0), "");
  EXPECT_EQ(Count(text, " 41\n0.67\n 42\n0.67\n 50\n90\n"), 1);
  for (KbObject* o : moved) o->sheet_row = kRow;

  // Random block names on a circuit sheet.
  ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  std::ofstream(dir_ / "kestrane" / "halvard.ini") << "[KESTROLM]\nRANDOM_BLOCK_NAMES=1\n";
  EXPECT_EQ(ExportAndRead("gallery_random.dxf", &text), "");
  EXPECT_GT(Count(text, "  2\nB"), 0);
  for (const auto& q : boxes_.asked()) ADD_FAILURE() << q.text;
}

// The demo's export as ezdxf's drawing add-on draws it, kept in the build tree and compared with
// the picture looked at once beside the painter's own (KESTRANE_UPDATE_SNAPSHOTS=1 draws anew).
TEST_F(DxfExportReadersTest, TheDemoAsAnotherProgramDrawsIt) {
  LoadCircuit("demo_circuit.txt");
  std::string text;
  ASSERT_EQ(ExportAndRead("demo.dxf", &text), "");
  const EzdxfAudit drawn =
      RunReader("/usr/bin/python3 " DORVEX_EZDXF_DRAW " " + (dir_ / "demo.dxf").string() + " " +
                KESTRANE_TEST_OUTPUT "/demo_dxf_drawn_by_ezdxf.png " KESTRANE_SNAPSHOT_DIR
                                     "/demo_dxf_drawn_by_ezdxf.png");
  EXPECT_EQ(drawn.status, 0) << drawn.text;
  EXPECT_TRUE(boxes_.asked().empty());
}

}  // namespace
