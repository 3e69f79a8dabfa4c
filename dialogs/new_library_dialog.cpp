/*
 * Moves a library description between the caller's record and one edit, cut to the limit both
 * ways; Cancel leaves the record untouched.
 */
#include "dialogs/new_library_dialog.h"

void CNewLibraryDlg::OnInit(DialogHost& host) {
  host.SetCaption(caption_);
  host.SetTextLimit(kNewLibraryDescriptionEdit, kNewLibraryDescriptionLimit);
  host.SetText(kNewLibraryDescriptionEdit,
               record_.description.substr(0, kNewLibraryDescriptionLimit));
}

void CNewLibraryDlg::OnOk(DialogHost& host) {
  record_.description =
      host.GetText(kNewLibraryDescriptionEdit).substr(0, kNewLibraryDescriptionLimit);
  host.End(kDialogOk);
}
