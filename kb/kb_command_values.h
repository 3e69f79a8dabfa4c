#pragma once
// The values of the command language: the type words each command takes, the readers of
// number operands, and the three value-writing commands (set value, add value, set facet
// value) that turn a type word and its operand into a store write.
#include <span>

#include "kb/kb_command_line.h"
#include "kb/kb_types.h"

enum class KbTypeWord { kInt, kFloat, kBoolean, kString, kSymbol, kObject, kRule };

// The type word among `accepted` (tested in that order) that `word` spells; false if none.
bool FindTypeWord(const char* word, std::span<const KbTypeWord> accepted, KbTypeWord* out);

// Decimal operands, read as atol and atof read them but never through the locale. An integer
// beyond the range of an INT value is held at the nearest end of the range.
KbValue ReadIntegerOperand(const char* text);
double ReadRealOperand(const char* text);
// "TRUE" is 1, anything else 0.
KbValue ReadBooleanOperand(const char* text);

// The value-writing forms, run on a line whose operands the form has matched:
// set value: object, slot, type word, value; add value: object, slot, kind word (unused),
// type word, value; set facet value: object, slot, facet, type word, value.
// Each returns the command's result (1 carried out, 0 refused).
int RunSetValue(KbCommandLine& line);
int RunAddValue(KbCommandLine& line);
int RunSetFacetValue(KbCommandLine& line);
