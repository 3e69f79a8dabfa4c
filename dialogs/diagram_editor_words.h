#pragma once
// The diagram editor's own words. The editor asks for texts by numbers that, in the program's
// own tables, already name other things: resource texts 0-369 are the labels of the program's
// dialogs (control ids 3000-3369) and messages 170, 401, 420, 421, 442 and 444 are program menu
// entries and buttons. For those
// numbers the editor's words come from here, so that neither the editor shows a program label
// nor a program dialog an editor word. Every other number the editor asks for reads the
// program's tables as it is.

namespace diagram_editor_words {

enum class TextTable { kMessage, kResource };

// The editor's word for NUMBER of TABLE in LANGUAGE (German for 49, English for any other), in
// the program's code page; null when the number is read from the program's table.
const char* EditorWord(TextTable table, long number, int language);

}  // namespace diagram_editor_words
