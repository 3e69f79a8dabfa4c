// Links sized to their text, their colours, the ".htm" command's arguments and the opening
// order; the info note's lines, check box and link; the about box's line weights and links.
#include <gtest/gtest.h>

#include <vector>

#include "dialog_fixture.h"
#include "dialogs/about_dialog.h"
#include "dialogs/hyperlink.h"
#include "dialogs/info_dialog.h"
#include "dialogs/testing/fake_dialog_host.h"
#include "platform/ini_file.h"

namespace {

// Compares the four edges one by one.
bool SameRect(const platform::Rect& a, const platform::Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The rectangle is 200 by 30 and the text 50 by 14. Right alignment keeps the right edge, so left
// is 210 - 50 = 160; centring gives 10 + (200 - 50) / 2 = 85. The style's second member centres
// vertically: 10 + (30 - 14) / 2 = 18.
TEST(HyperLinkTest, SizesToItsTextKeepingItsAlignment) {
  const platform::Rect rect{10, 10, 210, 40};
  struct Case {
    LinkStyle style;
    platform::Rect expected;
  };
  for (const Case& c : {Case{{LinkAlign::kLeft, false}, {10, 10, 60, 24}},
                        Case{{LinkAlign::kRight, false}, {160, 10, 210, 24}},
                        Case{{LinkAlign::kCenter, false}, {85, 10, 135, 24}},
                        Case{{LinkAlign::kLeft, true}, {10, 18, 60, 32}}}) {
    EXPECT_TRUE(SameRect(FitLinkRect(rect, {50, 14}, c.style), c.expected));
  }
}

// Complete fills whichever of text and address is empty from the other. The colour depends on the
// pointer and on whether the link was visited; TextColour's argument is the highlight used under
// the pointer while no hover colour is set.
TEST(HyperLinkTest, TextAndAddressCompleteEachOtherAndColoursFollowThePointer) {
  HyperLinkState text_only;
  text_only.text = "www.x";
  text_only.Complete();
  EXPECT_EQ(text_only.url, "www.x");
  HyperLinkState url_only;
  url_only.url = "http://y";
  url_only.Complete();
  EXPECT_EQ(url_only.text, "http://y");

  HyperLinkState s;
  EXPECT_EQ(s.TextColour(0x112233), kLinkColour);
  s.over = true;
  EXPECT_EQ(s.TextColour(0x112233), 0x112233u);  // the system's highlight
  s.hover = 0xEE0000;
  EXPECT_EQ(s.TextColour(0x112233), 0xEE0000u);
  s.over = false;
  s.visited = true;
  EXPECT_EQ(s.TextColour(0x112233), kVisitedLinkColour);
}

// The address contains a space, quotes and a semicolon, and must still arrive as one argument. It
// is therefore put in after the command has been split, not before.
TEST(HyperLinkTest, HtmCommandKeepsTheAddressOneArgument) {
  const std::string url = "http://a b/\"q\";x";
  struct Case {
    const char* command;
    std::vector<std::string> expected;
  };
  // A quoted program path keeps its space. In the second command the text after the placeholder is
  // dropped, and in the third, which has no placeholder, the address is appended. In the last one
  // two backslashes before a quote yield one backslash and end the quoted part, while a backslash
  // directly before a quote yields a literal quote.
  for (const Case& c : {Case{"\"/opt/b r/br\" -n \"%1\"", {"/opt/b r/br", "-n", url}},
                        Case{"br %1 --y", {"br", url}}, Case{"br --new", {"br", "--new", url}},
                        Case{"\"C:\\a b\\\\\" \\\"x", {"C:\\a b\\", "\"x", url}}}) {
    EXPECT_EQ(HtmCommandArguments(c.command, url), c.expected) << c.command;
  }
  EXPECT_EQ(LinkAddress("www.x"), "http://www.x");
  EXPECT_EQ(LinkAddress("https://www.x"), "https://www.x");
}

// Stands in for starting programs and for reading the registry-like keys. It must outlive the
// opener it hands out, because both functions capture it by pointer.
struct RecordingOpener {
  std::vector<std::vector<std::string>> runs;
  std::vector<int> answers;
  std::map<std::string, std::string> keys;
  LinkOpener Opener() {
    return {[this](const std::vector<std::string>& args) {
              runs.push_back(args);
              // Answers are used up in order, one for each run. Once none are left the answer is
              // 2, which the tests use as a failed start, while 33 is a successful one.
              const int answer = answers.empty() ? 2 : answers.front();
              if (!answers.empty()) answers.erase(answers.begin());
              return answer;
            },
            [this](const std::string& key) -> std::optional<std::string> {
              auto it = keys.find(key);
              if (it == keys.end()) return std::nullopt;
              return it->second;
            }};
  }
};

// GotoURL tries xdg-open first and turns to the command registered for ".htm" only if that fails.
TEST(HyperLinkTest, OpensWithTheDesktopOpenerThenTheHtmCommand) {
  RecordingOpener first;
  first.answers = {33};
  EXPECT_EQ(GotoURL("www.x", first.Opener()), 33);
  EXPECT_EQ(first.runs, (std::vector<std::vector<std::string>>{{"xdg-open", "http://www.x"}}));

  RecordingOpener none;  // no ".htm" values: the opener's own failure
  EXPECT_EQ(GotoURL("www.x", none.Opener()), 2);
  EXPECT_EQ(none.runs.size(), 1u);

  RecordingOpener fallback;
  fallback.answers = {2, 33};
  // The lookup takes two steps: ".htm" names the class "htmlfile", and that class's open command
  // is "br %1". The first answer, 2, makes xdg-open fail, so the second run is this command with
  // the address put in.
  fallback.keys = {{".htm", "htmlfile"}, {"htmlfile\\shell\\open\\command", "br %1"}};
  EXPECT_EQ(GotoURL("http://y", fallback.Opener()), 33);
  ASSERT_EQ(fallback.runs.size(), 2u);
  EXPECT_EQ(fallback.runs[1], (std::vector<std::string>{"br", "http://y"}));
}

class InfoDialogTest : public DialogFixture {};

TEST_F(InfoDialogTest, ListsTheTextsAndKeepsTheCheckBox) {
  // Both entries feed one list, in this order. They are split at '|' and at line breaks, and the
  // blank line in the second entry yields no item, which leaves five items.
  Resources()[281] = "a|b|c";
  Resources()[282] = "d\n\ne";
  Resources()[297] = "";
  Resources()[300] = "Welcome";
  Resources()[301] = "Show";
  CInfoDlg dialog(ini_, "Kestrane", "www.kestrane.example");
  FakeDialogHost host;
  host.Load(dialog.Template());
  dialog.OnInitDialog(host);
  EXPECT_EQ(host.controls[kInfoList].items, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(host.controls[kInfoNote].text, "Welcome");
  EXPECT_TRUE(host.controls[kInfoShowCheck].checked);  // no "INFO": checked

  host.SetCheck(kInfoShowCheck, false);
  dialog.OnOK(host);
  EXPECT_EQ(host.result, kDialogOk);
  EXPECT_EQ(platform::GetProfileString("Kestrane", kInfoKey, "", ini_), "0");

  // The same dialog is opened again on a fresh host, so the cleared check box must come from the
  // ini file that OnOK wrote, not from the old host's state.
  FakeDialogHost again;
  again.Load(dialog.Template());
  dialog.OnInitDialog(again);
  EXPECT_FALSE(again.controls[kInfoShowCheck].checked);  // "0": not checked

  const HyperLinkState link = dialog.LinkState(kInfoLink);
  // The scheme is added to the address only; the visible text stays as it was passed to the
  // constructor.
  EXPECT_EQ(link.url, "http://www.kestrane.example");
  EXPECT_EQ(link.text, "www.kestrane.example");
  EXPECT_FALSE(link.underline);
  EXPECT_EQ(link.link, 0x0000EEu);
  EXPECT_EQ(link.visited_colour, 0xEE0000u);
}

// A leading '$' asks for bold and '#' for normal weight, and the marker is not part of the text. A
// line without a marker keeps the dialog's own weight. The text ends at the first '|', so
// "$Kestrane|more" shows "Kestrane".
TEST(AboutDialogTest, MarkersChooseTheWeightAndLinksCarryTheirTexts) {
  EXPECT_EQ(AboutLineFor("$Kestrane|more").text, "Kestrane");
  EXPECT_EQ(AboutLineFor("$Kestrane").weight, AboutLineWeight::kBold);
  EXPECT_EQ(AboutLineFor("#Version 4").weight, AboutLineWeight::kNormal);
  EXPECT_EQ(AboutLineFor("#Version 4").text, "Version 4");
  EXPECT_EQ(AboutLineFor("plain\nnext").weight, AboutLineWeight::kDialog);

  CAboutDlg dialog({"", "", "", "$Kestrane", "#Version 1"},
                   {"www.one.example", "www.two.example", ""});
  FakeDialogHost host;
  host.Load(dialog.Template());
  dialog.OnInitDialog(host);
  EXPECT_TRUE(host.controls[kAboutLineFirst + 3].bold);
  EXPECT_FALSE(host.controls[kAboutLineFirst + 4].bold);
  EXPECT_EQ(host.controls[kAboutLineFirst + 4].text, "Version 1");
  EXPECT_FALSE(host.controls[kAboutLineFirst].shown);
  EXPECT_FALSE(host.controls[kAboutLinkFirst + 2].shown);

  RecordingOpener opener;
  // Two successful answers mean each link needs one run, so runs[0] and runs[1] belong to the
  // first and second link.
  opener.answers = {33, 33};
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(GotoURL(dialog.LinkState(kAboutLinkFirst + i).url, opener.Opener()), 33);
  // Element 0 of a run is the program, element 1 the address.
  EXPECT_EQ(opener.runs[0][1], "http://www.one.example");
  EXPECT_EQ(opener.runs[1][1], "http://www.two.example");
}

}  // namespace
