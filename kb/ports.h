#pragma once
// Connection ports: the small boxes on a component's outline at which wires end. A port is an
// instance of one of the port classes (all are-a "Connection"); its owner lists it in its port
// list and it points back at the owner. This file creates ports, derives a component's port
// definitions from the symbol port table and marks ports whose wire the connection pass must
// rebuild.
#include <optional>

#include "kb/kb_types.h"

// Port kinds as the symbol port table and the component definitions give them.
enum PortKind : int {
  kPortHydraulic = 1,
  kPortElectric = 2,
  kPortKind3 = 3,
  kPortKind4 = 4,
  kPortKind5 = 5,
  kPortPneumatic = 6,
};

// Status text shown while port definitions are derived.
inline constexpr int kStatusDefiningPorts = 97;

// The class name of ports of `kind`; the general port class for an unknown kind.
const char* PortClassForKind(int kind);

// Creates a port of `kind` on `owner` placed with its top-left corner at (x, y); (dx, dy) is
// the port point relative to the owner's centre in the unturned symbol, turned here by the
// owner's orientation. With a name, an existing object of that name is reused, else the port
// gets that name; without one it gets the sheet's next automatic name. Null without an owner.
KbObject* CreatePort(KbObject* owner, int sheet_row, int x, int y, int dx, int dy, int kind,
                     const char* name);

// Port definition `number` (1-based, as the symbol numbers its ports) of an object, own or
// inherited: the port's kind and its point relative to the object's centre in the unturned
// symbol. None when the object has no such definition.
struct PortDefinition {
  int kind;
  int x;
  int y;
};
std::optional<PortDefinition> ReadPortDefinition(KbObject* object, int number);

// Gives every object of the sheet that has no port definitions (own or inherited marker)
// the definitions of its symbol's ports from the symbol port table. Returns 1.
int DefinePortsFromSymbols(int sheet_row);

// Marks what must be rebuilt by the next connection pass: a port, the port holding a segment's
// line, both ends of a line, or every port of a component. Always sets the dirty state of the
// object's sheet, and of the sheet of every object it flags.
void MarkConnectionsForUpdate(KbObject* object);

// Per sheet row: set whenever an object of that row gets its update flag; the sheet's
// connection pass clears it. A pass on one sheet leaves the others' marks pending.
bool ConnectionsDirty(int sheet_row);
void SetConnectionsDirty(int sheet_row, bool dirty);
// Sets the object's update flag and its sheet's dirty state (a live object).
void FlagConnectionForUpdate(KbObject* object);
