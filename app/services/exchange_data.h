#pragma once
// Start-up clears what the data-exchange library holds from an earlier run of the computing
// process: the data strings, the number strings and the kept message.

// DataClrStr, NumClrStr and DLLClearMessage in that order. 1 when the message was cleared; the
// two stores answer 0 after a clear, so their answers are no failure.
int ClearExchangeData();
