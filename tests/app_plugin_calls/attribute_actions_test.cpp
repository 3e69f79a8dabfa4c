#include "dialogs/attribute_actions.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/plugin_calls/program_attribute_actions.h"
#include "dialogs/attribute_settings.h"
#include "dialogs/component_properties_dialog.h"
#include "dialogs/help_context.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "dialogs/object_under_edit.h"
#include "kb/kb_types.h"
#include "platform/ini_file.h"
#include "tests/app_plugin_calls/catalogue_fixture.h"

namespace plugin_test {
namespace {

// The program's catalogue side over the stand-in; the knowledge base and the valve dialog as
// a double that records what it is asked.
class ActionsDouble : public ProgramAttributeActionServices {
 public:
  using ProgramAttributeActionServices::ProgramAttributeActionServices;

  // The comma operator records the call first and then yields the setting, as Note returns
  // nothing.
  bool IsConfigurableValve(KbObject*) override { return Note("IsConfigurableValve"), valve; }
  int ConfigureCombiValve(KbObject*) override {
    Note("ConfigureCombiValve");
    // Set ahead of the throw, so the caller has a foreign topic to put back both when the dialog
    // returns and when it fails.
    SetCurrentHelpTopic(9999);  // the valve dialog's own topic
    if (throw_in_dialog) throw std::runtime_error("dialog");
    return confirmed ? 1 : 0;
  }
  // Answers 0x44, which is 68, for whatever sheet is asked. The confirmed valve test expects 15 to
  // be written afterwards, so the value read is not simply stored back.
  int GetSheetFlags(int sheet) override {
    return Note("GetSheetFlags " + std::to_string(sheet)), 0x44;
  }
  void SetSheetFlags(int sheet, int flags) override {
    Note("SetSheetFlags " + std::to_string(sheet) + " " + std::to_string(flags));
  }
  void DropCachedFrame(KbObject*) override { Note("DropCachedFrame"); }
  std::string Description(KbObject*) override { return Note("Description"), description; }
  void StopSimulation(int sheet) override { Note("StopSimulation " + std::to_string(sheet)); }
  void RedrawSheetViews(int sheet) override { Note("RedrawSheetViews " + std::to_string(sheet)); }
  bool IsTextObject(KbObject*) override { return text_object; }
  std::string SymbolName(KbObject*) override { return "SYMNAME"; }
  // A key without an entry comes back unchanged: with the default map "A" becomes "Typ" and "B"
  // stays "B".
  std::string LookupCatalogueMap(const std::string& key) override {
    const auto it = map.find(key);
    return it == map.end() ? key : it->second;
  }
  void ReportErrorCode(int code) override { errors.push_back(code); }

  // Calls in the order made, with sheet and flags as decimal text, so one comparison covers both
  // order and arguments. IsTextObject, SymbolName, LookupCatalogueMap and ReportErrorCode leave no
  // entry here.
  std::vector<std::string> calls;
  std::vector<int> errors;
  bool valve = true;
  bool confirmed = true;
  bool throw_in_dialog = false;
  bool text_object = false;
  std::string description = "5/2-way valve";
  std::map<std::string, std::string> map{{"A", "Typ"}};

 private:
  void Note(const std::string& call) { calls.push_back(call); }
};

class AttributeActionsTest : public CatalogueFixture {
 protected:
  // The sheet row 4 is what appears as the sheet number in the recorded calls. The services
  // installed before are kept, because the double lives no longer than this test.
  void SetUp() override {
    CatalogueFixture::SetUp();
    ini_ = (scratch_.path() / "halvard.ini").string();
    object_.sheet_row = 4;
    previous_ = SetAttributeActionServices(&actions_);
  }
  // Puts the former services back while actions_ still exists, then undoes the base set-up, in the
  // reverse order of SetUp.
  void TearDown() override {
    SetAttributeActionServices(previous_);
    CatalogueFixture::TearDown();
  }
  // Joins the fields with carriage returns, none before the first: {"P1", "?", "0"} becomes
  // "P1\r?\r0".
  std::string Answered(const std::vector<std::string>& fields) {
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) joined += (i ? "\r" : "") + fields[i];
    return joined;
  }
  // Two levels of separators: the catalogue's delimiter parts the leading "0" from the field list,
  // and carriage returns part the fields within that list.
  void AnswerInfo(const std::string& fields) {
    Answer("JOrvikGetTeileNrInfo", Tokens({"0", fields}));
  }

  // Filled in SetUp, after actions_ has been constructed, so the initialiser of actions_ spells
  // out the same path. The two must agree, or settings written by a test go to another file than
  // the one given to the services.
  std::string ini_;
  KbObject object_{};
  // "EXEDIR" names the scratch folder: the stand-in is found in its bin/.
  ActionsDouble actions_{sheets_, (scratch_.path() / "halvard.ini").string(),
                         PluginSearch{{}, scratch_.path().string()}};
  AttributeActionServices* previous_ = nullptr;
};

// The flags, the cached frame and the description are dealt with before the simulation stops and
// the views are redrawn. The dialog sets topic 9999, so finding 1234 at the end shows that the
// caller restored it.
TEST_F(AttributeActionsTest, AConfirmedValveIsRedrawnAndGivesItsDescription) {
  SetCurrentHelpTopic(1234);
  ScopedObjectUnderEdit editing(&object_);
  std::string description = "old";
  EXPECT_EQ(ConfigureValveFromAttributes(&description), 1);
  EXPECT_EQ(description, "5/2-way valve");
  EXPECT_EQ(actions_.calls,
            (std::vector<std::string>{"IsConfigurableValve", "ConfigureCombiValve",
                                      "GetSheetFlags 4", "SetSheetFlags 4 15", "DropCachedFrame",
                                      "Description", "StopSimulation 4", "RedrawSheetViews 4"}));
  EXPECT_EQ(CurrentHelpTopic(), 1234);
}

TEST_F(AttributeActionsTest, ALongDescriptionComesWhole) {
  actions_.description = std::string(700, 'd');
  ScopedObjectUnderEdit editing(&object_);
  std::string description;
  EXPECT_EQ(ConfigureValveFromAttributes(&description), 1);
  EXPECT_EQ(description.size(), 700u);
  EXPECT_EQ(ConfigureValveFromAttributes(nullptr), 1) << "no description wanted";
}

// Goes through the early exits one after another: no object makes no service call, a cancelled
// dialog stops after two, and a non-valve stops after the first. The inner block ends before the
// last checks, so they see the state after the object has been released, with the topic restored
// even after the exception.
TEST_F(AttributeActionsTest, CancelledNoValveOrNoObjectDoesNothing) {
  SetCurrentHelpTopic(77);
  std::string description = "kept";
  EXPECT_EQ(ConfigureValveFromAttributes(&description), 0) << "no object under edit";
  EXPECT_TRUE(actions_.calls.empty());
  {
    ScopedObjectUnderEdit editing(&object_);
    actions_.confirmed = false;
    EXPECT_EQ(ConfigureValveFromAttributes(&description), 0);
    EXPECT_EQ(actions_.calls,
              (std::vector<std::string>{"IsConfigurableValve", "ConfigureCombiValve"}));
    actions_.calls.clear();
    actions_.valve = false;
    EXPECT_EQ(ConfigureValveFromAttributes(&description), 0);
    EXPECT_EQ(actions_.calls, (std::vector<std::string>{"IsConfigurableValve"}));
    actions_.valve = true;
    actions_.throw_in_dialog = true;
    EXPECT_THROW(ConfigureValveFromAttributes(&description), std::runtime_error);
  }
  EXPECT_EQ(description, "kept");
  EXPECT_EQ(CurrentHelpTopic(), 77);
  EXPECT_EQ(ObjectUnderEdit(), nullptr) << "the word is cleared when the dialog returns";
}

struct PartCase {
  const char* name;
  std::vector<std::string> fields;
  int result;
  std::string part_number;
  std::optional<std::string> description;
  // Flat list of name, value, name, value, with names already mapped.
  std::vector<std::string> pairs;
  std::vector<int> errors;
};

class PartNumberTable : public AttributeActionsTest,
                        public ::testing::WithParamInterface<PartCase> {};

// The answer starts out empty for each row, so a refused row also shows that nothing was filled in
// before the refusal.
TEST_P(PartNumberTable, TheAnswerBecomesAPartAndItsPairs) {
  const PartCase& c = GetParam();
  AnswerInfo(Answered(c.fields));
  ScopedObjectUnderEdit editing(&object_);
  CataloguePartAnswer answer;
  EXPECT_EQ(QueryPartNumber("12345678", &answer), c.result);
  EXPECT_EQ(answer.part_number, c.part_number);
  EXPECT_EQ(answer.description, c.description);
  EXPECT_EQ(answer.pairs, c.pairs);
  EXPECT_EQ(actions_.errors, c.errors);
  ExpectRestored();
}

// TwoPairsMapped announces 2 and brings A=1 and B=2, which gives Typ=1 and B=2. With one pair for
// an announced 2 the error is 445, with two pairs for an announced 1 it is 440, and both leave
// even the part number empty. In ANameWithoutValueIsNoPair the second field is the count, so there
// is no description, and the lone B is dropped without an error.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, PartNumberTable,
    ::testing::Values(
        PartCase{"QuestionMarkDescription", {"P1", "?", "0"}, 1, "P1", "?", {}, {}},
        PartCase{"TwoPairsMapped",
                 {"P1", "Valve", "2", "A", "1", "B", "2"},
                 1,
                 "P1",
                 "Valve",
                 {"Typ", "1", "B", "2"},
                 {}},
        PartCase{"FewerThanAnnounced", {"P1", "2", "A", "1"}, 0, "", std::nullopt, {}, {445}},
        PartCase{
            "MoreThanAnnounced", {"P1", "1", "A", "1", "B", "2"}, 0, "", std::nullopt, {}, {440}},
        PartCase{"ANameWithoutValueIsNoPair",
                 {"P1", "1", "A", "1", "B"},
                 1,
                 "P1",
                 std::nullopt,
                 {"Typ", "1"},
                 {}},
        PartCase{"NoCount", {"P1"}, 0, "", std::nullopt, {}, {445}},
        PartCase{"NegativeCount", {"P1", "Valve", "-3"}, 0, "", std::nullopt, {}, {440}}),
    [](const ::testing::TestParamInfo<PartCase>& info) { return info.param.name; });

TEST_F(AttributeActionsTest, SixHundredPairsAllCome) {
  std::vector<std::string> fields{"P1", "Valve", "600"};
  for (int i = 0; i < 600; ++i) {
    fields.push_back("N" + std::to_string(i));
    fields.push_back("V" + std::to_string(i));
  }
  AnswerInfo(Answered(fields));
  ScopedObjectUnderEdit editing(&object_);
  CataloguePartAnswer answer;
  EXPECT_EQ(QueryPartNumber("12345678", &answer), 1);
  // Pair i sits at 2i and 2i + 1, so the last one, 599, is at 1198 and 1199.
  ASSERT_EQ(answer.pairs.size(), 1200u);
  EXPECT_EQ(answer.pairs[1198], "N599");
  EXPECT_EQ(answer.pairs[1199], "V599");
}

TEST_F(AttributeActionsTest, TheRequestNamesTheLanguageAndTheObjectsKind) {
  ASSERT_TRUE(platform::WriteProfileString("ORVIK", "Language", "049", ini_));
  AnswerInfo(Answered({"P1", "?", "0"}));
  ScopedObjectUnderEdit editing(&object_);
  CataloguePartAnswer answer;
  EXPECT_EQ(QueryPartNumber("12345678", &answer), 1);
  actions_.text_object = true;
  EXPECT_EQ(QueryPartNumber("12345678", &answer), 1);
  const std::vector<std::string> calls = Calls();
  // Three calls for each of the two queries, so index 3 opens the second one. For a text object
  // the SYMBOLE place in the request is empty.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0], InBin("JOrvikInit(049;0;0;1;1;0;0;F;SYMBOLE;)"));
  EXPECT_EQ(calls[1], InBin("JOrvikGetTeileNrInfo(12345678)"));
  EXPECT_EQ(calls[3], InBin("JOrvikInit(049;0;0;1;1;0;0;F;;)"));
}

TEST_F(AttributeActionsTest, ALongPartNumberOrNoObjectAsksNothing) {
  CataloguePartAnswer answer;
  EXPECT_EQ(QueryPartNumber("12345678", &answer), 0) << "no object under edit";
  ScopedObjectUnderEdit editing(&object_);
  // Nine characters with an object under edit, so length is the one thing left to refuse; the
  // eight characters above are accepted in the other tests.
  EXPECT_EQ(QueryPartNumber("123456789", &answer), 0);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(log_.notes.empty());
}

TEST_F(AttributeActionsTest, TheBLibraryIsAskedForAfterVersion20344) {
  ASSERT_TRUE(platform::WriteProfileString("ORVIK", "ProgVersion", "20345", ini_));
  ScopedObjectUnderEdit editing(&object_);
  CataloguePartAnswer answer;
  EXPECT_EQ(QueryPartNumber("12345678", &answer), 0);
  // The fixture installs libOrviklib32.so alone, so the query fails, and the path in the reported
  // file error tells which library was looked for.
  EXPECT_EQ(
      log_.notes,
      (std::vector<ShellNote>{{"ReportFileError", 0, 0, scratch_.bin() + "/libOrviklib32b.so"}}));
}

// The properties dialog's catalogue button over the stand-in: the rows become the answer's
// pairs, the symbol and part number fields its own, and the type pair the type text and, while
// the designation follows the type, the designation. A failed query changes nothing.
TEST_F(AttributeActionsTest, TheCatalogueButtonFillsThePropertiesDialog) {
  // This setting outlives the dialog, so the last line of the test resets it.
  SetAttributeSettingsFile({ini_, "Kestrane"});
  ScopedObjectUnderEdit editing(&object_);
  ComponentPropertiesRecord record;
  record.part_number = "535413";
  record.type_attribute_name = "Typ";
  record.take_from_type = 1;
  record.attributes = {{"Alt", "1"}};
  CComponentPropertiesDlg logic(record, nullptr, "Valve");
  FakeDialogSession s(logic);
  AnswerInfo(Answered({"P1"}));  // no count: refused, rows kept
  s.Click(kPropertiesFromCatalogue);
  EXPECT_EQ(s.host.GetListViewRows(kPropertiesAttributes),
            (std::vector<ListViewRow>{{"Alt", "1"}}));
  // "A" is mapped to "Typ", which equals type_attribute_name, so its value MFH-5/2 also becomes
  // the type text. The field after the part number lands in the symbol name.
  AnswerInfo(Answered({"535414", "VENTIL5", "2", "A", "MFH-5/2", "B", "rot"}));
  s.Type(kPropertiesPartNumber, "535414");
  s.Click(kPropertiesFromCatalogue);
  EXPECT_EQ(s.host.GetListViewRows(kPropertiesAttributes),
            (std::vector<ListViewRow>{{"Typ", "MFH-5/2"}, {"B", "rot"}}));
  EXPECT_EQ(s.host.GetText(kPropertiesSymbolName), "VENTIL5");
  EXPECT_EQ(s.host.GetText(kPropertiesPartNumber), "535414");
  EXPECT_EQ(s.host.GetText(kPropertiesTypeText), "MFH-5/2");
  EXPECT_EQ(s.host.GetText(kPropertiesDesignation), "MFH-5/2");
  // Two clicks but one repaint: the refused answer did not touch the picture.
  EXPECT_EQ(s.host.repaints[kPropertiesPicture], 1);
  s.Click(kIdOk);
  EXPECT_EQ(record.attributes_changed, 1);
  EXPECT_EQ(record.designation, "MFH-5/2");
  EXPECT_EQ(record.part_number, "535414");
  SetAttributeSettingsFile({});
}

// The valve button fills the description with the reconfigured valve's; refused, it is kept.
TEST_F(AttributeActionsTest, TheValveButtonFillsTheDescription) {
  ScopedObjectUnderEdit editing(&object_);
  ComponentPropertiesRecord record;
  record.description = "old";
  record.configurable_valve = 1;
  CComponentPropertiesDlg logic(record, nullptr, "Valve");
  FakeDialogSession s(logic);
  EXPECT_TRUE(s.host.controls[kPropertiesConfigureValve].shown);
  // Cancelled first, while the field still holds "old"; the other way round the kept text could
  // not be told from the new one.
  actions_.confirmed = false;
  s.Click(kPropertiesConfigureValve);
  EXPECT_EQ(s.host.GetText(kPropertiesDescription), "old");
  actions_.confirmed = true;
  s.Click(kPropertiesConfigureValve);
  EXPECT_EQ(s.host.GetText(kPropertiesDescription), "5/2-way valve");
  s.Click(kIdOk);
  EXPECT_EQ(record.description, "5/2-way valve");
}

}  // namespace
}  // namespace plugin_test
