// The property switch over objects read from damaged circuit files: each object of the sheet
// is opened by a scripted user who types what the input says (numbers out of range, texts,
// nothing) and confirms, cancelling the dialog when it comes back after a refusal; then every
// step is undone. Nothing may crash, and the objects must be back in their places as read.
// The first byte picks what is typed and whether OK or Cancel ends the first run; the rest
// are body lines behind a fixed header.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "dialogs/component_families.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/property_switch.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "kb/kb_command.h"
#include "kb/kb_seed_callbacks.h"
#include "kb/objects.h"
#include "names/string_table.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_format.h"
#include "sheets/circuit_file_names.h"
#include "sheets/circuit_lines.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_history.h"
#include "support/circuit_sheet_harness.h"

namespace {

constexpr int kRow = 1;
constexpr int kEdit1 = 2394, kEdit2 = 2396;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_property_edit: %s\n", what);
    std::abort();
  }
}

fuzz_support::QuietMessageBox g_boxes;
fuzz_support::FreeingHost g_host;
fuzz_support::OneWindow g_windows(kRow);

bool Setup() {
  platform::SetMessageBoxService(&g_boxes);
  InitKnowledgeBase();
  SeedKnowledgeBase();
  SetCircuitHost(&g_host);
  std::vector<std::string> lines = {"OCO(rechteck [])",
                                    "OCO(Leitung [])",
                                    "OCO(Connection [rechteck])",
                                    "OCO(TEXT [rechteck])",
                                    "OCO(group [rechteck])",
                                    "OCO(DXF [rechteck])",
                                    "OCO(CAD_RECT [rechteck])",
                                    "OCO(DIAGRAM [CAD_RECT])",
                                    "OCO(CAD_ELLIPSE [rechteck])",
                                    "OCO(Relaismagnet [rechteck])",
                                    "OCO(Lampe [rechteck])",
                                    "OCO(UEConnection [Connection])",
                                    "OCO(PConnection [Connection])"};
  for (const ComponentFamily& family : ComponentFamilies())
    for (int entry : family.classes)
      lines.push_back("OCO(" + std::string(names::StringTableText(entry)) + " [rechteck])");
  for (std::string& line : lines) ExecuteKbCommand(line.data());
  ResetSheetTable(&g_windows);
  return OpenSheet("fuzz", kSheetCircuit, 0, 0, 800, 600, 60, 60, 1.0, 0, 0, 0) == kRow;
}

void ResetSheet() { fuzz_support::EmptySheetRow(kRow); }

struct Placed {
  int box[4];
};

// The sheet's objects by name with their boxes.
std::map<std::string, Placed> Dump() {
  std::map<std::string, Placed> dump;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != kRow || !o->name) continue;
    dump[o->name] = {{o->box[0], o->box[1], o->box[2], o->box[3]}};
  }
  return dump;
}

const char* const kTyped[] = {
    "400", "6", "", "-0.2", "1e308", "nan", "K 7", "0.0005", "99999999999999999999", "-1"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = Setup();
  Check(ready, "no sheet");
  if (size < 1) return 0;
  const int choice = data[0];
  std::string bytes = "Kestrane " + std::string(circuit_file::Text(names::kStrCircuitTypeWord)) +
                      " 1.1.2024 1:1:1\nOBJ 1\n";
  bytes.append(reinterpret_cast<const char*>(data + 1), size - 1);
  bytes.push_back('\0');
  std::FILE* file = fmemopen(bytes.data(), bytes.size() - 1, "rb");
  if (!file) return 0;
  int stamp[6];
  if (ReadCircuitFileHeader(file, stamp, circuit_file::Text(names::kStrCircuitTypeWord), 0))
    ReadCircuitFileBody(kRow, file, 0, 0, -1);
  std::fclose(file);

  const std::map<std::string, Placed> read = Dump();
  std::vector<std::string> names;
  for (const auto& [name, placed] : read) names.push_back(name);
  int runs = 0;
  ScriptedDialogRunner user([&](FakeDialogSession& s) {
    if (++runs > 1) {
      s.Click(kIdCancel);
      return;
    }
    s.Type(kEdit1, kTyped[choice % 10]);
    s.Type(kEdit2, kTyped[(choice / 10) % 10]);
    s.Click(choice >= 200 ? kIdCancel : kIdOk);
  });
  for (const std::string& name : names) {
    KbObject* o = FindObject(name.c_str());
    if (!o || o->sheet_row != kRow) continue;
    runs = 0;
    const int result = EditObjectProperties(o, 1);
    Check(result == 0 || result == 1, "a result other than 0 or 1");
  }
  while (UndoLastEdit(kRow) == 1) {
  }
  const std::map<std::string, Placed> after = Dump();
  Check(after.size() == read.size(), "undo left another set of objects");
  for (const auto& [name, placed] : read) {
    const auto it = after.find(name);
    Check(it != after.end(), "undo lost an object");
    for (int k = 0; k < 4; ++k)
      Check(it->second.box[k] == placed.box[k], "undo left an object elsewhere");
  }
  ResetSheet();
  return 0;
}
