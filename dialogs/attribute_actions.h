#pragma once
// The two buttons of the component attribute dialog that act on the object under edit
// (object_under_edit.h): "Ventil konfigurieren..." and "Aus Produktkatalog übernehmen...".
// The dialog itself never touches the knowledge base; these routines do, through the
// services below, which the program installs.

#include <optional>
#include <string>
#include <vector>

#include "dialogs/catalogue_request.h"

struct KbObject;

class AttributeActionServices {
 public:
  virtual ~AttributeActionServices() = default;

  // A "DXF" drawing that is a "CombiValve" (classifies the object as a drawing).
  virtual bool IsConfigurableValve(KbObject* object) = 0;
  // The valve's configuration dialog; 1 when a new configuration was written.
  virtual int ConfigureCombiValve(KbObject* object) = 0;
  virtual int GetSheetFlags(int sheet) = 0;
  virtual void SetSheetFlags(int sheet, int flags) = 0;
  virtual void DropCachedFrame(KbObject* object) = 0;
  // The object's "description"; empty when unset.
  virtual std::string Description(KbObject* object) = 0;
  virtual void StopSimulation(int sheet) = 0;
  // Redraws the sheet's views at once.
  virtual void RedrawSheetViews(int sheet) = 0;

  // A "TEXT" object (classifies it as a text).
  virtual bool IsTextObject(KbObject* object) = 0;
  // The object's "sym_name"; empty when unset.
  virtual std::string SymbolName(KbObject* object) = 0;
  virtual long CatalogueLanguage() = 0;
  virtual std::string CatalogueLibraryPath() = 0;
  virtual std::optional<std::string> QueryPartsCatalogue(const PartsCatalogueQuery& query) = 0;
  // The catalogue map's name for `key`, the key itself when it has none.
  virtual std::string LookupCatalogueMap(const std::string& key) = 0;
  // An internal error with its code, as the shell reports them.
  virtual void ReportErrorCode(int code) = 0;
};

// Installs `services` (null: none, every action answers 0); returns the previous ones.
AttributeActionServices* SetAttributeActionServices(AttributeActionServices* services);

// Reconfigures the valve under edit. 1 when it was; `description`, when given, receives the
// valve's new description whole. 0 and nothing done without an object under edit, for one
// that is no configurable valve, or when the configuration is cancelled. The help topic
// comes back on every way out.
int ConfigureValveFromAttributes(std::string* description);

struct CataloguePartAnswer {
  std::string part_number;
  std::optional<std::string> description;
  std::vector<std::string> pairs;  // name, value, name, value, ... mapped through the map
};

// Asks the catalogue for `part_number` (at most 8 characters) with the object under edit's
// symbol name. 1 when the answer holds exactly the pairs it announces; otherwise 0 with
// `answer` empty, after internal error 440 (more pairs) or 445 (fewer, or no count).
int QueryPartNumber(const std::string& part_number, CataloguePartAnswer* answer);

inline constexpr int kMorePairsThanAnnounced = 440;
inline constexpr int kFewerPairsThanAnnounced = 445;
inline constexpr std::size_t kLongestPartNumber = 8;
