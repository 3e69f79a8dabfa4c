#pragma once
// Components whose symbol follows a switched position (kinds 24 and 38 on circuit sheets): the
// position, read from the sensors that actuate them while editing; the symbol width of that
// position, with the ports shifted and the object moved so that the symbol stays anchored; the
// marker object beside a component whose position is not its default; and the position's
// symbol. The configurable valve follows its position the same way.
struct ComponentFrame;
struct KbObject;

namespace view {

// The position a switched-position component shows (kind 38 is the two-sided kind): its
// position slot, or, while editing, the position its sensors give; never null.
struct ShownPosition {
  const char* position = nullptr;
  const char* position_a = nullptr;
  const char* position_b = nullptr;  // two-sided components actuated by sensors only
  const char* default_position = nullptr;
};
ShownPosition ResolveShownPosition(KbObject* object, bool two_sided, bool running);

// The symbol of a position: the position slot's facet of the state prefix + position.
const char* PositionSymbol(KbObject* object, const char* position);

// A width below 1,024 in magnitude is in whole units.
int PositionWidthUnits(double width);

// The width facet of the position (drawing units); false when missing or not a number.
bool SwitchedPositionWidth(KbObject* object, const char* position, int* width);

// Draws the position's width change and marker; the frame's origin and half extents follow a
// move. Returns the symbol name of the position, null when the position slot names none.
const char* DrawSwitchedPosition(ComponentFrame& frame);

// A configurable valve's body slides between its ports, which stay where they are: in each
// position it lies moved by that position's offset from the one it is drawn at, so that the
// position's cell sits where the rest cell was. The frame's origin follows the move.
void FollowValvePosition(ComponentFrame& frame);

}  // namespace view
