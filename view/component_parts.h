#pragma once
// The pieces of a component that the component frame dispatches to: library entries, texts,
// sensor rails and cylinders, switched positions, the state symbol and the symbol itself with
// its value displays, embedded drawings, ports and state diagrams. The default draws nothing;
// the symbol painters plug in here.
struct KbObject;
struct ComponentFrame;

class ComponentParts {
 public:
  virtual ~ComponentParts() = default;
  virtual void DrawLibraryEntry(const ComponentFrame& frame) { (void)frame; }
  virtual void DrawTextObject(const ComponentFrame& frame) { (void)frame; }
  virtual void DrawSensorRail(const ComponentFrame& frame, KbObject* cylinder) {
    (void)frame;
    (void)cylinder;
  }
  virtual void DrawCylinder(const ComponentFrame& frame) { (void)frame; }
  // A switched-position component: may move the object (the frame follows); the position's
  // symbol name, null when it names none.
  virtual const char* DrawSwitchedPosition(ComponentFrame& frame) {
    (void)frame;
    return nullptr;
  }
  // A configurable valve: may move the object to its position (the frame follows).
  virtual void FollowValvePosition(ComponentFrame& frame) { (void)frame; }
  // The symbol name for the object's current switching state; null keeps the chosen one.
  virtual const char* StateSymbolName(const ComponentFrame& frame) {
    (void)frame;
    return nullptr;
  }
  virtual void DrawEmbeddedDrawing(const ComponentFrame& frame) { (void)frame; }
  // The picture swaps, the symbol, its value displays, ports and labels.
  virtual void DrawSymbol(const ComponentFrame& frame, const char* symbol_name) {
    (void)frame;
    (void)symbol_name;
  }
  // The cylinder the object is attached to; null when none.
  virtual KbObject* AlignWithNearestCylinder(KbObject* object) {
    (void)object;
    return nullptr;
  }
  virtual void DrawComponentPorts(KbObject* object, int mark, int angle, int x, int y,
                                  int half_width, int half_height) {
    (void)object;
    (void)mark;
    (void)angle;
    (void)x;
    (void)y;
    (void)half_width;
    (void)half_height;
  }
  // The first extra port-designation text of a component drawn from an embedded drawing.
  virtual void DrawFirstPortText(const ComponentFrame& frame) { (void)frame; }
  virtual void DrawStateDiagram(KbObject* object, int mark) {
    (void)object;
    (void)mark;
  }
};

ComponentParts& GetComponentParts();
// Installs the symbol painters (or a test double); null puts the default back.
void SetComponentParts(ComponentParts* parts);
