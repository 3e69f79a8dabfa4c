#pragma once
// The production tables over the language library's exports. Only the program links these;
// tests install doubles instead.

#include "sheets/language_texts.h"
#include "sheets/line_cipher.h"

LineCipher ValdrisLineCipher();
LanguageTextSource ValdrisLanguageTexts();
