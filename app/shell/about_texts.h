#pragma once
// The about box's lines and link texts as start-up puts them into the settings.

#include "app/services/app_settings.h"

inline constexpr int kAboutDescriptionText = 504;
inline constexpr int kAboutVersionText = 503;
inline constexpr int kAboutLanguageText = 578;

// Three empty lines, the program's description (`description`, each '|' a line break) and its
// version line (`version`, a format taking the version and the language's name); the three
// link texts are the publisher's addresses.
void FillAboutTexts(AppSettings* settings, const char* description, const char* version,
                    const char* language_name);
