#pragma once
// The abbreviation of the quantity unit for pieces in the program's language, as catalogue
// and parts-list rows carry it. Texts are code-page bytes of that language.

// `language` is the international telephone code of the language (the ini's "Language").
const char* GetQuantityUnitText(int language);
