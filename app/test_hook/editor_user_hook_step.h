#pragma once
// The test hook's steps that open the diagram editor on a circuit's drawing and play a user's
// mouse and keys into its windows by their control ids (see app/test_hook/test_hook.h):
//   editor_double_click <report>  double-clicks the first drawing of the active sheet window
//                       that carries a function diagram, as the window system hands the clicks
//                       over, and goes on once the editor's window shows (inside its modal loop:
//                       the steps after it drive the editor). <report> holds "title=",
//                       "size=<w>x<h>", "picture_before=" (a hash of what the sheet window showed
//                       of the drawing) or "drawing=none"; "shown=0" when no editor came (10 s)
//   editor_drawing <report>  "picture=" (the same hash now) and "drawings=<count>"
//   editor_play <action>  one action in the active modal window (the editor or a dialog it
//                       opened), going on once it is handled (inside a dialog it opens):
//                         button <id>        presses the button of that control id
//                         click <x> <y>      clicks the canvas (control 5003) at that pixel
//                         double_click <x> <y>  the same, twice
//                         type <id> <text>   focuses the control of that id and types the
//                                            text over what it holds (Ctrl+A first)
//                         key Escape|Delete  that key into the focused control
//                         grab <png> <report>  the window's picture; <report> holds "title=",
//                                            "size=", "canvas=" (a hash of the canvas's
//                                            pixels), "grey=" and "black=" (its grid-grey and
//                                            black pixels)
void AddEditorUserHookSteps();
