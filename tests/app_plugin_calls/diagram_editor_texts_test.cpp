/*
 * Checks the list of numbered texts that the program hands to the diagram editor, from the shipped
 * language files to the words in the editor's dialogs. LanguageTexts loads a language and serves
 * it as the source of the numbered texts, from which DiagramEditorTexts builds its lines. Some
 * tests look at those lines directly; others pass them to wendrel::EditorTexts and initialise the
 * real property dialogs on a fake host. The text source must be set before the lines are built,
 * and it is process-wide, so the tests reset it afterwards.
 */
#include "dialogs/diagram_editor_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/diagram_editor_words.h"
#include "dialogs/testing/fake_dialog_host.h"
#include "platform/code_page.h"
#include "sheets/numbered_texts.h"
#include "tools/langc/text_source.h"
#include "wendrel/editor_texts.h"
#include "wendrel/row_dialog.h"
#include "wendrel/sheet_dialog.h"
#include "wendrel/signal_dialogs.h"
#include "wendrel/text_dialog.h"

namespace {

// The shipped texts of one language, served as the language library serves them.
struct LanguageTexts {
  // One table for each kind, 'c' for messages and 'r' for resources. Being a static local, it can
  // be reached from the plain functions below, which have no object to carry it.
  static std::map<int, std::string>& Of(char kind) {
    static std::map<char, std::map<int, std::string>> texts;
    return texts[kind];
  }
  // A missing number gives an empty string and not null. The pointer leads into the stored string,
  // so it is good until the next Load clears the tables.
  static const char* Lookup(char kind, int number) {
    auto& texts = Of(kind);
    auto it = texts.find(number);
    return it == texts.end() ? "" : it->second.c_str();
  }
  static const char* Message(int number) { return Lookup('c', number); }
  static const char* Resource(int number) { return Lookup('r', number); }
  // The number is padded to three digits: 1 reads lang001.txt and 49 reads lang049.txt. Both
  // tables are cleared first, or a number missing from the new language would still show the text
  // of the one before.
  static void Load(int language) {
    char name[32];
    std::snprintf(name, sizeof name, "/lang%03d.txt", language);
    std::ifstream in(std::string(KESTRANE_LANG_DIR) + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    Of('c').clear();
    Of('r').clear();
    // In the language's code page, as the compiled language file holds them.
    const int code_page = platform::CodePageForLanguage(language);
    for (const auto& entry : langc::ParseTextSource(bytes.str()).entries)
      Of(entry.kind)[entry.number] = platform::Utf8ToCodePage(entry.text, code_page);
  }
};

// The parameter is the language number, 1 for English and 49 for German.
class EditorTextsTest : public ::testing::TestWithParam<int> {
 protected:
  // The reset comes first, so that nothing set by an earlier test is in force when the new source
  // is installed.
  void SetUp() override {
    ResetNumberedTexts();
    LanguageTexts::Load(GetParam());
    SetLanguageTextSource({&LanguageTexts::Message, &LanguageTexts::Resource});
  }
  // Also the clean-up after the test that turns the number display on, which does not turn it off
  // itself.
  void TearDown() override { ResetNumberedTexts(); }
  // Builds the expected form of a line: Line(384, "x") gives "384\tx\t". The text must not be
  // null, as it is appended to a string.
  static std::string Line(int number, const char* text) {
    return std::to_string(number) + "\t" + text + "\t";
  }
};

// The first kLines slots hold text and the rest up to kSlots are null, which is what lets the
// other tests walk the list until a null. From slot 16 on the numbers run upwards from 338, so 384
// sits at 16 + 384 - 338 = 62 and 390 at 68, the last of the 69. Slot 2 carries message 363 under
// the number 10363.
TEST_P(EditorTextsTest, SixtyNineLinesInTheEditorsOrderThenNulls) {
  DiagramEditorTexts texts(GetParam());
  char** slots = texts.data();
  for (std::size_t i = 0; i < DiagramEditorTexts::kLines; ++i) ASSERT_NE(slots[i], nullptr) << i;
  for (std::size_t i = DiagramEditorTexts::kLines; i < DiagramEditorTexts::kSlots; ++i)
    ASSERT_EQ(slots[i], nullptr) << i;
  EXPECT_EQ(slots[2], Line(10363, GetNumberedMessageText(363)));
  using diagram_editor_words::EditorWord;
  using diagram_editor_words::TextTable;
  EXPECT_EQ(slots[7], Line(0, EditorWord(TextTable::kResource, 0, GetParam())));
  EXPECT_EQ(slots[10], Line(88, EditorWord(TextTable::kResource, 88, GetParam())));
  EXPECT_EQ(slots[16], Line(338, EditorWord(TextTable::kResource, 338, GetParam())));
  EXPECT_EQ(slots[62], Line(384, GetResourceText(384)));
  EXPECT_EQ(slots[63], Line(385, GetResourceText(385)));
  EXPECT_EQ(slots[68], Line(390, GetResourceText(390)));
  EXPECT_NE(std::string(GetNumberedMessageText(363)), "") << "a shipped text";
}

// With the number display every line's text carries its number, the editor's own words as
// much as the program's texts, and the line's leading number stays the one asked for.
TEST_P(EditorTextsTest, WithTheNumberDisplayTheLeadingNumberStays) {
  SetTextNumberSwitch(true);
  DiagramEditorTexts texts(GetParam());
  EXPECT_EQ(texts.data()[2], Line(10363, GetNumberedMessageText(363)));
  for (char** line = texts.data(); *line != nullptr; ++line) {
    const std::string whole = *line;
    const std::string number = whole.substr(0, whole.find('\t'));
    const long asked = std::atol(number.c_str());
    const std::string shown = std::to_string(asked > 10000 ? asked - 10000 : asked);
    const std::size_t text = number.size() + 1;
    // The length compared is the digits plus two, for the letter in front and the colon behind. C
    // marks a message and R a resource, and either will do here.
    EXPECT_TRUE(whole.compare(text, shown.size() + 2, "C" + shown + ":") == 0 ||
                whole.compare(text, shown.size() + 2, "R" + shown + ":") == 0)
        << whole;
  }
  // rfind with position 0 looks at the start of the string and nowhere else.
  EXPECT_EQ(std::string(texts.data()[7]).rfind("0\tR0:", 0), 0u) << texts.data()[7];
  EXPECT_EQ(std::string(texts.data()[3]).rfind("401\tC401:", 0), 0u) << texts.data()[3];
}

// No control of the editor is left blank: every number it asks for has a shipped text.
TEST_P(EditorTextsTest, EveryLineCarriesAShippedText) {
  DiagramEditorTexts texts(GetParam());
  for (char** line = texts.data(); *line != nullptr; ++line) {
    const std::string whole = *line;
    const auto tab = whole.find('\t');
    ASSERT_NE(tab, std::string::npos) << whole;
    // An empty text leaves nothing between the two tabs, as in "341\t\t", whose size is exactly
    // tab + 2. One character more is enough to pass.
    EXPECT_GT(whole.size(), tab + 2) << "no text for " << whole.substr(0, tab);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, EditorTextsTest, ::testing::Values(1, 49));

TEST(EditorTexts, ALongTextComesWhole) {
  ResetNumberedTexts();
  // Static, so that the lambda below can use it without a capture and the pointer it returns stays
  // good.
  static const std::string long_text(3000, 'w');
  SetLanguageTextSource(
      {[](int) { return ""; }, [](int n) { return n == 370 ? long_text.c_str() : "short"; }});
  DiagramEditorTexts texts(1);
  // Slot 48, by the same count from 338 at slot 16.
  EXPECT_EQ(texts.data()[16 + 370 - 338], "370\t" + long_text + "\t");
  ResetNumberedTexts();
}

// The editor's side of the hand-over: its numbers and the ids it registers them under.
TEST(EditorTexts, TheEditorFindsALineForEveryNumberItAsksFor) {
  ResetNumberedTexts();
  // The texts are chosen to tell sources apart. The ids of 51, 53 and 363 must show what this
  // source returns, while 88 returns "R 88" and must still come out as "Font size", which shows
  // that the editor's own word took its place.
  SetLanguageTextSource({[](int n) { return n == 363 ? "Help" : "m"; },
                         [](int n) {
                           return n == 88 ? "R 88" : n == 51 ? "R 51" : n == 53 ? "R 53" : "r";
                         }});
  // One number can serve several controls: 0 labels three of them and 344 two. The negative ids
  // belong to messages.
  const std::map<int, std::vector<int>> ids_by_number = {
      {0, {5063, 5075, 5076}},
      {1, {5065}},
      {2, {5068}},
      {51, {-1}},
      {53, {-3}},
      {54, {137}},
      {88, {5067}},
      {170, {5042}},
      {203, {1}},
      {204, {2}},
      {338, {-2}},
      {339, {-7}},
      {340, {5040}},
      {341, {5000}},
      {342, {138}},
      {343, {5079}},
      {344, {5073, 5074}},
      {345, {5080}},
      {346, {1028}},
      {347, {1029}},
      {348, {5081}},
      {349, {5085}},
      {350, {5082}},
      {351, {5083}},
      {352, {5084}},
      {353, {143}},
      {354, {5072}},
      {355, {5077}},
      {356, {5078}},
      {357, {144}},
      {358, {1024}},
      {359, {1027}},
      {360, {135}},
      {361, {5071}},
      {362, {136}},
      {366, {5012}},
      {367, {5069}},
      {368, {5070}},
      {369, {1017}},
      {370, {5004}},
      {371, {5009}},
      {372, {5011}},
      {373, {5014}},
      {374, {5005}},
      {375, {5017}},
      {376, {5024}},
      {377, {5026}},
      {378, {5020}},
      {379, {5022}},
      {380, {5028}},
      {381, {5030}},
      {382, {5032}},
      {383, {5086}},
      {384, {1030}},
      {385, {1031}},
      {386, {-11}},
      {387, {-9}},
      {388, {-10}},
      {389, {-12}},
      {390, {5087}},
      {401, {5034}},
      {420, {5036}},
      {421, {5038}},
      {442, {-4}},
      {444, {-5}},
      {10363, {9}},
  };
  DiagramEditorTexts texts(1);
  std::map<int, std::string> text_by_id;
  for (char** line = texts.data(); *line != nullptr; ++line) {
    const std::string whole = *line;
    const auto tab = whole.find('\t');
    ASSERT_NE(tab, std::string::npos);
    const int number = std::atoi(whole.substr(0, tab).c_str());
    const auto it = ids_by_number.find(number);
    // A line whose number is not in the table is passed over; the check after the loop works the
    // other way and wants a text for every id listed.
    if (it == ids_by_number.end()) continue;
    for (int id : it->second)
      text_by_id[id] = whole.substr(tab + 1, whole.find('\t', tab + 1) - tab - 1);
  }
  for (const auto& [number, ids] : ids_by_number)
    for (int id : ids) EXPECT_TRUE(text_by_id.count(id)) << "number " << number << " id " << id;
  EXPECT_EQ(text_by_id[5067], "Font size") << "the editor's own word, not the program's label";
  EXPECT_EQ(text_by_id[5063], "Width") << "the editor's own word, not the program's label";
  EXPECT_EQ(text_by_id[-1], "R 51");
  EXPECT_EQ(text_by_id[-3], "R 53");
  EXPECT_EQ(text_by_id[9], "Help");
  ResetNumberedTexts();
}

// ---- What the editor shows, in each language -------------------------------------------------

// A text as a reader sees it: no accelerator mark, no "..." after a button's word.
std::string Shown(std::string text) {
  // Turns "Save &As..." into "Save As". Each ampersand is dropped, and a text that is nothing but
  // three dots is kept.
  std::erase(text, '&');
  if (text.size() > 3 && text.ends_with("...")) text.resize(text.size() - 3);
  return text;
}

struct ShownWord {
  int id;  // a control id, a dialog id (caption) or a negative message id
  const char* english;
  // Written as bytes of the language's code page, for example \xFC for a u with two dots. A
  // literal is split where the next letter is also a hexadecimal digit: in \xDF followed by "en"
  // the e would otherwise be read as part of the escape.
  const char* german;
};

// The editor window's own ids: title, buttons, tool tips. The German words are those the
// editor's description quotes for its buttons; the English ones say the same.
const ShownWord kWindowWords[] = {
    {5000, "Function Diagram Editor", "Funktionsdiagramm-Editor"},
    {1, "OK", "OK"},
    {-7, "Close",
     "Schlie\xDF"
     "en"},
    {2, "Cancel", "Abbrechen"},
    {9, "Help", "Hilfe"},
    {5034, "Properties", "Eigenschaften"},
    {5036, "New", "Neu"},
    {5038, "Open",
     "\xD6"
     "ffnen"},
    {5040, "Save", "Speichern"},
    {5042, "Save As", "Speichern unter"},
    {5004, "Select", "Standard"},
    {5009, "Step point", "St\xFCtzstelle"},
    {5011, "Signal element", "Signalglied"},
    {5014, "Text", "Text"},
    {5005, "Signal line", "Signallinie"},
    {5017, "Split", "Auftrennen"},
    {5024, "Insert row", "Zeile einf\xFCgen"},
    {5026, "Delete row", "Zeile l\xF6schen"},
    {5020, "Zoom 1:1", "Zoom 1:1"},
    {5022, "Zoom +", "Zoom +"},
    {5028, "Zoom -", "Zoom -"},
    {5030, "Undo", "Undo"},
    {5032, "Redo", "Redo"},
};

// The property dialogs: caption first, then every control text each one sets.
struct DialogWords {
  // A factory and not a dialog, so the test makes each dialog just before it is loaded and
  // initialised.
  std::function<std::unique_ptr<wendrel::PropertyDialog>()> make;
  // The first entry must be the caption, with the dialog's own id; the test relies on that order.
  std::vector<ShownWord> words;
};

// The dialogs are given pointers to these values. At namespace scope they outlive every dialog,
// and the lambdas below need no capture to reach them.
wendrel::RowDialogValues g_row;
wendrel::SheetDialogValues g_sheet;
wendrel::ConnectionDialogValues g_connection;
wendrel::SignalElementDialogValues g_element;
wendrel::SignalLineDialogValues g_line;
wendrel::TextDialogValues g_text;

const ShownWord kOk{1, "OK", "OK"}, kCancel{2, "Cancel", "Abbrechen"}, kHelp{9, "Help", "Hilfe"},
    kColour{5068, "Colour", "Farbe"};

// Words are listed by dialog because control ids are shared between them: 1028 is "Show 1st text"
// in the row dialog but "AND condition" in the connection dialog. A new control text belongs in
// the list of its own dialog.
std::vector<DialogWords> AllDialogWords() {
  return {
      {[] { return std::make_unique<wendrel::RowDialog>(&g_row); },
       {{138, "Diagram", "Diagramm"},
        kOk,
        kCancel,
        kHelp,
        {5079, "States", "Zust\xE4nde"},
        {5073, "Number", "Anzahl"},
        {5080, "Base state", "Grundzustand"},
        {5081, "Numbering", "Nummerierung"},
        {5082, "Start column", "Startspalte"},
        {5083, "Start number", "Startnummer"},
        {5074, "Number", "Anzahl"},
        {5084, "Increment", "Schrittweite"},
        {1017, "Loop", "Schleife"},
        {5086, "Display", "Anzeige"},
        {1028, "Show 1st text", "1. Text einblenden"},
        {1029, "Show 2nd text", "2. Text einblenden"},
        {1030, "Show arrows", "Pfeile einblenden"},
        {1031, "Show grid", "Gitter einblenden"},
        {5085, "Line colour", "Linienfarbe"}}},
      {[] { return std::make_unique<wendrel::SheetDialog>(&g_sheet); },
       {{143, "Function diagram", "Funktionsdiagramm"},
        kOk,
        kCancel,
        kHelp,
        {5072, "Text columns", "Textspalten"},
        {5073, "Number", "Anzahl"},
        {5075, "Width", "Breite"},
        {5077, "Row height", "Zeilenh\xF6he"},
        {5078, "Diagram columns", "Diagrammspalten"},
        {5074, "Number", "Anzahl"},
        {5076, "Width", "Breite"},
        kColour}},
      {[] { return std::make_unique<wendrel::ConnectionDialog>(&g_connection); },
       {{144, "Signal connection", "Signalverkn\xFCpfung"},
        kOk,
        kCancel,
        kHelp,
        {5086, "Display", "Anzeige"},
        {1024, "OR condition / signal branch", "ODER-Bedingung / Signalverzweigung"},
        {1027, "AND condition", "UND-Bedingung"},
        {1028, "AND condition", "UND-Bedingung"}}},
      {[] { return std::make_unique<wendrel::SignalElementDialog>(&g_element); },
       {{135, "Signal element", "Signalglied"},
        kOk,
        kCancel,
        kHelp,
        {5071, "Signal type", "Signaltyp"},
        {5087, "Show text", "Text einblenden"},
        kColour}},
      {[] { return std::make_unique<wendrel::SignalLineDialog>(&g_line); },
       {{136, "Signal line", "Signallinie"},
        kOk,
        kCancel,
        kHelp,
        {1021, "Show description", "Beschreibung einblenden"},
        {1023, "Arrow at start", "Pfeil am Anfang"},
        {1026, "Arrow at end", "Pfeil am Ende"},
        kColour}},
      {[] { return std::make_unique<wendrel::TextDialog>(&g_text); },
       {{137, "Text", "Text"},
        kOk,
        kCancel,
        kHelp,
        {5063, "Width", "Breite"},
        {5065, "Height", "H\xF6he"},
        {5067, "Font size", "Schriftgrad"},
        {5012, "Frame", "Rahmen"},
        {5069, "Horizontal alignment", "Horizontale Ausrichtung"},
        {5070, "Vertical alignment", "Vertikale Ausrichtung"},
        kColour}},
  };
}

// Follows each text the whole way, from the language file through the hand-over and the editor's
// lookup to the control that displays it.
TEST_P(EditorTextsTest, EveryTextTheEditorShowsIsItsOwnWord) {
  const bool german = GetParam() == 49;
  DiagramEditorTexts hand_over(GetParam());
  wendrel::EditorTexts texts;
  texts.build(hand_over.data());
  auto word = [german](const ShownWord& w) { return std::string(german ? w.german : w.english); };

  for (const ShownWord& w : kWindowWords)
    EXPECT_EQ(Shown(texts.lookup(w.id)), word(w)) << "window id " << w.id;

  for (const DialogWords& dialog_words : AllDialogWords()) {
    std::unique_ptr<wendrel::PropertyDialog> dialog = dialog_words.make();
    FakeDialogHost host;
    // Loaded with an empty title, so the caption checked below has to come from init.
    host.Load(DialogTemplate{dialog->dialogId(), "", dialog->controls()});
    dialog->init(host, texts);
    const ShownWord& caption = dialog_words.words.front();
    // Guards the table itself: a word list paired with the wrong dialog stops here and does not
    // produce a row of misleading mismatches.
    ASSERT_EQ(caption.id, dialog->dialogId());
    EXPECT_EQ(Shown(host.caption), word(caption)) << "caption of " << caption.id;
    // Starts at 1, as entry 0 is the caption just checked.
    for (std::size_t i = 1; i < dialog_words.words.size(); ++i) {
      const ShownWord& w = dialog_words.words[i];
      EXPECT_EQ(Shown(host.controls[w.id].text), word(w))
          << "control " << w.id << " of dialog " << dialog->dialogId();
    }
  }
}

// The alignment lists and the messages, which the editor takes by negative ids.
TEST_P(EditorTextsTest, AlignmentListsAndMessagesSayWhatTheyMean) {
  const bool german = GetParam() == 49;
  DiagramEditorTexts hand_over(GetParam());
  wendrel::EditorTexts texts;
  texts.build(hand_over.data());
  FakeDialogHost host;
  wendrel::TextDialog dialog(&g_text);
  host.Load(DialogTemplate{dialog.dialogId(), "", dialog.controls()});
  dialog.init(host, texts);
  // The order counts as well as the words, since the whole item list is compared.
  const std::vector<std::string> horizontal =
      german ? std::vector<std::string>{"Links", "Zentriert", "Rechts"}
             : std::vector<std::string>{"Left", "Centre", "Right"};
  const std::vector<std::string> vertical =
      german ? std::vector<std::string>{"Oben", "Zentriert", "Unten"}
             : std::vector<std::string>{"Top", "Centre", "Bottom"};
  EXPECT_EQ(host.controls[5016].items, horizontal);
  EXPECT_EQ(host.controls[5008].items, vertical);

  // Fragments and not whole messages, so the wording around them may change as long as the
  // meaning-bearing part stays.
  const struct {
    int id;
    const char* english;
    const char* german;
  } kMessages[] = {
      {-9, "ciphers are missing", "Zeilenverschl\xFCsselung fehlt"},
      {-10, "save the changes", "gespeichert"},
      {-11, "wider than the drawing area",
       "breiter als die Zeichenfl\xE4"
       "che"},
      {-12, "higher than the drawing area",
       "h\xF6her als die Zeichenfl\xE4"
       "che"},
  };
  for (const auto& m : kMessages)
    EXPECT_NE(texts.lookup(m.id).find(german ? m.german : m.english), std::string::npos)
        << m.id << ": " << texts.lookup(m.id);
}

// The editor's words take none of the program's: its labels at the same numbers stay.
TEST_P(EditorTextsTest, TheProgramKeepsItsOwnTextsAtTheEditorsNumbers) {
  // Copied into strings before the hand-over is built, so the later comparison is with the old
  // content and not with a pointer to whatever is there by then.
  const std::string program_341 = GetResourceText(341);
  const std::string program_442 = GetNumberedMessageText(442);
  DiagramEditorTexts hand_over(GetParam());
  EXPECT_EQ(GetResourceText(341), program_341);
  EXPECT_EQ(GetNumberedMessageText(442), program_442);
  // Slot 19. The editor's line for 341 must differ from the program's label, or the two checks
  // above would pass without showing that the two sets of words are separate.
  EXPECT_NE(std::string(hand_over.data()[16 + 341 - 338]), "341\t" + program_341 + "\t");
}

}  // namespace
