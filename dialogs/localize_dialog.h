#pragma once
// The run-time texts of every own dialog: OK, Cancel and Help take message texts 203, 204 and
// 363; every control with an id from 3000 to 4000 takes the resource text of its id, unless
// the language has none for it (an empty text, or the library's "messagefile corrupted" for a
// number past its table), in which case the template text stays.

#include "dialogs/dialog_host.h"
#include "dialogs/dialog_template.h"

inline constexpr int kOkTextMessage = 203;
inline constexpr int kCancelTextMessage = 204;
inline constexpr int kHelpTextMessage = 363;
inline constexpr int kFirstLocalizedId = 3000;
inline constexpr int kLastLocalizedId = 4000;

void LocalizeDialog(DialogHost& host, const DialogTemplate& dialog);

// The resource text of `number` (3000 and up) when the language has one, else null.
const char* LocalizedResourceText(long number);
