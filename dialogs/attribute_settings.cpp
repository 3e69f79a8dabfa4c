/*
 * Reads and writes the attribute dialogs' settings in one section of an ini file, with no copy of
 * the values kept here. Path and section sit in a function-local static that is filled on first
 * use; replacing it redirects all later reads and writes. Recent names are stored under numbered
 * keys, the latest first.
 */
#include "dialogs/attribute_settings.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/ini_file.h"
#include "platform/paths.h"

namespace {

AttributeSettingsFile& File() {
  static AttributeSettingsFile file{platform::SettingsFilePath(), "Kestrane"};
  return file;
}

std::string RecentKey(int number) {
  char key[32];
  std::snprintf(key, sizeof key, kRecentAttributeKeyFormat, number);
  return key;
}

}  // namespace

const AttributeSettingsFile& GetAttributeSettingsFile() { return File(); }

void SetAttributeSettingsFile(AttributeSettingsFile file) { File() = std::move(file); }

bool ReadCopyTypeAttribute() {
  return platform::GetProfileInt(File().section, kCopyTypeAttributeKey, 0, File().path) != 0;
}

void WriteCopyTypeAttribute(bool copy) {
  platform::WriteProfileString(File().section, kCopyTypeAttributeKey, copy ? "1" : "0",
                               File().path);
}

long ReadTypeAttributeTextSize() {
  return platform::GetProfileInt(File().section, kTypeAttributeTextSizeKey, 0, File().path);
}

std::vector<std::string> ReadRecentAttributeNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= kRecentAttributeNames; ++i) {
    std::string name = platform::GetProfileString(File().section, RecentKey(i), "", File().path);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

void RememberAttributeName(const std::string& name) {
  // Empty keys are kept in this list, so stored[i] is what key number i + 1 holds.
  std::vector<std::string> stored;
  for (int i = 1; i <= kRecentAttributeNames; ++i)
    stored.push_back(platform::GetProfileString(File().section, RecentKey(i), "", File().path));
  // With A, B, C stored, remembering C gives C, A, B.
  std::vector<std::string> names{name};
  for (const std::string& former : stored)
    if (!former.empty() && former != name) names.push_back(former);
  // Pads with empty names or drops the oldest, so both lists have 64 entries and can be compared
  // index by index.
  names.resize(kRecentAttributeNames);
  // Only the keys that change are written; a key left empty is removed.
  for (int i = 0; i < kRecentAttributeNames; ++i) {
    if (names[i] == stored[i]) continue;
    platform::WriteProfileString(
        File().section, RecentKey(i + 1),
        names[i].empty() ? std::nullopt : std::optional<std::string_view>(names[i]), File().path);
  }
}
