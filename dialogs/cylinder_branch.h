#pragma once
// The cylinders' property branch: stroke, piston position, areas (and the intermediate position
// of the two-piston cylinder) within the bounds their class gives, the velocity display, and
// the marks button that opens the cylinder's distance scale before the dialog comes back.
#include <string>

struct KbObject;

// The drawn two-piston cylinder, with the intermediate position.
bool IsIntermediateCylinder(KbObject* object);
// The plain cylinders and the drawn one-piston cylinder.
bool IsPlainCylinder(KbObject* object);

// 1 when something was written back: the cylinder's values, or marks its scale's dialog wrote.
int EditCylinder(KbObject* cylinder, const std::string& title, bool intermediate, int language);
