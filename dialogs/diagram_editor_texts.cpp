/*
 * Builds the numbered lines handed to the diagram editor. The constructor walks a table of number
 * ranges in order and looks each text up, first among the editor's own words, then in the
 * program's tables. The finished lines are then exposed as a pointer array padded with nulls.
 */
#include "dialogs/diagram_editor_texts.h"

#include <string>

#include "dialogs/diagram_editor_words.h"
#include "sheets/numbered_texts.h"

namespace {

using diagram_editor_words::EditorWord;
using TextKind = diagram_editor_words::TextTable;

struct TextRange {
  TextKind kind;
  int first;
  int last;
};

constexpr long kMessageNumberBase = 10000;

// The editor's texts in the order it expects them.
constexpr TextRange kEditorTexts[] = {
    {TextKind::kMessage, 203, 203},     {TextKind::kMessage, 204, 204},
    {TextKind::kMessage, 10363, 10363}, {TextKind::kMessage, 401, 401},
    {TextKind::kMessage, 421, 421},     {TextKind::kMessage, 420, 420},
    {TextKind::kMessage, 170, 170},     {TextKind::kResource, 0, 2},
    {TextKind::kResource, 88, 88},      {TextKind::kResource, 54, 54},
    {TextKind::kResource, 51, 51},      {TextKind::kResource, 53, 53},
    {TextKind::kMessage, 442, 442},     {TextKind::kMessage, 444, 444},
    {TextKind::kResource, 338, 390},
};

std::string EditorTextOf(TextKind kind, long number, int language) {
  if (const char* word = EditorWord(kind, number, language)) {
    // A translator reads every text with its number, the editor's own words too.
    if (!TextNumberSwitch()) return word;
    const long shown = number > kMessageNumberBase ? number - kMessageNumberBase : number;
    return (kind == TextKind::kResource ? "R" : "C") + std::to_string(shown) + ":" + word;
  }
  // Message 10363 is looked up as 363, while its line still starts with 10363.
  const char* text = nullptr;
  if (kind == TextKind::kResource) {
    text = GetResourceText(number);
  } else {
    text =
        GetNumberedMessageText(number > kMessageNumberBase ? number - kMessageNumberBase : number);
  }
  // A text missing from the tables becomes empty, so its line keeps its place.
  return text ? text : "";
}

}  // namespace

DiagramEditorTexts::DiagramEditorTexts(int language) : slots_(kSlots, nullptr) {
  lines_.reserve(kLines);
  for (const TextRange& range : kEditorTexts) {
    for (int number = range.first; number <= range.last; ++number)
      lines_.push_back(std::to_string(number) + '\t' + EditorTextOf(range.kind, number, language) +
                       '\t');
  }
  // Pointers are taken only once all lines exist, since adding lines could move the strings; 69
  // lines leave the other 431 slots null.
  for (std::size_t i = 0; i < lines_.size(); ++i) slots_[i] = lines_[i].data();
}
