/*
 * Finds the connection behind a clicked line segment and lets the user edit its colour, pen style
 * and layer. LineConnectionOf may return null, which must be ruled out before EditLineConnection,
 * as that reads the connection at once.
 */
#include "dialogs/line_branch.h"

#include "dialogs/launchers.h"
#include "dialogs/layer_choices.h"
#include "dialogs/parameter_record.h"
#include "dialogs/shape_dialogs.h"
#include "dialogs/sheet_extent_redraw.h"
#include "kb/class_names.h"
#include "kb/kb_value.h"
#include "kb/move_objects.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_recorders.h"

namespace {
using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;
constexpr int kLineLayers = 8;
}  // namespace

KbObject* LineConnectionOf(KbObject* segment) {
  if (segment == nullptr || !IsInstanceOf(segment, kb_class::kLineSegment)) return nullptr;
  // The way leads from the segment to its port and from there to the wire; only pneumatic and
  // hydraulic ports pass.
  KbObject* port = LinkedObject(segment, Sym(names::kSymGate));
  if (port == nullptr || !IsConnectionObject(port)) return nullptr;
  if (!IsInstanceOf(port, Sym(names::kSymPneumaticPoint)) &&
      !IsInstanceOf(port, Sym(names::kSymHydraulicPoint)))
    return nullptr;
  return LinkedObject(port, Sym(names::kSymWire));
}

bool EditLineConnection(KbObject* connection, const std::string& title) {
  const int row = connection->sheet_row;
  ParameterRecord record;
  // The colour the line's segments are drawn in: the connection's line colour.
  record.colour =
      static_cast<unsigned>(kb::ReadSlot<int>(connection, Sym(names::kSymLineColor)).value_or(0));
  record.line_style = kb::ReadSlot<int>(connection, Str(names::kStrPenStyleSlot)).value_or(0) +
                      kLineStyleWordOffset;
  // The slot counts layers from 1, the record from 0: slot 3 becomes index 2 and is stored as 3
  // again.
  record.layer_index = kb::ReadSlot<int>(connection, Sym(names::kSymLayer)).value_or(1) - 1;
  FillLayerChoices(row, record.layer_names, record.layer_index);
  // Taken after FillLayerChoices, so an index it corrected does not count as a change by the user.
  const ParameterRecord snapshot = record;
  if (RunLineDialog(record, title) != 1 || record == snapshot) return false;

  // Must precede the SetSlot calls, so that undo records the old values.
  RecordUndoReplacedObject(row, nullptr, connection);
  kb::SetSlot(connection, Str(names::kStrPenStyleSlot), record.line_style - kLineStyleWordOffset);
  kb::SetSlot(connection, Sym(names::kSymLineColor), static_cast<int>(record.colour));
  if (record.layer_index >= 0 && record.layer_index < kLineLayers)
    kb::SetSlot(connection, Sym(names::kSymLayer), record.layer_index + 1);
  MarkConnectionsForUpdate(connection);
  // Follows the layer change, since the new layer may be locked.
  DeselectObjectsOnLockedLayers(row);
  RedrawSheetExtents(row);
  MarkSheetEdited(row, 0);
  TouchSheet(row);
  return true;
}
