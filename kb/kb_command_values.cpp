/*
 * Turns the operands of a matched line into writes to the store. Each Run function looks up the
 * type word in its own list, cuts the closing parenthesis from the value operand, converts the
 * value by its type and hands it to a store function that finds the object by name. Text values
 * come from the line itself, since an operand ends at the first blank. A refused type word, an
 * unknown OBJECT target or a nameless rule returns 0 before anything is written.
 */
#include "kb/kb_command_values.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"

namespace {

struct TypeWordSpelling {
  KbTypeWord type;
  const char* text;
};

constexpr TypeWordSpelling kTypeWordTexts[] = {
    {KbTypeWord::kInt, "INT"},         {KbTypeWord::kFloat, "FLOAT"},
    {KbTypeWord::kBoolean, "BOOLEAN"}, {KbTypeWord::kString, "STRING"},
    {KbTypeWord::kSymbol, "SYMBOL"},   {KbTypeWord::kObject, "OBJECT"},
    {KbTypeWord::kRule, "RULE"},
};

// The type words of each command, in the order in which they are tested.
constexpr KbTypeWord kSetValueTypes[] = {
    KbTypeWord::kSymbol, KbTypeWord::kFloat,  KbTypeWord::kBoolean, KbTypeWord::kObject,
    KbTypeWord::kInt,    KbTypeWord::kString, KbTypeWord::kRule};
// RULE is absent, so add value refuses it; rule objects are made through RunSetValue.
constexpr KbTypeWord kAddValueTypes[] = {KbTypeWord::kString, KbTypeWord::kSymbol,
                                         KbTypeWord::kObject, KbTypeWord::kInt,
                                         KbTypeWord::kFloat,  KbTypeWord::kBoolean};
// A facet takes neither OBJECT nor RULE.
constexpr KbTypeWord kSetFacetValueTypes[] = {KbTypeWord::kFloat, KbTypeWord::kInt,
                                              KbTypeWord::kBoolean, KbTypeWord::kString,
                                              KbTypeWord::kSymbol};

const char* TypeWordText(KbTypeWord type) {
  for (const TypeWordSpelling& entry : kTypeWordTexts)
    if (entry.type == type) return entry.text;
  return "";
}

bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The text of a STRING, SYMBOL or RULE value: the rest of the line after the given blank, so
// that it may hold blanks. A line whose operands were separated by tabs has fewer blanks; its
// value operand is then the value.
const char* TextValue(KbCommandLine& line, int blank, int value_operand) {
  // In "OSV(pump name STRING main pump)" blank 3 leads to "main pump", while operand 3 holds just
  // "main". With tabs between the operands there is no third blank, and the value is that single
  // word.
  const char* rest = line.RestAfterBlank(blank);
  return rest ? rest : line.Operand(value_operand);
}

// OSV(object slot RULE name text...): the rule object `name` of the rule class keeps the whole
// text, and the slot points at it.
int SetRuleValue(const char* object, const char* slot, const char* rule_name, const char* text) {
  // The name is empty when the operand was a lone ")" that the caller's cut removed.
  if (!*rule_name) return 0;  // a rule needs a name to be found by
  // The empty string ends the parent list.
  const char* parents[] = {kRuleClassName, ""};
  KbObject* rule = CreateObject(rule_name, parents);
  // The text is written before the slot is made to point at the rule.
  kb::SetSlot(rule, kRuleTextSlot, text);
  SetSlotValueByName(object, slot, kKbRule, kb::WordOf(rule));
  return 1;
}

}  // namespace

// The spelling must match exactly, case included: "int" is no type word. On false *out is not set,
// so callers return before reading it.
bool FindTypeWord(const char* word, std::span<const KbTypeWord> accepted, KbTypeWord* out) {
  for (KbTypeWord type : accepted) {
    if (std::strcmp(word, TypeWordText(type)) == 0) {
      *out = type;
      return true;
    }
  }
  return false;
}

KbValue ReadIntegerOperand(const char* text) {
  while (IsCSpace(*text)) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  // Accumulated as a negative number so that INT_MIN itself fits.
  long long value = 0;
  // Reading stops at the first character that is no digit; text without digits gives 0.
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 - (*text - '0');
    // Holding the value just below INT_MIN keeps it from overflowing however many digits follow.
    // "3000000000" is held at -2147483649, becomes 2147483649 when negated and is then brought
    // down to INT_MAX.
    if (value < static_cast<long long>(INT_MIN) - 1) value = static_cast<long long>(INT_MIN) - 1;
  }
  if (!negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<KbValue>(value);
}

double ReadRealOperand(const char* text) {
  // Made on the first call and kept for the whole run. With it "2.5" reads as 2.5 even where the
  // process locale writes a decimal comma.
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (c_locale) return strtod_l(text, nullptr, c_locale);
  // Reached when the C locale could not be made; the process locale then decides the decimal
  // character.
  return std::strtod(text, nullptr);
}

KbValue ReadBooleanOperand(const char* text) { return std::strcmp(text, "TRUE") == 0 ? 1 : 0; }

int RunSetValue(KbCommandLine& line) {
  const char* object = line.Operand(0);
  const char* slot = line.Operand(1);
  KbTypeWord type;
  if (!FindTypeWord(line.Operand(2), kSetValueTypes, &type)) return 0;
  // Without the cut "TRUE)" would read as 0 and "tank)" would be looked up with its parenthesis.
  // It comes before TextValue, which may hand out this operand as it stands.
  line.CutClosingParenthesis(3);
  const char* value = line.Operand(3);
  switch (type) {
    case KbTypeWord::kSymbol:
      SetSlotValueByName(object, slot, kKbSymbolValue, kb::WordOf(TextValue(line, 3, 3)));
      return 1;
    case KbTypeWord::kFloat:
      // A KbValue is an integer word and would lose the fraction, so reals have a call of their
      // own.
      SetSlotRealByName(object, slot, ReadRealOperand(value));
      return 1;
    case KbTypeWord::kBoolean:
      SetSlotValueByName(object, slot, kKbBoolean, ReadBooleanOperand(value));
      return 1;
    case KbTypeWord::kObject: {
      KbObject* target = FindObject(value);
      // Leaving here keeps whatever the slot held before.
      if (!target) return 0;
      SetSlotValueByName(object, slot, kKbObjectValue, kb::WordOf(target));
      return 1;
    }
    case KbTypeWord::kInt:
      SetSlotValueByName(object, slot, kKbInt, ReadIntegerOperand(value));
      return 1;
    case KbTypeWord::kString:
      SetSlotValueByName(object, slot, kKbString, kb::WordOf(TextValue(line, 3, 3)));
      return 1;
    case KbTypeWord::kRule:
      // The text also starts after blank 3, so it includes the name: "OSV(pump check RULE r1 if
      // hot)" makes rule r1 with the text "r1 if hot".
      return SetRuleValue(object, slot, value, TextValue(line, 3, 3));
  }
  return 0;
}

int RunAddValue(KbCommandLine& line) {
  const char* object = line.Operand(0);
  const char* slot = line.Operand(1);
  KbTypeWord type;
  // Operand 2 is passed over. The type word stands one place later than in RunSetValue, so the
  // value is operand 4 and text starts after blank 4.
  if (!FindTypeWord(line.Operand(3), kAddValueTypes, &type)) return 0;
  line.CutClosingParenthesis(4);
  const char* value = line.Operand(4);
  switch (type) {
    case KbTypeWord::kString:
      AddSlotValueByName(object, slot, 0, kKbString, kb::WordOf(TextValue(line, 4, 4)));
      return 1;
    case KbTypeWord::kSymbol:
      AddSlotValueByName(object, slot, 0, kKbSymbolValue, kb::WordOf(TextValue(line, 4, 4)));
      return 1;
    case KbTypeWord::kObject: {
      KbObject* target = FindObject(value);
      if (!target) return 0;
      AddSlotValueByName(object, slot, 0, kKbObjectValue, kb::WordOf(target));
      return 1;
    }
    case KbTypeWord::kInt:
      AddSlotValueByName(object, slot, 0, kKbInt, ReadIntegerOperand(value));
      return 1;
    case KbTypeWord::kFloat: {
      // The store keeps its own FLOAT record; this number is only handed over.
      const double real = ReadRealOperand(value);
      // The word carries the address of real, which is valid only until this case ends.
      AddSlotValueByName(object, slot, 0, kKbFloat, kb::WordOf(&real));
      return 1;
    }
    case KbTypeWord::kBoolean:
      AddSlotValueByName(object, slot, 0, kKbBoolean, ReadBooleanOperand(value));
      return 1;
    // Each type in kAddValueTypes has a case above, so an accepted word does not get here.
    default:
      return 0;
  }
}

int RunSetFacetValue(KbCommandLine& line) {
  const char* object = line.Operand(0);
  const char* slot = line.Operand(1);
  const char* facet = line.Operand(2);
  KbTypeWord type;
  // The places match those of add value, but operand 2 is used here: it names the facet.
  if (!FindTypeWord(line.Operand(3), kSetFacetValueTypes, &type)) return 0;
  line.CutClosingParenthesis(4);
  const char* value = line.Operand(4);
  switch (type) {
    case KbTypeWord::kFloat:
      SetFacetRealByName(object, slot, facet, ReadRealOperand(value));
      return 1;
    case KbTypeWord::kInt:
      SetFacetValueByName(object, slot, facet, kKbInt, ReadIntegerOperand(value));
      return 1;
    case KbTypeWord::kBoolean:
      SetFacetValueByName(object, slot, facet, kKbBoolean, ReadBooleanOperand(value));
      return 1;
    case KbTypeWord::kString:
      // The store copies the text; the line's buffer stays ours.
      SetFacetValueByName(object, slot, facet, kKbString, kb::WordOf(TextValue(line, 4, 4)));
      return 1;
    case KbTypeWord::kSymbol:
      SetFacetValueByName(object, slot, facet, kKbSymbolValue, kb::WordOf(TextValue(line, 4, 4)));
      return 1;
    // OBJECT and RULE would land here, but the lookup above has already refused them.
    default:
      return 0;
  }
}
