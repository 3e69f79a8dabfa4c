#pragma once
// The test hook's steps that open a component's properties with the mouse and answer the
// dialog that comes, as a user does (see app/test_hook/test_hook.h):
//   double_click <class>  double-clicks the middle of the first component of <class> in the
//                       active sheet window, from the event loop once this step has returned,
//                       so that the steps after it run while the dialog it opens is up; put
//                       answer_dialog after it
//   answer_dialog <report> [<control>=<text>]... ok|cancel  waits for the next table dialog
//                       (30 s at most), writes "caption=<text>" and "<control>=<text>" for each
//                       of its edit fields as it opened to <report>, types each <text> into its
//                       <control> and ends the dialog with OK or Cancel; goes on once it is
//                       gone and the program either shows a message box or is back in its
//                       main loop ("dialog=none" in <report> when none came)
void AddPropertyDialogHookSteps();
