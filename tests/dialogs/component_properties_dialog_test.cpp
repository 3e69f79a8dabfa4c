// The component and text properties dialog and the new-attribute dialog on the test host, in
// English and German: what each form shows, the attribute list's editing, the type copy, the
// recent attribute names, the font button and texts longer than the edits take.
#include "dialogs/component_properties_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "dialogs/attribute_settings.h"
#include "dialogs/launchers.h"
#include "dialogs/testing/fake_dialog_session.h"
#include "platform/code_page.h"
#include "platform/ini_file.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

class PropertiesDialogTest : public DialogFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    char name[32];
    std::snprintf(name, sizeof name, "/lang%03d.txt", GetParam());
    std::ifstream in(std::string(KESTRANE_LANG_DIR) + name);
    ASSERT_TRUE(in) << name;
    for (std::string line; std::getline(in, line);) {
      if (line.size() < 3 || line[0] != 'r' || line[1] != ' ') continue;
      const size_t space = line.find(' ', 2);
      if (space == std::string::npos) continue;
      Resources()[std::stoi(line.substr(2, space - 2))] =
          platform::Utf8ToCodePage(line.substr(space + 1), 1252);
    }
    SetAttributeSettingsFile({ini_, "Kestrane"});
    record_.designation = "-V1";
    record_.part_number = "535413";
    record_.description = "Wegeventil";
    record_.symbol_name = "VENTIL";
    record_.type_attribute_name = "Typ";
    record_.type_text = "MFH-5/2";
    record_.layer_names = {"1", "2", "3"};
    record_.layer_index = 1;
    record_.attributes = {{"Typ", "MFH-5/2"}, {"Bauteil", ""}, {"Hersteller", "Orvik"}};
  }
  void TearDown() override {
    SetAttributeSettingsFile({});
    DialogFixture::TearDown();
  }
  bool English() const { return GetParam() == 1; }
  std::vector<ListViewRow> Rows(FakeDialogSession& s) {
    return s.host.GetListViewRows(kPropertiesAttributes);
  }

  ComponentPropertiesRecord record_;
};

INSTANTIATE_TEST_SUITE_P(Languages, PropertiesDialogTest, ::testing::Values(1, 49));

// The component form: its fields from the record, the attribute columns in the language, no
// text, alignment or font; the text form: none of the component's fields and no picture.
TEST_P(PropertiesDialogTest, EachFormShowsItsOwnFields) {
  const SymbolFileLookup previous =
      SetSymbolFileLookup([](const std::string& name) { return "/lib/" + name + ".ct"; });
  {
    CComponentPropertiesDlg logic(record_, nullptr, "Ventil");
    FakeDialogSession s(logic);
    EXPECT_EQ(s.host.caption, "Ventil");
    EXPECT_EQ(s.host.GetText(kPropertiesDesignation), "-V1");
    EXPECT_EQ(s.host.GetText(kPropertiesSymbolName), "VENTIL");
    EXPECT_EQ(s.host.GetComboSelection(kPropertiesLayer), 1);
    const auto& columns = s.host.controls[kPropertiesAttributes].columns;
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].heading, English() ? "Attribute" : "Attribut");
    EXPECT_EQ(columns[1].heading, English() ? "Value" : "Wert");
    EXPECT_EQ(columns[0].width, 150);
    EXPECT_EQ(columns[1].width, 230);
    EXPECT_EQ(Rows(s)[2], (ListViewRow{"Hersteller", "Orvik"}));
    for (int id : {kPropertiesText, kPropertiesFont, kPropertiesAlignLeft, kPropertiesFrameText,
                   kPropertiesConfigureValve, kPropertiesTypeText})
      EXPECT_FALSE(s.host.controls[id].shown) << id;
    EXPECT_TRUE(s.host.controls[kPropertiesPicture].shown);
    EXPECT_EQ(logic.FramePicturePath(kPropertiesPicture), "/lib/VENTIL.ct");
    EXPECT_FALSE(s.host.controls[kPropertiesDeleteAttributes].enabled);
  }
  {
    record_.text = "Hallo|Welt";
    TextFontRecord font;
    CComponentPropertiesDlg logic(record_, &font, "Text");
    FakeDialogSession s(logic);
    EXPECT_EQ(s.host.caption, English() ? "Text - Properties" : "Text - Eigenschaften");
    EXPECT_EQ(s.host.GetText(kPropertiesText), "Hallo|Welt");
    for (int id : {kPropertiesDescription, kPropertiesDesignation, kPropertiesSymbolName,
                   kPropertiesTakeFromType, kPropertiesPicture, kPropertiesConfigureValve})
      EXPECT_FALSE(s.host.controls[id].shown) << id;
    EXPECT_EQ(logic.FramePicturePath(kPropertiesPicture), "");
    EXPECT_TRUE(s.host.controls[kPropertiesFont].shown);
    EXPECT_TRUE(s.host.GetCheck(kPropertiesAlignCentre));
  }
  SetSymbolFileLookup(previous);
}

// OK on what the dialog opened with gives the record back as it was, in both forms.
TEST_P(PropertiesDialogTest, OkUntouchedKeepsTheRecord) {
  for (bool text : {false, true}) {
    ComponentPropertiesRecord record = record_;
    TextFontRecord font{-3, 0, 3, "Arial", 0xFF};
    const ComponentPropertiesRecord before = record;
    const TextFontRecord font_before = font;
    CComponentPropertiesDlg logic(record, text ? &font : nullptr, "T");
    FakeDialogSession s(logic);
    s.Click(kIdOk);
    EXPECT_EQ(s.host.result, kDialogOk);
    EXPECT_EQ(record, before) << text;
    EXPECT_EQ(font, font_before);
  }
}

// Texts longer than the edits take come back whole when untouched; typed ones are taken.
TEST_P(PropertiesDialogTest, LongTextsComeBackWholeUnlessTyped) {
  record_.part_number = std::string(300, 'P');
  record_.description = std::string(255, 'D');
  record_.text = std::string(64000, 'T') + "tail";
  TextFontRecord font;
  {
    ComponentPropertiesRecord record = record_;
    CComponentPropertiesDlg logic(record, nullptr, "T");
    FakeDialogSession s(logic);
    EXPECT_EQ(s.host.GetText(kPropertiesPartNumber).size(), 80u);
    s.Choose(kPropertiesLayer, 2);
    s.Click(kIdOk);
    EXPECT_EQ(record.part_number, record_.part_number);
    EXPECT_EQ(record.description, record_.description);
    EXPECT_EQ(record.layer_index, 2);
  }
  {
    ComponentPropertiesRecord record = record_;
    CComponentPropertiesDlg logic(record, &font, "T");
    FakeDialogSession s(logic);
    s.Click(kIdOk);
    EXPECT_EQ(record.text, record_.text);
    s.Type(kPropertiesPartNumber, "123");
    s.Type(kPropertiesText, "neu");
    s.Click(kIdOk);
    EXPECT_EQ(record.part_number, "123");
    EXPECT_EQ(record.text, "neu");
  }
}

// With "take from type" checked, the type attribute's value edited in place shows in the
// designation at once and becomes the designation; the choice is remembered.
TEST_P(PropertiesDialogTest, TheTypeValueBecomesTheDesignation) {
  CComponentPropertiesDlg logic(record_, nullptr, "T");
  FakeDialogSession s(logic);
  s.Click(kPropertiesTakeFromType);
  EXPECT_EQ(s.host.GetText(kPropertiesDesignation), "MFH-5/2");
  EXPECT_FALSE(s.host.controls[kPropertiesDesignation].enabled);
  s.EditViewValue(kPropertiesAttributes, 0, "VUVG-5/2");
  EXPECT_EQ(s.host.GetText(kPropertiesDesignation), "VUVG-5/2");
  EXPECT_EQ(s.host.GetText(kPropertiesTypeText), "VUVG-5/2");
  s.EditViewValue(kPropertiesAttributes, 2, "Orvik AG");  // not the type: no designation
  EXPECT_EQ(s.host.GetText(kPropertiesDesignation), "VUVG-5/2");
  s.Click(kIdOk);
  EXPECT_EQ(record_.designation, "VUVG-5/2");
  EXPECT_EQ(record_.type_text, "VUVG-5/2");
  EXPECT_EQ(record_.attributes[0].value, "VUVG-5/2");
  EXPECT_EQ(record_.attributes[2].value, "Orvik AG");
  EXPECT_EQ(record_.attributes_changed, 1);
  EXPECT_TRUE(ReadCopyTypeAttribute());

  // Unchecked, the designation shows the record's own again and is typed.
  CComponentPropertiesDlg again(record_, nullptr, "T");
  FakeDialogSession t(again);
  EXPECT_TRUE(t.host.GetCheck(kPropertiesTakeFromType));
  t.Click(kPropertiesTakeFromType);
  EXPECT_TRUE(t.host.controls[kPropertiesDesignation].enabled);
  t.Type(kPropertiesDesignation, "-V2");
  t.Click(kIdOk);
  EXPECT_EQ(record_.designation, "-V2");
  EXPECT_FALSE(ReadCopyTypeAttribute());
}

// Adding: an empty name adds nothing; a name is appended and selected alone. Deleting takes
// every selected row and selects the row now at the first one's place.
TEST_P(PropertiesDialogTest, AddAndDeleteAttributes) {
  std::vector<std::pair<std::string, std::string>> answers = {{"", "lost"}, {"Farbe", "rot"}};
  std::size_t asked = 0;
  CComponentPropertiesDlg logic(record_, nullptr, "T");
  FakeDialogSession s(logic);
  {
    ScriptedDialogRunner user([&](FakeDialogSession& added) {
      EXPECT_EQ(added.host.caption, English() ? "Component Attributes" : "Komponentenattribute");
      added.Type(kNewAttributeName, answers[asked].first);
      added.Type(kNewAttributeValue, answers[asked].second);
      ++asked;
      added.Click(kIdOk);
    });
    s.Click(kPropertiesAddAttribute);
    EXPECT_EQ(Rows(s).size(), 3u);
    s.Click(kPropertiesAddAttribute);
  }
  ASSERT_EQ(Rows(s).size(), 4u);
  EXPECT_EQ(Rows(s)[3], (ListViewRow{"Farbe", "rot"}));
  EXPECT_EQ(s.host.GetListViewSelection(kPropertiesAttributes), std::vector<int>{3});
  EXPECT_TRUE(s.host.controls[kPropertiesDeleteAttributes].enabled);

  s.SelectViewRows(kPropertiesAttributes, {1, 3});
  s.Click(kPropertiesDeleteAttributes);
  ASSERT_EQ(Rows(s).size(), 2u);
  EXPECT_EQ(Rows(s)[1], (ListViewRow{"Hersteller", "Orvik"}));
  EXPECT_EQ(s.host.GetListViewSelection(kPropertiesAttributes), std::vector<int>{1});
  s.SelectViewRows(kPropertiesAttributes, {});
  EXPECT_FALSE(s.host.controls[kPropertiesDeleteAttributes].enabled);
  s.Click(kIdOk);
  EXPECT_EQ(record_.attributes,
            (std::vector<AttributePair>{{"Typ", "MFH-5/2"}, {"Hersteller", "Orvik"}}));
}

// The recent names: offered in key order; a new name comes first, none twice, at most 64.
TEST_P(PropertiesDialogTest, RecentAttributeNamesNewestFirstNoneTwice) {
  for (int i = 1; i <= kRecentAttributeNames; ++i)
    platform::WriteProfileString("Kestrane", "NEW_ATTRIB" + std::to_string(i),
                                 "N" + std::to_string(i), ini_);
  NewAttributeRecord added;
  CNewAttributeDlg logic(added);
  {
    FakeDialogSession s(logic);
    ASSERT_EQ(s.host.controls[kNewAttributeName].items.size(), 64u);
    EXPECT_EQ(s.host.controls[kNewAttributeName].items[0], "N1");
    s.Type(kNewAttributeName, "Neu");
    s.Click(kIdOk);
  }
  std::vector<std::string> names = ReadRecentAttributeNames();
  ASSERT_EQ(names.size(), 64u);
  EXPECT_EQ(names[0], "Neu");
  EXPECT_EQ(names[1], "N1");
  EXPECT_EQ(names[63], "N63");
  // A name chosen from the list moves to the front and is not kept twice.
  FakeDialogSession s(logic);
  s.Choose(kNewAttributeName, 5);
  EXPECT_EQ(s.host.GetText(kNewAttributeName), "N5");
  s.Click(kIdOk);
  EXPECT_EQ(added.name, "N5");
  names = ReadRecentAttributeNames();
  EXPECT_EQ(names[0], "N5");
  EXPECT_EQ(names[1], "Neu");
  EXPECT_EQ(std::count(names.begin(), names.end(), "N5"), 1);
}

// The font button opens the chooser at the size code's height; what comes back is stored as
// the absolute height with its style bits.
TEST_P(PropertiesDialogTest, FontChooserHeightsAndStyle) {
  struct Case {
    int size_code;
    int height;
  };
  for (const Case& c : {Case{-5, kSystemFontHeight + 10}, Case{-3, kSystemFontHeight},
                        Case{-1, kSystemFontHeight - 4}, Case{-12, 12}, Case{20, 20}}) {
    TextFontRecord font{c.size_code, 0, 1, "", 0x0000FF};
    ComponentPropertiesRecord record = record_;
    CComponentPropertiesDlg logic(record, &font, "T");
    FakeDialogSession s(logic);
    FontChoice chosen{"Courier New", 22, true, true, false, false, 0xFF0000};
    s.host.font_answer = chosen;
    s.Click(kPropertiesFont);
    EXPECT_EQ(s.host.font_shown.height, c.height) << c.size_code;
    EXPECT_EQ(s.host.font_shown.face, "Arial");  // the language's face for none
    EXPECT_EQ(s.host.font_shown.colour, 0x0000FFu);
    EXPECT_EQ(font.style, 1);  // nothing before the dialog's OK
    s.Click(kIdOk);
    EXPECT_EQ(font.size_code, 22);
    EXPECT_EQ(font.style, 7);
    EXPECT_EQ(font.face, "Courier New");
    EXPECT_EQ(font.colour, 0xFF0000u);
    EXPECT_EQ(record.font_changed, 1);
  }
  TextFontRecord font{-3, 0, 1 | 8 | 16, "Times", 0};
  CComponentPropertiesDlg logic(record_, &font, "T");
  FakeDialogSession s(logic);
  s.Click(kPropertiesFont);  // cancelled: nothing changes
  EXPECT_TRUE(s.host.font_shown.underline);
  EXPECT_TRUE(s.host.font_shown.strike_out);
  EXPECT_FALSE(s.host.font_shown.bold);
  s.Click(kIdOk);
  EXPECT_EQ(font, (TextFontRecord{-3, 0, 1 | 8 | 16, "Times", 0}));
  EXPECT_EQ(record_.font_changed, 0);
}

}  // namespace
