/*
 * LoadLanguage parses one numbered text file into two static maps, then hands the library two
 * lookup functions that read from them. The returned pointers reach into the map entries, so they
 * last only until the next load clears the maps.
 */
#pragma once
// Language texts read from data/lang, in the language's code page, as the library serves them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "platform/code_page.h"
#include "sheets/numbered_texts.h"

namespace {

std::map<int, std::string>& Resources() {
  static std::map<int, std::string> texts;
  return texts;
}
std::map<int, std::string>& Messages() {
  static std::map<int, std::string> texts;
  return texts;
}
// A missing number from 0 to 369 gives an empty text; a missing number outside that range gives
// the corrupted-file message instead.
const char* ResourceText(int n) {
  auto it = Resources().find(n);
  return it == Resources().end() ? (n >= 0 && n < 370 ? "" : "messagefile corrupted")
                                 : it->second.c_str();
}
const char* MessageText(int n) {
  auto it = Messages().find(n);
  return it == Messages().end() ? "" : it->second.c_str();
}

void LoadLanguage(int language) {
  Resources().clear();
  Messages().clear();
  char name[32];
  std::snprintf(name, sizeof name, "/lang%03d.txt", language);
  std::ifstream in(std::string(KESTRANE_LANG_DIR) + name);
  ASSERT_TRUE(in) << name;
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 3 || (line[0] != 'r' && line[0] != 'c') || line[1] != ' ') continue;
    const size_t space = line.find(' ', 2);
    if (space == std::string::npos) continue;
    // For "r 12 Open file", the second space is at index 4, so "12" is the number and the rest is
    // the text.
    const int number = std::stoi(line.substr(2, space - 2));
    std::string text = platform::Utf8ToCodePage(line.substr(space + 1), 1252);
    (line[0] == 'r' ? Resources() : Messages())[number] = text;
  }
  ResetNumberedTexts();
  SetLanguageTextSource({&MessageText, &ResourceText});
}

}  // namespace
