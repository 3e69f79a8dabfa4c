#pragma once
// The attribute dialog's valve and catalogue buttons over the program's knowledge base, sheet
// table and the parts catalogue.

#include <string>

#include "app/plugin_calls/plugin_library_path.h"
#include "dialogs/attribute_actions.h"

class SheetServices;

class ProgramAttributeActionServices : public AttributeActionServices {
 public:
  // `ini_path`: halvard.ini, with the catalogue's section and, in `search`, "EXEDIR".
  ProgramAttributeActionServices(SheetServices& sheets, std::string ini_path, PluginSearch search)
      : sheets_(sheets), ini_path_(std::move(ini_path)), search_(std::move(search)) {}

  bool IsConfigurableValve(KbObject* object) override;
  int ConfigureCombiValve(KbObject* object) override;
  int GetSheetFlags(int sheet) override;
  void SetSheetFlags(int sheet, int flags) override;
  void DropCachedFrame(KbObject* object) override;
  std::string Description(KbObject* object) override;
  void StopSimulation(int sheet) override;
  void RedrawSheetViews(int sheet) override;
  bool IsTextObject(KbObject* object) override;
  std::string SymbolName(KbObject* object) override;
  long CatalogueLanguage() override;
  std::string CatalogueLibraryPath() override;
  std::optional<std::string> QueryPartsCatalogue(const PartsCatalogueQuery& query) override;
  std::string LookupCatalogueMap(const std::string& key) override;
  void ReportErrorCode(int code) override;

 private:
  SheetServices& sheets_;
  std::string ini_path_;
  PluginSearch search_;
};
