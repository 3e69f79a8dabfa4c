#pragma once
// The two property branches that open the properties dialog (2764): a text object's text,
// alignment, frame, font and attributes, with its box fitted to the new text; and a drawn
// component's designation, part number, description and attributes, with the text object
// that shows its designation made, rewritten or deleted.
#include <string>

struct KbObject;

// 1 when the text object was changed (undo recorded, box refitted, the old and new extents
// redrawn, the sheet marked), else 0.
int EditTextObject(KbObject* text, const std::string& title);

// Whether the chain ends a drawn component (a "DXF" drawing, or a group that is not part of
// another group or is on a running sheet) in its attribute dialog.
bool OpensAttributeDialog(KbObject* object);

// True when something was written back. The sheet is marked, not redrawn: the switch redraws.
bool EditComponentAttributes(KbObject* object, const std::string& title, int language);
