#pragma once
// The property branch of a pneumatic or hydraulic line: a click on one of its segments edits
// the colour, pen style and layer of the whole connection behind it.
#include <string>

struct KbObject;

// The connection behind a line segment whose gate port is pneumatic or hydraulic; null for
// any other object.
KbObject* LineConnectionOf(KbObject* segment);

// Dialog 2767 on `connection`. True when OK changed and wrote it back (one undo step, the
// connection marked for the next connection pass, the sheet redrawn and marked).
bool EditLineConnection(KbObject* connection, const std::string& title);
