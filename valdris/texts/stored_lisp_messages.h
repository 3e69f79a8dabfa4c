#pragma once
// The built-in messages for the outside computing process, stored in the form that
// DLLDecryptStr3 deciphers. Generated at build time from lisp_messages.txt.

#include "valdris/texts/text_tables.h"

extern const char* const kStoredLispMessages[valdris_texts::kStoredLispMessageCount];
