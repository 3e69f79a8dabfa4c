#pragma once
// The values at a port: its designation, flow and pressure at flow ports, two electrical
// values at electrical ports, the flow-direction arrow, and the closed-port and outlet marks.
// Joined ports at one place show a value once.
#include <string>

#include "view/port_place.h"

namespace view {

bool IsFlowPort(KbObject* port);
bool IsElectricPort(KbObject* port);
// A FLOAT or INT value slot of a port; NaN and infinities count 0.
double PortValue(KbObject* port, const char* slot);
double PortFlow(KbObject* port);

// The texts of a flow or pressure as stored (l/min, bar), converted to the display units;
// `unit` appends the unit's text.
std::string FlowText(double litres_per_minute, bool unit);
std::string PressureText(double bar, bool unit);

// Whether the port leaves a value to the port it is joined to (close by, later in the table,
// not a T-junction's); a port's own show flag keeps the value here.
bool LeavesValueToJoinedPort(KbObject* port, const char* own_flag_slot);

void DrawPortStateValue(const PortPlace& place);

}  // namespace view
