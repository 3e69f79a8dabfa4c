/*
 * Drives the new-library dialog directly on a fake host and checks that its description is limited
 * to 80 characters on the way in and on the way out, and that Cancel leaves the record alone.
 */
#include "dialogs/new_library_dialog.h"

#include <gtest/gtest.h>

#include "dialogs/testing/fake_dialog_host.h"

namespace {

TEST(NewLibraryDialogTest, ShowsAndStoresTheDescriptionUpToEightyCharacters) {
  NewLibraryRecord record{std::string(90, 'd')};
  CNewLibraryDlg dialog(record, "Neue Komponentenbibliothek");
  FakeDialogHost host;
  dialog.OnInit(host);
  EXPECT_EQ(host.caption, "Neue Komponentenbibliothek");
  EXPECT_EQ(host.controls[kNewLibraryDescriptionEdit].text, std::string(80, 'd'));
  EXPECT_EQ(host.controls[kNewLibraryDescriptionEdit].limit, 80);
  // The first part is 8 bytes long, so 108 bytes are typed and the last 28 must be lost; \xE4
  // counts as a single character.
  host.Type(kNewLibraryDescriptionEdit, "Valves \xE4" + std::string(100, 'x'));
  dialog.OnOk(host);
  EXPECT_EQ(host.result, kDialogOk);
  EXPECT_EQ(record.description.size(), 80u);
  EXPECT_EQ(record.description.substr(0, 8), "Valves \xE4");

  NewLibraryRecord kept{"old"};
  CNewLibraryDlg cancelled(kept, "c");
  FakeDialogHost other;
  cancelled.OnInit(other);
  other.Type(kNewLibraryDescriptionEdit, "new");
  cancelled.OnCancel(other);
  EXPECT_EQ(other.result, kDialogCancel);
  EXPECT_EQ(kept.description, "old");
}

}  // namespace
