#pragma once
// The test hook's steps that click a component of the active sheet window with the mouse, as
// a user does, and read what the window then shows (see app/test_hook/test_hook.h):
//   click <report> <class> <x%> <y%>  presses and releases the left button on the first
//                       component of <class>, <x%> of its width right and <y%> of its height
//                       down from its upper left corner; the press reaches the main window at
//                       that window pixel the way the window system hands it over, so that Qt
//                       picks the widget under it. Goes on once the component's switching state
//                       changed (5 s at most); <report> holds "pixel=<x> <y>" (the view's client
//                       pixels), "zoom=<units per pixel>", "run_state=<word>",
//                       "state_before=", "state_after=", "switched=0|1" and "picture_before=",
//                       "picture_after=" (a hash of what the view shows of the component's box)
//   port_gaps <report> <class>  one line "port=<object> blank=<pixels>" per port of the first
//                       component of <class>: the blank pixels the view shows on the way from
//                       the port's centre five units into the component
//   zoom_to <zoom>      zooms the active sheet window with the zoom commands, one after the
//                       other, until its zoom is <zoom>
//   scroll_to <class>   scrolls the active sheet window with its scroll bars so that the first
//                       component of <class> lies in the middle of the window, as far as the
//                       scroll range allows
void AddSheetClickHookSteps();
