#pragma once
// The test hook's step that moves a component with the mouse, as a user does:
//   drag <report>
// (see app/test_hook/test_hook.h).
void AddSheetDragHookStep();
