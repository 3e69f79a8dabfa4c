/*
 * Picks the run-time text of each control by its id and overwrites the template text only when
 * that text is usable.
 */
#include "dialogs/localize_dialog.h"

#include <cstring>

#include "core/message_texts.h"
#include "sheets/numbered_texts.h"

namespace {

constexpr char kMissingText[] = "messagefile corrupted";

// The null test comes first because the other two read the text.
bool Usable(const char* text) { return text && *text && std::strcmp(text, kMissingText) != 0; }

}  // namespace

const char* LocalizedResourceText(long number) {
  const char* text = GetResourceText(number);
  return Usable(text) ? text : nullptr;
}

void LocalizeDialog(DialogHost& host, const DialogTemplate& dialog) {
  for (const ControlSpec& c : dialog.controls) {
    // Stays null for an id outside the cases below, such as 2645, so that control is left alone.
    const char* text = nullptr;
    if (c.id == kIdOk)
      text = GetMessageText(kOkTextMessage);
    else if (c.id == kIdCancel)
      text = GetMessageText(kCancelTextMessage);
    else if (c.id == kIdHelp)
      text = GetMessageText(kHelpTextMessage);
    else if (c.id >= kFirstLocalizedId && c.id <= kLastLocalizedId)
      text = GetResourceText(c.id);
    if (Usable(text)) host.SetText(c.id, text);
  }
}
