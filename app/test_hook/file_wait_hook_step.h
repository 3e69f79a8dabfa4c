#pragma once
// The test hook's step that waits on a file the program writes while it goes on working (an
// export that keeps the window responsive, as the TIFF export does):
//   wait_file <path>    goes on once <path> is there (30 s at most)
// (see app/test_hook/test_hook.h).
void AddFileWaitHookStep();
