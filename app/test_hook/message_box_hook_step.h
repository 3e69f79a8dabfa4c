#pragma once
// The test hook's steps that see and answer the program's message boxes as a user meets them:
//   watch_boxes <log>
//   answer_question <button>
// (see app/test_hook/test_hook.h).
void AddMessageBoxHookSteps();
