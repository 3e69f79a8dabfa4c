// The command forms other than the value writers: creating objects and instances, removing
// slots and objects, adding slots and facets, and lines that match no form.
#include <cstring>
#include <string>
#include <vector>

#include "tests/kb_commands/kb_command_cases.h"

namespace {

// Adds helpers for parent lists to the shared fixture, because a CommandCase row can only describe
// a slot or facet, not an object's ancestry.
class FormsTest : public KbCommandTest {
 protected:
  // The names of an object's parents, joined by commas; "no object" when missing.
  static std::string Parents(const char* name) {
    const KbObject* object = FindObject(name);
    if (!object) return "no object";
    std::string names;
    for (int i = 0; i < object->parent_count; ++i) {
      if (i) names += ",";
      names += object->parents[i]->name;
    }
    return names;
  }

  // Builds a bracketed list of count names, each exactly length characters long, so a case can sit
  // right on or just past a limit. ParentList(2, 4) gives "[p0nn,p1nn]".
  static std::string ParentList(int count, std::size_t length) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) {
      if (i) list += ",";
      std::string name = "p" + std::to_string(i);
      // Resizing cuts as well as pads. With length 2, "p10" and "p11" both become "p1", so
      // ParentList(12, 2) has twelve entries but only ten distinct names.
      name.resize(length, 'n');
      list += name;
    }
    return list + "]";
  }
};

TEST_F(FormsTest, CreateObjectAndInstance) {
  struct Case {
    std::vector<std::string> setup;
    std::string line;
    int result;
    const char* object;
    std::string parents;
  };
  // The longest list that is still accepted: 9 * 99 characters plus 8 commas is 899, or 901 with
  // the brackets. The expected parents drop the brackets again through substr(1, size - 2), which
  // leaves the 899 characters that Parents joins.
  const std::string nine = ParentList(9, 99);
  // The object looked up need not be the one the line names: the "component" row shows that an
  // unknown parent is itself created under ROOT. An object that already exists keeps its old
  // parents and the line still gives 1. An instance takes only the first name of its list, and an
  // empty list is refused for it, where OCO falls back to ROOT.
  const Case cases[] = {
      {{}, "OCO(valve2 [valve,component])", 1, "valve2", "valve,component"},
      {{}, "OCO(valve2 [valve,component])", 1, "component", "ROOT"},
      {{}, "create_object(valve2 [valve])", 1, "valve2", "valve"},
      {{}, "OCO(a [])", 1, "a", "ROOT"},
      {{}, "OCO(a [b,,c])\n", 1, "a", "b,c"},
      {{}, "OCO(a [b,c)", 1, "a", "b,c"},
      {{"OCO(a [b])"}, "OCO(a [c,d])", 1, "a", "b"},
      {{}, "OCO(a)", 0, "a", "no object"},
      {{}, "OCO(a " + nine + ")", 1, "a", nine.substr(1, nine.size() - 2)},
      // The list holds 9 names of 99 characters: more is refused, never cut or overrun.
      {{}, "OCO(a " + ParentList(12, 2) + ")", 0, "a", "no object"},
      {{}, "OCO(a " + ParentList(12, 2) + ")", 0, "p0", "no object"},
      {{}, "OCO(a " + ParentList(1, 100) + ")", 0, "a", "no object"},
      {{}, "create_object(a " + ParentList(2, 300) + ")", 0, "a", "no object"},
      {{}, "OCI(i1 " + ParentList(12, 300) + ")", 0, "i1", "no object"},
      {{}, "OCI(i1 [pumps,other])", 1, "i1", "pumps"},
      {{}, "OCI(i1 [])", 0, "i1", "no object"},
      {{"OCO(i1 [x])"}, "OCI(i1 [pumps])", 1, "i1", "x"},
      {{}, "create_instance(pumps)", 1, "O0", "pumps"},
      {{}, "create_instance()", 0, "O0", "no object"},
  };
  for (const Case& c : cases) {
    // Only the start of the line goes into the trace, as ParentList(12, 300) alone is over 3600
    // characters long.
    SCOPED_TRACE(c.line.substr(0, 80));
    // Rows must not see each other's objects: "a" and "i1" recur with different parents, and O0 is
    // expected as the first generated name.
    FreshStore();
    for (const std::string& line : c.setup) ASSERT_EQ(ExecuteKbCommand(line.c_str()), 1) << line;
    EXPECT_EQ(ExecuteKbCommand(c.line.c_str()), c.result);
    EXPECT_EQ(Parents(c.object), c.parents);
  }
}

// A named and an unnamed instance both count towards the class, which the first line creates on
// the way. A child count of -1 is what tells an instance from a class without children, whose
// count would be 0.
TEST_F(FormsTest, InstancesAreCountedByTheirClass) {
  ASSERT_EQ(ExecuteKbCommand("OCI(i1 [pumps])"), 1);
  ASSERT_EQ(ExecuteKbCommand("create_instance(pumps)"), 1);
  EXPECT_EQ(GetChildCount(FindObject("i1")), -1);
  EXPECT_EQ(GetChildCount(FindObject("O0")), -1);
  EXPECT_EQ(FindObject("pumps")->instance_count, 2);
}

TEST_F(FormsTest, RemoveAndAddSlotsAndFacets) {
  // Both k and pump own a speed slot, with different values, so a result of 5 or 7 tells whose
  // slot was read or changed.
  const std::vector<std::string> scene = {"OCO(k [])", "OCO(pump [k])", "OSV(k speed INT 5)",
                                          "OSV(pump speed INT 7)", "OSV(pump flow INT 2)"};
  // A result of 1 means that the line matched a form, not that anything changed: removing from
  // "nobody" or adding to a missing slot also gives 1. "no slot" after ORS(pump speed) refers to
  // pump's own slots, since DescribeSlot does not look at the one k still has.
  RunCases({
      {scene, "ORS(pump speed)", 1, "pump", "speed", nullptr, "no slot"},
      {scene, "remove_slot(pump speed)", 1, "pump", "speed", nullptr, "no slot"},
      {scene, "ORS(pump speed)", 1, "pump", "flow", nullptr, "INT 2"},
      {scene, "ORS(nobody speed)", 1, "nobody", "speed", nullptr, "no object"},
      {scene, "ORS(pump nothing)", 1, "pump", "speed", nullptr, "INT 7"},
      {scene, "add_slot(pump extra)", 1, "pump", "extra", nullptr, "none"},
      {scene, "add_slot(pump speed)", 1, "pump", "speed", nullptr, "INT 7"},
      {scene, "add_slot(nobody extra)", 1, "nobody", "extra", nullptr, "no object"},
      {scene, "add_facet(pump speed unit)", 1, "pump", "speed", "unit", "none"},
      {scene, "add_facet(pump speed unit)", 1, "pump", "speed", nullptr, "INT 7"},
      {scene, "add_facet(pump missing unit)", 1, "pump", "missing", nullptr, "no slot"},
      {scene, "add_facet(nobody speed unit)", 1, "nobody", "speed", nullptr, "no object"},
      {scene, "ODO(pump)", 1, "pump", "speed", nullptr, "no object"},
      {scene, "remove_object(pump)", 1, "pump", "speed", nullptr, "no object"},
      {scene, "ODO(nobody)", 1, "k", "speed", nullptr, "INT 5"},
      {scene, "ODO()", 1, "k", "speed", nullptr, "INT 5"},
      // Lines that match no form.
      {scene, "", 0, "pump", "speed", nullptr, "INT 7"},
      {scene, "XYZ(pump speed)", 0, "pump", "speed", nullptr, "INT 7"},
      {scene, " ORS(pump speed)", 0, "pump", "speed", nullptr, "INT 7"},
      {scene, "ors(pump speed)", 0, "pump", "speed", nullptr, "INT 7"},
      {scene, "ORS(pump)", 0, "pump", "speed", nullptr, "INT 7"},
      {scene, "ORS", 0, "pump", "speed", nullptr, "INT 7"},
  });
}

// Here pump has no speed slot of its own and only sees k's, so the commands must leave k's value
// reachable and must not give pump a slot.
TEST_F(FormsTest, InheritedSlotIsNotRemoved) {
  ASSERT_EQ(ExecuteKbCommand("OSV(k speed INT 5)"), 1);
  ASSERT_EQ(ExecuteKbCommand("OCO(pump [k])"), 1);
  EXPECT_EQ(ExecuteKbCommand("ORS(pump speed)"), 1);
  EXPECT_EQ(GetSlotValue(FindObject("pump"), "speed"), 5);
  EXPECT_EQ(ExecuteKbCommand("add_facet(pump speed unit)"), 1);
  // Adding a facet to an inherited slot gives 1 but makes no own slot as a side effect.
  EXPECT_EQ(FindOwnSlot(FindObject("pump"), "speed"), -1);
}

TEST_F(FormsTest, RootAndNilObjectSurviveRemoval) {
  ASSERT_EQ(ExecuteKbCommand("OCO(a [])"), 1);
  // All four lines run in one store, so a removal that got through would also show in the later
  // rounds.
  for (const char* line : {"ODO(ROOT)", "ODO($$)", "remove_object(ROOT)", "remove_object($$)"}) {
    EXPECT_EQ(ExecuteKbCommand(line), 1) << line;
    EXPECT_EQ(FindObject("ROOT"), KbRoot());
    EXPECT_EQ(FindObject("$$"), KbNil());
    // The three entries are ROOT, $$ and a.
    EXPECT_EQ(ObjectTableCount(), 3);
  }
}

TEST_F(FormsTest, LineIsNotChanged) {
  // A writable array with a line ending and a closing parenthesis to strip, the places where
  // parsing in place would write into the caller's text.
  char line[] = "OSV(lbl caption STRING two words)\r\n";
  const std::string before = line;
  ASSERT_EQ(ExecuteKbCommand(line), 1);
  // The comparison stops at the first terminator in line, so one written into the middle would
  // make the texts differ.
  EXPECT_EQ(before, line);
  EXPECT_EQ(ExecuteKbCommand(nullptr), 0);
}

}  // namespace
