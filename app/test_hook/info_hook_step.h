#pragma once
// info <report> <png> check|uncheck: the info note from the Help menu, its box set so, OK;
// <report> holds "dialog=" 1 when it showed, "was=" the box as it came and "INFO=" the key
// in the settings afterwards.
void AddInfoHookStep();
