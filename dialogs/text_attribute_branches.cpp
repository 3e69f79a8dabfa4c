/*
 * Runs the property dialog for text objects and for components and writes the confirmed values
 * into the object's slots. Both edit functions read the slots into a record, keep a snapshot, and
 * leave the object alone when the dialog is cancelled or changes nothing; otherwise the undo step
 * is recorded before the first slot is written. A component's designation can also stand beside it
 * as a text object of its own, linked through a slot, and the code here creates, rewrites or
 * deletes that text to follow the designation.
 */
#include "dialogs/text_attribute_branches.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <strings.h>
#include <utility>
#include <vector>

#include "core/message_texts.h"
#include "dialogs/attribute_pairs.h"
#include "dialogs/attribute_settings.h"
#include "dialogs/catalogue_map.h"
#include "dialogs/component_properties_dialog.h"
#include "dialogs/dialog_help_topics.h"
#include "dialogs/help_context.h"
#include "dialogs/launchers.h"
#include "dialogs/layer_choices.h"
#include "dialogs/object_under_edit.h"
#include "dialogs/parts_list_slots.h"
#include "dialogs/sheet_extent_redraw.h"
#include "kb/draw_primitive.h"
#include "kb/edit_selection.h"
#include "kb/kb_value.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/selection.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "sheets/file_header_readers.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_recorders.h"

namespace {

namespace slot = parts_list_slots;
using circuit_slots::Str;
using circuit_slots::Sym;

constexpr int kLayers = 8;
constexpr int kAlignLeft = 1;
constexpr int kAlignCentre = 16;
constexpr int kAlignRight = 2;
constexpr int kLargeSize = 1024;
constexpr long kTypeAttributeMessage = 495;
constexpr char kTextClass[] = "TEXT";
constexpr char kDescriptionSlot[] = "description";
constexpr char kRemarkSlot[] = "remark";
constexpr char kSymbolNameSlot[] = "sym_name";
constexpr char kNoSymbolName[] = "ENTITIES";
constexpr std::size_t kLongestSymbolName = 8;
// A new designation text stands this far right of the component, its top this far above the
// component's middle.
constexpr std::int64_t kDesignationGap = 3072;
const char* TextSlot() { return Str(names::kStrTextObjectTextSlot); }

std::string Text(KbObject* object, const char* slot_name) {
  const char* text = kb::SlotText(object, slot_name);
  return text != nullptr ? text : "";
}

// Texts are stored as symbols, the value type the circuit file saves.
void SetText(KbObject* object, const char* slot_name, const std::string& text) {
  kb::SetSlot(object, slot_name, kb::Symbol{MakeSymbol(text.c_str(), 1)});
}

void SetOrDelete(KbObject* object, const char* slot_name, const std::string& text) {
  if (text.empty())
    circuit_slots::DeleteOwnSlotNamed(object, slot_name);
  else
    SetText(object, slot_name, text);
}

std::string MessageText(long number) {
  const char* text = GetMessageText(number);
  return text != nullptr ? text : "";
}

std::string MappedMessage(long number) { return LookupCatalogueMap(MessageText(number)); }

// The slot counts layers from 1 and the dialog from 0: a stored 3 gives index 2. A missing slot
// reads as layer 1, index 0.
int LayerIndex(KbObject* object) {
  return kb::ReadSlot<int>(object, Sym(names::kSymLayer)).value_or(1) - 1;
}

// The reverse of LayerIndex for indices 0 to 7, which store 1 to 8. Any other index, such as -1,
// leaves the slot as it is.
void WriteLayer(KbObject* object, int index) {
  if (index >= 0 && index < kLayers) kb::SetSlot(object, Sym(names::kSymLayer), index + 1);
}

// A text's own words in the user's language when the symbol table has them, else as stored.
std::string DisplayText(KbObject* object, const char* slot_name, int language) {
  const std::string stored = Text(object, slot_name);
  if (stored.empty()) return stored;
  const char* shown = GetSymTextOrName(stored.c_str(), nullptr, language);
  return shown != nullptr && *shown != '\0' ? shown : stored;
}

// The marks of a sheet's objects put aside while the branch selects one text alone, and put
// back afterwards on the objects that are still there.
class SelectionAside {
 public:
  // Has to be built before the text is marked, since it clears the marks on the whole sheet.
  // Internal marks are neither cleared nor remembered.
  explicit SelectionAside(int sheet) : sheet_(sheet) {
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      if (o == nullptr || SheetOf(o) != sheet || o->mark == kMarkNone || o->mark == kMarkInternal)
        continue;
      marks_.emplace_back(o, o->mark);
      o->mark = kMarkNone;
    }
  }
  // Deselects first, so the mark the branch set does not remain. The saved pointers may belong to
  // objects deleted meanwhile, so they are compared with the table's entries and never
  // dereferenced themselves.
  ~SelectionAside() {
    DeselectAll(sheet_, 0);
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* o = ObjectTableEntry(i);
      for (const auto& [marked, mark] : marks_)
        if (o != nullptr && o == marked) o->mark = mark;
    }
  }
  SelectionAside(const SelectionAside&) = delete;
  SelectionAside& operator=(const SelectionAside&) = delete;

 private:
  int sheet_;
  std::vector<std::pair<KbObject*, int>> marks_;
};

void DeleteDesignationText(KbObject* component, KbObject* text) {
  const int row = component->sheet_row;
  // The link goes first, so the component does not keep pointing at a deleted text.
  circuit_slots::DeleteOwnSlotNamed(component, Str(names::kStrTextCompSlot));
  SelectionAside aside(row);
  text->mark = kMarkSelected;
  DeleteSelection(row, 1);
}

}  // namespace

// Returns null, with the component untouched, when no instance can be made. A height of 0 or less
// leaves the size slot unset.
KbObject* AddDesignationText(KbObject* component, const std::string& designation, int height) {
  const int row = component->sheet_row;
  KbObject* text = CreateSheetInstance(kTextClass, row);
  if (text == nullptr) return nullptr;
  text->sheet_row = component->sheet_row;
  // A text read from a file brings its drawing type; a made one takes the framed box, or a
  // move of the part would leave it behind.
  kb::SetSlot(text, Sym(names::kSymDrawType), static_cast<int>(DrawPrimitiveType::kRectangle));
  SetText(text, TextSlot(), designation);
  kb::SetSlot(text, slot::kNotListed, true);
  if (height > 0) kb::SetSlot(text, Str(names::kStrTextObjectSizeSlot), height);
  // Worked out in 64 bits so that edges near the int limits cannot overflow. A box with right edge
  // 20000, top 10000 and bottom 20000 gives x = 23072 and y = 15000 - 3072 = 11928.
  const std::int64_t x = std::int64_t{component->box[2]} + kDesignationGap;
  const std::int64_t y =
      (std::int64_t{component->box[1]} + component->box[3]) / 2 - kDesignationGap;
  // Where measuring is not possible the text stands at its place with the margins.
  text->box[0] = static_cast<int>(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX - 10240));
  // Both upper limits leave room for the width of 10240 and the height of 8192 added next, so the
  // far edges still fit an int.
  text->box[1] = static_cast<int>(std::clamp<std::int64_t>(y, INT32_MIN, INT32_MAX - 8192));
  text->box[2] = text->box[0] + 10240;
  text->box[3] = text->box[1] + 8192;
  FitTextBox(row, text, x, y);
  {
    // The undo call names no object, so the text has to be the one that is marked. The inner block
    // puts the user's marks back as soon as the step is recorded.
    SelectionAside aside(row);
    text->mark = kMarkSelected;
    RecordUndoInsertedObjects(row, nullptr);
  }
  kb::SetSlot(component, Str(names::kStrTextCompSlot), text);
  return text;
}

// For a text part the result is the part itself and height is not used. For any other part a new
// text is made and linked without looking for an earlier one, and the result can be null.
KbObject* ShowTypeDesignation(KbObject* part, const std::string& designation, int height) {
  if (!IsObjectOfKind(part, kKindText)) return AddDesignationText(part, designation, height);
  // A text part shows the designation itself, fitted again where it stands.
  SetText(part, TextSlot(), designation);
  FitTextBox(part->sheet_row, part, part->box[0], part->box[1]);
  return part;
}

int EditTextObject(KbObject* text, const std::string& title) {
  SetCurrentHelpTopic(kHelpTopicTextProperties);
  // The text form's catalogue button asks about this text, and about no object after it.
  ScopedObjectUnderEdit editing(text);
  const int row = text->sheet_row;
  ComponentPropertiesRecord record;
  record.text = Text(text, TextSlot());
  record.frame_text = kb::ReadSlotWord(text, Str(names::kStrTextObjectFrameSlot)).word != 0 ? 1 : 0;
  record.part_number = Text(text, slot::kPartNumber);
  const int alignment =
      kb::ReadSlot<int>(text, Str(names::kStrTextObjectAlignmentSlot)).value_or(0);
  // Exactly one of the three flags ends up set: 1 is left, 2 is right, and everything else,
  // including a missing slot, counts as centre.
  record.align_left = alignment == kAlignLeft;
  record.align_right = alignment == kAlignRight;
  record.align_centre = !record.align_left && !record.align_right;
  record.layer_index = LayerIndex(text);
  FillLayerChoices(row, record.layer_names, record.layer_index);
  record.in_parts_lists = AppearsInPartsLists(text);
  record.attributes = ReadAttributePairs(text);
  AddUsualAttributes(record.attributes, &MessageText);
  TextFontRecord font;
  font.size_code = kb::ReadSlot<int>(text, Str(names::kStrTextObjectSizeSlot)).value_or(0);
  if (font.size_code < 1) font.size_code = -3;
  font.style = kb::ReadSlot<int>(text, Str(names::kStrTextObjectStyleSlot)).value_or(0);
  font.face = Text(text, Str(names::kStrTextObjectFaceSlot));
  font.colour = static_cast<unsigned>(
      kb::ReadSlot<int>(text, Str(names::kStrTextObjectColourSlot)).value_or(0));
  // Taken after the layer choices, the usual attributes and the replaced size code are in, so that
  // only what the dialog changes makes a difference.
  const ComponentPropertiesRecord snapshot = record;
  const TextFontRecord font_snapshot = font;
  SheetArea before;
  const bool measured_before = MeasureSheetArea(row, &before);
  if (RunComponentPropertiesDialog(record, title, &font) != 1) return 0;
  if (record == snapshot && font == font_snapshot) return 0;

  // Has to come before the first slot is written, or undo would bring back the new values.
  RecordUndoReplacedObject(row, nullptr, text);
  SetText(text, TextSlot(), record.text);
  SetOrDelete(text, slot::kPartNumber, record.part_number);
  kb::SetSlot(text, Str(names::kStrTextObjectFrameSlot), record.frame_text != 0 ? 1 : 0);
  kb::SetSlot(text, Str(names::kStrTextObjectAlignmentSlot),
              record.align_left    ? kAlignLeft
              : record.align_right ? kAlignRight
                                   : kAlignCentre);
  kb::SetSlot(text, slot::kNotListed, record.in_parts_lists == 0);
  WriteLayer(text, record.layer_index);
  // An untouched font writes no slots, so a text without a size of its own does not gain one.
  if (record.font_changed != 0) {
    int size = font.size_code;
    // Codes from 1024 up are divided down before they are stored: 3072 becomes 3, while 1023 is
    // stored as it is.
    if (size >= kLargeSize) size /= kLargeSize;
    kb::SetSlot(text, Str(names::kStrTextObjectSizeSlot), size);
    kb::SetSlot(text, Str(names::kStrTextObjectColourSlot), static_cast<int>(font.colour));
    kb::SetSlot(text, Str(names::kStrTextObjectStyleSlot), font.style);
    SetOrDelete(text, Str(names::kStrTextObjectFaceSlot), font.face);
  }
  FitTextBox(row, text, text->box[0], text->box[1]);
  WriteAttributePairs(text, record.attributes);
  TouchSheet(row);
  SheetArea after;
  if (MeasureSheetArea(row, &after))
    RedrawSheetArea(row, after, measured_before ? &before : nullptr);
  MarkSheetEdited(row, 0x01);
  return 1;
}

// A DXF object opens it in any case. A group opens it while its sheet has a non-zero run_state, or
// when its own group slot holds no object; a nested group on a stopped sheet, or one without a
// sheet row, does not.
bool OpensAttributeDialog(KbObject* object) {
  if (IsDxfObject(object)) return true;
  if (!IsGroupObject(object)) return false;
  const SheetRow* sheet = GetSheetRow(object->sheet_row);
  return (sheet != nullptr && sheet->run_state != 0) ||
         kb::SlotObject(object, Sym(names::kSymGroup)) == nullptr;
}

bool EditComponentAttributes(KbObject* object, const std::string& title, int language) {
  SetCurrentHelpTopic(kHelpTopicComponentAttributes);
  // The dialog's valve and catalogue buttons act on this object while it is open.
  ScopedObjectUnderEdit editing(object);
  const int row = object->sheet_row;
  ComponentPropertiesRecord record;
  record.description = DisplayText(object, kDescriptionSlot, language);
  // The record is not given the remark, so it is held here across the dialog and written back
  // after OK.
  const std::string remark = DisplayText(object, kRemarkSlot, language);
  record.part_number = Text(object, slot::kPartNumber);
  record.symbol_name = Text(object, kSymbolNameSlot);
  record.designation = Text(object, slot::kDesignation);
  // The flag may be stored as a bool or as a number, so both readings are tried.
  const bool manual = kb::ReadSlot<bool>(object, slot::kManualDesignation).value_or(false) ||
                      kb::ReadSlot<int>(object, slot::kManualDesignation).value_or(0) != 0;
  record.manual_designation = manual;
  record.automatic_designation = !manual;
  record.layer_index = LayerIndex(object);
  FillLayerChoices(row, record.layer_names, record.layer_index);
  record.in_parts_lists = AppearsInPartsLists(object);
  record.configurable_valve = IsInstanceOf(object, Str(names::kStrCombiValveClass)) ? 1 : 0;
  record.attributes = ReadAttributePairs(object);
  AddUsualAttributes(record.attributes, &MappedMessage);
  record.take_from_type = ReadCopyTypeAttribute();
  record.type_attribute_name = MessageText(kTypeAttributeMessage);
  // The first attribute whose name matches, whatever its case, supplies type_text. Unnamed
  // attributes are skipped, so an empty message text matches nothing.
  for (const AttributePair& pair : record.attributes)
    if (!pair.name.empty() &&
        strcasecmp(pair.name.c_str(), record.type_attribute_name.c_str()) == 0) {
      record.type_text = pair.value;
      break;
    }
  const ComponentPropertiesRecord snapshot = record;
  if (RunComponentPropertiesDialog(record, title, nullptr) != 1 || record == snapshot) return false;

  RecordUndoReplacedObject(row, nullptr, object);
  SetText(object, kDescriptionSlot, record.description);
  SetText(object, slot::kPartNumber, record.part_number);
  SetText(object, kRemarkSlot, remark);
  SetText(object, slot::kDesignation, record.designation);
  kb::SetSlot(object, slot::kManualDesignation, record.manual_designation != 0);
  kb::SetSlot(object, slot::kNotListed, record.in_parts_lists == 0);
  // Fills in a missing or ENTITIES symbol name from a description of 1 to 8 bytes: "VENTIL" with 6
  // is taken, "Wegeventil" with 10 is not.
  const std::string symbol = Text(object, kSymbolNameSlot);
  if ((symbol.empty() || symbol == kNoSymbolName) && !record.description.empty() &&
      record.description.size() <= kLongestSymbolName)
    SetText(object, kSymbolNameSlot, record.description);
  WriteLayer(object, record.layer_index);
  // Comes after WriteLayer, because the object may just have been put on a locked layer.
  DeselectObjectsOnLockedLayers(row);
  MarkSheetEdited(row, 0x01);
  WriteAttributePairs(object, record.attributes);

  // The text that shows the designation beside the component.
  KbObject* shown = LiveDesignationText(object);
  if (!record.designation.empty()) {
    // Overrides the flag written earlier. A designation that is present ends with false and one
    // just cleared ends with true; when there was none before or after, the dialog's own choice
    // stands.
    kb::SetSlot(object, slot::kManualDesignation, false);
    if (shown != nullptr) {
      if (Text(shown, TextSlot()) == record.designation) return true;
      // Rewritten in place: a step of its own, undone apart from the component's.
      RecordUndoReplacedObject(row, nullptr, shown);
      SetText(shown, TextSlot(), record.designation);
      FitTextBox(row, shown, shown->box[0], shown->box[1]);
    } else if (record.designation != snapshot.designation) {
      // A designation left unchanged and without a text stays without one; a new or altered one
      // gets it here.
      AddDesignationText(object, record.designation, TypeTextHeight(ReadTypeAttributeTextSize()));
    }
  } else {
    // Only a designation cleared here takes its text along; a text linked to a component
    // without one stays.
    if (!snapshot.designation.empty()) {
      kb::SetSlot(object, slot::kManualDesignation, true);
      if (shown != nullptr) DeleteDesignationText(object, shown);
    }
  }
  return true;
}
