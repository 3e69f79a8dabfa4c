#pragma once
// The interaction mode of a sheet view and the events its changes send.

// Applies `requested` to `mode`: from mode 0, 6 and 7 are taken silently and any other
// non-zero mode is entered with a kind-8 change-7 event (2 also checks the zoom-rectangle
// toolbar entry); from a non-zero mode only 0 is taken, with a change-8 event (leaving 2
// unchecks the entry). The hub's result, or `requested` when nothing was sent.
int ChangeViewMode(int* mode, int requested);
