/*
 * Fills and stores the start-up note: its texts come from numbered resources and messages, its
 * link from the address given to the constructor, and its check box from the ini file.
 * OnInitDialog reads the key that OnOK writes back, so both must use the same section, key and
 * path. A text that cannot be had becomes an empty string in Usable, so no control is handed a
 * null pointer.
 */
#include "dialogs/info_dialog.h"

#include "core/message_texts.h"
#include "dialogs/localize_dialog.h"
#include "platform/ini_file.h"
#include "sheets/numbered_texts.h"

namespace {

constexpr long kFirstLine = 281, kLastLine = 297;
constexpr long kCaptionMessage = 600;
constexpr long kNoteText = 300, kCheckText = 301;
constexpr LinkColour kInfoLinkVisited = 0xEE0000;

// Null and the literal "messagefile corrupted" both count as no text.
std::string Usable(const char* text) {
  return text != nullptr && std::string(text) != "messagefile corrupted" ? text : "";
}

}  // namespace

CInfoDlg::CInfoDlg(std::string ini_path, std::string section, std::string address)
    : ini_path_(std::move(ini_path)), section_(std::move(section)), address_(std::move(address)) {}

const DialogTemplate& CInfoDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{kInfoDialogId, "Info", {}};
    // The note first: it labels the list's row, so the two share it, side by side.
    d.controls.push_back({kInfoNote, ControlKind::kLabel, ""});
    d.controls.push_back({kInfoList, ControlKind::kListBox, ""});
    d.controls.push_back({kInfoLink, ControlKind::kLink, ""});
    d.controls.push_back({kInfoShowCheck, ControlKind::kCheck, "Show at start-up"});
    d.controls.push_back({kIdOk, ControlKind::kButton, "OK"});
    return d;
  }();
  return t;
}

std::vector<std::string> InfoLines() {
  std::vector<std::string> lines;
  for (long n = kFirstLine; n <= kLastLine; ++n) {
    const std::string text = Usable(GetResourceText(n));
    std::size_t start = 0;
    // The last piece has no separator, so its end is set to size() and start then passes it:
    // "a||b" gives "a", a dropped empty piece and "b", and start 5 ends the loop.
    while (start <= text.size()) {
      std::size_t end = text.find_first_of("|\n", start);
      if (end == std::string::npos) end = text.size();
      std::string piece = text.substr(start, end - start);
      // A "\r\n" break is split at '\n', which leaves the '\r' on the piece.
      if (!piece.empty() && piece.back() == '\r') piece.pop_back();
      if (!piece.empty()) lines.push_back(piece);
      start = end + 1;
    }
  }
  return lines;
}

void CInfoDlg::OnInitDialog(DialogHost& host) {
  host.SetComboItems(kInfoList, InfoLines());
  host.SetCaption(Usable(GetMessageText(kCaptionMessage)));
  host.SetText(kInfoNote, Usable(GetResourceText(kNoteText)));
  host.SetText(kInfoShowCheck, Usable(GetResourceText(kCheckText)));
  // Without a message the button keeps the template's "OK".
  if (const std::string ok = Usable(GetMessageText(kOkTextMessage)); !ok.empty())
    host.SetText(kIdOk, ok);
  // The default of 1 shows the box checked until the key has been written.
  host.SetCheck(kInfoShowCheck, platform::GetProfileInt(section_, kInfoKey, 1, ini_path_) != 0);
}

void CInfoDlg::OnOK(DialogHost& host) {
  platform::WriteProfileString(section_, kInfoKey, host.GetCheck(kInfoShowCheck) ? "1" : "0",
                               ini_path_);
  host.End(kDialogOk);
}

HyperLinkState CInfoDlg::LinkState(int control) {
  HyperLinkState state;
  if (control != kInfoLink) return state;
  state.text = address_;
  state.url = address_.empty() ? std::string() : "http://" + address_;
  state.underline = false;
  state.link = kLinkColour;
  state.visited_colour = kInfoLinkVisited;
  state.hover = kInfoLinkVisited;
  return state;
}
