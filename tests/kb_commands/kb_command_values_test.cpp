// The value-writing commands: set value, add value and set facet value, with every type word
// each one takes and the ones it refuses.
#include <climits>
#include <string>

#include "kb/kb_command_values.h"
#include "tests/kb_commands/kb_command_cases.h"

namespace {

using ValuesTest = KbCommandTest;

// Apart from FLOAT, a write creates a missing object and slot on the way. Numbers are read
// leniently: "-7x" stops at the x and gives -7, "rubbish" gives 0, and 99999999999 is held at the
// int maximum. Only the exact word TRUE counts as true.
TEST_F(ValuesTest, SetValue) {
  // One closing parenthesis and the line endings after it are taken off, so "f(x))" leaves "f(x)".
  // Just one blank separates the type word from the text, so a second blank belongs to the value.
  // A refused line must leave no trace: rows with result 0 expect "no object", which means that
  // the operands are checked before anything is created.
  RunCases({
      {{}, "OSV(pump speed INT 12)", 1, "pump", "speed", nullptr, "INT 12"},
      {{}, "OSV(pump speed INT 12)\n", 1, "pump", "speed", nullptr, "INT 12"},
      {{}, "OSV(pump speed INT 12)\r\n\n", 1, "pump", "speed", nullptr, "INT 12"},
      {{}, "set_value(pump speed INT -7x)", 1, "pump", "speed", nullptr, "INT -7"},
      {{}, "OSV(pump speed INT 99999999999)", 1, "pump", "speed", nullptr, "INT 2147483647"},
      {{}, "OSV(pump speed INT rubbish)", 1, "pump", "speed", nullptr, "INT 0"},
      // FLOAT writes only to an object that exists.
      {{}, "OSV(pump speed FLOAT 1.5)", 1, "pump", "speed", nullptr, "no object"},
      {{"OCO(pump [])"}, "OSV(pump speed FLOAT 1.5)", 1, "pump", "speed", nullptr, "FLOAT 1.5"},
      {{"OCO(pump [])"},
       "OSV(pump speed FLOAT -2.5e3)",
       1,
       "pump",
       "speed",
       nullptr,
       "FLOAT -2500"},
      {{}, "OSV(pump on BOOLEAN TRUE)", 1, "pump", "on", nullptr, "BOOLEAN 1"},
      {{}, "OSV(pump on BOOLEAN true)", 1, "pump", "on", nullptr, "BOOLEAN 0"},
      // STRING and SYMBOL take the rest of the line, blanks included.
      {{}, "OSV(lbl caption STRING two words)", 1, "lbl", "caption", nullptr, "STRING two words"},
      {{}, "OSV(lbl caption STRING f(x))", 1, "lbl", "caption", nullptr, "STRING f(x)"},
      {{}, "OSV(lbl caption STRING  lead)", 1, "lbl", "caption", nullptr, "STRING  lead"},
      {{},
       "OSV(lbl caption STRING no parenthesis",
       1,
       "lbl",
       "caption",
       nullptr,
       "STRING no parenthesis"},
      {{}, "OSV(lbl kind SYMBOL a b)", 1, "lbl", "kind", nullptr, "SYMBOL a b"},
      // Tabs separate operands too; with too few blanks the value operand is the value.
      {{}, "OSV(lbl\tcaption\tSTRING\tx y)", 1, "lbl", "caption", nullptr, "STRING x"},
      {{"OCO(there [])"}, "OSV(x target OBJECT there)", 1, "x", "target", nullptr, "OBJECT there"},
      {{}, "OSV(x target OBJECT nowhere)", 0, "x", "target", nullptr, "no object"},
      {{}, "OSV(m1 cond RULE r7 if a then b)", 1, "m1", "cond", nullptr, "RULE r7"},
      {{},
       "OSV(m1 cond RULE r7 if a then b)",
       1,
       "r7",
       kRuleTextSlot,
       nullptr,
       "STRING r7 if a then b"},
      {{}, "OSV(m1 cond RULE r8)", 1, "r8", kRuleTextSlot, nullptr, "STRING r8"},
      // A rule with no name could never be found again.
      {{}, "OSV(m1 cond RULE )", 0, "m1", "cond", nullptr, "no object"},
      {{}, "OSV(x s DOUBLE 1)", 0, "x", "s", nullptr, "no object"},
      {{}, "OSV(x s int 1)", 0, "x", "s", nullptr, "no object"},
      {{}, "OSV(x s INT)", 0, "x", "s", nullptr, "no object"},
      // Replacing a value of another type.
      {{"OSV(x s STRING old text)"}, "OSV(x s INT 4)", 1, "x", "s", nullptr, "INT 4"},
      {{"OAV(x s SET INT 1)", "OAV(x s SET INT 2)"},
       "OSV(x s INT 4)",
       1,
       "x",
       "s",
       nullptr,
       "INT 4"},
  });
}

// The list keeps duplicates and the order of adding, so adding 4 twice gives two elements. Unlike
// OSV, FLOAT here creates the missing object. RULE is refused, though OSV takes it.
TEST_F(ValuesTest, AddValue) {
  RunCases({
      {{"OAV(list items SET INT 4)"},
       "OAV(list items SET INT 4)",
       1,
       "list",
       "items",
       nullptr,
       "[INT 4, INT 4]"},
      {{}, "add_value(list items SET INT 4)", 1, "list", "items", nullptr, "[INT 4]"},
      // The kind word is required, though not used.
      {{}, "OAV(list items INT 4)", 0, "list", "items", nullptr, "no object"},
      {{},
       "OAV(DXF all_params SYMBOL dsd_prim_list)",
       0,
       "DXF",
       "all_params",
       nullptr,
       "no object"},
      {{}, "OAV(l names SET STRING a b)", 1, "l", "names", nullptr, "[STRING a b]"},
      {{}, "OAV(l names SET SYMBOL a b)", 1, "l", "names", nullptr, "[SYMBOL a b]"},
      {{}, "OAV(l reals SET FLOAT 2.5)", 1, "l", "reals", nullptr, "[FLOAT 2.5]"},
      {{}, "OAV(l flags SET BOOLEAN TRUE)", 1, "l", "flags", nullptr, "[BOOLEAN 1]"},
      {{"OCO(t [])"}, "OAV(l refs SET OBJECT t)", 1, "l", "refs", nullptr, "[OBJECT t]"},
      {{}, "OAV(l refs SET OBJECT nowhere)", 0, "l", "refs", nullptr, "no object"},
      {{}, "OAV(l rules SET RULE r1 x)", 0, "l", "rules", nullptr, "no object"},
      // A single value becomes the first element of the list.
      {{"OSV(l items INT 3)"},
       "OAV(l items SET INT 5)",
       1,
       "l",
       "items",
       nullptr,
       "[INT 3, INT 5]"},
  });
}

// Writing a facet creates the missing object and slot as well, again except for FLOAT, which gives
// 1 but writes nothing until the object exists. OBJECT and RULE are not taken for facets.
TEST_F(ValuesTest, SetFacetValue) {
  // In the refused OBJECT row pump exists already, so "no slot" rather than "no object" shows that
  // the type was turned down before the slot was made.
  RunCases({
      {{}, "OSFV(pump speed unit STRING bar g)", 1, "pump", "speed", "unit", "STRING bar g"},
      {{}, "set_facet_value(pump speed unit SYMBOL bar)", 1, "pump", "speed", "unit", "SYMBOL bar"},
      {{}, "OSFV(pump speed min INT 3)", 1, "pump", "speed", "min", "INT 3"},
      {{}, "OSFV(pump speed edit BOOLEAN TRUE)", 1, "pump", "speed", "edit", "BOOLEAN 1"},
      {{}, "OSFV(pump speed min FLOAT 0.5)", 1, "pump", "speed", "min", "no object"},
      {{"OCO(pump [])"}, "OSFV(pump speed min FLOAT 0.5)", 1, "pump", "speed", "min", "FLOAT 0.5"},
      {{"OCO(pump [])"}, "OSFV(pump speed min OBJECT pump)", 0, "pump", "speed", "min", "no slot"},
      {{}, "OSFV(pump speed min RULE r1 x)", 0, "pump", "speed", "min", "no object"},
      {{}, "OSFV(pump speed min INT)", 0, "pump", "speed", "min", "no object"},
      // A second STRING replaces the first; the store owns its copies (the leak checker sees
      // any left behind).
      {{"OSFV(p s f STRING first)"},
       "OSFV(p s f STRING second)",
       1,
       "p",
       "s",
       "f",
       "STRING second"},
  });
}

// The table rows compare a rule by its name only. This checks the object behind it: its class, and
// that the slot holds this very object.
TEST_F(ValuesTest, RuleObjectBelongsToTheRuleClass) {
  ASSERT_EQ(ExecuteKbCommand("OSV(m1 cond RULE r7 if a then b)"), 1);
  KbObject* rule = FindObject("r7");
  // Stops the test here, as the checks below would otherwise work on a missing object.
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(IsInstanceOf(rule, kRuleClassName), 1);
  // The holder's slot stores the word of the rule object itself, not its text, which sits in the
  // rule's own kRuleTextSlot.
  EXPECT_EQ(GetSlotValue(FindObject("m1"), "cond"), kb::WordOf(rule));
}

// The target lists the objects whose slots point at it, and removing it uses up that link: the
// holder's slot must end as null. A pointer left behind would make DescribeSlot read the name of a
// removed object.
TEST_F(ValuesTest, ObjectValueEntersItsHolderAsReferrer) {
  ASSERT_EQ(ExecuteKbCommand("OCO(there [])"), 1);
  ASSERT_EQ(ExecuteKbCommand("OSV(x target OBJECT there)"), 1);
  KbObject* there = FindObject("there");
  // Asserted rather than expected, because the next line reads the first referrer.
  ASSERT_EQ(there->referrer_count, 1);
  EXPECT_EQ(there->referrers[0], FindObject("x"));
  ASSERT_EQ(ExecuteKbCommand("ODO(there)"), 1);
  // The slot itself stays and keeps its OBJECT type; only its value is emptied.
  EXPECT_EQ(DescribeSlot("x", "target", nullptr), "OBJECT null");
}

// Long text must pass through parsing and storing uncut, in a slot as well as in a facet.
TEST_F(ValuesTest, LongStringValueIsKeptWhole) {
  const std::string text(32000, 'w');
  ASSERT_EQ(ExecuteKbCommand(("OSV(x s STRING " + text + ")").c_str()), 1);
  EXPECT_EQ(DescribeSlot("x", "s", nullptr), "STRING " + text);
  // The facet text is 32004 characters and ends in a different word after a blank, so both a cut
  // tail and a split at the blank would show.
  ASSERT_EQ(ExecuteKbCommand(("OSFV(x s f STRING " + text + " end)").c_str()), 1);
  EXPECT_EQ(DescribeSlot("x", "s", "f"), "STRING " + text + " end");
}

// A plain TEST without the fixture, since these readers work on text alone and need no knowledge
// base.
TEST(ValueOperands, NumbersAreReadWithoutTheLocale) {
  struct {
    const char* text;
    KbValue value;
  } integers[] = {
      {"12", 12},
      {"  -12", -12},
      {"+5", 5},
      {"7x", 7},
      {"x7", 0},
      {"", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-99999999999999999999999", INT_MIN},
  };
  for (const auto& c : integers) EXPECT_EQ(ReadIntegerOperand(c.text), c.value) << c.text;
  struct {
    const char* text;
    double value;
  } reals[] = {
      {"1.5", 1.5}, {"-0.25", -0.25}, {"3e2", 300.0}, {"1,5", 1.0}, {"abc", 0.0}, {"", 0.0},
  };
  // Exact comparison works here because each expected value, such as 1.5 or -0.25, has an exact
  // binary form.
  for (const auto& c : reals) EXPECT_EQ(ReadRealOperand(c.text), c.value) << c.text;
  EXPECT_EQ(ReadBooleanOperand("TRUE"), 1);
  // The whole operand must match, so the closing parenthesis has to be gone before the operand
  // gets here; left on, "TRUE)" would read as false.
  EXPECT_EQ(ReadBooleanOperand("TRUE)"), 0);
  EXPECT_EQ(ReadBooleanOperand("FALSE"), 0);
}

}  // namespace
