#pragma once
#include <string>

// Numbered message texts. The sheet subsystem serves them from the language texts; until it
// is installed, a provider may be set here (tests do), and without one every number gives null.

using MessageTextProvider = const char* (*)(long number);

// Installs the provider; returns the previous one.
MessageTextProvider SetMessageTextProvider(MessageTextProvider provider);

// Message text number N, or null where there is none.
const char* GetMessageText(long number);

// Two texts of the status line one after the other, a separator between them (a text joined
// to the state text, say); either alone when the other is empty.
std::string JoinStatusTexts(std::string first, const std::string& second);
