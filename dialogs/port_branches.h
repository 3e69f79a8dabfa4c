#pragma once
// The property branches of the pneumatic, electric and hydraulic ports: what the port shows
// beside itself (pressure and flow, or voltage and current), its designation and how an
// unwired port ends (its termination). OK always writes the port back, even unchanged; undo
// keeps the port's attributes only when something a run depends on changed.
#include <string>

struct KbObject;

// The port's show flags are the slots the painter reads (the names registry's port-show
// entries); these are the other slots undo keeps of a port.
inline constexpr const char* kPortClosedSlot = "closed";
inline constexpr const char* kPortDescriptionSlot = "description";
inline constexpr const char* kPortOpenResistanceSlot = "EX_R_H";

// Dialog 2769 on a pneumatic port. True when OK wrote the port back.
bool EditPneumaticPort(KbObject* port, const std::string& title);
// Dialog 2112 on an electric port; a hydraulic port is written back without a dialog. True
// when OK wrote the port back.
bool EditElectricOrHydraulicPort(KbObject* port, const std::string& title);
