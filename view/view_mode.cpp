/*
 * Switches a view between no mode and one active mode, telling the view host about each announced
 * change; passing from one active mode to another takes two calls, the first of them to zero.
 */
#include "view/view_mode.h"

#include "view/view_host.h"
#include "view/view_placement.h"
#include "commands/command_ids.h"

int ChangeViewMode(int* mode, int requested) {
  ViewHost& host = GetViewHost();
  ViewEvent e;
  e.kind = ViewEventKind::kWindowChange;
  if (*mode == kViewModeNone) {
    if (requested == kViewModeNone) return requested;
    *mode = requested;
    if (requested == kViewModeDragPlaced || requested == kViewModeSynthesizedPress) {
      return requested;
    }
    e.code = kChangeModeEntered;
    e.value = requested;
    const int result = host.HandleViewEvent(e);
    if (requested == kViewModeZoomRect) {
      host.SetToolbarState(names::kCmdEditMode, kToolbarCheckedState);
    }
    return result;
  }
  if (requested != kViewModeNone) return requested;
  const int old = *mode;
  e.code = kChangeModeLeft;
  // The host still finds the old mode in place while it handles this event, whereas on entry the
  // new mode is stored before the host hears of it.
  const int result = host.HandleViewEvent(e);
  if (old == kViewModeZoomRect) {
    host.SetToolbarState(names::kCmdEditMode, kToolbarUncheckedState);
  }
  *mode = kViewModeNone;
  return result;
}
