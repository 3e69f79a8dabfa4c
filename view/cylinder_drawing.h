#pragma once
// Cylinders: the piston object placed inside the cylinder by the piston position, drawn by the
// component painter, and the spring of a spring-return cylinder compressed or stretched by it.
struct ComponentFrame;
struct KbObject;

namespace view {

// The piston a cylinder draws: its "piston_obj", else the object its "piston" slot names (kept
// in "piston_obj"), else the default piston after a report; null when there is none at all.
KbObject* CylinderPiston(KbObject* cylinder);

void DrawCylinder(const ComponentFrame& frame);

}  // namespace view
