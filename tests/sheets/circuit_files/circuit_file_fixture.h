#pragma once
// A knowledge base with the classes of placed objects and a few component classes whose
// saved slots cover every slot-line kind, a sheet table with circuit rows, a host that frees
// drawing lists for real, and helpers that save a sheet to bytes, read bytes into a sheet and
// dump a sheet as text for comparison.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "sheets/testing/fake_sheet_windows.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/record_pool.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "kb/testing/fake_circuit_host.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_format.h"
#include "sheets/circuit_file_names.h"
#include "sheets/circuit_file_services.h"
#include "tests/service_defaults/circuit_file_services_defaults.h"
#include "sheets/circuit_lines.h"
#include "sheets/compressed_stream.h"
#include "sheets/drawing_list_builders.h"
#include "sheets/drawing_list_services.h"
#include "sheets/line_cipher.h"
#include "sheets/sheet_table.h"
#include "tests/kb/kb_fixture.h"

namespace circuit_file_test {

// Frees a drawing list as the view's helper does: texts with free, records with FreeBlock.
inline void FreeDrawingListNow(void* list) {
  auto* p = static_cast<DxfPrimitive*>(list);
  while (p) {
    DxfPrimitive* next = p->next;
    if (p->type == kDxfPrimitiveText) std::free(static_cast<DxfTextPrimitive*>(p)->text);
    GetDrawingListServices().FreeBlock(p);
    p = next;
  }
}

class FreeingHost : public kb::testing::FakeCircuitHost {
 public:
  void FreeDrawingList(void* list) override {
    FakeCircuitHost::FreeDrawingList(list);
    FreeDrawingListNow(list);
  }
};

class RecordingServices : public CircuitFileServicesDefaults {
 public:
  bool RenderSheetToMetafile(int, int, int, int, SheetPreview* preview) override {
    if (picture.empty()) return false;
    preview->metafile = picture;
    preview->outline = outline;
    return true;
  }
  void UpdateConnections(int row, bool force) override {
    connection_passes.emplace_back(row, force);
  }
  void RefreshSheetDesignations(int row) override { designation_refreshes.push_back(row); }
  void RefreshLibraryEntry(const std::string& path,
                           const std::vector<std::uint8_t>& preview) override {
    library_refreshes.push_back(path);
    (void)preview;
  }
  int CountSheetObjects(int row) override {
    return object_count >= 0 ? object_count : ::CountSheetObjects(row, false);
  }
  int ShowMessage(int number, int row) override {
    messages.emplace_back(number, row);
    return 1;
  }
  void ReportDamagedFile(const std::string& name) override { damaged.push_back(name); }

  std::vector<std::uint8_t> picture;
  std::vector<std::string> outline;
  int object_count = -1;
  std::vector<std::pair<int, bool>> connection_passes;
  std::vector<int> designation_refreshes;
  std::vector<std::string> library_refreshes;
  std::vector<std::pair<int, int>> messages;
  std::vector<std::string> damaged;
};

using FakeWindows = sheets::testing::FakeSheetWindows;

inline const char* kCircuitType() { return circuit_file::Text(names::kStrCircuitTypeWord); }

class CircuitFileTest : public KbTest {
 protected:
  void SetUp() override {
    KbTest::SetUp();
    ResetCircuitLineIo();
    previous_host_ = SetCircuitHost(&host_);
    previous_services_ = SetCircuitFileServices(&services_);
    ResetSheetTable(&windows_);
    // Undo's temporary files go below the base folder: one of this test's own, never the
    // working folder that every test of the program shares.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrane-circuit-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_base_ = pattern;
    GetSheetTable().options.base_folder = scratch_base_;
    for (int i = 1; i <= 3; ++i) {
      ASSERT_GT(OpenSheet(("sheet" + std::to_string(i)).c_str(), kSheetCircuit, 0, 0, 800, 600, 60,
                          60, 1.0, 0, 0, 0),
                0);
    }
    SeedStore();
    // The classes of placed objects and a few components, where the store has none yet.
    RunForMissing({"OCO(rechteck [])", "OCO(Leitung [])", "OCO(Connection [rechteck])",
                   "OCO(TEXT [rechteck])", "OCO(group [rechteck])", "OCO(DXF [rechteck])",
                   "OCO(Triconnection [rechteck])", "OCO(CAD_RECT [rechteck])",
                   "OCO(DIAGRAM [CAD_RECT])", "OCO(PConnection [Connection])",
                   "OCO(EConnection [Connection])", "OCO(PTriconnection [Triconnection])",
                   "OCO(PLine [])", "OCO(Valve [rechteck])", "OCO(Motor [rechteck])",
                   "OCO(Machine [])"});
    Saved("Valve", "pressure");
    Saved("Valve", "label_text");
    Saved("Valve", "on");
    Saved("Valve", "count");
    Saved("Valve", "unset_float");
    Saved("Valve", circuit_file::LayerSlot());
    Saved("TEXT", circuit_file::TextListSlot());
    Saved("DXF", circuit_file::DrawingSlot());
    Saved("DXF", "dxf_prim_list2");
    Saved("DXF", "dxf_prim_list17");
    Saved("PLine", "line_label");
    Saved("PLine", "line_width");
  }
  void TearDown() override {
    FreeFileData();
    SetCircuitSaveFaults(-1, false);
    ResetCircuitLineIo();
    SetCircuitFileServices(previous_services_);
    SetCircuitHost(previous_host_);
    ResetSheetTable();
    if (!scratch_base_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(scratch_base_, ignored);
    }
    KbTest::TearDown();
  }

  // A store as start-up leaves it, for the fixtures that want one.
  virtual void SeedStore() {}
  void RunForMissing(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      const std::string name = line.substr(4, line.find(' ') - 4);
      if (!FindObject(name.c_str())) Run({line});
    }
  }
  void Run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) ASSERT_EQ(ExecuteKbCommand(line.c_str()), 1) << line;
  }
  static KbSymbol S(const char* text) { return MakeSymbol(text, 1); }
  // A placed object of class `class_name` on `row` with the box (x1, y1, x2, y2).
  KbObject* Make(const char* name, const char* class_name, int row, int x1, int y1, int x2,
                 int y2) {
    Run({std::string("OCI(") + name + " [" + class_name + "])"});
    KbObject* o = FindObject(name);
    o->sheet_row = static_cast<std::uint8_t>(row);
    o->box[0] = x1;
    o->box[1] = y1;
    o->box[2] = x2;
    o->box[3] = y2;
    return o;
  }
  // Lists `slot` among the class's saved slots, with the save facet.
  static void Saved(const char* class_name, const char* slot) {
    KbObject* c = FindObject(class_name);
    kb::AppendSlot(c, circuit_file::SavedSlotsList(), kb::Symbol{S(slot)});
    kb::SetFacet(c, slot, circuit_file::SaveFacet(), true);
  }

  // Drawing lists and function-diagram lines are plain words in the store: free them.
  void FreeFileData() {
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (!o) continue;
      for (int s = 0; s < o->slot_count; ++s) {
        KbSlot* slot = o->slots[s];
        if (slot->facets[0]->type != kKbNone) continue;
        const char* name = slot->name;
        if (std::strncmp(name, circuit_file::DrawingSlot(), 13) == 0) {
          if (KbValue list = GetSlotValue(o, name)) FreeDrawingListNow(kb::PointerOf<void>(list));
          SetSlotValue(o, name, kKbInt, 0);
        } else if (std::strcmp(name, circuit_file::DiagramLinesSlot()) == 0) {
          const int n = GetSlotValueCount(o, name);
          for (int k = 0; k < n; ++k)
            if (KbValue b = GetSlotListValue(o, name, k)) FreeBlock(kb::PointerOf<void>(b));
          DeleteSlot(o, FindOwnSlot(o, name));
          --s;
        }
      }
    }
  }

  // The sheet saved to bytes (header and body).
  std::string SaveToBytes(int row, int selected_only = 0, int snapshot = 0, int full = 1) {
    std::FILE* f = std::tmpfile();
    EXPECT_EQ(WriteCircuitFileHeader(f, kCircuitType()), 1);
    last_write_result_ = WriteCircuitFileBody(row, &f, "sheet.ct", selected_only, snapshot, full);
    std::fflush(f);
    std::string bytes = Contents(f);
    std::fclose(f);
    return bytes;
  }
  static std::string Contents(std::FILE* f) {
    std::string bytes;
    std::rewind(f);
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    return bytes;
  }
  // Reads bytes (header and body) into the sheet; the result of ReadCircuitFileBody, or -1
  // when the header did not match.
  int ReadBytes(const std::string& bytes, int row, int insert = 0, int keep_names = 1,
                int insertion = -1) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    int stamp[6];
    int result = -1;
    if (ReadCircuitFileHeader(f, stamp, kCircuitType(), 0)) {
      result = ReadCircuitFileBody(row, f, insert, keep_names, insertion);
    }
    std::fclose(f);
    return result;
  }
  // Reads a plain body (no header) into the sheet, the header lines made here.
  int ReadBody(const std::string& body, int row, int insert = 0, int keep_names = 1,
               int insertion = -1) {
    return ReadBytes("Kestrane " + std::string(kCircuitType()) + " 1.1.2024 1:1:1\nOBJ 1\n" + body,
                     row, insert, keep_names, insertion);
  }

  // The objects of a sheet, in table order, as text: enough to tell two sheets apart.
  static std::string Dump(int row);

  // The plain lines of an uncompressed, unciphered save.
  static std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
      size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      lines.push_back(bytes.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  FakeWindows windows_;
  std::string scratch_base_;
  FreeingHost host_;
  RecordingServices services_;
  CircuitHost* previous_host_ = nullptr;
  CircuitFileServices* previous_services_ = nullptr;
  int last_write_result_ = -1;
};

}  // namespace circuit_file_test
