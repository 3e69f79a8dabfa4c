#pragma once
// The keys the attribute dialogs and the attribute branch keep in the program's settings file:
// whether the designation follows the type attribute, the attribute names used last and the
// text size of a new designation text.

#include <string>
#include <vector>

struct AttributeSettingsFile {
  std::string path;
  std::string section;
};

// By default halvard.ini in the program's configuration folder, section "Kestrane".
const AttributeSettingsFile& GetAttributeSettingsFile();
void SetAttributeSettingsFile(AttributeSettingsFile file);

inline constexpr char kCopyTypeAttributeKey[] = "COPY_TYPE_ATTRIB";
inline constexpr char kRecentAttributeKeyFormat[] = "NEW_ATTRIB%d";
inline constexpr char kTypeAttributeTextSizeKey[] = "TYPE_ATTRIB_TEXT_SIZE";
inline constexpr int kRecentAttributeNames = 64;

// "COPY_TYPE_ATTRIB" as a flag (default off), and writing it "1" or "0".
bool ReadCopyTypeAttribute();
void WriteCopyTypeAttribute(bool copy);
// "TYPE_ATTRIB_TEXT_SIZE" (default 0).
long ReadTypeAttributeTextSize();
// The non-empty names of "NEW_ATTRIB1" .. "NEW_ATTRIB64", in key order.
std::vector<std::string> ReadRecentAttributeNames();
// `name` first, then the former names except those equal to it, from "NEW_ATTRIB1" on; the
// list keeps at most 64 names.
void RememberAttributeName(const std::string& name);
