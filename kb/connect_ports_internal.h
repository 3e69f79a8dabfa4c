#pragma once
// Shared between the steps of ConnectPorts.
#include "kb/kb_types.h"

namespace wiring {

// A connection point made only to stand for a wire while a junction goes into another wire;
// it leaves the table on every way out of the call that made it.
class TemporaryPoint {
 public:
  explicit TemporaryPoint(KbObject* point) : point_(point) {}
  ~TemporaryPoint() { Discard(); }
  TemporaryPoint(const TemporaryPoint&) = delete;
  TemporaryPoint& operator=(const TemporaryPoint&) = delete;
  KbObject* get() const { return point_; }
  void Discard();

 private:
  KbObject* point_;
};

// Puts a T-junction into the wire of segment `segment` where `port` joins it and links the
// port (or, for a temporary point, the wire of `joined_segment`) to it. Returns the junction,
// or null when the wire was refused.
KbObject* InsertJunction(KbObject* port, KbObject* segment, int pass_on, int x_offset, int y_offset,
                         TemporaryPoint* temporary, KbObject* joined_segment);

}  // namespace wiring
