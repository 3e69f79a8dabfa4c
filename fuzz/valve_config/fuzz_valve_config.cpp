// The configurable valve over hostile slot texts (as a file could leave them) and any dialog
// answer: the input's lines are the position list, the rest group, six actuation names, the
// gate text and the two springs; the bytes after the first NUL answer the dialog. Every input
// starts from the same valve, and the valve's box and gates stay inside the coordinate range.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kb/circuit_host.h"
#include "kb/combi_valve.h"
#include "kb/combi_valve_parts.h"
#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "sheets/circuit_file_names.h"
#include "sheets/combi_valve_services.h"
#include "sheets/drawing_list_builders.h"
#include "support/circuit_sheet_harness.h"

namespace {

// Ends the process through abort, so the fuzzer records the input as a crash, and the text on
// stderr tells which rule failed.
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz_valve_config: %s\n", what);
    std::abort();
  }
}

// Plays the user at the valve dialog. RunDialog decodes the bytes in answer, so answer must be set
// before ConfigureCombiValve runs.
class AnsweringServices final : public SheetsCombiValveServices {
 public:
  std::string answer;
  int RunDialog(ValveChoice& choice, const std::string&, int cells, int manual, int mechanical,
                int pilot) override {
    // Bytes 1 to 15 are read below, so 16 must be there; a shorter answer or a zero first byte
    // returns 0 and leaves the choice untouched.
    if (answer.size() < 16 || answer[0] == 0) return 0;
    // Plain char may be signed, and a negative byte would make the remainders below negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(answer[i]); };
    for (int i = 0; i < 4; ++i) choice.cells[static_cast<std::size_t>(i)] = byte(1 + i) % cells;
    // Gives -1 to 4, so a value below zero is tried too: byte 6 gives -1, byte 11 gives 4.
    choice.rest_position = byte(5) % 6 - 1;
    const int counts[3] = {manual, mechanical, pilot};
    for (int k = 0; k < 6; ++k)
      choice.actuations[static_cast<std::size_t>(k)] = byte(6 + k) % counts[k % 3];
    choice.pilot_left = byte(12) & 1;
    choice.spring_left = byte(13) & 1;
    choice.pilot_right = byte(14) & 1;
    choice.spring_right = byte(15) & 1;
    choice.symbol_name = answer.substr(16);
    return 1;
  }
  std::string ResourceText(int) override { return "title"; }
};

fuzz_support::QuietMessageBox g_boxes;
fuzz_support::FreeingHost g_host;
AnsweringServices g_services;

void Run(const char* line) {
  std::string copy = line;
  ExecuteKbCommand(copy.data());
}

// Builds what all inputs share: the services, the classes, each after the parent it names in
// brackets, and one drawing part per cell or actuation name.
bool Setup() {
  platform::SetMessageBoxService(&g_boxes);
  InitKnowledgeBase();
  SetCircuitHost(&g_host);
  SetCombiValveServices(&g_services);
  for (const char* line :
       {"OCO(rechteck [])", "OCO(Leitung [])", "OCO(Connection [rechteck])", "OCO(DXF [rechteck])",
        "OCO(PConnection [Connection])", "OCO(CombiValve [DXF])", "OCO(WV_2 [CombiValve])",
        "OCO(WV_3 [CombiValve])", "OCO(WV_4 [CombiValve])", "OCO(WV_5 [CombiValve])"})
    Run(line);
  std::vector<std::string> entries = {"AL_SP1", "AL_SP2", "AL_V2", "AR_SP1", "AR_SP2", "AR_V2"};
  Run("OCI(probe [WV_4])");
  for (const char* cell : ValveCellNames(FindObject("probe"))) entries.push_back(cell);
  for (int list = 0; list < 6; ++list)
    for (const char* name : ValveActuationNames(list)) entries.push_back(name);
  for (const std::string& entry : entries) {
    KbObject* part = CreateSheetInstance("DXF", 0);
    // Sheet 0 keeps the part out of reach of EmptySheet, which deletes on sheet 1 only.
    part->sheet_row = 0;
    kb::SetSlot(part, PredefinedSymbol(names::kSymEntryName),
                kb::Symbol{MakeSymbol(entry.c_str(), 1)});
    ResetDxfPrimitiveListBuilder();
    AddLinePrimitive(0, 0, 12288, 24576);
    AddCirclePrimitive(6144, 12288, 512, 0xFF00, 2, nullptr, 0);
    AddCirclePrimitive(6144, 20480, 512, 0xFF, 2, nullptr, 0);
    TerminateDxfPrimitiveList(nullptr);
    // The primitives gather in one shared builder list, so its head must be stored in the part
    // before the reset lets the next part start its own.
    SetSlotValue(part, circuit_file::DrawingSlot(), kKbNone, kb::WordOf(GetDxfPrimitiveListHead()));
    ResetDxfPrimitiveListBuilder();
  }
  return true;
}

KbObject* MakeValve(const std::vector<std::string>& lines) {
  KbObject* valve = CreateSheetInstance("WV_4", 1);
  valve->sheet_row = 1;
  // With 12 lines the left edge is 2147400012 and the right edge 2147420012, which leaves 63635
  // units before int overflows.
  valve->box[0] = 2147400000 + static_cast<int>(lines.size());  // close to the range's end
  valve->box[2] = valve->box[0] + 20000;
  valve->box[3] = 24576;
  const auto line = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  const auto symbol = [](const std::string& text) {
    return kb::Symbol{MakeSymbol(text.c_str(), 1)};
  };
  kb::SetFacet(valve, "POS", PredefinedSymbol(names::kSymStatesFacet), symbol(line(0)));
  kb::SetSlot(valve, "POS_RESET", symbol(line(1)));
  const char* slots[6] = {"ACTUATION_L_MA", "ACTUATION_L_ME", "ACTUATION_L_EL_PN",
                          "ACTUATION_R_MA", "ACTUATION_R_ME", "ACTUATION_R_EL_PN"};
  for (int k = 0; k < 6; ++k) kb::SetSlot(valve, slots[k], symbol(line(2 + k)));
  kb::SetSlot(valve, "PLCtrl", symbol(line(8)));
  kb::SetSlot(valve, "SPRING_L", symbol(line(9)));
  // The line's length counts quarter turns, unbounded: five characters give 450.
  kb::SetSlot(valve, PredefinedSymbol(names::kSymAngle), static_cast<int>(line(10).size()) * 90);
  kb::SetSlot(valve, PredefinedSymbol(names::kSymRestOffset),
              static_cast<int>(std::strtol(line(11).c_str(), nullptr, 10)));
  for (int g = 0; g < 12; ++g) {
    KbObject* port = CreateSheetInstance("PConnection", 1);
    port->sheet_row = 1;
    kb::SetSlot(valve, ("gate" + std::to_string(g)).c_str(), port);
  }
  return valve;
}

void EmptySheet() {
  // Walking down from the top means a deletion cannot move an entry that is still to be visited.
  // Objects whose child_count is not -1 are passed over.
  for (int i = ObjectTableCount() - 1; i >= 2; --i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || o->sheet_row != 1 || o->child_count != -1) continue;
    fuzz_support::FreeFileDataSlots(o);
    DeleteObject(o);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static runs Setup on the first input only; later inputs reuse its classes and parts.
  static const bool ready = Setup();
  Check(ready, "no store");
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  const std::string texts = input.substr(0, nul);
  // Without a NUL the answer is empty, so the dialog returns 0.
  g_services.answer = nul == std::string::npos ? std::string() : input.substr(nul + 1);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The <= lets a final line feed yield one more empty line: "a\n" gives "a" and "". Text past the
  // twelfth line is dropped.
  while (start <= texts.size() && lines.size() < 12) {
    const std::size_t end = texts.find('\n', start);
    lines.push_back(
        texts.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  KbObject* valve = MakeValve(lines);
  const int result = ConfigureCombiValve(valve);
  Check(result == 0 || result == 1, "a result other than 0 or 1");
  Check(valve->box[0] <= valve->box[2] && valve->box[1] <= valve->box[3],
        "a box turned inside out");
  // The valve and its ports go here, so the next input does not find them.
  EmptySheet();
  return 0;
}
