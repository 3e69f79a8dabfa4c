#pragma once
// The valve and cylinder families whose dialogs show choices and labels rather than real
// values: each reads its record from the component's slots, runs the family's dialog under the
// edit protocol and writes back what OK changed. 1 when something was written back, else 0.
#include <string>

#include "dialogs/parameter_record.h"

struct ComponentFamily;
struct KbObject;

// The spring-loaded check valve: an opening pressure below 5 bar or of 5 bar.
int EditSpringCheckValve(const ComponentFamily& family, KbObject* valve, const std::string& title);
// The roller lever valve: switching while the piston extends or while it retracts.
int EditRollerLeverValve(const ComponentFamily& family, KbObject* valve, const std::string& title);
// The hand and impulse valves: the side they are actuated from. A running circuit takes the
// new side too.
int EditHandSide(const ComponentFamily& family, KbObject* valve, const std::string& title);
// The swivel cylinder: its two labels and the way it turns.
int EditSwivelCylinder(const ComponentFamily& family, KbObject* cylinder, const std::string& title);

// The throttle's dialog on `record`, its slider placed at the opening degree.
int RunThrottleFamilyDialog(ParameterRecord& record, const std::string& title, KbObject* component);
