// Every card of the shipped component library, opened on a new sheet as the program opens a
// circuit: its symbol draws inside its box, it has the ports its row of data/symlib/classes.tsv
// lists with their media, and a running sheet shows a switching class's switched position
// differently from its rest. The pictures (editing, and running switched beside it) are kept in
// the build tree, one picture a folder of the library (library/<folder>.png).
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/connection_pass.h"
#include "kb/kb_seed_callbacks.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/symbol_port_table.h"
#include "kb/symbols.h"
#include "kb/testing/fake_circuit_host.h"
#include "names/predefined_symbols.h"
#include "platform/message_box.h"
#include "platform/qt/qimage_canvas.h"
#include "platform/qt/snapshot_compare.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_services.h"
#include "sheets/line_cipher.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_table.h"
#include "sheets/testing/fake_sheet_windows.h"
#include "sheets/valdris_bindings.h"
#include "view/demo_sheet.h"
#include "view/gdi_cache.h"
#include "view/paint_state.h"
#include "view/sheet_painter.h"
#include "view/symbol_bitmap_cache.h"
#include "view/symbol_paint_options.h"

namespace {

namespace fs = std::filesystem;
constexpr int U = 1024;
// Port circles of an editing sheet stand out of the box by their radius.
constexpr int kPortMargin = 4;

struct ClassRow {
  std::string class_name, folder, symbol, switched, state_slot, rest, switched_value;
  std::vector<int> port_kinds;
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
    ClassRow row{c[0], c[1], c[3], c[4] == "-" ? "" : c[4], "", "", "", {}};
    std::istringstream state(c[5]);
    if (c[5] != "-") state >> row.state_slot >> row.rest >> row.switched_value;
    std::istringstream ports(c[6]);
    for (std::string port; ports >> port;)
      if (port != "none") row.port_kinds.push_back(KindOfMedium(port));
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
class ProgramLikeServices final : public CircuitFileServices {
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
  static QImage Paint(int row, int width, int height) {
    platform::qt::QImageCanvas image(width, height);
    image.FillRect({0, 0, width, height}, platform::kColorWhite);
    ResetGdiCaches();
    ResetPaintState();
    ResetSymbolPaintOptions();
    ClearSymbolBitmapCache();
    SetDrawTarget(kDrawTargetScreen);
    PaintState& p = GetPaintState();
    p.drawing = &image;
    p.units_per_pixel = U;
    p.visible_left = 0;
    p.visible_top = 0;
    p.visible_right = width;
    p.visible_bottom = height;
    PaintSheetLayers(row, 0, 0, width * U, height * U, kPaintModeScreen, {});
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

}  // namespace
