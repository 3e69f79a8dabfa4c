// The DXF export of a sheet made from the input: objects of the exported classes with boxes,
// names, layers, angles, labels, texts and drawing lists from the bytes. The text must keep the
// file's structure (fuzz/support/dxf_structure.h); nothing may leak or crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/record_pool.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"
#include "names/string_table.h"
#include "platform/message_box.h"
#include "platform/testing/scripted_message_box.h"
#include "sheets/dxf_primitive.h"
#include "sheets/sheet_table.h"
#include "support/dxf_structure.h"
#include "support/fuzz_bytes.h"
#include "view/drawing_list_helpers.h"
#include "view/dxf_export.h"

namespace {

// Must stay below the four rows that the sheet table is resized to.
constexpr int kRow = 2;

// Coordinate and Word spend one byte on the choice: a multiple of 4 takes a whole int, otherwise a
// second byte is scaled, so 65 gives 1024 and 0 gives -65536.
class Bytes : public fuzz_support::FuzzBytes {
 public:
  using FuzzBytes::FuzzBytes;
  // Small or anywhere in int, as the byte says.
  int Coordinate() { return Byte() % 4 == 0 ? Int() : (Byte() - 64) * 1024; }
  // A drawing record's word: anything.
  int Word() { return Byte() % 4 == 0 ? Int() : (Byte() - 64) * 1024; }
  // At most 11 characters. A zero byte becomes a dot, because the callers pass c_str() and a NUL
  // would cut the text short.
  std::string Text() {
    std::string s;
    for (int n = Byte() % 12; n > 0; --n) {
      const int c = Byte();
      s.push_back(c == 0 ? '.' : static_cast<char>(c));
    }
    return s;
  }
};

// Chains up to five records in input order and returns null for none. The caller owns the list and
// frees it with FreeDxfPrimitiveList.
DxfPrimitive* Records(Bytes& in) {
  DxfPrimitive* head = nullptr;
  DxfPrimitive** tail = &head;
  for (int n = in.Byte() % 6; n > 0; --n) {
    const int type = 1 + in.Byte() % 7;
    // The size depends on the type, so the type has to be drawn before the block is allocated.
    auto* r = static_cast<DxfPrimitive*>(AllocBlock(DxfPrimitiveSize(type)));
    int* words = reinterpret_cast<int*>(reinterpret_cast<char*>(r) + sizeof(DxfPrimitive));
    // Counts only the ints behind the common header, so the fill neither touches type and next nor
    // runs past the block.
    const std::size_t count = (DxfPrimitiveSize(type) - sizeof(DxfPrimitive)) / sizeof(int);
    for (std::size_t k = 0; k < count; ++k) words[k] = in.Word();
    r->type = type;
    r->next = nullptr;
    // The fill has left arbitrary bits in the text pointer; a real string must replace them before
    // the list is exported or freed.
    if (type == kDxfPrimitiveText)
      static_cast<DxfTextPrimitive*>(r)->text = DupString(in.Text().c_str());
    *tail = r;
    tail = &r->next;
  }
  return head;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  platform::testing::ScriptedMessageBox boxes;
  platform::MessageBoxService* previous = platform::SetMessageBoxService(&boxes);
  InitKnowledgeBase();
  ResetSheetTable();
  GetSheetTable().rows.resize(4);
  Bytes in(data, size);
  SheetRow& row = GetSheetTable().rows[kRow];
  row.name = "fuzz";
  row.type = in.Byte() % 2 ? kSheetKnowledgeBase : kSheetCircuit;
  for (int& option : row.view_options) option = in.Byte() % 2;
  if (in.Byte() % 2) {
    row.layers = std::make_unique<SheetLayerBlock>();
    for (std::string& name : row.layers->names) name = in.Text();
  }
  const char* classes[] = {"rechteck", "DXF",        "CAD_RECT",      "CAD_ELLIPSE",
                           "TEXT",     "Connection", "Triconnection", "PART_LIST"};
  for (const char* c : classes)
    ExecuteKbCommand((std::string("OCO(") + c + " [rechteck])").c_str());
  // A fixed seed makes an input give the same export on each run, so a failure can be repeated.
  SetDxfRandomSeed(7);
  std::vector<DxfPrimitive*> lists;
  for (int n = 0; n < 6 && !in.empty(); ++n) {
    const std::string name = "o" + std::to_string(n) + in.Text();
    KbObject* o =
        CreateSheetInstance(classes[in.Byte() % (sizeof classes / sizeof *classes)], kRow);
    if (!o) continue;
    o->sheet_row = kRow;
    // The corners are drawn independently, so a box may be reversed or reach the ends of int.
    for (int& corner : o->box) corner = in.Coordinate();
    o->mark = in.Byte() % 2;
    kb::SetSlot(o, PredefinedSymbol(names::kSymLayer), in.Byte() % 10);
    // Quarter turns from 0 to 360, some of them one degree off: bytes 3 and 1 give 271.
    kb::SetSlot(o, PredefinedSymbol(names::kSymAngle), (in.Byte() % 5) * 90 + in.Byte() % 2);
    if (in.Byte() % 2) kb::SetSlot(o, PredefinedSymbol(names::kSymSymbolName), in.Text().c_str());
    if (in.Byte() % 2)
      kb::SetSlot(o, names::StringTableText(names::kStrDesignationSlot), in.Text().c_str());
    if (in.Byte() % 2)
      kb::SetSlot(o, names::StringTableText(names::kStrTextObjectTextSlot), in.Text().c_str());
    kb::SetSlot(o, names::StringTableText(names::kStrTextObjectSizeSlot), in.Byte() % 40);
    SetSlotReal(o, names::StringTableText(names::kStrStartAngleSlot), in.Int() / 7.0);
    SetSlotReal(o, names::StringTableText(names::kStrEndAngleSlot), in.Int() / 3.0);
    DxfPrimitive* list = Records(in);
    // The slot holds the list only as a plain word, so the head is kept here as well for freeing.
    lists.push_back(list);
    SetSlotValue(o, names::StringTableText(names::kStrDrawingListSlot), kKbNone, kb::WordOf(list));
  }
  // The export may yield no text, and then there is no structure to check.
  if (const std::optional<std::string> text = FormatDxfExport(kRow)) CheckDxfStructure(*text);
  // Comes after the export, which may still read the lists through the slots; from here on those
  // slots hold dead addresses.
  for (DxfPrimitive* list : lists) FreeDxfPrimitiveList(list);
  SetDxfRandomSeed(std::nullopt);
  ResetSheetTable();
  ShutdownKnowledgeBase();
  // boxes is a local, so the earlier service must be back before it goes out of scope.
  platform::SetMessageBoxService(previous);
  return 0;
}
