#pragma once
// Operating a switch or hand-operated valve of a running sheet: its switching slot steps to
// another of its listed states (or back to its rest state on release), the run is told which
// object changed, a switching sound may play, and clicks the run has not yet taken wait in
// the sheet's queue.
#include <span>

#include "kb/kb_types.h"

// The queue of a sheet takes this many clicks; the next is refused.
inline constexpr int kMaxQueuedActions = 121;
// Operating several objects by tag repaints their joint box with this margin.
inline constexpr int kTagRepaintMargin = 64 * 1024;

// Run-state bits and the sheet flags operating writes.
inline constexpr int kRunActionPending = 0x08;
inline constexpr int kRunSeveralTaken = 0x10;
inline constexpr int kRunHandRefused = 0x100;
inline constexpr int kRunReplaysAlone = 0x400;
inline constexpr int kSheetFlagOperated = 0x02;
inline constexpr int kSheetFlagSeveralOperated = 0x10;

// One edge of a hit zone in whole units: base (0, the box middle or the box size along the
// axis) plus `shift_sign` times the variant shift plus `units`.
enum class ZoneBase { kZero, kMiddle, kSize };
struct ZoneEdge {
  ZoneBase base;
  int shift_sign;
  int units;
};
enum class ZoneAxis { kX, kY };
// The back side of the middle: the click's coordinate on `axis` below (or above) the edge.
struct ZoneBackSide {
  ZoneAxis axis;
  bool below;
  ZoneEdge edge;
};
struct HitZone {
  int class_entry;  // string-table entry of the class
  int angle;
  ZoneEdge x_from, x_to, y_from, y_to;
  bool has_back_side;
  ZoneBackSide back;
};

// The hit zones of the classes that have them, as data.
std::span<const HitZone> HitZoneTable();

// Operates the component; (x, y) the click relative to its box corner in 1/1024 units, x = -1
// a release. `interactive` calls may be queued and may play a sound. 1 when switched.
int OperateComponent(KbObject* object, int x, int y, int interactive);

// True when a press at (x, y), relative to the box corner, lies where it would operate the
// object: in its class's hit zone for its orientation (a class without zones anywhere).
bool IsInOperateZone(KbObject* object, int x, int y);
