/*
 * Building a table only takes addresses; no library function runs here.
 */
#include "sheets/valdris_bindings.h"

#include "valdris/valdris.h"

LineCipher ValdrisLineCipher() { return {&DLLEncryptStr, &DLLEncryptStr2, &DLLDecryptStr2}; }

LanguageTextSource ValdrisLanguageTexts() { return {&DLLGetMessageText, &DLLGetRscText}; }
