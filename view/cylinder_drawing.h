#pragma once
// Cylinders: the piston object placed inside the cylinder by the piston position, drawn by the
// component painter, and the spring of a spring-return cylinder compressed or stretched by it;
// the same for cylinders drawn from an embedded drawing, whose pistons are knowledge-base
// objects found by name on every draw (a reload replaces them).
struct ComponentFrame;
struct KbObject;

namespace view {

// The piston a cylinder draws: its "piston_obj", else the object its "piston" slot names (kept
// in "piston_obj"), else the default piston after a report; null when there is none at all.
KbObject* CylinderPiston(KbObject* cylinder);
// The same without the default and without a report: null when the cylinder names no piston.
KbObject* KnownCylinderPiston(KbObject* cylinder);

void DrawCylinder(const ComponentFrame& frame);

// Places a piston of a drawn cylinder by the position along its stroke and draws it; without a
// piston it reports and only computes. The piston's travel from its rest place.
double PlacePistonObject(int sheet, KbObject* cylinder, KbObject* piston, const char* geometry_slot,
                         const char* position_slot, const char* stroke_slot, int x, int y,
                         int half_width, int half_height);

// The pistons, spring and value label of the cylinders drawn from an embedded drawing ("CylDXF"
// with one piston, "CylADVUP" with two); other objects draw nothing here.
void DrawDrawnCylinder(const ComponentFrame& frame);

}  // namespace view
