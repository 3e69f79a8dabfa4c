#pragma once
// What a table symbol shows besides its elements: the library pictures swapped by a switch
// value or a piston position, the value displays drawn after the symbol (flow, pressure, level)
// and the component's two extra port-designation texts.
#include <string>

struct ComponentFrame;

namespace view {

// The picture that replaces a swapped library symbol; the name itself otherwise.
const char* SwappedPicture(const ComponentFrame& frame, const char* name);

// The text of the value display of the frame's kind (18-21, 29, 30); empty when it shows none.
std::string ValueDisplayText(const ComponentFrame& frame);

// The value display at its offset from the symbol centre (running, not on a knowledge-base
// sheet).
void DrawValueDisplay(const ComponentFrame& frame);

// Which extra port-designation texts a component shows: a table symbol both, a component drawn
// from an embedded drawing only the first.
enum class ExtraPortTexts { kBoth, kFirstOnly };

// The extra port-designation texts (port-designation option on, not a knowledge-base sheet,
// not in preview).
void DrawExtraPortTexts(const ComponentFrame& frame, ExtraPortTexts which = ExtraPortTexts::kBoth);

}  // namespace view
