#pragma once
// The property branch of a drawn DDE input or output: its label, the address it is wired to
// (module, word and byte) and whether it switches inverted.
#include <string>

struct KbObject;

// True for a drawn object of the DDE input or output class.
bool IsDdeObject(KbObject* object);

// Dialog 2113 on `object`. True when OK changed and wrote it back: one undo step for the whole
// object, the sheet marked modified (and no more: a DDE edit needs no new check) and redrawn.
bool EditDdeObject(KbObject* object, const std::string& title);
