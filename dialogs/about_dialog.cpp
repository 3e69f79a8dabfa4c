/*
 * Fills the about box from its lines and links. Template creates the controls without their texts,
 * OnInitDialog then sets the lines and hides what is empty, and LinkState supplies a link's data
 * by control number.
 */
#include "dialogs/about_dialog.h"

#include "core/message_texts.h"
#include "dialogs/localize_dialog.h"

AboutLine AboutLineFor(const std::string& text) {
  AboutLine line;
  // Without a separator the search gives npos, and substr keeps the whole text.
  line.text = text.substr(0, text.find_first_of("|\r\n"));
  if (!line.text.empty() && (line.text.front() == '$' || line.text.front() == '#')) {
    line.weight = line.text.front() == '$' ? AboutLineWeight::kBold : AboutLineWeight::kNormal;
    // Only one marker goes: "$$A" becomes a bold "$A", and a lone "#" an empty line, which is then
    // hidden.
    line.text.erase(0, 1);
  }
  return line;
}

const DialogTemplate& CAboutDlg::Template() const {
  // Built once and shared by later calls.
  static const DialogTemplate t = [] {
    DialogTemplate d{kAboutDialogId, "Kestrane", {}};
    for (int i = 0; i < kAboutLineCount; ++i)
      d.controls.push_back({kAboutLineFirst + i, ControlKind::kLabel, ""});
    for (int i = 0; i < kAboutLinkCount; ++i)
      d.controls.push_back({kAboutLinkFirst + i, ControlKind::kLink, ""});
    d.controls.push_back({kIdOk, ControlKind::kButton, "OK"});
    return d;
  }();
  return t;
}

void CAboutDlg::OnInitDialog(DialogHost& host) {
  for (int i = 0; i < kAboutLineCount; ++i) {
    const AboutLine line = AboutLineFor(lines_[i]);
    host.SetText(kAboutLineFirst + i, line.text);
    host.SetBold(kAboutLineFirst + i, line.weight == AboutLineWeight::kBold);
    host.Show(kAboutLineFirst + i, !line.text.empty());
  }
  for (int i = 0; i < kAboutLinkCount; ++i) host.Show(kAboutLinkFirst + i, !links_[i].empty());
  // The template's "OK" stays when the text is missing or empty.
  if (const char* ok = GetMessageText(kOkTextMessage); ok != nullptr && *ok != '\0')
    host.SetText(kIdOk, ok);
}

HyperLinkState CAboutDlg::LinkState(int control) {
  HyperLinkState state;
  const int index = control - kAboutLinkFirst;
  // Control 1051 is index 1; numbers outside the three links get the default state.
  if (index < 0 || index >= kAboutLinkCount) return state;
  state.text = links_[index];
  state.Complete();
  return state;
}
