#include "kb/connection_pass.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/out_of_memory.h"
#include "kb/circuit_host.h"
#include "kb/class_names.h"
#include "kb/connection_pass_internal.h"
#include "kb/kb_value.h"
#include "kb/line_geometry.h"
#include "kb/object_kind.h"
#include "kb/objects.h"
#include "kb/objects_batch_delete.h"
#include "kb/ports.h"
#include "kb/ports_slot_access.h"
#include "kb/slots.h"
#include "kb/symbols.h"
#include "kb/wire_lanes.h"

using circuit_slots::LinkedObject;
using circuit_slots::Str;
using circuit_slots::Sym;

namespace {

// The boxes of the selected segments the running pass deleted, so that the selection
// survives the rebuild. Hashed: a pass over a large selection stays linear.
struct BoxKey {
  int x1, y1, x2, y2;
  bool operator==(const BoxKey&) const = default;
};
struct BoxKeyHash {
  std::size_t operator()(const BoxKey& b) const {
    std::size_t h = static_cast<std::size_t>(static_cast<unsigned>(b.x1));
    for (int v : {b.y1, b.x2, b.y2}) h = h * 1000003u ^ static_cast<unsigned>(v);
    return h;
  }
};
using RememberedBoxes = std::unordered_set<BoxKey, BoxKeyHash>;

const RememberedBoxes* g_remembered = nullptr;

// Installs the pass's remembered boxes for IsRememberedSegmentBox and removes them again.
class RememberedBoxesScope {
 public:
  RememberedBoxesScope() {
    try {
      boxes_.reserve(64);
    } catch (const std::bad_alloc&) {
      HandleOutOfMemory();
    }
    g_remembered = &boxes_;
  }
  ~RememberedBoxesScope() { g_remembered = nullptr; }
  RememberedBoxesScope(const RememberedBoxesScope&) = delete;
  RememberedBoxesScope& operator=(const RememberedBoxesScope&) = delete;
  void Add(const int* box) { boxes_.insert({box[0], box[1], box[2], box[3]}); }

 private:
  RememberedBoxes boxes_;
};

// Status text 28 while the pass runs, cleared however it ends.
class StatusTextScope {
 public:
  explicit StatusTextScope(int number) { GetCircuitHost().ShowStatusText(number); }
  ~StatusTextScope() { GetCircuitHost().ShowStatusText(0); }
  StatusTextScope(const StatusTextScope&) = delete;
  StatusTextScope& operator=(const StatusTextScope&) = delete;
};

bool OnSheet(const KbObject* object, int sheet_row) {
  return object && object->sheet_row == sheet_row;
}

// Step 3: one walk over the table picks the segments, then they go in that order in one
// batch: deleting them one by one would scan the segment class's instance list and shift the
// table once per segment. Deleting a segment decides nothing for the others (their class,
// sheet and port stay), so picking first leaves the result as before.
void DeleteOldSegments(int sheet_row, bool force, KbObject* segment_class,
                       RememberedBoxesScope& remembered) {
  std::vector<KbObject*> doomed;
  for (int i = 0; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (!OnSheet(object, sheet_row) || !connection_pass::IsSegmentOfClass(object, segment_class))
      continue;
    if (!force) {
      KbObject* port = LinkedObject(object, Sym(names::kSymGate));
      if (!port || !port->update) continue;
    }
    if (object->mark == 1) remembered.Add(object->box);
    object->table_index = i;
    doomed.push_back(object);
  }
  DeleteObjects(doomed);
}

bool IsZeroLength(const LineSegment& s) { return s.x1 == s.x2 && s.y1 == s.y2; }
bool IsVertical(const LineSegment& s) { return s.x1 == s.x2; }

// Moves an end by 1/1024 so that a zero-length segment gets a direction; at the edge of the
// coordinate range it moves the other way.
void Nudge(int& value) { value = value < INT_MAX ? value + 1 : value - 1; }

// Step 6a: repeated points go, and a zero-length segment inside the wire joins its
// neighbours. True when anything was removed.
bool RemoveRepeatedPoints(std::vector<LineSegment>& s) {
  bool changed = false;
  int last = static_cast<int>(s.size()) - 1;
  if (last <= 2) return false;
  int j = 0;
  while (j <= last) {
    if (IsZeroLength(s[j]) && last > 1) {
      s.erase(s.begin() + j);
      changed = true;
      if (j > 0 && j < last - 1) {
        s[j - 1].x2 = s[j].x2;
        s[j - 1].y2 = s[j].y2;
        s.erase(s.begin() + j);
        last -= 2;
      } else {
        last -= 1;
      }
      j = 0;
      continue;
    }
    ++j;
  }
  return changed;
}

// Step 6b: the segments next to the ends are adjusted so that the wire meets both ports.
void SnapEnds(std::vector<LineSegment>& s, LinePoint a, LinePoint b) {
  const int last = static_cast<int>(s.size()) - 1;
  for (int j = 0; j <= last; ++j) {
    LineSegment& g = s[j];
    if (j == 0) {
      if (IsZeroLength(g) && IsVertical(s[1])) Nudge(g.x2);
      g = IsVertical(g) ? LineSegment{a.x, a.y, a.x, s[1].y1} : LineSegment{a.x, a.y, s[1].x1, a.y};
    }
    if (j == 1) {
      if (IsZeroLength(g)) {
        if (IsVertical(s[0]))
          Nudge(g.x2);
        else
          Nudge(g.y2);
      }
      if (IsVertical(g))
        g.y1 = a.y;
      else
        g.x1 = a.x;
    }
    if (j == last - 1) {
      if (IsZeroLength(g)) {
        if (IsVertical(s[last]))
          Nudge(g.x2);
        else
          Nudge(g.y2);
      }
      if (IsVertical(g))
        g.y2 = b.y;
      else
        g.x2 = b.x;
    }
    if (j == last) {
      if (IsZeroLength(g) && IsVertical(s[last - 1])) Nudge(g.x2);
      g = IsVertical(g) ? LineSegment{b.x, s[last - 1].y2, b.x, b.y}
                        : LineSegment{s[last - 1].x2, b.y, b.x, b.y};
    }
  }
}

// The rules above assume that the segments next to the ends stand across them. Where a
// zero-length segment made two neighbours run the same way (a straight drop between ports in
// line, moved along its line), the end segment comes out short of its neighbour and the wire is
// broken: the end segment then runs straight from the port to where its neighbour begins (or
// ends), which is in line with the port.
void KeepEndsJoined(std::vector<LineSegment>& s, LinePoint a, LinePoint b) {
  const int last = static_cast<int>(s.size()) - 1;
  if (last < 1) return;
  const LineSegment& second = s[1];
  if (s[0].x2 != second.x1 || s[0].y2 != second.y1) {
    if (second.x1 == a.x || second.y1 == a.y) s[0] = {a.x, a.y, second.x1, second.y1};
  }
  const LineSegment& before = s[last - 1];
  if (before.x2 != s[last].x1 || before.y2 != s[last].y1) {
    if (before.x2 == b.x || before.y2 == b.y) s[last] = {before.x2, before.y2, b.x, b.y};
  }
}

void WriteSegmentAt(KbObject* port, int index, const LineSegment& s) {
  kb::SetSlotElement(port, Sym(names::kSymGeometryX1), index, s.x1);
  kb::SetSlotElement(port, Sym(names::kSymGeometryX2), index, s.x2);
  kb::SetSlotElement(port, Sym(names::kSymGeometryY1), index, s.y1);
  kb::SetSlotElement(port, Sym(names::kSymGeometryY2), index, s.y2);
}

void RewriteGeometry(KbObject* port, const std::vector<LineSegment>& segments) {
  DeleteLineGeometry(port);
  for (const LineSegment& s : segments) AppendLineSegment(port, s);
}

// Step 6b for a wire of at least two stored segments.
void BuildStoredWire(KbObject* segment_class, KbObject* holder, KbObject* peer, int sheet_row,
                     bool dragging, const std::vector<LineSegment>& stored, WireLanes& lanes) {
  std::vector<LineSegment> s = stored;
  const bool cleaned = !dragging && RemoveRepeatedPoints(s);
  if (s.size() < 2) {
    // The clean-up keeps at least two segments of a wire of four or more.
    if (cleaned) RewriteGeometry(holder, s);
    return;
  }
  const LinePoint a = PortPoint(holder);
  const LinePoint b = PortPoint(peer);
  SnapEnds(s, a, b);
  KeepEndsJoined(s, a, b);
  const CircuitOptions& options = GetCircuitHost().Options();
  lanes.Separate(holder, peer, s, options.grid_step_x, options.grid_step_y, true);
  const int last = static_cast<int>(s.size()) - 1;
  if (cleaned || stored.size() != s.size()) {
    RewriteGeometry(holder, s);
  } else {
    // The segments next to the ends, and any that stepped aside from another wire.
    for (int j = 0; j <= last; ++j)
      if (!(stored[j] == s[j])) WriteSegmentAt(holder, j, s[j]);
  }
  for (const LineSegment& g : s) lanes.Add(holder, g);
  for (int j = 0; j <= last; ++j) {
    KbObject* segment = connection_pass::MakeSegment(segment_class, holder, peer, j, sheet_row);
    if (!segment) continue;
    const LineSegment& g = s[j];
    segment->box[0] = g.x1;
    segment->box[1] = g.y1;
    segment->box[2] = g.x2;
    segment->box[3] = g.y2;
    if (segment->mark != 1 && IsRememberedSegmentBox(g.x1, g.y1, g.x2, g.y2)) segment->mark = 1;
    kb::SetSlot(segment, Sym(names::kSymSegmentIndex), j);
    if (j == 0) kb::SetSlot(holder, Sym(names::kSymSegmentLink), segment);
    if (j == last) kb::SetSlot(peer, Sym(names::kSymSegmentLink), segment);
    kb::SetSlot(segment, Sym(names::kSymGate), holder);
  }
}

// The wires the pass kept (their generated segments given) step aside where they run beside
// a wire the pass rebuilt: their stored lines and segments follow. What they cross they
// crossed before the pass: that stays as the user left it.
void StepKeptWiresAside(const std::vector<KbObject*>& kept_segments, WireLanes& lanes) {
  std::vector<KbObject*> holders;
  for (KbObject* segment : kept_segments) {
    KbObject* holder = LinkedObject(segment, Sym(names::kSymGate));
    if (std::find(holders.begin(), holders.end(), holder) == holders.end())
      holders.push_back(holder);
  }
  const CircuitOptions& options = GetCircuitHost().Options();
  for (KbObject* holder : holders) {
    const std::vector<LineSegment> stored = ReadLineGeometry(holder);
    std::vector<LineSegment> line = stored;
    KbObject* peer = LinkedObject(holder, Sym(names::kSymPeer));
    if (line.size() < 3 ||
        !lanes.Separate(holder, peer, line, options.grid_step_x, options.grid_step_y, false))
      continue;
    lanes.Remove(holder);
    for (std::size_t j = 0; j < line.size(); ++j) {
      if (!(stored[j] == line[j])) WriteSegmentAt(holder, static_cast<int>(j), line[j]);
      lanes.Add(holder, line[j]);
    }
    for (KbObject* segment : kept_segments) {
      if (LinkedObject(segment, Sym(names::kSymGate)) != holder) continue;
      const int j = kb::ReadSlot<int>(segment, Sym(names::kSymSegmentIndex)).value_or(-1);
      if (j < 0 || j >= static_cast<int>(line.size())) continue;
      segment->box[0] = line[j].x1;
      segment->box[1] = line[j].y1;
      segment->box[2] = line[j].x2;
      segment->box[3] = line[j].y2;
      ReleaseDrawingCache(segment);
    }
  }
}

// Step 6's test of P as the end that holds the wire; its peer when it is.
KbObject* HolderPeer(KbObject* object, int sheet_row, bool force) {
  if (!OnSheet(object, sheet_row) || !(force || object->update)) return nullptr;
  if (!IsInstanceOf(object, Str(names::kStrPortClass))) return nullptr;
  if (circuit_slots::HasOwnSlot(object, Sym(names::kSymSegmentLink))) return nullptr;
  KbObject* peer = LinkedObject(object, Sym(names::kSymPeer));
  if (!peer || !OnSheet(peer, sheet_row)) return nullptr;
  if (LineGeometryCount(object) < 2 && LineGeometryCount(peer) >= 2) return nullptr;
  return peer;
}

// What a wire keeps out of: the boxes of the sheet's ports, which only the wires ending there
// pass through, and of the symbols that carry them. Junctions, whose wires meet inside them,
// are none; nor are drawings, texts and parts lists, which carry no ports.
void AddObstacles(int sheet_row, WireLanes& lanes) {
  std::unordered_set<const KbObject*> owners;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* port = ObjectTableEntry(i);
    if (!OnSheet(port, sheet_row) || !IsConnectionObject(port)) continue;
    lanes.AddObstacle(port->box, port);
    KbObject* owner = LinkedObject(port, Sym(names::kSymOwner));
    if (OnSheet(owner, sheet_row) && !IsTriconnectionObject(owner) && owners.insert(owner).second)
      lanes.AddObstacle(owner->box, nullptr);
  }
}

// Step 11's kinds: framed objects, ports, texts and T-junctions.
bool ClearsUpdateFlag(KbObject* object) {
  if (IsLineSegmentObject(object)) return false;
  ClassifyObject(object);
  return IsFramedKindCode(object->class_code) || IsInstanceOf(object, kb_class::kFramedSymbol) != 0;
}

}  // namespace

namespace connection_pass {

bool IsSegmentOfClass(const KbObject* object, const KbObject* segment_class) {
  if (!object || !segment_class || object->parent_count == 0) return false;
  const KbObject* parent = object->parents[0];
  if (parent == segment_class) return true;
  return parent->parent_count > 0 && parent->parents[0] == segment_class;
}

KbObject* MakeSegment(KbObject* segment_class, KbObject* holder, KbObject* peer, int index,
                      int sheet_row) {
  const char* format = Str(names::kStrSegmentNameFormat);
  // Instance names begin with the four-digit sheet number, which the peer's part leaves out;
  // a shorter name leaves nothing.
  const char* peer_name = peer->name && std::strlen(peer->name) >= 4 ? peer->name + 4 : "";
  const int length = std::snprintf(nullptr, 0, format, holder->name, peer_name, index);
  if (length < 0) return nullptr;
  std::string name(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(name.data(), name.size(), format, holder->name, peer_name, index);
  name.resize(static_cast<std::size_t>(length));

  KbObject* segment = nullptr;
  KbObject* existing = FindObject(name.c_str());
  if (!existing) {
    segment = CreateNamedInstanceOf(segment_class, sheet_row, name.c_str());
  } else if (IsSegmentOfClass(existing, segment_class) && OnSheet(existing, sheet_row)) {
    segment = existing;
  } else {
    const std::string class_name = segment_class->name;
    segment = CreateSheetInstance(class_name.c_str(), sheet_row);
  }
  if (segment) segment->sheet_row = static_cast<std::uint8_t>(sheet_row);
  return segment;
}

}  // namespace connection_pass

int IsRememberedSegmentBox(int x1, int y1, int x2, int y2) {
  return g_remembered && g_remembered->count({x1, y1, x2, y2}) ? 1 : 0;
}

void UpdateConnections(int sheet_row, int force) {
  if (!force && !ConnectionsDirty(sheet_row)) return;
  KbObject* segment_class = FindObject(Str(names::kStrSegmentClass));
  SetConnectionsDirty(sheet_row, false);
  RememberedBoxesScope remembered;
  StatusTextScope status(kStatusUpdatingConnections);
  CircuitHost& host = GetCircuitHost();

  // 2. Spread the marks to the other end of each wire.
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (!OnSheet(object, sheet_row) || !object->update) continue;
    if (KbObject* peer = LinkedObject(object, Sym(names::kSymPeer))) FlagConnectionForUpdate(peer);
  }

  // 3. Without a segment class there is nothing to delete or build.
  if (segment_class) DeleteOldSegments(sheet_row, force != 0, segment_class, remembered);

  // 4. The marked ports lose their links to the deleted segments.
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (OnSheet(object, sheet_row) && (force || object->update))
      circuit_slots::DeleteOwnSlotNamed(object, Sym(names::kSymSegmentLink));
  }

  // 5.
  ResetSheetInstanceCounter(sheet_row);

  // 6. Build each marked wire once, from the end that holds it, clear of the wires the pass
  // keeps and of those it built before.
  if (segment_class) {
    WireLanes lanes;
    AddObstacles(sheet_row, lanes);
    std::vector<KbObject*> kept_segments;
    for (int i = 2; i < ObjectTableCount(); ++i) {
      KbObject* object = ObjectTableEntry(i);
      if (!OnSheet(object, sheet_row) || !connection_pass::IsSegmentOfClass(object, segment_class))
        continue;
      if (KbObject* holder = LinkedObject(object, Sym(names::kSymGate))) {
        lanes.Add(holder, {object->box[0], object->box[1], object->box[2], object->box[3]});
        kept_segments.push_back(object);
      }
    }
    const bool dragging = host.IsViewDragging();
    const int count = ObjectTableCount();
    for (int i = 2; i < count; ++i) {
      KbObject* holder = ObjectTableEntry(i);
      KbObject* peer = HolderPeer(holder, sheet_row, force != 0);
      if (!peer) continue;
      const std::vector<LineSegment> stored = ReadLineGeometry(holder);
      if (stored.size() >= 2)
        BuildStoredWire(segment_class, holder, peer, sheet_row, dragging, stored, lanes);
      else
        connection_pass::RouteNewWire(segment_class, holder, peer, sheet_row, lanes);
    }
    // A rebuilt wire whose end runs along a kept wire cannot step aside (its ends hold to the
    // ports): the kept wire does, as a forced pass would have laid it.
    StepKeptWiresAside(kept_segments, lanes);
  }

  // 11. Only this sheet's marks are cleared: marks pending on other sheets wait for their
  // own sheet's pass.
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (OnSheet(object, sheet_row) && object->update && ClearsUpdateFlag(object))
      object->update = 0;
  }
  SetConnectionsDirty(sheet_row, false);
}

void ReleaseLinePrimitives(int sheet_row) {
  StatusTextScope status(kStatusUpdatingConnections);
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* object = ObjectTableEntry(i);
    if (!OnSheet(object, sheet_row)) continue;
    if (IsLineSegmentObject(object) || IsInstanceOf(object, kb_class::kLineSegment)) {
      if (!IsLineSegmentObject(object)) object->class_code = kKindLineSegment;
      ReleaseDrawingCache(object);
    }
  }
}
