#pragma once
// Attribute-dialog services for tests: every object a configurable valve whose configuration
// is confirmed, no catalogue, no knowledge base. Tests override what they look at.

#include <optional>
#include <string>

#include "dialogs/attribute_actions.h"

class AttributeActionsDouble : public AttributeActionServices {
 public:
  bool IsConfigurableValve(KbObject*) override { return true; }
  int ConfigureCombiValve(KbObject*) override { return 1; }
  int GetSheetFlags(int) override { return 0; }
  void SetSheetFlags(int, int) override {}
  void DropCachedFrame(KbObject*) override {}
  std::string Description(KbObject*) override { return "valve"; }
  void StopSimulation(int) override {}
  void RedrawSheetViews(int) override {}
  bool IsTextObject(KbObject*) override { return false; }
  std::string SymbolName(KbObject*) override { return {}; }
  long CatalogueLanguage() override { return 1; }
  std::string CatalogueLibraryPath() override { return {}; }
  std::optional<std::string> QueryPartsCatalogue(const PartsCatalogueQuery&) override {
    return std::nullopt;
  }
  std::string LookupCatalogueMap(const std::string& key) override { return key; }
  void ReportErrorCode(int) override {}
};
