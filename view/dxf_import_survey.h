#pragma once
// A look through a DXF drawing before it is imported: the kinds of entity the converter does
// not take, with their counts, and the size of what the drawing's entities cover, for the
// drawings whose header gives no extents.
#include <map>
#include <string>

struct DxfDrawingSurvey {
  // Entity kinds of the ENTITIES and BLOCKS sections the converter leaves out, by count.
  std::map<std::string, int> left_out;
  // The width and height the entities' points cover (DXF units); false when none has a point.
  bool measured = false;
  double width = 0.0, height = 0.0;
};

// The survey of the drawing at `path`; empty when it cannot be read.
DxfDrawingSurvey SurveyDxfDrawing(const char* path);

// "2 LWPOLYLINE, 1 HATCH": the kinds left out with their counts, in the order of their names.
std::string DxfLeftOutList(const DxfDrawingSurvey& survey);
