#pragma once
// The property branch of a cylinder's distance scale: six marks, each a label and a position
// along the owning cylinder's stroke. Labels must differ; marks without a label or position
// are dropped.

#include <string>

struct KbObject;

// Messages: two marks with one label (a format taking the label), and a scale without a
// cylinder.
inline constexpr int kDuplicateMarkMessage = 41;
inline constexpr int kScaleWithoutCylinderMessage = 42;

bool IsDistanceScale(KbObject* object);

// 1 when OK changed valid marks and they were written back (one undo step, run stopped).
int EditDistanceScale(KbObject* scale, const std::string& title);
