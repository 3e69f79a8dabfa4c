// symlib MANIFEST SYMTEXT_FOLDER BASE_KB_LINES ACP_FILE START_FOLDER PORT_TABLE: lays out the start
// folder's component library. START_FOLDER/sym gets one symbol file per manifest row, each one
// component of its class on a sheet of its own saved as the program saves a library symbol (its
// full form with preview, the title its "DESCR1" line), and per folder a dirinfo.ct with the
// folder's title and, as its preview, the picture of the folder's first symbol (a folder card
// shows it), and a pos.txt placing the folder's entries; the user libraries lib, lib2 and
// lib3 are made empty. Valve rows place a configurable valve's body with its six gates and have
// it configured by the valve's own code from the parts of ACP_FILE, so the entry places a valve.
// Diagram rows read the file the function-diagram editor wrote (below START_FOLDER) as the
// program reads the editor's answer, so the entry places a drawing with its function diagram.
//
// The store is the seeded one and then BASE_KB_LINES, whose classes the program has too: every
// class of either whose instances a sheet places must have a row or an exclusion, every row must
// name a class the store knows, every title must be the German text of a symbol-text group that has
// an English one. Any fault stops the tool with a message and leaves START_FOLDER/sym as it was.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kb/combi_valve.h"
#include "kb/component_entry_library.h"
#include "kb/draw_primitive.h"
#include "kb/kb_seed_callbacks.h"
#include "kb/kb_value.h"
#include "kb/library_entry_picture.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/slots.h"
#include "kb/symbol_port_table.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/code_page.h"
#include "sheets/acp_entry_reader.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_file_image.h"
#include "sheets/circuit_file_names.h"
#include "sheets/circuit_file_services.h"
#include "sheets/combi_valve_services.h"
#include "sheets/library_positions.h"
#include "sheets/library_symbol_file.h"
#include "sheets/line_cipher.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/valdris_bindings.h"
#include "tools/symtext/symtext_source.h"
#include "tools/symlib/symlib_manifest.h"
#include "tools/tool_sheet/diagram_drawing.h"
#include "tools/tool_sheet/tool_sheet.h"
#include "view/demo_sheet.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSymbolRow = 1;
// A component whose class gives it no size is placed this big (1/1024 units).
constexpr int kDefaultSide = 24576;
constexpr int kValveLength = 61440;
constexpr int kEntriesPerRow = 4;
constexpr int kGermanLanguage = 49;
constexpr int kEnglishLanguage = 1;
// The user libraries and their titles (symbol texts): the library menu and windows name a
// library by its title, never by its path.
struct UserLibrary {
  const char* folder;
  const char* title;
};
constexpr UserLibrary kUserLibraries[] = {
    {"lib", "Eigene Bibliothek"}, {"lib2", "Eigene Bibliothek 2"}, {"lib3", "Eigene Bibliothek 3"}};
constexpr const char* kFolderInfoName = "dirinfo.ct";

// The valve dialog answered with the row's positions, a hand lever on the left and a spring on
// the right, as a user would set up a plain valve.
class ScriptedValveDialog final : public SheetsCombiValveServices {
 public:
  std::vector<std::string> cells;
  std::string missing;  // a cell the body does not know
  KbObject* valve = nullptr;
  int RunDialog(ValveChoice& choice, const std::string&, int, int, int, int) override {
    const std::vector<const char*>& names = ValveCellNames(valve);
    choice.cells = {};
    for (std::size_t i = 0; i < cells.size() && i < choice.cells.size(); ++i) {
      const int index = ValveChoiceOfCell(names, cells[i].c_str());
      if (index == 0) {
        missing = cells[i];
        return 0;
      }
      choice.cells[i] = index;
    }
    choice.rest_position = 0;
    choice.actuations = {1, 0, 0, 0, 0, 0};
    choice.spring_right = true;
    return 1;
  }
  std::string ResourceText(int) override { return std::string(); }
};

bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream out;
  out << in.rdbuf();
  *text = out.str();
  return true;
}

// The German texts of the symbol-text groups that have an English text too.
bool ReadTitles(const std::string& folder, std::set<std::string>* titles, std::string* error) {
  std::vector<fs::path> sources;
  // The numbered sources (NN_*.txt), as the packer takes them.
  for (const auto& item : fs::directory_iterator(folder)) {
    const std::string name = item.path().filename().string();
    if (item.path().extension() == ".txt" && name.size() > 3 && std::isdigit(name[0]) &&
        std::isdigit(name[1]) && name[2] == '_')
      sources.push_back(item.path());
  }
  std::sort(sources.begin(), sources.end());
  std::vector<symtext::SourceGroup> groups;
  for (const fs::path& source : sources) {
    std::string text;
    if (!ReadFile(source.string(), &text) ||
        !symtext::ParseSource(text, source.filename().string(), groups, error))
      return false;
  }
  for (const symtext::SourceGroup& group : groups) {
    const auto has = [&](int language) {
      return std::any_of(group.begin(), group.end(),
                         [&](const symtext::SourceEntry& e) { return e.language == language; });
    };
    if (!has(kEnglishLanguage)) continue;
    for (const symtext::SourceEntry& entry : group)
      if (entry.language == kGermanLanguage) titles->insert(entry.text);
  }
  return true;
}

// The classes of the store whose instances a sheet places, in store order.
std::vector<std::string> PlaceableClasses() {
  std::vector<std::string> classes;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (IsLibrarySymbolClass(object)) classes.push_back(object->name);
  }
  return classes;
}

// The classes a row's file stands for: its own, and for a valve row (a body the base file makes
// under a seeded body class, placed as a drawing) that body class too.
std::vector<std::string> CoveredClasses(const symlib::SymbolRow& row) {
  std::vector<std::string> classes{row.class_name};
  KbObject* c = FindObject(row.class_name.c_str());
  if (!row.valve_cells.empty() && c != nullptr && c->parent_count > 0 && c->parents[0] != nullptr)
    classes.push_back(c->parents[0]->name);
  return classes;
}

// The component's frame is a rectangle, as the program's placed components have: the slot is
// its own and saved with it, so the placed symbol moves and hit-tests by its box.
void GiveRectangleFrame(KbObject* object) {
  const char* slot = PredefinedSymbol(names::kSymDrawType);
  kb::SetSlot(object, slot, static_cast<int>(DrawPrimitiveType::kRectangle));
  kb::SetFacet(object, slot, circuit_file::SaveFacet(), true);
  KbObject* c = object->parents[0];
  if (kb::ReadFacet<bool>(c, slot, circuit_file::SaveFacet()).value_or(false)) return;
  kb::AppendSlot(c, circuit_file::SavedSlotsList(), kb::Symbol{MakeSymbol(slot, 1)});
  kb::SetFacet(c, slot, circuit_file::SaveFacet(), true);
}

void EmptySymbolSheet() {
  for (int i = ObjectTableCount() - 1; i >= 2; --i) {
    KbObject* object = ObjectTableEntry(i);
    if (object != nullptr && object->sheet_row == kSymbolRow && object->child_count == -1)
      DeleteObject(object);
  }
}

std::string GateSlot(long number) {
  char slot[48];
  std::snprintf(slot, sizeof slot, names::StringTableText(names::kStrNumberedPortFormat), number);
  return slot;
}

// The valve's working ports, "gate1" up to `working`, fixed under its rest cell, where the
// cells' flow paths meet the cell's bottom and top edges a quarter and three quarters across:
// the cells slide under them as the valve switches. In order 1, 2, 3, 4 and the fifth port in
// the middle of the bottom edge.
bool PlaceWorkingPorts(KbObject* valve, long working, const symlib::SymbolRow& row,
                       std::string* error) {
  constexpr int kCellTop = kValvePartLift, kCellBottom = kValvePartLift + kValveColumn / 2;
  constexpr int kSpots[][2] = {{kValveColumn / 4, kCellBottom},
                               {kValveColumn / 4, kCellTop},
                               {kValveColumn * 3 / 4, kCellBottom},
                               {kValveColumn * 3 / 4, kCellTop},
                               {kValveColumn / 2, kCellBottom}};
  // The rest cell follows the left actuation block, whose width the rest offset gives:
  // offset = (24 - 12 x its half-columns) x 1024 for a valve resting in its first position.
  const int rest_offset =
      kb::ReadSlot<int>(valve, PredefinedSymbol(names::kSymRestOffset)).value_or(0);
  const int left_block = 24 * 1024 - rest_offset;
  const double half_width = (static_cast<double>(valve->box[2]) - valve->box[0]) / 2;
  const double half_height = (static_cast<double>(valve->box[3]) - valve->box[1]) / 2;
  for (long g = 1; g <= working; ++g) {
    const auto spot = static_cast<std::size_t>(g - 1);
    if (spot >= std::size(kSpots)) break;
    KbObject* port =
        CreatePort(valve, kSymbolRow, valve->box[0], valve->box[1],
                   static_cast<int>(left_block + kSpots[spot][0] - half_width),
                   static_cast<int>(kSpots[spot][1] - half_height), kPortPneumatic, nullptr);
    if (port == nullptr) {
      *error = row.where + ": working port " + std::to_string(g) + " of " + row.class_name +
               " could not be made";
      return false;
    }
    kb::SetSlot(valve, GateSlot(g).c_str(), port);
  }
  return true;
}

// Puts `port` last in its owner's port list.
void MoveToEndOfPortList(KbObject* owner, KbObject* port) {
  const char* list = PredefinedSymbol(names::kSymPortList);
  const std::vector<KbObject*> ports = kb::ReadSlotElements<KbObject*>(owner, list);
  const auto at = std::find(ports.begin(), ports.end(), port);
  if (at == ports.end()) return;
  RemoveSlotValue(owner, list, static_cast<int>(at - ports.begin()));
  AddSlotValue(owner, list, 0, kKbObjectValue, kb::WordOf(port));
}

// A body of the configurable valve with six pneumatic gates, configured by the valve's code.
// A circuit file names a component's ports by their place in its port list, and the reader
// fills the port slots by those names. The class's "PLCtrl" counts the body's ports before
// its gates, but the card has only the working ports of those, so the valve gets a "PLCtrl" of
// its own naming the slot right after them (the file keeps it), and its port list holds the
// working ports first and then the gates: read back, every port is in the slot it was made in.
bool PlaceValve(const symlib::SymbolRow& row, ScriptedValveDialog* dialog, std::string* error) {
  constexpr long kPortsBeforeWorking = 2;
  constexpr long kMostWorkingPorts = 5;
  KbObject* valve = CreateSheetInstance(row.class_name.c_str(), kSymbolRow);
  if (valve == nullptr) {
    *error = row.where + ": no valve of " + row.class_name + " could be made";
    return false;
  }
  valve->sheet_row = kSymbolRow;
  valve->box[0] = valve->box[1] = 0;
  valve->box[2] = kValveLength;
  valve->box[3] = kDefaultSide;
  GiveRectangleFrame(valve);
  const char* gate_slot = names::StringTableText(names::kStrValveGateSlot);
  const char* first = kb::SlotText(valve, gate_slot);
  const long class_first_gate =
      first != nullptr && std::strlen(first) > 4 ? std::atol(first + 4) : 0;
  const long working = std::min(class_first_gate - 1 - kPortsBeforeWorking, kMostWorkingPorts);
  if (working <= 0) {
    *error = row.where + ": " + row.class_name + " names no first gate after its working ports";
    return false;
  }
  const long first_gate = working + 1;
  kb::SetSlot(valve, gate_slot, kb::Symbol{MakeSymbol(GateSlot(first_gate).c_str(), 1)});
  std::vector<KbObject*> gates;
  for (long g = first_gate; g < first_gate + kValveGateCount; ++g) {
    KbObject* port = CreateSheetInstance(PortClassForKind(kPortPneumatic), kSymbolRow);
    port->sheet_row = kSymbolRow;
    port->box[2] = port->box[3] = kValveGateBox;
    AddSlotValue(valve, PredefinedSymbol(names::kSymPortList), 0, kKbObjectValue, kb::WordOf(port));
    kb::SetSlot(port, PredefinedSymbol(names::kSymOwner), valve);
    kb::SetSlot(valve, GateSlot(g).c_str(), port);
    gates.push_back(port);
  }
  dialog->cells = row.valve_cells;
  dialog->missing.clear();
  dialog->valve = valve;
  if (ConfigureCombiValve(valve) != 1) {
    *error =
        row.where + ": the valve could not be configured" +
        (dialog->missing.empty() ? std::string()
                                 : " (" + row.class_name + " has no cell " + dialog->missing + ")");
    return false;
  }
  if (!PlaceWorkingPorts(valve, working, row, error)) return false;
  for (KbObject* gate : gates) MoveToEndOfPortList(valve, gate);
  return true;
}

bool PlaceSymbol(const symlib::SymbolRow& row, std::string* error) {
  KbObject* c = FindObject(row.class_name.c_str());
  if (!IsLibrarySymbolClass(c)) {
    *error = row.where + ": " + row.class_name + " is no class a sheet places";
    return false;
  }
  KbObject* object = CreateSheetInstance(row.class_name.c_str(), kSymbolRow);
  if (object == nullptr) {
    *error = row.where + ": no " + row.class_name + " could be made";
    return false;
  }
  object->sheet_row = kSymbolRow;
  // The port pass gave the class its symbol's size; a class of no symbol keeps its own size.
  const int width = c->box[2] - c->box[0], height = c->box[3] - c->box[1];
  object->box[0] = object->box[1] = 0;
  object->box[2] = width > 0 ? width : kDefaultSide;
  object->box[3] = height > 0 ? height : kDefaultSide;
  GiveRectangleFrame(object);
  for (const auto& [slot, value] : row.slots)
    kb::SetSlot(object, slot.c_str(), kb::Symbol{MakeSymbol(value.c_str(), 1)});
  // Its ports, as its class's port definitions (from its symbol) place them: the card brings
  // them along into the sheet it is placed on.
  for (int number = 1;; ++number) {
    const std::optional<PortDefinition> port = ReadPortDefinition(object, number);
    if (!port) break;
    KbObject* made = CreatePort(object, kSymbolRow, 0, 0, port->x, port->y, port->kind, nullptr);
    if (made == nullptr) {
      *error = row.where + ": port " + std::to_string(number) + " of " + row.class_name +
               " could not be made";
      return false;
    }
    kb::SetSlot(object, GateSlot(number).c_str(), made);
  }
  return true;
}

// The drawing of a diagram row, as the row's source file carries it.
bool PlaceDiagram(const symlib::SymbolRow& row, const std::string& start, std::string* error) {
  std::string why;
  if (tool_sheet::ReadDiagramDrawing((fs::path(start) / row.diagram_source).string(), kSymbolRow,
                                     &why))
    return true;
  *error = row.where + ": " + why;
  return false;
}

// A title as the files hold it: the German text in its code page, as the packed symbol texts
// hold the key the program looks it up by (the manifest is UTF-8, as the text sources are).
std::string FileTitle(const std::string& title) {
  return platform::Utf8ToCodePage(title, platform::CodePageForLanguage(kGermanLanguage));
}

bool SaveSheet(const std::string& path, const std::string& title, bool full, std::string* error) {
  SheetRow* sheet = GetSheetRow(kSymbolRow);
  sheet->descriptions = {};
  sheet->descriptions[0] = FileTitle(title);
  if (SaveCircuitFile(kSymbolRow, path, names::StringTableText(names::kStrCircuitTypeWord), 0,
                      full ? 1 : 0) != 1) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

bool ClassKnown(const std::string& name) { return FindObject(name.c_str()) != nullptr; }

// The file read back as a library window reads it.
bool CheckSymbolFile(const std::string& path, const symlib::SymbolRow& row, std::string* error) {
  LibrarySymbolFile file;
  if (!ReadLibrarySymbolFile(path, ClassKnown, &file)) {
    *error = row.where + ": " + path + " does not read back as a symbol file";
    return false;
  }
  if (file.class_name != row.class_name || file.title != FileTitle(row.title)) {
    *error =
        row.where + ": " + path + " reads back as " + file.class_name + " \"" + file.title + "\"";
    return false;
  }
  if (file.preview.empty()) {
    *error = row.where + ": no preview could be made for " + row.class_name;
    return false;
  }
  return true;
}

// The row's component placed on the symbol sheet, as its entry holds it.
bool PlaceEntry(const symlib::SymbolRow& row, const std::string& start, ScriptedValveDialog* dialog,
                std::string* error) {
  if (!row.diagram_source.empty()) return PlaceDiagram(row, start, error);
  return row.valve_cells.empty() ? PlaceSymbol(row, error) : PlaceValve(row, dialog, error);
}

// The symbol a folder's card pictures: that of its first card (sub-folders come first), or for
// a first card that is a folder, that folder's. Null for a folder that holds no symbol.
const symlib::SymbolRow* FirstCardSymbol(
    const std::string& folder, const std::map<std::string, std::vector<std::string>>& entries,
    const std::vector<symlib::SymbolRow>& symbols) {
  for (std::string at = folder;;) {
    const auto listed = entries.find(at);
    if (listed == entries.end() || listed->second.empty()) return nullptr;
    const std::string& first = listed->second.front();
    for (const symlib::SymbolRow& row : symbols)
      if (row.folder == at && row.file == first) return &row;
    at += "/" + first;
  }
}

// The folder's dirinfo.ct read back as a library window reads it: its title, and a picture
// the folder card draws.
bool CheckFolderInfo(const std::string& path, const symlib::FolderRow& folder, std::string* error) {
  LibrarySymbolFile file;
  if (!ReadLibrarySymbolFile(path, ClassKnown, &file) || file.title != FileTitle(folder.title)) {
    *error = folder.where + ": " + path + " does not read back with its title";
    return false;
  }
  if (!IsCardPictureSize(file.preview.size())) {
    *error = folder.where + ": the picture of " + path + " is " +
             std::to_string(file.preview.size()) + " bytes, more or less than a card draws";
    return false;
  }
  return true;
}

// The folder's pos.txt: its title, a window line of no set place, and its entries four a row,
// sub-folders first.
std::string PositionsText(const std::string& title, const std::vector<std::string>& entries) {
  std::string text = std::string(kLibraryTitleKeywordText) + title + "\n-1 -1 0 0 0.5\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    text += std::to_string(i % kEntriesPerRow + 1) + " " + std::to_string(i / kEntriesPerRow + 1) +
            " " + entries[i] + "\n";
  }
  return text;
}

bool WriteText(const std::string& path, const std::string& text, std::string* error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

bool LayOut(const symlib::Manifest& manifest, const std::set<std::string>& titles,
            const std::string& start, const std::string& sym, std::string* error) {
  for (const symlib::FolderRow& folder : manifest.folders) {
    if (!titles.count(folder.title)) {
      *error = folder.where + ": no symbol text \"" + folder.title + "\" in both languages";
      return false;
    }
  }
  ScriptedValveDialog dialog;
  SetCombiValveServices(&dialog);
  std::map<std::string, std::vector<std::string>> entries;  // folder -> entry names
  for (const symlib::FolderRow& folder : manifest.folders) {
    fs::create_directories(fs::path(sym) / folder.folder);
    const auto cut = folder.folder.rfind('/');
    if (cut != std::string::npos)
      entries[folder.folder.substr(0, cut)].push_back(folder.folder.substr(cut + 1));
  }
  for (const symlib::SymbolRow& row : manifest.symbols) {
    if (!titles.count(row.title)) {
      *error = row.where + ": no symbol text \"" + row.title + "\" in both languages";
      return false;
    }
    const std::string path = (fs::path(sym) / row.folder / row.file).string();
    if (!PlaceEntry(row, start, &dialog, error) || !SaveSheet(path, row.title, true, error))
      return false;
    EmptySymbolSheet();
    if (!CheckSymbolFile(path, row, error)) return false;
    entries[row.folder].push_back(row.file);
  }
  for (const symlib::FolderRow& folder : manifest.folders) {
    const fs::path at = fs::path(sym) / folder.folder;
    const symlib::SymbolRow* shown = FirstCardSymbol(folder.folder, entries, manifest.symbols);
    if (shown == nullptr) {
      *error = folder.where + ": " + folder.folder + " holds no symbol for its card's picture";
      return false;
    }
    const std::string info = (at / kFolderInfoName).string();
    if (!PlaceEntry(*shown, start, &dialog, error) || !SaveSheet(info, folder.title, true, error))
      return false;
    EmptySymbolSheet();
    if (!CheckFolderInfo(info, folder, error) ||
        !WriteText((at / kLibraryPositionsName).string(),
                   PositionsText(FileTitle(folder.title), entries[folder.folder]), error))
      return false;
  }
  SetCombiValveServices(nullptr);
  return true;
}

// Every class the store places (the seeded ones and the base file's) has a row or an
// exclusion with its reason.
bool CheckCoverage(const symlib::Manifest& manifest, const std::vector<std::string>& placeable,
                   std::string* error) {
  const std::set<std::string> placeable_set(placeable.begin(), placeable.end());
  std::set<std::string> covered;
  for (const symlib::SymbolRow& row : manifest.symbols)
    for (const std::string& c : CoveredClasses(row)) covered.insert(c);
  // An exclusion names a class the store places that no row offers: a stale or doubled one
  // would hide a component from the library.
  for (const symlib::ExcludedRow& row : manifest.excluded) {
    if (!placeable_set.count(row.class_name) || covered.count(row.class_name)) {
      *error =
          row.where + ": " + row.class_name +
          (covered.count(row.class_name) ? " has a symbol row too" : " is no class a sheet places");
      return false;
    }
    covered.insert(row.class_name);
  }
  std::string missing;
  for (const std::string& c : placeable)
    if (!covered.count(c)) missing += " " + c;
  if (!missing.empty()) {
    *error = "no symbol file and no exclusion for the classes" + missing;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr,
                 "usage: symlib MANIFEST SYMTEXT_FOLDER BASE_KB_LINES ACP_FILE START_FOLDER "
                 "PORT_TABLE\n");
    return 2;
  }
  const std::string start = argv[5];
  std::string text, error;
  symlib::Manifest manifest;
  std::set<std::string> titles;
  if (!ReadFile(argv[1], &text) || !symlib::ParseManifest(text, argv[1], &manifest, &error) ||
      !ReadTitles(argv[2], &titles, &error)) {
    std::fprintf(stderr, "symlib: %s\n", error.empty() ? argv[1] : error.c_str());
    return 1;
  }
  if (!LoadSymbolPortTableFromFile(argv[6], &error)) {
    std::fprintf(stderr, "symlib: %s: %s\n", argv[6], error.c_str());
    return 1;
  }
  // The program reads the entry library and writes its files with its line cipher.
  SetLineCipher(ValdrisLineCipher());
  if (InitKnowledgeBase() == nullptr || SeedKnowledgeBase() != 1) {
    std::fprintf(stderr, "symlib: no seeded store\n");
    return 1;
  }
  tool_sheet::OneWindow window(kSymbolRow);
  ResetSheetTable(&window);
  tool_sheet::PreviewPainter previews;
  SetCircuitFileServices(&previews);
  if (OpenSheet("symbol", kSheetCircuit, 0, 0, 800, 600, 5, 5, 1.0, 0, 0, 0) != kSymbolRow) {
    std::fprintf(stderr, "symlib: no sheet\n");
    return 1;
  }
  if (!LoadDemoSheetFile(argv[3], kSymbolRow, nullptr, &error)) {
    std::fprintf(stderr, "symlib: %s: %s\n", argv[3], error.c_str());
    return 1;
  }
  // Taken once the base file is in: its classes (the demo's cylinder with its rail among
  // them) are placed as the seeded ones are and need a row or a reason as much.
  const std::vector<std::string> placeable = PlaceableClasses();
  // The port pass of start-up: each class gets the ports and the size of its symbol.
  DefinePortsFromSymbols(0);
  DefinePortsFromSymbols(kSymbolRow);
  SetAcpEntryReader(&ReadAcpEntryBody);
  if (LoadAcpFile(argv[4]) != 1) {
    std::fprintf(stderr, "symlib: cannot read %s\n", argv[4]);
    return 1;
  }
  // Laid out beside the old folder and moved over it.
  const fs::path sym = fs::path(start) / "sym";
  const fs::path fresh = fs::path(start) / "sym.part";
  std::error_code ignored;
  fs::remove_all(fresh, ignored);
  const bool done = CheckCoverage(manifest, placeable, &error) &&
                    LayOut(manifest, titles, start, fresh.string(), &error);
  SetCircuitFileServices(nullptr);
  ReleaseAcpEntryDrawings();
  ResetSheetTable();
  ShutdownKnowledgeBase();
  if (!done) {
    std::fprintf(stderr, "symlib: %s\n", error.c_str());
    fs::remove_all(fresh, ignored);
    return 1;
  }
  fs::remove_all(sym, ignored);
  fs::rename(fresh, sym, ignored);
  if (ignored) {
    std::fprintf(stderr, "symlib: cannot replace %s\n", sym.string().c_str());
    return 1;
  }
  for (const UserLibrary& library : kUserLibraries) {
    const fs::path folder = fs::path(start) / library.folder;
    fs::create_directories(folder);
    if (!titles.count(library.title)) {
      std::fprintf(stderr, "symlib: no symbol text \"%s\" in both languages\n", library.title);
      return 1;
    }
    // A library the user filled keeps its own positions.
    const fs::path positions = folder / kLibraryPositionsName;
    if (!fs::exists(positions) &&
        !WriteText(positions.string(), PositionsText(library.title, {}), &error)) {
      std::fprintf(stderr, "symlib: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
