#pragma once
// The test hook's steps around circuit backups, for a test that ends the program unclean and
// starts it again:
//   backup_ready <marker>
//   sheet_state <report>
// (see app/test_hook/test_hook.h).
void AddBackupHookSteps();
