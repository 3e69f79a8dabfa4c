/*
 * Lets edits made through a circuit host reach the undo history of the sheet they happen on. Each
 * override hands its arguments to the global function of the same name, and the recorders get a
 * null entry, which makes them use the next slot of that sheet's own history. The class keeps no
 * state of its own.
 */
#pragma once
// Forwards the circuit model's recorder calls to the undo history: a circuit host derives
// from UndoRecordingHost<its base> (the program's host, or a test's fake).
#include <type_traits>

#include "kb/circuit_host.h"
#include "sheets/undo_history.h"
#include "sheets/undo_recorders.h"

template <class Base>
class UndoRecordingHost : public Base {
  static_assert(std::is_base_of_v<CircuitHost, Base>);

 public:
  using Base::Base;

  // The leading :: is needed here and below: the member hides the global function of the same
  // name.
  void RecordUndoDeletedObjects(int sheet) override { ::RecordUndoDeletedObjects(sheet, nullptr); }
  void RecordUndoRotation(int sheet, int angle) override {
    ::RecordUndoRotation(sheet, nullptr, angle);
  }
  void RecordUndoMirror(int sheet, int horizontal, int vertical) override {
    ::RecordUndoMirror(sheet, nullptr, horizontal, vertical);
  }
  void RecordUndoObjectRect(int sheet, KbObject* object) override {
    ::RecordUndoObjectRect(sheet, nullptr, object);
  }
  void RecordUndoPointAdded(int sheet, KbObject* object) override {
    ::RecordUndoPointAdded(sheet, nullptr, object);
  }
  void BeginUndoGeometry(int sheet, int dx, int dy) override {
    ::BeginUndoGeometry(sheet, nullptr, dx, dy);
  }
  void EndUndoGeometry(int sheet) override { ::EndUndoGeometry(sheet, nullptr); }
  int RecordUndoInsertedObjects(int sheet) override {
    return ::RecordUndoInsertedObjects(sheet, nullptr);
  }
  // Passes just 1 or 0, never the negative value that only asks for the state.
  void SuspendUndoRecording(bool suspend) override { ::SuspendUndoRecording(suspend ? 1 : 0); }
  void RecordUndoConnectionLine(int sheet, KbObject* first, KbObject* object, int x, int y,
                                KbObject* second) override {
    (void)first;  // callers pass null
    ::RecordUndoConnectionLine(sheet, nullptr, object, x, y, second);
  }
  void RecordUndoObjectPlacement(int sheet, KbObject* object) override {
    ::RecordUndoObjectPlacement(sheet, nullptr, object);
  }
};
