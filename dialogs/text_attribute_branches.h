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

// The height a type designation's text is given for a TYPE_ATTRIB_TEXT_SIZE of `size`: 0, the
// text's own default, for a size of 0 or less.
inline int TypeTextHeight(long size) { return size > 0 ? static_cast<int>(size * 4 / 3) : 0; }

// A new text object showing `designation` right of the component (its height `height` unless
// 0), left out of parts lists, recorded as inserted and linked from the component's
// "textcomp"; null when the sheet takes no more objects.
KbObject* AddDesignationText(KbObject* component, const std::string& designation, int height);
// The catalogue's type text of a part: a text object beside it, or, for a part that is itself a
// text, its own text replaced and refitted. The text object that shows it.
KbObject* ShowTypeDesignation(KbObject* part, const std::string& designation, int height);

// Whether the chain ends a drawn component (a "DXF" drawing, or a group that is not part of
// another group or is on a running sheet) in its attribute dialog.
bool OpensAttributeDialog(KbObject* object);

// True when something was written back. The sheet is marked, not redrawn: the switch redraws.
bool EditComponentAttributes(KbObject* object, const std::string& title, int language);
