#include "dialogs/diagram_editor_words.h"

namespace diagram_editor_words {

namespace {

constexpr int kGerman = 49;

struct EditorWordEntry {
  TextTable table;
  long number;
  const char* english;
  const char* german;
};

// By the editor's numbers; what each control shows follows from the ids the editor registers
// each number under (5063: the text dialog's width label, -7: the OK button of the file
// managing window, 5000: the window title, ...).
constexpr EditorWordEntry kEditorWords[] = {
    {TextTable::kResource, 0, "Width", "Breite"},
    {TextTable::kResource, 1, "Height", "H\xF6he"},
    {TextTable::kResource, 2, "Colour", "Farbe"},
    // The text dialog's caption and font-size label; the program's texts at these numbers are
    // its own text dialog's ("Text - Properties", "Text height").
    {TextTable::kResource, 54, "Text", "Text"},
    {TextTable::kResource, 88, "Font size", "Schriftgrad"},
    {TextTable::kResource, 338, "Centre", "Zentriert"},
    {TextTable::kResource, 339, "Close",
     "Schlie\xDF"
     "en"},
    {TextTable::kResource, 340, "Save", "Speichern"},
    {TextTable::kResource, 341, "Function Diagram Editor", "Funktionsdiagramm-Editor"},
    {TextTable::kResource, 342, "Diagram", "Diagramm"},
    {TextTable::kResource, 343, "States", "Zust\xE4nde"},
    {TextTable::kResource, 344, "Number", "Anzahl"},
    {TextTable::kResource, 345, "Base state", "Grundzustand"},
    {TextTable::kResource, 346, "Show 1st text", "1. Text einblenden"},
    {TextTable::kResource, 347, "Show 2nd text", "2. Text einblenden"},
    {TextTable::kResource, 348, "Numbering", "Nummerierung"},
    {TextTable::kResource, 349, "Line colour", "Linienfarbe"},
    {TextTable::kResource, 350, "Start column", "Startspalte"},
    {TextTable::kResource, 351, "Start number", "Startnummer"},
    {TextTable::kResource, 352, "Increment", "Schrittweite"},
    {TextTable::kResource, 353, "Function diagram", "Funktionsdiagramm"},
    {TextTable::kResource, 354, "Text columns", "Textspalten"},
    {TextTable::kResource, 355, "Row height", "Zeilenh\xF6he"},
    {TextTable::kResource, 356, "Diagram columns", "Diagrammspalten"},
    {TextTable::kResource, 357, "Signal connection", "Signalverkn\xFCpfung"},
    {TextTable::kResource, 358, "OR condition / signal branch",
     "ODER-Bedingung / Signalverzweigung"},
    {TextTable::kResource, 359, "AND condition", "UND-Bedingung"},
    {TextTable::kResource, 360, "Signal element", "Signalglied"},
    {TextTable::kResource, 361, "Signal type", "Signaltyp"},
    {TextTable::kResource, 362, "Signal line", "Signallinie"},
    {TextTable::kResource, 363, "Show description", "Beschreibung einblenden"},
    {TextTable::kResource, 364, "Arrow at start", "Pfeil am Anfang"},
    {TextTable::kResource, 365, "Arrow at end", "Pfeil am Ende"},
    {TextTable::kResource, 366, "Frame", "Rahmen"},
    {TextTable::kResource, 367, "Horizontal alignment", "Horizontale Ausrichtung"},
    {TextTable::kResource, 368, "Vertical alignment", "Vertikale Ausrichtung"},
    {TextTable::kResource, 369, "Loop", "Schleife"},
    // The file buttons; the program's texts at these numbers are its menu entries, with their
    // accelerators and dots.
    {TextTable::kMessage, 170, "Save As...", "Speichern unter..."},
    {TextTable::kMessage, 401, "Properties...", "Eigenschaften..."},
    {TextTable::kMessage, 420, "New", "Neu"},
    {TextTable::kMessage, 421, "Open",
     "\xD6"
     "ffnen"},
    {TextTable::kMessage, 442, "Top", "Oben"},
    {TextTable::kMessage, 444, "Bottom", "Unten"},
};

}  // namespace

const char* EditorWord(TextTable table, long number, int language) {
  for (const EditorWordEntry& entry : kEditorWords)
    if (entry.table == table && entry.number == number)
      return language == kGerman ? entry.german : entry.english;
  return nullptr;
}

}  // namespace diagram_editor_words
