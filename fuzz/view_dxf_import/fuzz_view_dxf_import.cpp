// A DXF drawing from the input converted by the converter (built in) into a fresh store through
// the program's own callbacks, then the sheet exported again: no crash or leak, and the export
// keeps the file's structure (fuzz/support/dxf_structure.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "names/string_table.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "quillon/dxf_conversion.h"
#include "quillon/dxf_reader.h"
#include "sheets/sheet_table.h"
#include "support/dxf_structure.h"
#include "view/drawing_list_helpers.h"
#include "view/dxf_export.h"
#include "view/dxf_import.h"

namespace {

// The table is resized to four rows below, so this index is valid.
constexpr int kRow = 2;

// Frees the drawing lists that hang on DXF objects. It finds them through the object table, so it
// must run before ShutdownKnowledgeBase.
void FreeDrawings() {
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (!o || !IsInstanceOf(o, "DXF")) continue;
    const char* slot = names::StringTableText(names::kStrDrawingListSlot);
    // Only a slot of type kKbNone is taken to hold a list address; a value of another type must
    // not be read as a pointer.
    if (GetSlotValueType(o, slot) == kKbNone)
      FreeDxfPrimitiveList(kb::PointerOf<DxfPrimitive>(GetSlotValue(o, slot)));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte is the selector, so an empty input has nothing to read.
  if (size == 0 || size > 8192) return 0;
  platform::testing::ScriptedMessageBox boxes;
  platform::MessageBoxService* previous = platform::SetMessageBoxService(&boxes);
  InitKnowledgeBase();
  ResetSheetTable();
  GetSheetTable().rows.resize(4);
  GetSheetTable().rows[kRow].name = "fuzz";
  GetSheetTable().rows[kRow].type = kSheetCircuit;
  for (const char* c : {"OCO(rechteck [])", "OCO(DXF [rechteck])", "OCO(Connection [])",
                        "OCO(PConnection [Connection])", "OCO(Triconnection [rechteck])"})
    ExecuteKbCommand(c);
  // Pending points are kept outside the store, so they are cleared on their own, here and again
  // after the conversion.
  ClearPendingConnectionPoints();

  // The two low bits go to BuildDxfObjects as a number from 0 to 3, and bit 3 picks the scale: 11
  // gives 3 and 4096, 4 gives 0 and 1.
  const unsigned selector = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  quillon::DxfOptions options;
  options.line_types.emplace_back("CONTINUOUS", 2);
  quillon::DxfBlockTable table;
  quillon::MemoryLineSource lines(text, quillon::kDxfLineChars);
  if (quillon::ReadDxf(lines, options, table) == quillon::DxfReadResult::kRead) {
    const DxfImportCallbacks program = ProgramDxfImportCallbacks();
    quillon::DxfCallbacks callbacks{program.create_object, program.alloc_block, program.dup_string,
                                    program.add_point};
    quillon::DxfLimits limits;
    // Blocks can insert other blocks, so a short file could otherwise expand into a huge number of
    // records.
    limits.max_expanded_records = 20000;
    quillon::DxfConversion conversion(options, table, callbacks, limits);
    quillon::BuildDxfObjects(conversion, kRow, (selector & 8) ? 4096.0f : 1.0f, selector & 3);
    ClearPendingConnectionPoints();
    SetDxfRandomSeed(3);
    if (const std::optional<std::string> dxf = FormatDxfExport(kRow)) CheckDxfStructure(*dxf);
    SetDxfRandomSeed(std::nullopt);
  }
  // Stands outside the if, so objects are cleaned up the same way whether or not the file could be
  // read.
  FreeDrawings();
  ResetSheetTable();
  ShutdownKnowledgeBase();
  platform::SetMessageBoxService(previous);
  return 0;
}
