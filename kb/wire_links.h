#pragma once
// Shared by the linking files: wire objects and the link step between two ports.
#include <string>

#include "kb/kb_types.h"

namespace wiring {

// The three port media and what belongs to each.
enum class Medium { kNone, kElectric, kHydraulic, kPneumatic };

// The medium of a port (by its class), kNone for another class.
Medium MediumOfPort(KbObject* port);
// True for a connection point: ObjectKind 3 or an instance of the port base class.
bool IsPort(KbObject* object);
// True for a generated line segment.
bool IsSegment(KbObject* object);
// True for a T-junction (an instance of the junction class).
bool IsJunction(KbObject* object);
// The first class the object was made from, or null.
KbObject* FirstParent(const KbObject* object);

// The wire object's name: the first port's name and the second's without its four-character
// sheet number (a shorter name leaves nothing).
std::string WireName(const KbObject* first, const KbObject* second);

// Makes the wire object of class `wire_class` for ports p and q on p's sheet and links them,
// p holding the geometry: W.5, W.47 := p; W.48 := q; p.4, q.4 := W; p.5 := q; q.5 := p.
// The object is named `name`, by default WireName(p, q). Null when no object could be made.
KbObject* LinkThroughWire(KbObject* p, KbObject* q, const char* wire_class,
                          const std::string& name);
KbObject* LinkThroughWire(KbObject* p, KbObject* q, const char* wire_class);

// The wire-object class of a port's medium; the fallback class and an internal error
// `error_code` for a port of no known medium.
const char* WireClassOfPort(KbObject* port, long error_code);

}  // namespace wiring
