#include "dialogs/property_switch.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "dialogs/component_families.h"
#include "dialogs/cylinder_branch.h"
#include "dialogs/dde_branch.h"
#include "dialogs/diagram_branch.h"
#include "dialogs/distance_scale_branch.h"
#include "dialogs/dialog_help_topics.h"
#include "dialogs/help_context.h"
#include "dialogs/launchers.h"
#include "dialogs/layer_choices.h"
#include "dialogs/line_branch.h"
#include "dialogs/object_dialog.h"
#include "dialogs/parameter_record.h"
#include "dialogs/parts_list_properties_edit.h"
#include "dialogs/port_branches.h"
#include "dialogs/property_protocol.h"
#include "dialogs/shape_dialogs.h"
#include "dialogs/sheet_extent_redraw.h"
#include "dialogs/slot_flag.h"
#include "dialogs/state_diagram_branch.h"
#include "dialogs/text_attribute_branches.h"
#include "kb/circuit_geometry_context.h"
#include "kb/circuit_host.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "names/resource_texts.h"
#include "sheets/file_header_readers.h"
#include "sheets/numbered_texts.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "sheets/sheet_window.h"
#include "sheets/undo_recorders.h"

namespace {

using circuit_slots::Str;
using circuit_slots::Sym;

constexpr const char* kHelpIndexSlot = "help_index";
constexpr int kRectangleHelp = 6205;
constexpr int kEllipseHelp = 7726;
constexpr int kPneumaticPortHelp = kHelpTopicPneumaticPort;
constexpr int kLineHelp = kHelpTopicLine;
// The flag bit a pneumatic port's edit adds to the sheet's word.
constexpr int kPneumaticPortEdited = 0x01;
// The run-state bit under which a hand-operated component switches instead of opening.
constexpr int kRunSwitchesByHand = 0x02;

// What the dialog's title shows: the object's dialog name, else its display name, each looked
// up as a symbol text in the program's language.
std::string DialogTitle(KbObject* object, int language) {
  for (const char* slot : {Str(names::kStrDisplayNameSlot), "display_name"}) {
    const char* name = kb::SlotText(object, slot);
    if (name == nullptr || *name == '\0') continue;
    const char* text = GetSymTextOrName(name, nullptr, language);
    if (text != nullptr && *text != '\0') return text;
  }
  return std::string();
}

// The shapes' dialogs are titled by the program's own texts.
constexpr long kRectangleTitle = 3008;
constexpr long kEllipseTitle = 3019;

std::string ResourceTitle(long number) {
  const char* text = GetResourceText(number);
  return text != nullptr ? text : "";
}

using LabelDialog = int (*)(ParameterRecord&, const std::string&);

// A port of the plain kinds: its label, in `slot`, the text it draws beside itself. Undo
// records the texts, and only when the label changed. The label is stored as a SYMBOL, the
// value type the circuit file saves.
bool EditLabel(KbObject* object, const std::string& title, LabelDialog run, const char* slot) {
  const char* old_label = kb::SlotText(object, slot);
  ParameterRecord record;
  record.label = old_label != nullptr ? old_label : "";
  const ParameterRecord snapshot = record;
  if (run(record, title) != 1 || record == snapshot) return false;
  std::string label = record.label;
  NormalizeName(label.data());
  label.resize(std::char_traits<char>::length(label.c_str()));
  if (old_label != nullptr && label == old_label) return false;
  // A running circuit looks its components up by label: a new name ends the run.
  const int row = object->sheet_row;
  const SheetRow* sheet = GetSheetRow(row);
  if (sheet != nullptr && sheet->run_state != 0 &&
      CompareNames(old_label != nullptr ? old_label : "", label.c_str()) != 0)
    GetSheetTable().windows->StopSimulation(row);
  RecordUndoObjectTexts(row, nullptr, object);
  if (label.empty()) {
    const int own = FindOwnSlot(object, slot);
    if (own >= 0) DeleteSlot(object, own);
  } else {
    kb::SetSlot(object, slot, kb::Symbol{MakeSymbol(label.c_str(), 1)});
  }
  return true;
}

// A lamp: the colour it lights in.
bool EditLamp(KbObject* object, const std::string& title) {
  ParameterRecord record;
  record.colour =
      static_cast<unsigned>(kb::ReadSlot<int>(object, Str(names::kStrLampColourSlot)).value_or(0));
  const ParameterRecord snapshot = record;
  if (RunLampDialog(record, title) != 1 || record == snapshot) return false;
  RecordUndoReplacedObject(object->sheet_row, nullptr, object);
  kb::SetSlot(object, Str(names::kStrLampColourSlot), static_cast<int>(record.colour));
  return true;
}

constexpr int kGrid = 1024;
constexpr int kLayers = 8;

int ClampedInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// What the shapes' edits take, in grid units and degrees: a side or radius of at least one
// unit and at most what the four-digit edit holds (a side of 0 or less would turn the box
// inside out), an angle within one turn.
constexpr double kSmallestSide = 1, kLargestSide = 9999;
constexpr double kFullTurnDegrees = 360;

// The first field out of its range, in the order the dialog shows them; each named by its label.
std::optional<RangeFault> CheckShape(const ParameterRecord& r, bool ellipse) {
  const int side_labels[2][2] = {{kRectangleWidthLabel, kRectangleHeightLabel},
                                 {names::kRscRadiusXLabel, names::kRscRadiusYLabel}};
  for (int i = 0; i < 2; ++i)
    if (auto fault = CheckLabelledRange(r.coordinates[2 + i], side_labels[ellipse][i],
                                        kSmallestSide, kLargestSide))
      return fault;
  if (!ellipse) return std::nullopt;
  if (auto fault = CheckLabelledRange(r.values[0], names::kRscStartAngleLabel, 0, kFullTurnDegrees))
    return fault;
  return CheckLabelledRange(r.values[1], names::kRscEndAngleLabel, 0, kFullTurnDegrees);
}

// A drawn rectangle or ellipse: its box in whole grid units, the angles of an ellipse, colour,
// pen style, fill and layer. The new box moves the shape's ports along.
bool EditShape(KbObject* object, const std::string& title, bool ellipse) {
  ParameterRecord record;
  const int* b = object->box;
  if (ellipse) {
    const std::int64_t rx = (std::int64_t{b[2]} - b[0]) / 2;
    const std::int64_t ry = (std::int64_t{b[3]} - b[1]) / 2;
    record.coordinates = {ClampedInt((b[0] + rx) / kGrid), ClampedInt((b[1] + ry) / kGrid),
                          ClampedInt(rx / kGrid), ClampedInt(ry / kGrid)};
    record.values[0] = GetSlotReal(object, Str(names::kStrStartAngleSlot));
    record.values[1] = GetSlotReal(object, Str(names::kStrEndAngleSlot));
  } else {
    const int x = b[0] / kGrid, y = b[1] / kGrid;
    record.coordinates = {x, y, ClampedInt(std::int64_t{b[2]} / kGrid - x + 1),
                          ClampedInt(std::int64_t{b[3]} / kGrid - y + 1)};
  }
  record.colour =
      static_cast<unsigned>(kb::ReadSlot<int>(object, Str(names::kStrColourSlot)).value_or(0));
  record.line_style =
      kb::ReadSlot<int>(object, Str(names::kStrPenStyleSlot)).value_or(0) + kLineStyleWordOffset;
  record.flag_a = SlotFlag(object, Str(names::kStrFilledSlot));
  const int layer = kb::ReadSlot<int>(object, Sym(names::kSymLayer)).value_or(1);
  record.layer_index = layer - 1;
  FillLayerChoices(object->sheet_row, record.layer_names, record.layer_index);
  const RecordDialog dialog = [&](ParameterRecord& r) {
    return ellipse ? RunEllipseDialog(r, title) : RunRectangleDialog(r, title);
  };
  const RecordCheck check = [ellipse](const ParameterRecord& r) { return CheckShape(r, ellipse); };
  if (!RunPropertyDialog(record, dialog, check, object->sheet_row)) return false;

  RecordUndoReplacedObject(object->sheet_row, nullptr, object);
  const auto& c = record.coordinates;
  std::int64_t x1, y1, x2, y2;
  if (ellipse) {
    x1 = (std::int64_t{c[0]} - c[2]) * kGrid;
    x2 = (std::int64_t{c[0]} + c[2]) * kGrid;
    y1 = (std::int64_t{c[1]} - c[3]) * kGrid;
    y2 = (std::int64_t{c[1]} + c[3]) * kGrid;
  } else {
    x1 = std::int64_t{c[0]} * kGrid;
    y1 = std::int64_t{c[1]} * kGrid;
    x2 = (std::int64_t{c[0]} + c[2] - 1) * kGrid;
    y2 = (std::int64_t{c[1]} + c[3] - 1) * kGrid;
  }
  const int box[4] = {ClampedInt(std::min(x1, x2)), ClampedInt(std::min(y1, y2)),
                      ClampedInt(std::max(x1, x2)), ClampedInt(std::max(y1, y2))};
  StretchObjectPorts(object, box[0], box[1], box[2], box[3]);
  std::copy(box, box + 4, object->box);
  if (record.layer_index >= 0 && record.layer_index < kLayers)
    kb::SetSlot(object, Sym(names::kSymLayer), record.layer_index + 1);
  kb::SetSlot(object, Str(names::kStrColourSlot), static_cast<int>(record.colour));
  kb::SetSlot(object, Str(names::kStrPenStyleSlot), record.line_style - kLineStyleWordOffset);
  kb::SetSlot(object, Str(names::kStrFilledSlot), record.flag_a != 0);
  if (ellipse) {
    kb::SetSlot(object, Str(names::kStrStartAngleSlot), record.values[0]);
    kb::SetSlot(object, Str(names::kStrEndAngleSlot), record.values[1]);
  }
  ReleaseDrawingCache(object);
  // A shape moved onto a locked layer cannot stay selected.
  DeselectObjectsOnLockedLayers(object->sheet_row);
  return true;
}

// Ports whose dialog shows only their label: the pneumatic, hydraulic and electric ports have
// dialogs of their own; the two plain kinds, and a port of no known kind, edit their label.
bool IsLabelOnlyPort(KbObject* object) {
  if (!IsConnectionObject(object)) return false;
  for (int media : {names::kSymPneumaticPoint, names::kSymHydraulicPoint, names::kSymElectricPoint})
    if (IsInstanceOf(object, Sym(media))) return false;
  return true;
}

bool OnKnowledgeBaseSheet(KbObject* object) {
  const SheetRow* sheet = GetSheetRow(object->sheet_row);
  return sheet != nullptr && sheet->type == kSheetKnowledgeBase;
}

// A hand-operated component of a running circuit switches when opened; it edits nothing.
bool SwitchesByHand(KbObject* object) {
  const SheetRow* sheet = GetSheetRow(object->sheet_row);
  return sheet != nullptr && (sheet->run_state & kRunSwitchesByHand) != 0 &&
         HasFacet(object, Sym(names::kSymSwitchSlot), Sym(names::kSymUserSwitch)) != 0;
}

}  // namespace

PropertyBranch PropertyBranchOf(KbObject* object) {
  if (object == nullptr) return PropertyBranch::kNone;
  // Objects of the knowledge-base sheet are edited in its own commands, not by dialogs.
  if (OnKnowledgeBaseSheet(object)) return PropertyBranch::kNone;
  // A text is never a parts list or a shape: its test may come first.
  if (IsDdeObject(object)) return PropertyBranch::kDde;
  if (IsTextObject(object)) return PropertyBranch::kText;
  if (IsObjectOfKind(object, kKindPartList)) return PropertyBranch::kPartsList;
  if (IsCadRectObject(object)) {
    return IsInstanceOf(object, Str(names::kStrDiagramFrameKind)) ? PropertyBranch::kStateDiagram
                                                                  : PropertyBranch::kRectangle;
  }
  if (IsCadEllipseObject(object)) return PropertyBranch::kEllipse;
  if (IsIntermediateCylinder(object)) return PropertyBranch::kIntermediateCylinder;
  // The lamp class is the drawing kind's class of the same name.
  if (IsInstanceOf(object, Str(names::kStrLampKindClass))) return PropertyBranch::kLamp;
  if (IsDistanceScale(object)) return PropertyBranch::kDistanceScale;
  // A family without a dialog ends the chain: its classes open nothing.
  if (const ComponentFamily* family = FindComponentFamily(object))
    return family->run != nullptr ? PropertyBranch::kComponentFamily : PropertyBranch::kNone;
  if (IsPlainCylinder(object)) return PropertyBranch::kCylinder;
  if ((IsDxfObject(object) || IsGroupObject(object)) && CarriesFunctionDiagram(object))
    return PropertyBranch::kFunctionDiagram;
  if (OpensAttributeDialog(object)) return PropertyBranch::kComponentAttributes;
  if (IsConnectionObject(object)) {
    if (IsInstanceOf(object, Sym(names::kSymPneumaticPoint))) return PropertyBranch::kPneumaticPort;
    if (IsInstanceOf(object, Sym(names::kSymElectricPoint)) ||
        IsInstanceOf(object, Sym(names::kSymHydraulicPoint)))
      return PropertyBranch::kElectricOrHydraulicPort;
  }
  if (IsLabelOnlyPort(object)) return PropertyBranch::kPortLabel;
  if (LineConnectionOf(object) != nullptr) return PropertyBranch::kLine;
  return PropertyBranch::kNone;
}

int EditObjectProperties(KbObject* object, int language) {
  if (object == nullptr) return 0;
  const int row = object->sheet_row;
  SetCurrentHelpTopic(kb::ReadSlot<int>(object, kHelpIndexSlot).value_or(0));
  const std::string title = DialogTitle(object, language);
  SetObjectDialogLanguage(language);
  if (SwitchesByHand(object)) return 0;
  // While the workspace still loads the knowledge base, its objects are not the user's yet.
  if (KbFileMode()) return 0;
  if (OnKnowledgeBaseSheet(object)) {
    GetCircuitHost().StopSound();
    return 0;
  }
  bool changed = false;
  switch (PropertyBranchOf(object)) {
    case PropertyBranch::kDde:
      // Redrawn and marked by the branch itself: a DDE edit asks for no new check.
      return EditDdeObject(object, title) ? 1 : 0;
    case PropertyBranch::kPartsList:
      changed = EditPartsListProperties(object) == 1;
      break;
    case PropertyBranch::kStateDiagram:
      changed = EditStateDiagram(object) == 1;
      break;
    case PropertyBranch::kRectangle:
      SetCurrentHelpTopic(kRectangleHelp);
      changed = EditShape(object, ResourceTitle(kRectangleTitle), false);
      break;
    case PropertyBranch::kEllipse:
      SetCurrentHelpTopic(kEllipseHelp);
      changed = EditShape(object, ResourceTitle(kEllipseTitle), true);
      break;
    case PropertyBranch::kLamp:
      changed = EditLamp(object, title);
      break;
    case PropertyBranch::kDistanceScale:
      changed = EditDistanceScale(object, title) == 1;
      break;
    case PropertyBranch::kComponentFamily:
      changed = EditComponentFamily(*FindComponentFamily(object), object, title) == 1;
      break;
    case PropertyBranch::kPortLabel:
      changed = EditLabel(object, title, RunConnectionLabelDialog, Sym(names::kSymLabel));
      break;
    case PropertyBranch::kPneumaticPort:
    case PropertyBranch::kElectricOrHydraulicPort: {
      const bool pneumatic = IsInstanceOf(object, Sym(names::kSymPneumaticPoint));
      if (pneumatic) SetCurrentHelpTopic(kPneumaticPortHelp);
      if (!(pneumatic ? EditPneumaticPort(object, title)
                      : EditElectricOrHydraulicPort(object, title)))
        return 0;
      // What a port shows may lie outside its box: the whole drawing is redrawn.
      TouchSheet(row);
      RedrawSheetExtents(row);
      MarkSheetEdited(row, pneumatic ? kPneumaticPortEdited : 0);
      return 1;
    }
    case PropertyBranch::kLine: {
      SetCurrentHelpTopic(kLineHelp);
      KbObject* connection = LineConnectionOf(object);
      return EditLineConnection(connection, DialogTitle(connection, language)) ? 1 : 0;
    }
    case PropertyBranch::kFunctionDiagram:
      // The branch redraws and marks what it read back itself.
      return EditFunctionDiagram(object, language);
    case PropertyBranch::kIntermediateCylinder:
    case PropertyBranch::kCylinder:
      changed = EditCylinder(object, title,
                             PropertyBranchOf(object) == PropertyBranch::kIntermediateCylinder,
                             language) == 1;
      break;
    // The properties dialog: a text in its text form returns by itself; a drawn component's
    // attribute dialog follows below, as it follows any component's parameters, confirmed or
    // not.
    case PropertyBranch::kText:
      return EditTextObject(object, title);
    case PropertyBranch::kComponentAttributes:
    case PropertyBranch::kNone:
      break;
  }
  // The cylinder with an intermediate position is decided before the component chain and,
  // like the shapes, ends with its own dialog: only the chain goes on to the attributes.
  if (PropertyBranchOf(object) != PropertyBranch::kIntermediateCylinder &&
      OpensAttributeDialog(object) && EditComponentAttributes(object, title, language))
    changed = true;
  if (!changed) return 0;
  // Through the flag setter, so the crash backup learns of the change too.
  constexpr int kChangedSinceCheck = 0x01;
  MarkSheetEdited(row, kChangedSinceCheck);
  // The change counts as the sheet's latest use before it is drawn: what is built from the
  // sheet at paint time (a parts list's rows) is built anew for it.
  TouchSheet(row);
  GetCircuitHost().RedrawSheetViews(row, true);
  return 1;
}
