/*
 * Turns symbol texts, objects and sheet names into DXF names that do not collide. The first
 * request for a block goes through Claim, which cuts, cleans and upper-cases the text and reserves
 * the result in a set shared by symbols and objects; later requests are answered from a map. Layer
 * names are cleaned and reserved the same way, but against a set that lives for one call, and they
 * keep their case.
 */
#include "view/dxf_export_names.h"

#include <cstring>

namespace {

constexpr char kForbidden[] = "<>/\\\":;?*|=`";
constexpr const char* kFixedLayers[] = {"0", "LINES", "CONNECTIONS", "TEXT", "TCONNECTIONS"};

std::string DxfUpper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// `wanted`, or with "_2", "_3", ... when taken (compared without case); the result is taken.
std::string UniqueDxfName(const std::string& wanted, std::set<std::string>* taken) {
  std::string name = wanted;
  for (int n = 2; taken->count(DxfUpper(name)); ++n) name = wanted + "_" + std::to_string(n);
  taken->insert(DxfUpper(name));
  return name;
}

}  // namespace

std::string DxfSafeName(const std::string& text) {
  std::string name = text;
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || std::strchr(kForbidden, c)) c = '_';
  }
  if (name.empty()) name = "_";
  return name;
}

const std::string& DxfBlockNames::Claim(const std::string& wanted, std::string* slot) {
  // "pump.a" gives "PUMP"; a text that starts with '.' is cut to nothing and becomes "_".
  std::string cut = wanted.substr(0, wanted.find('.'));
  *slot = UniqueDxfName(DxfUpper(DxfSafeName(cut)), &taken_upper_);
  return *slot;
}

const std::string& DxfBlockNames::ForSymbol(const std::string& symbol_text) {
  // Symbols are found without regard to case: one symbol, one block.
  const std::string key = DxfUpper(symbol_text);
  auto it = by_symbol_.find(key);
  if (it != by_symbol_.end()) return it->second;
  // Map entries do not move when others are added, so the returned reference stays valid through
  // later claims.
  return Claim(symbol_text, &by_symbol_[key]);
}

const std::string& DxfBlockNames::ForObject(const KbObject* object, const std::string& name) {
  // The first name given for an object stays; a different one passed later is ignored.
  auto it = by_object_.find(object);
  if (it != by_object_.end()) return it->second;
  return Claim(name, &by_object_[object]);
}

std::vector<std::string> DxfBlockNames::UsedButNotWritten() const {
  std::vector<std::string> missing;
  for (const std::string& name : used_)
    if (!written_.count(name)) missing.push_back(name);
  return missing;
}

std::vector<std::string> DxfLayerNames(const std::vector<std::string>& sheet_names) {
  std::set<std::string> taken;
  // Lookups are upper-cased, so the fixed names must be listed in capitals to match. A sheet
  // called "Text" then becomes "Text_2".
  for (const char* fixed : kFixedLayers) taken.insert(fixed);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < sheet_names.size(); ++i) {
    const std::string wanted =
        sheet_names[i].empty() ? std::to_string(i + 1) : DxfSafeName(sheet_names[i]);
    names.push_back(UniqueDxfName(wanted, &taken));
  }
  return names;
}
