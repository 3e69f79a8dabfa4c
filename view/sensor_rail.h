#pragma once
// A position-sensor rail on a cylinder: a tick and the name of each sensor mark at its place
// along the stroke, an arrow for the side a mark's valve port actuates, and while editing a
// ruler of 16 ticks along the rail.
struct ComponentFrame;
struct KbObject;

namespace view {

inline constexpr int kSensorMarkCount = 6;

// The rail's place of a mark at position q along a stroke, from -L to +L.
double SensorMarkPlace(double q, double stroke, double half_length);

void DrawSensorRail(const ComponentFrame& frame, KbObject* cylinder);

}  // namespace view
