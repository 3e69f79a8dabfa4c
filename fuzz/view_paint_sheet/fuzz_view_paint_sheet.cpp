// The sheet painter on a few objects made from the input: each object takes its class, box,
// layer, mark and slot values (angles, sizes, states, designations, parts-list rows, symbols,
// ports and their values, state-diagram members, records and ranges, switched positions and
// their facets, sensor marks, gauges, pistons, library entries, single values or lists of any
// type) from the bytes, and the sheet is painted in every mode onto a recording device at a
// run clock from the input. Some objects take the names that the painter looks up (markers,
// the gauge object, the default piston).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "kb/kb_command.h"
#include "kb/symbol_port_table.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/message_box.h"
#include "platform/testing/recording_canvas.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/sheet_table.h"
#include "tools/porttable/port_source.h"
#include "view/component_state.h"
#include "view/gdi_cache.h"
#include "view/paint_state.h"
#include "view/sheet_painter.h"
#include "view/symbol_paint_options.h"
#include "support/fuzz_bytes.h"

namespace {

// Used both as the index into the four table rows and as the sheet number of each object, so the
// painter finds the objects on this row.
constexpr int kRow = 2;

// Supplies the raw numbers and the texts. The texts are made to fit inside a command line, since
// the objects below are filled by commands.
class Input : public fuzz_support::FuzzBytes {
 public:
  using FuzzBytes::FuzzBytes;
  std::string Text() {
    std::string s;
    for (int n = Byte() % 24; n > 0; --n) {
      const int c = Byte();
      // A closing bracket would end the command early, and a NUL would cut it short at c_str(), so
      // these and the line feed become x.
      s.push_back(c == 0 || c == ')' || c == '\n' ? 'x' : static_cast<char>(c));
    }
    // An empty text would leave the command without its value, so one letter stands in.
    return s.empty() ? "t" : s;
  }
};

void Command(const std::string& line) { ExecuteKbCommand(line.c_str()); }

const char* Str(int index) { return names::StringTableText(index); }

// A small symbol table: one symbol of every element kind and two ports, one of many lines.
void LoadSymbols() {
  // The source is parsed and packed once per process. The bytes are static, so they outlive the
  // load and serve each later run; if parsing fails they stay empty.
  static std::vector<unsigned char> bytes = [] {
    std::string source =
        "symbol FZ1 20 10 2 2\n line 0 0 10 5\n rect 0 0 4 4\n circle 3 3 2\n arc 3 3 2 0 90\n"
        " dot 1 1 1 255\n polygon 0 0 2 0 2 2 0 2\n dashed 0 0 8 0\n dashdot 0 1 8 1\n"
        " port 6 0 5\n port 2 20 5\nend\nsymbol FZ2 10 10\n";
    for (int i = 0; i < 20; ++i) source += " line 0 " + std::to_string(i % 10) + " 10 5\n";
    source += "end\n";
    std::vector<porttable::Symbol> symbols;
    std::vector<unsigned char> packed;
    std::string error;
    if (porttable::ParsePortSource(source, &symbols, &error))
      porttable::PackPortTable(symbols, &packed, &error);
    return packed;
  }();
  std::string error;
  // Runs for each input, because the target unloads the table at its end.
  LoadSymbolPortTableFromBytes(bytes.data(), bytes.size(), &error);
}

// Slots the component details read, by what they hold.
const int kDetailSlots[] = {names::kStrDiagramCompSlot,
                            names::kStrDiagramSkipSlot,
                            names::kStrDiagramStartSlot,
                            names::kStrDiagramEndSlot,
                            names::kStrDiagramMinimumSlot,
                            names::kStrDiagramMaximumSlot,
                            names::kStrDiagramRecordSlot,
                            names::kStrDiagramValueNamesSlot,
                            names::kStrDiagramCurrentValueSlot,
                            names::kStrPositionQuantitySlot,
                            names::kStrDisplayNameSlot,
                            names::kStrDiagramMemberSlot,
                            names::kStrPortFlowSlot,
                            names::kStrPortPressureSlot,
                            names::kStrPortFirstElectricSlot,
                            names::kStrPortSecondElectricSlot,
                            names::kStrPortClosedSlot,
                            names::kStrPortExTypeSlot,
                            names::kStrPortShowFlowSlot,
                            names::kStrLeftPortsSlot,
                            names::kStrAttachmentSlot,
                            names::kStrPortLabelFormat,
                            names::kStrSwitchPositionSlot,
                            names::kStrPositionASlot,
                            names::kStrSymbolWidthSlot,
                            names::kStrDefaultPositionSlot,
                            names::kStrActuationTypeSlot,
                            names::kStrMarkedStateSlot,
                            names::kStrStateOverrideSlot,
                            names::kStrPortTextSlot1,
                            names::kStrFlowDisplaySlot,
                            names::kStrPressureDisplaySlot,
                            names::kStrSwitchValueSlot,
                            names::kStrPistonPositionSlot,
                            names::kStrSecondPositionSlot,
                            names::kStrCylinderStrokeSlot,
                            names::kStrPistonGeometrySlot,
                            names::kStrFirstPistonPositionSlot,
                            names::kStrFirstPistonGeometrySlot,
                            names::kStrLibraryFileSlot,
                            names::kStrLibraryFolderSlot,
                            names::kStrLibraryNameSlot,
                            names::kStrLibraryTextSlot,
                            names::kStrLibraryPictureSlot,
                            names::kStrLibraryPictureSizeSlot,
                            names::kStrLibraryOutlineSlot,
                            names::kStrDotColourSlot,
                            names::kStrValveSideSlot};

// Numbered slots, literal slots and the objects found by name.
const char* const kNamedSlots[] = {
    "mark0",         "mark0_pos",     "mark1",         "mark1_pos",    "mark0_link",
    "gauge_letter1", "gauge_letter2", "gauge_letter3", "gauge_value1", "gauge_symbol5",
    "piston",        "piston1",       "piston_obj",    "SWITCH_SLOT",  "SWITCHED_POS_R"};
// Five names, matching the remainder by 5 that picks one of them below; a change in their number
// must be made in both places.
const char* const kObjectNames[] = {"MARKER_1", "MARKER_2", "MARKER_3", "GAUGE_OBJECT",
                                    "PISTON_DEFAULT"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Bounds the time spent on one input.
  if (size > 4096) return 0;
  platform::testing::ScriptedMessageBox boxes;
  platform::MessageBoxService* previous = platform::SetMessageBoxService(&boxes);
  // Each input gets its own store, which ShutdownKnowledgeBase ends below, so no object passes
  // from one input to the next.
  InitKnowledgeBase();
  ResetSheetTable();
  GetSheetTable().rows.resize(4);
  Input in(data, size);
  SheetRow& row = GetSheetTable().rows[kRow];
  row.name = "fuzz";
  // Draws 0 to 10. The order in which bytes are read is the input format, so a new read placed in
  // between shifts the meaning of all that follows in saved inputs.
  row.type = in.Byte() % 11;
  // One byte value in three sets the running state, so both still and running sheets are painted.
  row.run_state = in.Byte() % 3 == 0 ? kRunRunning : 0;
  row.flags = in.Byte();
  // Either zero or any int, so an option is also tried with values other than 0 and 1.
  for (int& option : row.view_options) option = in.Byte() % 2 ? in.Int() : 0;
  row.paper_format = in.Byte() % 8;
  row.page_value = in.Byte() % 2;
  row.page_third = in.Byte() % 2;
  row.paper_width_mm = in.Int();
  row.paper_height_mm = in.Int();
  row.last_use_clock = in.Int();
  row.warnings_shown = in.Byte() % 2;

  const char* classes[] = {"rechteck",
                           "Leitung",
                           "Connection",
                           "Triconnection",
                           "TEXT",
                           "CAD_RECT",
                           "CAD_ELLIPSE",
                           "PART_LIST",
                           "DIAGRAM",
                           DrawKindClass(2),
                           DrawKindClass(3),
                           DrawKindClass(9),
                           DrawKindClass(15),
                           DrawKindClass(22),
                           DrawKindClass(25),
                           DrawKindClass(28),
                           DrawKindClass(31),
                           DrawKindClass(7),
                           "HConnection",
                           "EConnection",
                           "CombiValve",
                           DrawKindClass(24),
                           DrawKindClass(38),
                           DrawKindClass(18),
                           DrawKindClass(19),
                           DrawKindClass(20),
                           DrawKindClass(21),
                           DrawKindClass(29),
                           DrawKindClass(30),
                           DrawKindClass(11),
                           Str(names::kStrSensorRailClass),
                           Str(names::kStrGaugeClass1),
                           Str(names::kStrGaugeClass2),
                           Str(names::kStrDrawnCylinderClass),
                           Str(names::kStrDoublePistonCylinderClass),
                           Str(names::kStrDrawnSpringCylinderClass),
                           Str(names::kStrSpringCylinderClass),
                           Str(names::kStrDotColourClass),
                           "UMConnection"};
  // Must come before painting, since objects below are given the symbol names FZ1 and FZ2 that
  // this table defines.
  LoadSymbols();
  // The factor covers both short and very long clocks: 2000 becomes 2 or 2000000000, and a
  // negative int gives a negative clock.
  row.run_clock = static_cast<double>(in.Int()) * (in.Byte() % 2 ? 1e-3 : 1e6);
  // The classes have to exist before the OCI commands below name them. Each is made without a
  // parent.
  for (const char* c : classes) Command(std::string("OCO(") + c + " [])");
  // At most eight objects, fewer once the input runs out. The numbers 0 to 7 match the names that
  // links may point to further down.
  for (int n = 0; n < 8 && !in.empty(); ++n) {
    // A multiple of 5 takes a fixed name, the quotient choosing which: 5 gives MARKER_2 and 15
    // gives GAUGE_OBJECT. Other values give o and the round's number, so 7 in the first round
    // gives o0.
    const int naming = in.Byte();
    const std::string name =
        naming % 5 == 0 ? std::string(kObjectNames[naming / 5 % 5]) : "o" + std::to_string(n);
    Command("OCI(" + name + " [" + classes[in.Byte() % (sizeof classes / sizeof *classes)] + "])");
    // The command hands back no pointer here, so the object is looked up by name. A fixed name can
    // come up in more than one round.
    KbObject* o = FindObject(name.c_str());
    // Without an object the round ends at once, and the next one reads on from the following byte.
    if (!o) continue;
    o->sheet_row = kRow;
    // Any int for each edge, so boxes may be reversed, empty or too wide for their width to fit in
    // an int.
    for (int& b : o->box) b = in.Int();
    o->mark = in.Byte() % 5;
    o->circuit_word_b = in.Byte() % 40;
    char line[256];
    // Draws 0 to 5. The line buffer is shared by the numeric commands of this round, so each text
    // must be used before the next one is printed.
    std::snprintf(line, sizeof line, "OSV(%s %s INT %d)", name.c_str(),
                  PredefinedSymbol(names::kSymDrawType), in.Byte() % 6);
    Command(line);
    for (int k = in.Byte() % 8; k > 0; --k) {
      const int which = in.Byte() % 10;
      // The order matters: entries 0 to 7 are given numbers, and the last two, the parts rows and
      // the designation, are given text by the test on 8 below.
      const int slots[] = {names::kStrStartAngleSlot, names::kStrEndAngleSlot,
                           names::kStrTextSizeSlot,   names::kStrValueSlot,
                           names::kStrCounterSlot,    names::kStrDisplayValueSlot,
                           names::kStrWarningSlot,    names::kStrColourSlot,
                           names::kStrPartsRowsSlot,  names::kStrDesignationSlot};
      const char* slot = Str(slots[which]);
      if (which >= 8) {
        Command("OSV(" + name + " " + slot + " STRING " + in.Text() + ")");
      } else if (in.Byte() % 2) {
        // Seventeen significant digits let a double survive the way through the command text
        // unchanged. The factors reach from tiny fractions to values far beyond int.
        std::snprintf(line, sizeof line, "OSV(%s %s FLOAT %.17g)", name.c_str(), slot,
                      static_cast<double>(in.Int()) * (in.Byte() % 2 ? 1e-6 : 1e6));
        Command(line);
      } else {
        std::snprintf(line, sizeof line, "OSV(%s %s INT %d)", name.c_str(), slot, in.Int());
        Command(line);
      }
    }
    // Symbols, ports and their links, the details' slots as single values or lists.
    if (in.Byte() % 2)
      Command("OSV(" + name + " " + PredefinedSymbol(names::kSymSymbolName) + " STRING FZ" +
              std::to_string(1 + in.Byte() % 3) + ")");
    // Up to seven further writes. One byte, pick, selects the kind of slot by its low bits and the
    // slot itself by its higher ones.
    for (int k = in.Byte() % 8; k > 0; --k) {
      const int pick = in.Byte();
      // The number is drawn freely, so the name may be the object's own, one made in a later
      // round, or one that is never made.
      const std::string other = "o" + std::to_string(in.Byte() % 8);
      std::string slot;
      // A link between objects: pick 8 gives 8 / 4 % 3 = 2, the owner.
      if (pick % 4 == 0) {
        const int links[] = {names::kSymPortList, names::kSymPeer, names::kSymOwner};
        slot = PredefinedSymbol(links[pick / 4 % 3]);
      } else if (pick % 4 == 1) {
        // Port numbers run from 1 to 3: pick 5 gives 1 + 5 / 4 % 3 = 2. The cast matches the long
        // that the format is given.
        std::snprintf(line, sizeof line, Str(names::kStrNumberedPortFormat),
                      static_cast<long>(1 + pick / 4 % 3));
        slot = line;
      } else if (pick % 8 == 2) {
        // Reached by 2, 10, 18 and so on: pick 10 gives 10 / 8 = 1, the slot mark0_pos.
        slot = kNamedSlots[pick / 8 % (sizeof kNamedSlots / sizeof *kNamedSlots)];
      } else {
        // Takes the remaining picks, those that leave 3 by 4 or 6 by 8: pick 7 gives entry 1 of
        // the detail slots.
        slot = Str(kDetailSlots[pick / 4 % (sizeof kDetailSlots / sizeof *kDetailSlots)]);
      }
      // Facets of positions, states and geometry.
      if (pick % 16 == 3) {
        // A pick that leaves 3 by 16 also leaves 3 by 4, so facets are set on detail slots only.
        // The random text after the prefix makes both fitting and odd facet names.
        const char* prefixes[] = {Str(names::kStrWidthPrefix), Str(names::kStrStatePrefix),
                                  Str(names::kStrPistonTravelFacet), Str(names::kStrPistonXFacet),
                                  Str(names::kStrNoValueFacet)};
        Command("OSFV(" + name + " " + slot + " " + prefixes[in.Byte() % 5] + in.Text() + " INT " +
                std::to_string(in.Int()) + ")");
      }
      // Two byte values in three use OAV with SET, which can build up a list in the slot, and the
      // rest use OSV. The command is left open here; the switch adds type, value and closing
      // bracket.
      const std::string verb =
          in.Byte() % 3 ? "OAV(" + name + " " + slot + " SET " : "OSV(" + name + " " + slot + " ";
      // The type is drawn without regard to the slot, so the painter also meets texts where it
      // reads numbers and numbers where it reads objects.
      switch (in.Byte() % 5) {
        case 0:
          Command(verb + "OBJECT " + other + ")");
          break;
        case 1:
          Command(verb + "INT " + std::to_string(in.Int()) + ")");
          break;
        case 2:
          // Overwrites line, which is harmless to slot, as that holds its own copy of the port
          // name.
          std::snprintf(line, sizeof line, "FLOAT %.17g)", static_cast<double>(in.Int()) * 1e-3);
          Command(verb + line);
          break;
        case 3:
          Command(verb + "STRING " + in.Text() + ")");
          break;
        default:
          Command(verb + "SYMBOL " + in.Text() + ")");
          break;
      }
    }
  }

  platform::testing::RecordingCanvas canvas;
  ResetGdiCaches();
  ResetPaintState();
  ResetSymbolPaintOptions();
  // All five modes paint the same objects in one run, so what one mode leaves in the store or the
  // caches is met by the next.
  for (int mode = 0; mode <= 4; ++mode) {
    // Modes 3 and 4 go to the marked copy, modes 0 to 2 to the screen.
    SetDrawTarget(mode == 3 || mode == 4 ? kDrawTargetMarkedCopy : kDrawTargetScreen);
    // Set again in each round, because ResetPaintState ends the round before.
    GetPaintState().drawing = &canvas;
    GetPaintState().units_per_pixel = 1024;
    PaintSheetLayers(kRow, -100000, -100000, 100000, 100000, mode, {});
    // Comes before the reset, while the paint state still refers to the canvas whose objects are
    // to be restored.
    RestoreSavedObjects();
    ResetPaintState();
    // Nothing reads the recorded calls; dropping them keeps the memory from growing over the five
    // modes.
    canvas.calls.clear();
  }
  // Mode 4 left the marked copy as the target, and that setting would carry over to the next
  // input.
  SetDrawTarget(kDrawTargetScreen);
  // Undoes LoadSymbols; the packed bytes stay for the next input.
  UnloadSymbolPortTable();
  ResetSheetTable();
  ShutdownKnowledgeBase();
  // Puts the earlier service back while boxes still exists, so no pointer to the local is left
  // behind.
  platform::SetMessageBoxService(previous);
  return 0;
}
