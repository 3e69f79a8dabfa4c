#pragma once
// The component parts the sheet painter hands its objects to: state diagrams and ports with
// their labels and values. The painter's seams use it unless a test installs its own.
#include "view/component_parts.h"

namespace view {

class ComponentDetails : public ComponentParts {
 public:
  void DrawStateDiagram(KbObject* object, int mark) override;
  void DrawSensorRail(const ComponentFrame& frame, KbObject* cylinder) override;
  const char* DrawSwitchedPosition(ComponentFrame& frame) override;
  void FollowValvePosition(ComponentFrame& frame) override;
  KbObject* AlignWithNearestCylinder(KbObject* object) override;
  const char* StateSymbolName(const ComponentFrame& frame) override;
  void DrawLibraryEntry(const ComponentFrame& frame) override;
  void DrawTextObject(const ComponentFrame& frame) override;
  void DrawEmbeddedDrawing(const ComponentFrame& frame) override;
  void DrawCylinder(const ComponentFrame& frame) override;
  void DrawSymbol(const ComponentFrame& frame, const char* symbol_name) override;
  void DrawComponentPorts(KbObject* object, int mark, int angle, int x, int y, int half_width,
                          int half_height) override;
  void DrawFirstPortText(const ComponentFrame& frame) override;
};

}  // namespace view
