#pragma once
// describe <text>: the next description dialog the program shows (within a few seconds), a
// project's or a library's, gets <text> typed into its first line and OK.
void AddDescribeHookStep();
