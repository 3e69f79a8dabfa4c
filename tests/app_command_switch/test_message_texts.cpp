/*
 * Supplies a small fixed table of message texts, looked up by number, and registers that lookup as
 * the message text provider when the install function is called.
 */
#include <map>

#include "core/message_texts.h"
#include "recording_owners.h"

namespace {

// A number outside the table gives null, so 505 yields "Width" but 507 yields null; the returned
// pointers are string literals and stay valid throughout the run.
const char* TestText(long number) {
  static const std::map<long, const char*> texts = {
      {9, "Delete the file %s?"},
      {90, "The file %s already exists.|Do you want to replace it?"},
      {127, "%s|The value must lie between %g and %g."},
      {130, "The file %s does not exist. Create it?"},
      {156, "The file %s does not exist or is empty."},
      {157, "The file %s cannot be deleted."},
      {451, "The component %s is not in the component library."},
      {505, "Width"},
      {506, "Height"},
      {549, "Deleting the library folder..."},
      {550, "Delete the library folder %s with all its files?"},
      {639, "New Library"},
  };
  auto it = texts.find(number);
  return it == texts.end() ? nullptr : it->second;
}

}  // namespace

void InstallTestMessageTexts() { SetMessageTextProvider(&TestText); }
