#pragma once
// What the text and attribute branches read from and write to an object for the properties
// dialog: the attribute pairs of "attrib", whether the object appears in parts lists, and the
// box of a text fitted to what it says.

#include <string>
#include <vector>

#include "dialogs/component_properties_dialog.h"

struct KbObject;

// Every (name, value) pair of the object's "attrib" list, in order; an odd last name gets an
// empty value. No cap: a list read from a file keeps all its pairs.
std::vector<AttributePair> ReadAttributePairs(KbObject* object);
// Replaces the object's own "attrib" list by `pairs`; none leaves no list.
void WriteAttributePairs(KbObject* object, const std::vector<AttributePair>& pairs);
// A list of fewer than two pairs first gets the six usual names (messages 495, 496, 497, 498,
// 499 and 502, each passed through `name_of`) with empty values.
void AddUsualAttributes(std::vector<AttributePair>& pairs, std::string (*name_of)(long message));

// In parts lists unless "not_in_partslist" is set and the object has attributes or a part
// number.
bool AppearsInPartsLists(KbObject* object);

// Sets the text object's box so that it starts at (x, y) and encloses its text with 10 grid
// units to the right and 8 below, measured in its font ("font_size" below 1 measures as the
// system font, -3). False and the box unchanged when the text cannot be measured.
bool FitTextBox(int sheet, KbObject* text, long long x, long long y);

// The text object that `object`'s "textcomp" names when that is a text of the same sheet still
// in the object table; otherwise null (a deleted object, or a component that took the link).
KbObject* LiveDesignationText(KbObject* object);
