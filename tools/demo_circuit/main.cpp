// demo_circuit DEMO_FOLDER BASE_KB_LINES OUTPUT [NAME [PORT_TABLE]]: writes the start folder's
// demo circuit (or, with NAME, the circuit NAME_circuit.txt, such as the gallery of component
// states). The objects come from knowledge-base command lines: the base file's BASE_KB_LINES,
// so that the classes have the program's parents, then DEMO_FOLDER's demo_classes.txt and
// demo_circuit.txt, placed on a circuit sheet, and the sheet is saved with the program's circuit
// writer, so the program reads back exactly what it writes. With PORT_TABLE (the packed symbol
// port table) two more line kinds give the components their connection points and join them
// as a user would: "PORTS name" makes the ports the symbol of `name` defines, and "LINK a i b j"
// joins port i of a to port j of b with a wire, whose lines the connection pass draws.
// "DIAGRAM file" reads a circuit file the diagram editor wrote (relative to OUTPUT's folder,
// where the build writes it) into the sheet as the program takes the editor's answer back: a
// drawing that carries its function diagram.
// "FIT width height" makes the circuit open fitted to a window of that many pixels: the file's
// position line gets the largest zoom step at which the whole drawing, from the origin, fits
// the window, and the window's size at that zoom.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kb/class_names.h"
#include "kb/connect_ports.h"
#include "kb/delete_objects.h"
#include "kb/connection_pass.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbol_port_table.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_names.h"
#include "sheets/sheet_extents.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tools/tool_sheet/diagram_drawing.h"
#include "tools/tool_sheet/tool_sheet.h"
#include "view/demo_sheet.h"

namespace {

// The writer keeps the slots a class lists as saved and the object marks with the save facet:
// every own slot the demo gives an object is listed on its first class and marked on the
// object, so that the file carries it.
void MarkDemoSlotsSaved(int row) {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (object == nullptr || object->sheet_row != row || object->parent_count == 0) continue;
    KbObject* cls = object->parents[0];
    for (int s = 0; s < object->slot_count; ++s) {
      const char* slot = object->slots[s]->name;
      // The object's own slot carries the facet too: the writer asks the object.
      kb::SetFacet(object, slot, circuit_file::SaveFacet(), true);
      if (kb::ReadFacet<bool>(cls, slot, circuit_file::SaveFacet()).value_or(false)) continue;
      kb::AppendSlot(cls, circuit_file::SavedSlotsList(), kb::Symbol{MakeSymbol(slot, 1)});
      kb::SetFacet(cls, slot, circuit_file::SaveFacet(), true);
    }
  }
}

// The program names every object of a sheet with the sheet's four-digit prefix, and its
// files keep the names without it. The demo lines name their objects plainly: they get the
// prefix here (in command lines and placements alike), so that the file keeps their names
// whole instead of losing their first four letters.
std::string WithSheetNames(const std::string& text, int row) {
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%04d", row);
  std::set<std::string> made;
  std::istringstream scan(text);
  std::string line;
  while (std::getline(scan, line)) {
    if (line.compare(0, 4, "OCI(") != 0) continue;
    const size_t end = line.find(' ', 4);
    if (end != std::string::npos) made.insert(line.substr(4, end - 4));
  }
  std::string out;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    // The first operand of a command line, or the name of a placement.
    const size_t start = line.compare(0, 6, "PLACE ") == 0   ? 6
                         : line.size() > 1 && line[0] == 'O' ? line.find('(')
                                                             : std::string::npos;
    if (start != std::string::npos && line[0] != '#') {
      const size_t first = line[start] == '(' ? start + 1 : start;
      const size_t end = line.find(' ', first);
      if (end != std::string::npos && made.count(line.substr(first, end - first)) != 0)
        line.insert(first, prefix);
      // An object value names another object of the sheet.
      const size_t value = line.find(" OBJECT ");
      if (value != std::string::npos) {
        const size_t begin = value + 8;
        const size_t stop = line.find(')', begin);
        if (stop != std::string::npos && made.count(line.substr(begin, stop - begin)) != 0)
          line.insert(begin, prefix);
      }
    }
    out += line + "\n";
  }
  return out;
}

std::string SlotName(int entry, long number) {
  char name[64];
  std::snprintf(name, sizeof name, names::StringTableText(entry), number);
  return name;
}

// The object of a plain demo name on sheet `row`.
KbObject* DemoObject(const std::string& name, int row) {
  char prefixed[300];
  std::snprintf(prefixed, sizeof prefixed, "%04d%s", row, name.c_str());
  return FindObject(prefixed);
}

// Places the ports that the object's port definitions (from its symbol) describe, each on the
// outline where the symbol draws it, as a component taken from a library gets them.
bool PlacePorts(KbObject* owner, int row, std::string* error) {
  int placed = 0;
  for (int i = 1;; ++i) {
    const std::optional<PortDefinition> definition = ReadPortDefinition(owner, i);
    if (!definition) break;
    KbObject* port = CreatePort(owner, row, owner->box[0], owner->box[1], definition->x,
                                definition->y, definition->kind, nullptr);
    if (port == nullptr) break;
    kb::SetSlot(owner, SlotName(names::kStrNumberedPortFormat, i).c_str(), port);
    ++placed;
  }
  if (placed == 0) *error = "its symbol defines no ports";
  return placed > 0;
}

// Port `number` (1-based, as the symbol numbers it) of a demo object, or null.
KbObject* PortOf(const std::string& name, int number, int row) {
  KbObject* owner = DemoObject(name, row);
  if (owner == nullptr) return nullptr;
  return kb::SlotObject(owner, SlotName(names::kStrNumberedPortFormat, number).c_str());
}

// Carries out the PORTS and LINK lines, then draws the wires.
bool WireCircuit(const std::vector<std::string>& lines, int row, std::string* error) {
  DefinePortsFromSymbols(row);
  for (const std::string& line : lines) {
    std::istringstream words(line);
    std::string verb, a, b;
    int i = 0, j = 0;
    words >> verb >> a;
    if (verb == "PORTS") {
      KbObject* owner = DemoObject(a, row);
      if (owner == nullptr || !PlacePorts(owner, row, error)) {
        if (owner == nullptr) *error = "no object";
        *error = line + ": " + *error;
        return false;
      }
      continue;
    }
    words >> i >> b >> j;
    KbObject* p = PortOf(a, i, row);
    KbObject* q = PortOf(b, j, row);
    if (!words || p == nullptr || q == nullptr) {
      *error = line + ": no such ports";
      return false;
    }
    ConnectPorts(p, q, 0, 0, 0);
    if (kb::SlotObject(p, circuit_slots::Sym(names::kSymPeer)) != q) {
      *error = line + ": the ports were not joined";
      return false;
    }
  }
  // One forced pass draws every wire the links made.
  UpdateConnections(row, 1);
  return true;
}

// What a sheet window's frame, title bar and scroll bars take of its pixels, and the margin the
// fitted drawing keeps beyond its right and bottom edges (drawing units).
constexpr int kWindowChromeWidth = 32, kWindowChromeHeight = 48;
constexpr int kFitMargin = 16 * 1024;

// Carries out a "FIT width height" line: the zoom (whole percent, as the sheet keeps it) and
// the window size in grid units at zoom 1, which the program multiplies by the zoom.
bool FitToWindow(const std::string& line, int row, std::string* error) {
  std::istringstream words(line);
  std::string verb;
  int width = 0, height = 0;
  words >> verb >> width >> height;
  if (!words || width <= kWindowChromeWidth || height <= kWindowChromeHeight) {
    *error = line + ": no window size";
    return false;
  }
  int min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  if (GetSheetExtents(row, &min_x, &min_y, &max_x, &max_y, nullptr, false, false, true) != 1) {
    *error = line + ": nothing to fit";
    return false;
  }
  const double fit =
      std::min((width - kWindowChromeWidth) * 1024.0 / (std::max(max_x, 0) + kFitMargin),
               (height - kWindowChromeHeight) * 1024.0 / (std::max(max_y, 0) + kFitMargin));
  // The largest zoom of the zoom commands' ladder (the powers of the square root of 2) that
  // fits: zooming in and out again comes back to it, where the commands would snap a zoom
  // close to one of their steps onto that step.
  double zoom = 1.0;
  while (zoom * std::sqrt(2.0) <= fit * (1 + 1e-9)) zoom *= std::sqrt(2.0);
  while (zoom > fit && zoom > 1.0 / 64) zoom /= std::sqrt(2.0);
  if (std::fabs(zoom - std::round(zoom)) < 1e-9) zoom = std::round(zoom);
  if (SetSheetScrollAndScale(row, zoom, 0, 0) != 1) {
    *error = line + ": the sheet has no window";
    return false;
  }
  SheetRow* sheet = GetSheetRow(row);
  const double kept = GetSheetScale(row);
  sheet->width = static_cast<int>(width / kept);
  sheet->height = static_cast<int>(height / kept);
  return true;
}

// Carries out a "DIAGRAM file" line: the editor's file read as the program reads it back.
bool ReadDiagramDrawing(const std::string& line, const std::string& folder, int row,
                        std::string* error) {
  return tool_sheet::ReadDiagramDrawing(folder + "/" + line.substr(8), row, error);
}

bool LoadCircuitLines(const std::string& path, const std::string& output_folder, int row, bool wire,
                      std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read the file";
    return false;
  }
  // The port and wiring lines wait until every object is placed.
  std::string commands, fit;
  std::vector<std::string> wiring, diagrams;
  for (std::string line; std::getline(in, line);) {
    if (line.compare(0, 8, "DIAGRAM ") == 0)
      diagrams.push_back(line);
    else if (line.compare(0, 6, "PORTS ") == 0 || line.compare(0, 5, "LINK ") == 0)
      wiring.push_back(line);
    else if (line.compare(0, 4, "FIT ") == 0)
      fit = line;  // the drawing is fitted once it is whole
    else
      commands += line + "\n";
  }
  if (!LoadDemoSheetText(WithSheetNames(commands, row), row, nullptr, error)) return false;
  for (const std::string& line : diagrams)
    if (!ReadDiagramDrawing(line, output_folder, row, error)) return false;
  if (!wiring.empty()) {
    if (!wire) {
      *error = "ports and wires need the symbol port table";
      return false;
    }
    if (!WireCircuit(wiring, row, error)) return false;
  }
  return fit.empty() || FitToWindow(fit, row, error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || argc > 6) {
    std::fprintf(stderr,
                 "usage: demo_circuit DEMO_FOLDER BASE_KB_LINES OUTPUT [NAME [PORT_TABLE]]\n");
    return 2;
  }
  const std::string name = argc >= 5 ? argv[4] : "demo";
  std::string error;
  if (argc == 6 && !LoadSymbolPortTableFromFile(argv[5], &error)) {
    std::fprintf(stderr, "demo_circuit: %s: %s\n", argv[5], error.c_str());
    return 1;
  }
  const std::string folder = argv[1];
  const std::string output = argv[3];
  if (InitKnowledgeBase() == nullptr) {
    std::fprintf(stderr, "demo_circuit: no knowledge base\n");
    return 1;
  }
  tool_sheet::OneWindow window(1);
  ResetSheetTable(&window);
  // The file carries its preview as every saved circuit does: the file dialog shows it.
  tool_sheet::PreviewPainter previews;
  CircuitFileServices* previous_services = SetCircuitFileServices(&previews);
  const int row = OpenSheet(name.c_str(), kSheetCircuit, 0, 0, 800, 600, 5, 5, 1.0, 0, 0, 0);
  if (row != 1) {
    std::fprintf(stderr, "demo_circuit: no sheet\n");
    return 1;
  }
  for (const std::string& source : {std::string(argv[2]), folder + "/demo_classes.txt"}) {
    if (!LoadDemoSheetFile(source, row, nullptr, &error)) {
      std::fprintf(stderr, "demo_circuit: %s: %s\n", source.c_str(), error.c_str());
      return 1;
    }
  }
  const std::string circuit = folder + "/" + name + "_circuit.txt";
  const std::string output_folder = std::filesystem::path(output).parent_path().string();
  if (!LoadCircuitLines(circuit, output_folder.empty() ? "." : output_folder, row, argc == 6,
                        &error)) {
    std::fprintf(stderr, "demo_circuit: %s: %s\n", circuit.c_str(), error.c_str());
    return 1;
  }
  MarkDemoSlotsSaved(row);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(output).parent_path(), ignored);
  if (SaveCircuitFile(row, output, names::StringTableText(names::kStrCircuitTypeWord), 0, 1) != 1) {
    std::fprintf(stderr, "demo_circuit: cannot write %s\n", output.c_str());
    return 1;
  }
  SetCircuitFileServices(previous_services);
  ReleaseOwnedObjectData([](KbObject* object) { return object->sheet_row > 0; });
  ResetSheetTable();
  ShutdownKnowledgeBase();
  return 0;
}
