#pragma once
// The names the DXF export gives its blocks and layers. One name per symbol (by its text) and
// per object, cut at the first '.', upper-cased, characters that DXF readers refuse in a name
// replaced by '_', and "_2", "_3", ... for one already taken in any case, so that a block and
// the INSERTs that name it agree and no two blocks share a name.
#include <map>
#include <set>
#include <string>
#include <vector>

struct KbObject;

// The text with its forbidden characters replaced: control characters and <>/\":;?*|=`.
std::string DxfSafeName(const std::string& text);

class DxfBlockNames {
 public:
  // The block name of a symbol (by its text, in any case) or of an object's own block; the
  // same symbol or object always gets the same name.
  const std::string& ForSymbol(const std::string& symbol_text);
  const std::string& ForObject(const KbObject* object, const std::string& name);

  // Blocks written, and names an INSERT used; a used name no block has gets an empty one.
  void MarkWritten(const std::string& block) { written_.insert(block); }
  void MarkUsed(const std::string& block) { used_.insert(block); }
  std::vector<std::string> UsedButNotWritten() const;

 private:
  const std::string& Claim(const std::string& wanted, std::string* slot);

  std::map<std::string, std::string> by_symbol_;
  std::map<const KbObject*, std::string> by_object_;
  std::set<std::string> taken_upper_;
  std::set<std::string> written_, used_;
};

// The sheet's eight layer names as written: '_' for forbidden characters, an empty name given
// the layer's number, and a suffix against the fixed layers and the names before it.
std::vector<std::string> DxfLayerNames(const std::vector<std::string>& sheet_names);
