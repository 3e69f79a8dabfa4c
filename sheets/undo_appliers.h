#pragma once
// The appliers of the undo history, one per kind (internal to undo). Each runs inside the
// frame of UndoLastEdit/RedoLastEdit: it takes slot current, does its work, records the
// opposite edit into the same slot and leaves current one below it; nonzero on success.
namespace undo_detail {

int ApplyGeometry(int row);
int ApplyInserted(int row);
int ApplyDeleted(int row);
int ApplyReplacedObject(int row);
int ApplyRotation(int row);
int ApplyConnectionMade(int row);
int ApplyConnectionCut(int row);
int ApplyGroupsCreated(int row);
int ApplyGroupsDissolved(int row);
int ApplyObjectRect(int row);
int ApplySlotValues(int row);
int ApplyPlacement(int row);
int ApplyPointAdded(int row);
int ApplyPointRemoved(int row);
int ApplyMirror(int row);
int ApplyFileReplaced(int row);

}  // namespace undo_detail
