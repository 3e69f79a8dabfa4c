// The command forms and the interpreter that tries them in order.
#include <cstring>

#include "kb/kb_command.h"
#include "kb/kb_command_line.h"
#include "kb/kb_command_values.h"
#include "kb/objects.h"
#include "kb/slots.h"
#include "kb/symbols.h"

namespace {

// The work buffers are shared by all calls: a knowledge-base file passes thousands of lines,
// and a running sheet a few per timer tick.
KbCommandLine& WorkLine() {
  static KbCommandLine line;
  return line;
}

// Splits a parent list such as "[valve,component]" in place into names ended by an empty
// one. The first character is the opening bracket whatever it is; the list ends at ']' or at
// the end of the operand; empty names are left out. Refused (false) when it holds more names
// or longer names than the list may hold.
bool SplitParentList(char* list, const char* (&names)[kMaxParentNames + 1]) {
  int count = 0;
  char* at = *list ? list + 1 : list;
  for (;;) {
    char* name = at;
    while (*at && *at != ',' && *at != ']') ++at;
    const char delimiter = *at;
    *at = '\0';
    const std::size_t length = static_cast<std::size_t>(at - name);
    if (length > 0) {
      if (count == kMaxParentNames || length > static_cast<std::size_t>(kMaxParentNameLength))
        return false;
      names[count++] = name;
    }
    if (delimiter != ',') break;
    ++at;
  }
  names[count] = "";
  return true;
}

// OCO, create_object: object, parent list.
int RunCreateObject(KbCommandLine& line) {
  line.CutClosingParenthesis(1);
  const char* parents[kMaxParentNames + 1];
  if (!SplitParentList(line.Operand(1), parents)) return 0;
  CreateObject(line.Operand(0), parents);
  return 1;
}

// OCI: instance, parent list; the first name of the list is the class.
int RunCreateNamedInstance(KbCommandLine& line) {
  line.CutClosingParenthesis(1);
  const char* parents[kMaxParentNames + 1];
  if (!SplitParentList(line.Operand(1), parents)) return 0;
  if (!*parents[0]) return 0;  // no class named: nothing to make an instance of
  CreateNamedInstance(parents[0], line.Operand(0));
  return 1;
}

// ORS, remove_slot: object, slot. Only an own slot is removed; an inherited one stays.
int RunRemoveSlot(KbCommandLine& line) {
  line.CutClosingParenthesis(1);
  KbObject* object = FindObject(line.Operand(0));
  if (!object) return 1;
  const int index = FindOwnSlot(object, line.Operand(1));
  if (index >= 0) DeleteSlot(object, index);
  return 1;
}

// ODO, remove_object: object. The store itself refuses ROOT and the nil object.
int RunRemoveObject(KbCommandLine& line) {
  line.CutClosingParenthesis(0);
  if (KbObject* object = FindObject(line.Operand(0))) DeleteObject(object);
  return 1;
}

// create_instance: class; the instance gets the next generated name.
int RunCreateInstance(KbCommandLine& line) {
  line.CutClosingParenthesis(0);
  if (!*line.Operand(0)) return 0;  // a class without a name could never be found again
  CreateInstance(line.Operand(0));
  return 1;
}

// add_slot: object, slot.
int RunAddSlot(KbCommandLine& line) {
  line.CutClosingParenthesis(1);
  if (KbObject* object = FindObject(line.Operand(0))) AddSlot(object, line.Operand(1));
  return 1;
}

// add_facet: object, slot the object holds itself, facet.
int RunAddFacet(KbCommandLine& line) {
  line.CutClosingParenthesis(2);
  KbObject* object = FindObject(line.Operand(0));
  if (!object) return 1;
  const int index = FindOwnSlot(object, line.Operand(1));
  if (index >= 0) AddFacet(object->slots[index], line.Operand(2));
  return 1;
}

struct CommandForm {
  const char* opening;
  int operands;
  int (*run)(KbCommandLine& line);
};

// Tried in this order; the first form whose operands are all present wins.
constexpr CommandForm kCommandForms[] = {
    {"OCO(", 2, RunCreateObject},
    {"OCI(", 2, RunCreateNamedInstance},
    {"create_object(", 2, RunCreateObject},
    {"OSV(", 4, RunSetValue},
    {"OAV(", 5, RunAddValue},
    {"OSFV(", 5, RunSetFacetValue},
    {"ORS(", 2, RunRemoveSlot},
    {"ODO(", 1, RunRemoveObject},
    {"set_value(", 4, RunSetValue},
    {"add_value(", 5, RunAddValue},
    {"set_facet_value(", 5, RunSetFacetValue},
    {"create_instance(", 1, RunCreateInstance},
    {"remove_object(", 1, RunRemoveObject},
    {"remove_slot(", 2, RunRemoveSlot},
    {"add_slot(", 2, RunAddSlot},
    {"add_facet(", 3, RunAddFacet},
};

}  // namespace

int ExecuteKbCommand(const char* line) {
  KbCommandLine& work = WorkLine();
  work.Load(line);
  for (const CommandForm& form : kCommandForms) {
    if (work.MatchForm(form.opening, form.operands) == form.operands) return form.run(work);
  }
  return 0;
}
