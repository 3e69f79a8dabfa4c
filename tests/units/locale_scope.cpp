/*
 * Switches the process to a named locale for an object's lifetime, keeping the earlier name for
 * the destructor.
 */
#include "tests/units/locale_scope.h"

#include <gtest/gtest.h>

#include <clocale>

LocaleScope::LocaleScope(const char* name) {
  const char* now = std::setlocale(LC_ALL, nullptr);
  // Copied before the switch, because a later setlocale call may overwrite the returned text.
  previous_ = now ? now : "C";
  EXPECT_NE(std::setlocale(LC_ALL, name), nullptr)
      << "locale " << name << " is missing: run scripts/setup.sh";
}

LocaleScope::~LocaleScope() { std::setlocale(LC_ALL, previous_.c_str()); }
