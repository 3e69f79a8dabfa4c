#pragma once
// Qt's own texts (the file dialog's labels and buttons, the standard buttons of its boxes) in
// the program's language: the user sees one language, not the program's beside Qt's English.
#include <memory>
#include <string>

class QTranslator;

// The locale name of language number `language` ("de" for 49); empty for English and for a
// language Qt has no texts for.
std::string QtLocaleNameOfLanguage(int language);

// Loads and installs Qt's translations ("qtbase_<locale>") for `language` from Qt's
// translations folder. Null when the language is English or the translations are not
// installed; the program then keeps Qt's English, which says nothing wrong.
std::unique_ptr<QTranslator> InstallQtTranslations(int language);
