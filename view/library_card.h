#pragma once
// The entries of a library sheet: component files and folders shown as cards with a picture
// and a name shortened to the card's width. Folder cards are drawn as a coloured folder;
// finished cards are kept in the rendered-symbol cache, so a folder of many entries opens at
// once.
#include <string>

struct ComponentFrame;

namespace view {

// 1 when the text holds an even number of bytes of 0x80 and above, else 0.
int HasEvenHighBytes(const char* text);

// The name as the card shows it: cut to fewer characters with the ellipsis until it is
// narrower than `limit` units; *cut tells whether it was cut.
std::string ShortenedCardName(int sheet_row, const std::string& name, double scale, int limit,
                              int size, bool fixed_size, bool double_byte, bool* cut);

void DrawLibraryEntry(const ComponentFrame& frame);

}  // namespace view
