#pragma once
// The numbered texts of the language library, reached through a table of functions so that
// the texts can be built and tested before that library is linked. Both return a pointer the
// library owns for the life of the process (a placeholder for an empty slot).

struct LanguageTextSource {
  const char* (*message_text)(int number);
  const char* (*resource_text)(int number);
};
