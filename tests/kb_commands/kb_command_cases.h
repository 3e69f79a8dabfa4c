#pragma once
// A table row of the command tests: lines that set the scene, the line under test, its result,
// and what one object's slot (or facet) holds afterwards, written out as text.
#include <sstream>
#include <string>
#include <vector>

#include "kb/kb_command.h"
#include "kb/kb_value.h"
#include "tests/kb/kb_fixture.h"

struct CommandCase {
  std::vector<std::string> setup;  // each must give 1
  std::string line;
  int result;
  const char* object;
  const char* slot;
  const char* facet;  // null: the slot's value
  std::string expected;
};

inline std::string DescribeWord(int type, KbValue word) {
  std::ostringstream out;
  switch (type) {
    case kKbInt:
      out << "INT " << word;
      break;
    case kKbBoolean:
      out << "BOOLEAN " << word;
      break;
    case kKbFloat:
      if (word)
        out << "FLOAT " << *kb::Decode<double>(type, word);
      else
        out << "FLOAT null";
      break;
    case kKbString: {
      const char* text = *kb::Decode<const char*>(type, word);
      out << "STRING " << (text ? text : "null");
      break;
    }
    case kKbSymbolValue: {
      const KbSymbol symbol = kb::Decode<kb::Symbol>(type, word)->text;
      out << "SYMBOL " << (symbol ? symbol : "null");
      // A SYMBOL value is the one interned pointer for its text.
      if (symbol && InternSymbol(symbol, 0) != symbol) out << " (not interned)";
      break;
    }
    case kKbObjectValue:
    case kKbRule: {
      const KbObject* object = type == kKbRule ? kb::Decode<kb::Rule>(type, word)->object
                                               : *kb::Decode<KbObject*>(type, word);
      out << (type == kKbRule ? "RULE " : "OBJECT ") << (object ? object->name : "null");
      break;
    }
    case kKbNone:
      out << "none";
      break;
    default:
      out << "type " << type;
      break;
  }
  return out.str();
}

// "no object", "no slot", "no facet", one value as DescribeWord gives it, or a list
// "[INT 4, INT 4]".
inline std::string DescribeSlot(const char* object_name, const char* slot_name,
                                const char* facet_name) {
  KbObject* object = FindObject(object_name);
  if (!object) return "no object";
  const int index = FindOwnSlot(object, slot_name);
  if (index < 0) return "no slot";
  const KbSlot* slot = object->slots[index];
  if (facet_name) {
    const int facet = FindFacet(slot, facet_name);
    if (facet < 0) return "no facet";
    return DescribeWord(slot->facets[facet]->type, slot->facets[facet]->value);
  }
  const KbFacet* value = slot->facets[0];
  const int count = GetValueCount(slot);
  if (count < 0) return DescribeWord(value->type, value->value);
  std::string list = "[";
  for (int i = 0; i < count; ++i) {
    if (i) list += ", ";
    list += DescribeWord(value->type, kb::ElementsOf(value)[i]);
  }
  return list + "]";
}

class KbCommandTest : public KbTest {
 protected:
  void FreshStore() {
    ShutdownKnowledgeBase();
    ASSERT_NE(InitKnowledgeBase(), nullptr);
  }

  void RunCases(const std::vector<CommandCase>& cases) {
    for (const CommandCase& c : cases) {
      SCOPED_TRACE(c.line);
      FreshStore();
      for (const std::string& line : c.setup) ASSERT_EQ(ExecuteKbCommand(line.c_str()), 1) << line;
      EXPECT_EQ(ExecuteKbCommand(c.line.c_str()), c.result);
      EXPECT_EQ(DescribeSlot(c.object, c.slot, c.facet), c.expected);
    }
  }
};
