// Every card of the shipped component library, opened on a new sheet as the program opens a
// circuit: its symbol draws inside its box, it has the ports its row of data/symlib/classes.tsv
// lists with their media, and a running sheet shows a switching class's switched position
// differently from its rest. The pictures (editing, and running switched beside it) are kept in
// the build tree, one picture a folder of the library (library/<folder>.png).
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kb/circuit_check.h"
#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/connect_ports.h"
#include "kb/connection_pass.h"
#include "kb/delete_objects.h"
#include "kb/kb_seed_callbacks.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/symbol_port_table.h"
#include "kb/symbols.h"
#include "kb/testing/fake_circuit_host.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/message_box.h"
#include "platform/qt/qimage_canvas.h"
#include "platform/qt/snapshot_compare.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_services.h"
#include "tests/service_defaults/circuit_file_services_defaults.h"
#include "sheets/line_cipher.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_table.h"
#include "sheets/testing/fake_sheet_windows.h"
#include "sheets/valdris_bindings.h"
#include "view/demo_sheet.h"
#include "view/drawing_list_helpers.h"
#include "view/dxf_export.h"
#include "view/gdi_cache.h"
#include "view/paint_state.h"
#include "view/sheet_painter.h"
#include "view/symbol_bitmap_cache.h"
#include "view/symbol_paint_options.h"
#include "tests/view/ezdxf_audit_run.h"

namespace {

namespace fs = std::filesystem;
constexpr int U = 1024;
// Port circles of an editing sheet stand out of the box by their radius.
constexpr int kPortMargin = 4;

struct ClassRow {
  std::string class_name, folder, symbol, switched, state_slot, rest, switched_value;
  std::vector<int> port_kinds;
  // The class's number of each port, 0 where the class leaves it to the running number.
  std::vector<int> port_numbers;
};

int KindOfMedium(const std::string& port) {
  if (port.rfind("pneumatic", 0) == 0) return kPortPneumatic;
  if (port.rfind("electric", 0) == 0) return kPortElectric;
  if (port.rfind("hydraulic", 0) == 0) return kPortHydraulic;
  return 0;
}

std::vector<ClassRow> ReadClassTable() {
  std::vector<ClassRow> rows;
  std::ifstream in(KESTRANE_CLASS_TABLE);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> c;
    std::stringstream columns(line);
    for (std::string column; std::getline(columns, column, '\t');) c.push_back(column);
    if (c.size() < 8) continue;
    ClassRow row{c[0], c[1], c[3], c[4] == "-" ? "" : c[4], "", "", "", {}, {}};
    std::istringstream state(c[5]);
    if (c[5] != "-") state >> row.state_slot >> row.rest >> row.switched_value;
    std::istringstream ports(c[6]);
    for (std::string port; ports >> port;) {
      if (port == "none") continue;
      row.port_kinds.push_back(KindOfMedium(port));
      const std::size_t open = port.find('(');
      row.port_numbers.push_back(open == std::string::npos ? 0
                                                           : std::atoi(port.c_str() + open + 1));
    }
    rows.push_back(row);
  }
  return rows;
}

std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

int PortKind(KbObject* port) {
  for (int kind : {kPortHydraulic, kPortElectric, kPortPneumatic})
    if (IsInstanceOf(port, PortClassForKind(kind))) return kind;
  return 0;
}

// The program's file services beyond the defaults: the connection pass after a read.
class ProgramLikeServices final : public CircuitFileServicesDefaults {
 public:
  void UpdateConnections(int sheet_row, bool force) override {
    ::UpdateConnections(sheet_row, force ? 1 : 0);
  }
};

struct Ink {
  int inside = 0, outside = 0;
};

class LibrarySymbolsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    previous_cipher_ = SetLineCipher(ValdrisLineCipher());
    previous_boxes_ = platform::SetMessageBoxService(&boxes_);
    SetCircuitHost(&host_);
    SetCircuitFileServices(&services_);
    ASSERT_NE(InitKnowledgeBase(), nullptr);
    ASSERT_EQ(SeedKnowledgeBase(), 1);
    std::string error;
    ASSERT_TRUE(LoadSymbolPortTableFromFile(KESTRANE_PORT_TABLE, &error)) << error;
    ResetSheetTable(&windows_);
    ASSERT_TRUE(LoadDemoSheetFile(KESTRANE_BASE_KB_LINES, 0, nullptr, &error)) << error;
    // Start-up's port pass over the classes, then circuit files are read as circuits.
    DefinePortsFromSymbols(0);
    SetKbFileMode(0);
  }
  static void TearDownTestSuite() {
    ResetSheetTable();
    ShutdownKnowledgeBase();
    SetCircuitFileServices(nullptr);
    SetCircuitHost(nullptr);
    platform::SetMessageBoxService(previous_boxes_);
    SetLineCipher(previous_cipher_);
  }

  // The sheet painted at zoom 1 on a white picture as big as the sheet's objects.
  static QImage Paint(int row, int width, int height) { return PaintAt(row, width, height, U); }

  // The same at `units_per_pixel` drawing units a pixel (U is zoom 1, U / 4 zoom 4).
  static QImage PaintAt(int row, int width, int height, int units_per_pixel) {
    platform::qt::QImageCanvas image(width, height);
    image.FillRect({0, 0, width, height}, platform::kColorWhite);
    ResetGdiCaches();
    ResetPaintState();
    ResetSymbolPaintOptions();
    ClearSymbolBitmapCache();
    SetDrawTarget(kDrawTargetScreen);
    PaintState& p = GetPaintState();
    p.drawing = &image;
    p.units_per_pixel = units_per_pixel;
    p.visible_left = 0;
    p.visible_top = 0;
    p.visible_right = width;
    p.visible_bottom = height;
    PaintSheetLayers(row, 0, 0, width * units_per_pixel, height * units_per_pixel, kPaintModeScreen,
                     {});
    RestoreSavedObjects();
    ResetPaintState();
    return image.image().copy();
  }

  static Ink InkAround(const QImage& image, const KbObject* o, int margin) {
    Ink ink;
    const int x1 = o->box[0] / U - margin, y1 = o->box[1] / U - margin;
    const int x2 = o->box[2] / U + margin, y2 = o->box[3] / U + margin;
    // Row and column 0 hold the sheet's own edge at its origin.
    for (int y = 1; y < image.height(); ++y)
      for (int x = 1; x < image.width(); ++x) {
        if (image.pixel(x, y) == QColor(Qt::white).rgb()) continue;
        (x >= x1 && x <= x2 && y >= y1 && y <= y2 ? ink.inside : ink.outside)++;
      }
    return ink;
  }

  // The folder's sheet: each card a line, its rest picture and, beside it, its switched one.
  struct FolderSheet {
    std::vector<std::pair<QImage, QImage>> lines;
  };

  static void KeepFolderSheets(const std::map<std::string, FolderSheet>& sheets) {
    for (const auto& [folder, sheet] : sheets) {
      int width = 0, height = 0;
      for (const auto& [rest, switched] : sheet.lines) {
        width = std::max(width, rest.width() + switched.width());
        height += std::max(rest.height(), switched.height());
      }
      QImage page(width, height, QImage::Format_RGB32);
      page.fill(Qt::white);
      QPainter painter(&page);
      int y = 0;
      for (const auto& [rest, switched] : sheet.lines) {
        painter.drawImage(0, y, rest);
        if (!switched.isNull()) painter.drawImage(rest.width(), y, switched);
        y += std::max(rest.height(), switched.height());
      }
      painter.end();
      const fs::path path = fs::path(KESTRANE_TEST_OUTPUT) / "library" / (folder + ".png");
      fs::create_directories(path.parent_path());
      page.save(QString::fromStdString(path.string()));
    }
  }

  static inline LineCipher previous_cipher_;
  static inline platform::testing::ScriptedMessageBox boxes_;
  static inline platform::MessageBoxService* previous_boxes_ = nullptr;
  static inline kb::testing::FakeCircuitHost host_;
  static inline ProgramLikeServices services_;
  static inline sheets::testing::FakeSheetWindows windows_;
};

TEST_F(LibrarySymbolsTest, EveryCardDrawsInsideItsBoxWithItsPortsAndItsSwitchedPosition) {
  const std::vector<ClassRow> rows = ReadClassTable();
  ASSERT_FALSE(rows.empty());
  const char* port_list = PredefinedSymbol(names::kSymPortList);
  // One sheet, emptied after each card.
  const int sheet = OpenSheet("cards", kSheetCircuit, 0, 0, 800, 600, 5, 5, 1.0, 0, 0, 0);
  ASSERT_GT(sheet, 0);
  std::map<std::string, FolderSheet> folders;
  for (const ClassRow& row : rows) {
    SCOPED_TRACE(row.class_name);
    const fs::path file =
        fs::path(KESTRANE_START_FOLDER) / "sym" / row.folder / (Lower(row.class_name) + ".ct");
    ASSERT_EQ(LoadCircuitFile(sheet, file.c_str(), 0, 1, -1), 1)
        << file << " refusal " << static_cast<int>(LastCircuitReadFailure());
    KbObject* placed = nullptr;
    for (int i = 2; i < ObjectTableCount() && !placed; ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == sheet && o->child_count == -1 &&
          IsInstanceOf(o, row.class_name.c_str()))
        placed = o;
    }
    ASSERT_NE(placed, nullptr);
    std::vector<int> kinds;
    for (KbObject* port : kb::ReadSlotElements<KbObject*>(placed, port_list))
      kinds.push_back(PortKind(port));
    EXPECT_EQ(kinds, row.port_kinds);

    // The sheet is shifted so the box lies off the picture's edges.
    MoveObject(placed, sheet, 10 * U - placed->box[0], 10 * U - placed->box[1], 0);
    const int width = placed->box[2] / U + 20, height = placed->box[3] / U + 20;
    const QImage rest = Paint(sheet, width, height);
    folders[row.folder].lines.push_back({rest, QImage()});
    const Ink ink = InkAround(rest, placed, kPortMargin);
    EXPECT_GT(ink.inside, 0);
    EXPECT_EQ(ink.outside, 0);

    if (!row.switched.empty()) {
      SheetRow* r = GetSheetRow(sheet);
      r->run_state = kRunRunning;
      const QImage running_rest = Paint(sheet, width, height);
      kb::SetSlot(placed, row.state_slot.c_str(),
                  kb::Symbol{MakeSymbol(row.switched_value.c_str(), 1)});
      const QImage switched = Paint(sheet, width, height);
      folders[row.folder].lines.back().second = switched;
      EXPECT_GT(platform::qt::CountChangedPixels(switched, running_rest), 0);
      r->run_state = 0;
    }
    for (int i = ObjectTableCount() - 1; i >= 2; --i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == sheet && o->child_count == -1) DeleteObject(o);
    }
  }
  CloseSheet(sheet);
  KeepFolderSheets(folders);
}

// The objects of a sheet's table, as a set of pointers, to tell what a load added.
std::vector<KbObject*> ComponentsOn(int sheet) {
  std::vector<KbObject*> out;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o && o->sheet_row == sheet && o->child_count == -1 && !IsConnectionObject(o))
      out.push_back(o);
  }
  return out;
}

// Blocks that the model space INSERTs and that hold entities, per file, as ezdxf reads the
// files: one line a file, its path then the names.
constexpr char kInsertedBlocksScript[] = R"(import sys
import ezdxf
for path in sys.argv[1:]:
    doc = ezdxf.readfile(path)
    names = set()
    for insert in doc.modelspace().query("INSERT"):
        name = insert.dxf.name
        if name in doc.blocks and len(doc.blocks[name]) > 0:
            names.add(name)
    print(path, " ".join(sorted(names)))
)";

std::string Upper(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// Every card with ports, in a circuit generated here: each of its ports wired to a source of
// its medium (compressed air, +24 V, a hydraulic power unit) set out straight from the port,
// one step further for each port. The check before a run finds no fault, the circuit saved and
// read back holds the card with every port wired, and the DXF export inserts its symbol.
TEST_F(LibrarySymbolsTest, EveryCardWiredToSourcesPassesTheCheckSavesAndExports) {
  const std::vector<ClassRow> rows = ReadClassTable();
  std::map<std::string, std::string> folder_of;
  for (const ClassRow& row : rows) folder_of[row.class_name] = row.folder;
  // Per medium, the source whose port is on its top edge (set out below a port) and the one
  // whose port is on its bottom edge (set out above): compressed air or an exhaust, +24 V or
  // 0 V, a hydraulic power unit (ports facing up have none, and are reached from the side).
  struct Sources {
    const char* port_on_top;
    const char* port_on_bottom;
  };
  const std::map<int, Sources> sources_of = {{kPortPneumatic, {"Bauteil_486", "Bauteil_162"}},
                                             {kPortElectric, {"Quelle_266", "Quelle_263"}},
                                             {kPortHydraulic, {"Verdichter_H", nullptr}}};
  const char* port_list = PredefinedSymbol(names::kSymPortList);
  const char* peer = PredefinedSymbol(names::kSymPeer);
  const fs::path folder = fs::path(KESTRANE_TEST_OUTPUT) / "wired";
  fs::create_directories(folder);
  const int sheet = OpenSheet("wired", kSheetCircuit, 0, 0, 800, 600, 5, 5, 1.0, 0, 0, 0);
  ASSERT_GT(sheet, 0);
  // Loads the class's card into the sheet; the component it added, null when none.
  const auto add_card = [&](const std::string& class_name) -> KbObject* {
    const std::vector<KbObject*> before = ComponentsOn(sheet);
    const fs::path file = fs::path(KESTRANE_START_FOLDER) / "sym" / folder_of[class_name] /
                          (Lower(class_name) + ".ct");
    if (LoadCircuitFile(sheet, file.c_str(), 1, 0, -1) == 0) return nullptr;
    for (KbObject* o : ComponentsOn(sheet))
      if (std::find(before.begin(), before.end(), o) == before.end() &&
          IsInstanceOf(o, class_name.c_str()))
        return o;
    return nullptr;
  };
  const auto clear = [&] {
    for (int i = ObjectTableCount() - 1; i >= 2; --i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == sheet && o->child_count == -1) DeleteObject(o);
    }
  };
  std::vector<std::string> faulty;
  std::map<std::string, std::string> exported;  // DXF file -> the block its card inserts
  for (const ClassRow& row : rows) {
    if (row.port_kinds.empty()) continue;
    SCOPED_TRACE(row.class_name);
    KbObject* card = add_card(row.class_name);
    ASSERT_NE(card, nullptr);
    MoveObject(card, sheet, 300 * U - card->box[0], 300 * U - card->box[1], 0);
    const std::vector<KbObject*> ports = kb::ReadSlotElements<KbObject*>(card, port_list);
    for (std::size_t k = 0; k < ports.size(); ++k) {
      KbObject* port = ports[k];
      const int px = (port->box[0] + port->box[2]) / 2, py = (port->box[1] + port->box[3]) / 2;
      // Out of the nearest edge of the card's box.
      const int to_left = px - card->box[0], to_right = card->box[2] - px;
      const int to_top = py - card->box[1], to_bottom = card->box[3] - py;
      const int nearest = std::min({to_left, to_right, to_top, to_bottom});
      int dx = nearest == to_left ? -1 : nearest == to_right ? 1 : 0;
      int dy = dx != 0 ? 0 : nearest == to_top ? -1 : 1;
      // A T-junction's ports all sit at its centre: each leaves by another side.
      if (to_left == to_right && to_top == to_bottom) {
        constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        dx = kSides[k % 4][0];
        dy = kSides[k % 4][1];
      }
      const int reach = (40 + 40 * static_cast<int>(k)) * U;
      const Sources& sources = sources_of.at(PortKind(port));
      // Straight out below or above the port; out of a side, or up without a source whose port
      // faces down, a source below the point the wire turns at.
      const bool up = dy < 0 && sources.port_on_bottom != nullptr;
      KbObject* source = add_card(up ? sources.port_on_bottom : sources.port_on_top);
      ASSERT_NE(source, nullptr);
      const std::vector<KbObject*> source_ports =
          kb::ReadSlotElements<KbObject*>(source, port_list);
      ASSERT_FALSE(source_ports.empty());
      KbObject* source_port = source_ports.front();
      const int sx = (source_port->box[0] + source_port->box[2]) / 2;
      const int sy = (source_port->box[1] + source_port->box[3]) / 2;
      int tx = px + dx * reach, ty = py + dy * reach;
      if (dx != 0 || (dy < 0 && !up)) {
        tx = dx != 0 ? px + dx * reach : px + reach;
        ty = py + 20 * U;
      }
      MoveObject(source, sheet, tx - sx, ty - sy, 0);
      ConnectPorts(port, source_port, 0, 0, 0);
    }
    for (int i = 2; i < ObjectTableCount(); ++i)
      if (KbObject* o = ObjectTableEntry(i); o && o->sheet_row == sheet && o->mark == 1)
        o->mark = 0;
    UpdateConnections(sheet, 1);
    const CircuitFaults faults = FindCircuitFaults(sheet);
    if (faults.Any()) {
      std::string kinds;
      for (int f = 0; f < kCircuitFaultKinds; ++f)
        if (faults.found[static_cast<std::size_t>(f)]) kinds += " " + std::to_string(f);
      faulty.push_back(row.class_name + ":" + kinds);
    }

    const std::optional<std::string> dxf = FormatDxfExport(sheet);
    ASSERT_TRUE(dxf.has_value());
    const std::string dxf_path = (folder / (Lower(row.class_name) + ".dxf")).string();
    std::ofstream(dxf_path, std::ios::binary) << *dxf;
    exported[dxf_path] = Upper(row.symbol);

    const std::string path = (folder / (Lower(row.class_name) + ".ct")).string();
    ASSERT_EQ(
        SaveCircuitFile(sheet, path, names::StringTableText(names::kStrCircuitTypeWord), 0, 1), 1);
    const std::size_t components = ComponentsOn(sheet).size();
    clear();
    ASSERT_EQ(LoadCircuitFile(sheet, path.c_str(), 0, 1, -1), 1) << path;
    EXPECT_EQ(ComponentsOn(sheet).size(), components);
    KbObject* read = nullptr;
    for (KbObject* o : ComponentsOn(sheet))
      if (!read && IsInstanceOf(o, row.class_name.c_str()) &&
          kb::ReadSlotElements<KbObject*>(o, port_list).size() == ports.size())
        read = o;
    ASSERT_NE(read, nullptr) << "the card did not come back with its ports";
    for (KbObject* port : kb::ReadSlotElements<KbObject*>(read, port_list))
      EXPECT_NE(kb::SlotObject(port, peer), nullptr) << "a port came back unwired";
    clear();
  }
  CloseSheet(sheet);

  // Read by ezdxf: each export inserts its card's symbol, a block with entities.
  const fs::path script = folder / "inserted_blocks.py";
  std::ofstream(script) << kInsertedBlocksScript;
  std::string command = "/usr/bin/python3 " + script.string();
  for (const auto& [path, block] : exported) command += " " + path;
  const EzdxfAudit read = RunReader(command);
  ASSERT_EQ(read.status, 0) << read.text;
  std::map<std::string, std::set<std::string>> inserted;
  std::istringstream lines(read.text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string path;
    words >> path;
    for (std::string name; words >> name;) inserted[path].insert(name);
  }
  for (const auto& [path, block] : exported)
    EXPECT_TRUE(inserted[path].count(block)) << path << " inserts no block " << block;
  EXPECT_TRUE(faulty.empty()) << faulty.size() << " circuits fail the check:\n"
                              << [&] {
                                   std::string all;
                                   for (const std::string& f : faulty) all += f + "\n";
                                   return all;
                                 }();
}

// Pixels of `actual` whose colour the reference has nowhere within a pixel of the same place,
// and the other way round: a stroke missing from either side counts, a stroke moved by one
// pixel of antialiasing does not.
int PixelsApart(const QImage& actual, const QImage& reference) {
  return platform::qt::CountChangedPixels(actual, reference) +
         platform::qt::CountChangedPixels(reference, actual);
}

// True when the picture has ink within a pixel of (x, y).
bool InkNear(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px >= 0 && py >= 0 && px < image.width() && py < image.height() &&
          image.pixel(px, py) != QColor(Qt::white).rgb())
        return true;
    }
  return false;
}

// The label each port of each symbol has in data/ports, by upper-case symbol name, in the
// symbol's port order: the port's own number, else the label its note gives ("# 12"), else the
// running number of the ports without a number.
std::map<std::string, std::vector<int>> ReadPortLabels(const fs::path& folder) {
  std::map<std::string, std::vector<int>> labels;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".ports") continue;
    std::ifstream in(entry.path());
    std::vector<int>* open = nullptr;
    int running = 0;
    for (std::string line; std::getline(in, line);) {
      const std::size_t hash = line.find('#');
      const std::string note = hash == std::string::npos ? "" : line.substr(hash + 1);
      std::istringstream words(line.substr(0, hash));
      std::string word;
      if (!(words >> word)) continue;
      if (word == "symbol" && words >> word) {
        open = &labels[Upper(word)];
        running = 0;
      } else if (word == "end") {
        open = nullptr;
      } else if (word == "port" && open != nullptr) {
        double kind = 0, x = 0, y = 0;
        int number = 0;
        words >> kind >> x >> y;
        if (!(words >> number)) {
          ++running;
          std::istringstream label(note);
          if (!(label >> number)) number = running;
        }
        open->push_back(number);
      }
    }
  }
  return labels;
}

// Every card's rest and switched drawing, on a running sheet (no port circles: the symbol's own
// strokes) at zoom 4, compared with the reviewed picture of its symbol in reference/ (named by
// the symbol; KESTRANE_UPDATE_SNAPSHOTS=1 writes them there instead, to be looked at one by one
// before they are committed). The symbol's ports carry the numbers the class gives them, a
// switched drawing keeps every port where the rest drawing has it, and each port sits where one
// of the symbol's lines ends, in both drawings.
TEST_F(LibrarySymbolsTest, EveryCardDrawsItsReviewedReferencePictureWithItsPortsWhereItsLinesEnd) {
  constexpr int kZoom = 4;
  constexpr int kMarginUnits = 3;
  // A switched drawing shows the switched state, not a mark a pixel wide.
  constexpr int kLeastSwitchedChange = 12;
  const bool update = std::getenv("KESTRANE_UPDATE_SNAPSHOTS") != nullptr;
  const fs::path reference_folder = KESTRANE_SYMBOL_REFERENCE;
  const fs::path drawn_folder = fs::path(KESTRANE_TEST_OUTPUT) / "reference";
  fs::create_directories(drawn_folder);
  if (update) fs::create_directories(reference_folder);
  const std::vector<ClassRow> rows = ReadClassTable();
  ASSERT_FALSE(rows.empty());
  const char* port_list = PredefinedSymbol(names::kSymPortList);
  const int sheet = OpenSheet("reference", kSheetCircuit, 0, 0, 800, 600, 5, 5, 1.0, 0, 0, 0);
  ASSERT_GT(sheet, 0);
  std::map<std::string, std::vector<int>> port_labels = ReadPortLabels(KESTRANE_PORT_SOURCES);
  ASSERT_FALSE(port_labels.empty());
  std::set<std::string> written;
  // Compares one drawing with its symbol's reference (or writes it, once a symbol).
  // A card whose box is not its symbol's size (a rail as long as its cylinder's stroke) has a
  // picture of its own, its size in its name.
  const auto compare = [&](const QImage& drawn, const std::string& symbol, const KbObject* card) {
    std::string name = Upper(symbol);
    const SymbolPortRecord* entry = FindSymbolPortEntry(symbol.c_str());
    const int box_width = (card->box[2] - card->box[0]) / U;
    const int box_height = (card->box[3] - card->box[1]) / U;
    if (entry != nullptr && (entry->width / U != box_width || entry->height / U != box_height))
      name += "-" + std::to_string(box_width) + "x" + std::to_string(box_height);
    name += ".png";
    drawn.save(QString::fromStdString((drawn_folder / name).string()));
    const fs::path reference = reference_folder / name;
    if (update && written.insert(name).second) {
      ASSERT_TRUE(drawn.save(QString::fromStdString(reference.string()))) << reference;
      return;
    }
    const QImage expected(QString::fromStdString(reference.string()));
    ASSERT_FALSE(expected.isNull()) << "no reference picture " << reference;
    ASSERT_EQ(drawn.size(), expected.size()) << reference;
    EXPECT_LE(PixelsApart(drawn, expected), 2) << "the drawing differs from " << reference;
  };
  for (const ClassRow& row : rows) {
    SCOPED_TRACE(row.class_name + " " + row.symbol);
    // The symbol's own ports: the class's numbers, and the switched drawing's the same.
    const SymbolPortRecord* rest_entry = FindSymbolPortEntry(row.symbol.c_str());
    ASSERT_NE(rest_entry, nullptr);
    const std::vector<SymbolPort> rest_ports = ListSymbolPorts(*rest_entry);
    ASSERT_EQ(rest_ports.size(), row.port_numbers.size());
    const std::vector<int>& labels = port_labels[Upper(row.symbol)];
    ASSERT_EQ(labels.size(), rest_ports.size()) << "the symbol's source lists other ports";
    for (std::size_t k = 0; k < rest_ports.size(); ++k)
      if (row.port_numbers[k] != 0) EXPECT_EQ(labels[k], row.port_numbers[k]) << "port " << k + 1;
    if (!row.switched.empty()) {
      const SymbolPortRecord* switched_entry = FindSymbolPortEntry(row.switched.c_str());
      ASSERT_NE(switched_entry, nullptr);
      const std::vector<SymbolPort> switched_ports = ListSymbolPorts(*switched_entry);
      ASSERT_EQ(switched_ports.size(), rest_ports.size());
      for (std::size_t k = 0; k < rest_ports.size(); ++k) {
        EXPECT_EQ(switched_ports[k].number, rest_ports[k].number) << "port " << k + 1;
        EXPECT_EQ(switched_ports[k].x, rest_ports[k].x) << "port " << k + 1;
        EXPECT_EQ(switched_ports[k].y, rest_ports[k].y) << "port " << k + 1;
      }
    }

    const fs::path file =
        fs::path(KESTRANE_START_FOLDER) / "sym" / row.folder / (Lower(row.class_name) + ".ct");
    ASSERT_EQ(LoadCircuitFile(sheet, file.c_str(), 0, 1, -1), 1) << file;
    KbObject* placed = nullptr;
    for (KbObject* o : ComponentsOn(sheet))
      if (!placed && IsInstanceOf(o, row.class_name.c_str())) placed = o;
    ASSERT_NE(placed, nullptr);
    MoveObject(placed, sheet, kMarginUnits * U - placed->box[0], kMarginUnits * U - placed->box[1],
               0);
    const int width = (placed->box[2] / U + kMarginUnits) * kZoom;
    const int height = (placed->box[3] / U + kMarginUnits) * kZoom;
    SheetRow* r = GetSheetRow(sheet);
    r->run_state = kRunRunning;
    // A junction's ports all lie at its centre, where the wires meeting there draw its dot: its
    // picture alone shows nothing of the class, and where its dot lies is the wiring's to check.
    const bool junction =
        rest_ports.size() > 1 &&
        std::all_of(rest_ports.begin(), rest_ports.end(), [&](const SymbolPort& p) {
          return p.x == rest_ports.front().x && p.y == rest_ports.front().y;
        });
    const QImage rest = PaintAt(sheet, width, height, U / kZoom);
    if (!junction) compare(rest, row.symbol, placed);
    QImage switched;
    if (!row.switched.empty()) {
      kb::SetSlot(placed, row.state_slot.c_str(),
                  kb::Symbol{MakeSymbol(row.switched_value.c_str(), 1)});
      switched = PaintAt(sheet, width, height, U / kZoom);
      compare(switched, row.switched, placed);
      EXPECT_GE(platform::qt::CountChangedPixels(switched, rest), kLeastSwitchedChange)
          << "the switched drawing hardly differs from the rest drawing";
    }
    r->run_state = 0;
    const std::vector<KbObject*> ports = kb::ReadSlotElements<KbObject*>(placed, port_list);
    EXPECT_EQ(ports.size(), rest_ports.size());
    for (std::size_t k = 0; k < ports.size() && !junction; ++k) {
      const int x = (ports[k]->box[0] + ports[k]->box[2]) / 2 * kZoom / U;
      const int y = (ports[k]->box[1] + ports[k]->box[3]) / 2 * kZoom / U;
      EXPECT_TRUE(InkNear(rest, x, y)) << "no line ends at port " << k + 1;
      if (!switched.isNull())
        EXPECT_TRUE(InkNear(switched, x, y)) << "no line ends at switched port " << k + 1;
    }
    for (int i = ObjectTableCount() - 1; i >= 2; --i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == sheet && o->child_count == -1) DeleteObject(o);
    }
  }
  CloseSheet(sheet);
}

// A configurable valve's card row of the manifest: its class and its file under sym/.
struct ValveCard {
  std::string class_name;
  fs::path file;
};

std::vector<ValveCard> ReadValveCards() {
  std::vector<ValveCard> cards;
  std::ifstream in(KESTRANE_SYMLIB_MANIFEST);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> c;
    std::stringstream columns(line);
    for (std::string column; std::getline(columns, column, '\t');) c.push_back(column);
    if (c.size() >= 4 && c[0] == "VALVE")
      cards.push_back({c[1], fs::path(KESTRANE_START_FOLDER) / "sym" / c[2] / c[3]});
  }
  return cards;
}

// Every shipped configurable valve read back as the program reads a card: the six gates its
// "PLCtrl" names are there, after its working ports (as many as its body has ways), which are
// the ports before them and not internal. A set-up places the ports "PLCtrl" names on its
// actuations' marks, so a working port among them would be moved or deleted.
TEST_F(LibrarySymbolsTest, EveryShippedValveReadBackHasItsGatesWhereItsControlSlotSays) {
  constexpr int kInternal = 4;
  constexpr long kGates = 6;
  const std::vector<std::pair<const char*, long>> ways = {
      {"WV_2", 2}, {"WV_3", 3}, {"WV_4", 4}, {"WV_5", 5}};
  const std::vector<ValveCard> cards = ReadValveCards();
  ASSERT_EQ(cards.size(), ways.size());
  const int sheet = OpenSheet("valves", kSheetCircuit, 0, 0, 800, 600, 5, 5, 1.0, 0, 0, 0);
  ASSERT_GT(sheet, 0);
  for (const ValveCard& card : cards) {
    SCOPED_TRACE(card.file.string());
    ASSERT_EQ(LoadCircuitFile(sheet, card.file.c_str(), 0, 1, -1), 1);
    KbObject* valve = nullptr;
    for (KbObject* o : ComponentsOn(sheet))
      if (IsInstanceOf(o, card.class_name.c_str())) valve = o;
    ASSERT_NE(valve, nullptr);
    long working = 0;
    for (const auto& [body, count] : ways)
      if (IsInstanceOf(valve, body)) working = count;
    ASSERT_GT(working, 0) << card.class_name << " is of no valve body";
    const char* control = kb::SlotText(valve, "PLCtrl");
    ASSERT_NE(control, nullptr);
    ASSERT_GT(std::strlen(control), 4u);
    const long first_gate = std::atol(control + 4);
    EXPECT_EQ(first_gate, working + 1) << control;
    const std::vector<KbObject*> ports =
        kb::ReadSlotElements<KbObject*>(valve, PredefinedSymbol(names::kSymPortList));
    EXPECT_EQ(ports.size(), static_cast<std::size_t>(working + kGates));
    std::set<KbObject*> gates;
    for (long g = first_gate; g < first_gate + kGates; ++g) {
      KbObject* gate = kb::SlotObject(valve, ("gate" + std::to_string(g)).c_str());
      EXPECT_NE(gate, nullptr) << "no gate" << g;
      gates.insert(gate);
    }
    EXPECT_EQ(gates.size(), static_cast<std::size_t>(kGates));
    for (long k = 1; k <= working; ++k) {
      KbObject* port = kb::SlotObject(valve, ("gate" + std::to_string(k)).c_str());
      ASSERT_NE(port, nullptr) << "no working port " << k;
      EXPECT_EQ(gates.count(port), 0u);
      EXPECT_NE(port->mark, kInternal) << "working port " << k << " is internal";
    }
    // Deleted as the program deletes it; the read drawing is ours to free, the test's host
    // only notes it.
    const std::size_t noted = host_.freed_drawing_lists.size();
    DeleteCircuitObject(valve);
    for (std::size_t i = noted; i < host_.freed_drawing_lists.size(); ++i)
      FreeDxfPrimitiveList(static_cast<DxfPrimitive*>(host_.freed_drawing_lists[i]));
    host_.freed_drawing_lists.resize(noted);
    for (int i = ObjectTableCount() - 1; i >= 2; --i) {
      KbObject* o = ObjectTableEntry(i);
      if (o && o->sheet_row == sheet && o->child_count == -1) DeleteObject(o);
    }
  }
  CloseSheet(sheet);
}

}  // namespace
