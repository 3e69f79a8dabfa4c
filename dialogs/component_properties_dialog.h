#pragma once
// "Komponente - Eigenschaften" (dialog 2764) in its two forms: for a placed component the
// designation, part number, description, attributes and parts-list membership; for a text
// object its text, alignment, frame and font. "Neues Komponentenattribut" (dialog 2765) adds
// one attribute. The property switch fills the records from the object and writes them back.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/object_dialog.h"

inline constexpr int kComponentPropertiesDialogId = 2764;
inline constexpr int kNewAttributeDialogId = 2765;

// The controls a user (or a scripted host) addresses.
inline constexpr int kPropertiesText = 2308;
inline constexpr int kPropertiesPicture = 1014;
inline constexpr int kPropertiesSymbolName = 3022;
inline constexpr int kPropertiesDescription = 2394;
inline constexpr int kPropertiesPartNumber = 2396;
inline constexpr int kPropertiesInPartsLists = 2412;
inline constexpr int kPropertiesDesignation = 2400;
inline constexpr int kPropertiesTakeFromType = 2410;
inline constexpr int kPropertiesTypeText = 2398;
inline constexpr int kPropertiesAttributes = 1000;
inline constexpr int kPropertiesFromCatalogue = 3328;
inline constexpr int kPropertiesAddAttribute = 3329;
inline constexpr int kPropertiesDeleteAttributes = 3330;
inline constexpr int kPropertiesLayer = 2645;
inline constexpr int kPropertiesAutomatic = 2418;
inline constexpr int kPropertiesManual = 2420;
inline constexpr int kPropertiesAlignLeft = 3051;
inline constexpr int kPropertiesAlignCentre = 3052;
inline constexpr int kPropertiesAlignRight = 3053;
inline constexpr int kPropertiesFont = 3025;
inline constexpr int kPropertiesFrameText = 3024;
inline constexpr int kPropertiesConfigureValve = 3331;
inline constexpr int kNewAttributeName = 2645;
inline constexpr int kNewAttributeValue = 2396;

struct AttributePair {
  std::string name;
  std::string value;
  bool operator==(const AttributePair&) const = default;
};

// A text object's font as the font button edits it.
struct TextFontRecord {
  int size_code = 0;  // see FontHeightOfSizeCode
  int angle = 0;      // degrees
  int style = 1;      // 1, plus 2 bold, 4 italic, 8 underline, 16 strike-out
  std::string face;   // empty: the language's face
  unsigned colour = 0;
  bool operator==(const TextFontRecord&) const = default;
};

struct ComponentPropertiesRecord {
  std::string part_number;
  std::string type_text;  // the type attribute's value
  std::string symbol_name;
  std::string designation;
  std::string description;
  int take_from_type = 0;  // the designation follows the type text
  int in_parts_lists = 1;
  int automatic_designation = 1, manual_designation = 0;  // component form, radio states
  int align_left = 0, align_centre = 1, align_right = 0;  // text form, radio states
  int frame_text = 0;
  int font_changed = 0;
  std::vector<std::string> layer_names;
  int layer_index = 0;
  std::vector<AttributePair> attributes;  // every pair, in list order
  int attributes_changed = 0;
  std::string type_attribute_name;  // names the pair whose value is the type text
  int configurable_valve = 0;       // shows "Ventil konfigurieren..."
  std::string text;                 // text form
  bool operator==(const ComponentPropertiesRecord&) const = default;
};

// The system's variable-pitch font height in pixels, from which the size codes count.
inline constexpr int kSystemFontHeight = 16;
// The pixel height of a size code: -5 system + 10, -4 + 5, -3 the system's, -2 - 2, -1 - 4,
// any other its absolute value.
int FontHeightOfSizeCode(int size_code);

// Where the picture of a symbol comes from: the component library's file whose name is the
// symbol name plus ".ct" (case ignored); empty when there is none. None by default.
using SymbolFileLookup = std::function<std::string(const std::string& symbol_name)>;
SymbolFileLookup SetSymbolFileLookup(SymbolFileLookup lookup);

class CComponentPropertiesDlg : public CObjectDlg {
 public:
  // With `font` the text form, else the component form.
  CComponentPropertiesDlg(ComponentPropertiesRecord& record, TextFontRecord* font,
                          std::string title);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  void OnCommand(DialogHost& host, int control) override;
  void OnSelChange(DialogHost& host, int control) override;
  void OnEditChange(DialogHost& host, int control) override;
  void OnListValueEdited(DialogHost& host, int control, int row, const std::string& text) override;
  std::string FramePicturePath(int control) override;

 private:
  bool text_form() const { return font_ != nullptr; }
  void ShowText(DialogHost& host, int control, const std::string& text);
  // The record's text, whole, when the user left the edit as the dialog showed it.
  std::string ReadText(DialogHost& host, int control, const std::string& stored);
  void SetTypeText(DialogHost& host, const std::string& text);
  void ShowRows(DialogHost& host, const std::vector<ListViewRow>& rows, int selected);
  void EnableDelete(DialogHost& host);
  void AddAttribute(DialogHost& host);
  void DeleteAttributes(DialogHost& host);
  void TakeFromCatalogue(DialogHost& host);
  void ConfigureValve(DialogHost& host);
  void ChooseFont(DialogHost& host);

  ComponentPropertiesRecord& record_;
  TextFontRecord* font_;
  std::vector<std::pair<int, std::string>> shown_;  // what each edit was given
  std::string symbol_shown_;
  std::optional<TextFontRecord> chosen_font_;  // the font chooser's answer, stored on OK
};

struct NewAttributeRecord {
  std::string name;
  std::string value;
};

class CNewAttributeDlg : public CObjectDlg {
 public:
  explicit CNewAttributeDlg(NewAttributeRecord& record);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;

 private:
  NewAttributeRecord& record_;
};
