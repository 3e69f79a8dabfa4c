#pragma once
// Runs a test body under a process locale and restores the previous one. Numbers must read and
// print the same under a locale whose decimal point is a comma.

#include <string>

class LocaleScope {
 public:
  // Fails the running test when the locale is missing (scripts/setup.sh generates it).
  explicit LocaleScope(const char* name);
  ~LocaleScope();
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  std::string previous_;
};

// The locales every number test runs under.
inline constexpr const char* kTestLocales[] = {"C", "de_DE.UTF-8"};
