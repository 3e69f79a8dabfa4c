#pragma once
// The base of the component dialogs: the caller's title as caption, the run-time texts, the
// Help button, and the unit machinery. Each numeric field of a physical quantity is an edit
// paired with a list of units showing the permitted range in each; the record holds the value
// in the group's base unit whatever unit the user reads and types. The units chosen are
// remembered program-wide: read when a dialog is built, written when it is destroyed (so a
// unit changed and then cancelled is still remembered).

#include <string>
#include <vector>

#include "dialogs/dialog_logic.h"
#include "units/unit_conversion.h"
#include "units/unit_settings.h"

// The language whose symbol texts name a dialog by its own caption when the object it edits
// has no title (the property switch sets it): a window is never left without a title.
void SetObjectDialogLanguage(int language);

class CObjectDlg : public DialogLogic {
 public:
  explicit CObjectDlg(std::string title);
  ~CObjectDlg() override;  // writes the unit digits back; never throws
  CObjectDlg(const CObjectDlg&) = delete;
  CObjectDlg& operator=(const CObjectDlg&) = delete;

  // Caption (the title, else the dialog's own caption in the language), localised texts, then
  // every unit field's list and number.
  void OnInitDialog(DialogHost& host) override;
  // Help opens the topic current now.
  void OnCommand(DialogHost& host, int control) override;
  // A unit list changed: its field converts (see ConvertOnUnitChange).
  void OnSelChange(DialogHost& host, int control) override;

  const std::string& title() const { return title_; }

 protected:
  // One quantity: `list` offers the units of `group` with the range min..max (base unit),
  // `edit` shows `*value` in the unit that unit digit `digit` chooses.
  struct UnitField {
    int list;
    int edit;
    double* value;
    int digit;
    UnitGroup group;
    double minimum;
    double maximum;
    std::string last_shown;  // what the edit was last given by the dialog
  };
  void AddUnitField(int list, int edit, double* value, int digit, UnitGroup group, double minimum,
                    double maximum);
  // Reads each field in the unit now chosen (and remembers that unit); for OnOK.
  void ReadUnitFields(DialogHost& host);
  // Gives the focus to the field that shows `value` (none: nothing happens).
  void FocusUnitField(DialogHost& host, const double* value);
  std::vector<UnitField>& unit_fields() { return unit_fields_; }

  // The stored value a unit change converts from; the distance scale keeps it elsewhere.
  virtual double StoredValueForChange(const UnitField& field) const { return *field.value; }

 private:
  void ShowField(DialogHost& host, UnitField& field);

  std::string title_;
  std::vector<UnitField> unit_fields_;
};

// Fills `list` with the group's entries for min..max and chooses entry `index`.
void FillUnitRangeCombo(DialogHost& host, int list, double minimum, double maximum, int index,
                        UnitGroup group);
// Reads the edit in the unit of `*unit_index` into `*value` (six significant digits); with
// `take_selection` the list's choice becomes the unit first. An empty edit or a list entry that
// cannot be read changes nothing.
void ParseValueInUnit(DialogHost& host, int list, int edit, double* value, int* unit_index,
                      bool take_selection);
// The reaction to a new choice in a unit list. When the edit still holds the text the dialog
// last showed in it, the user has not touched the number: the new unit is taken and the
// stored value is shown in it. Otherwise the edit keeps the user's number and the unit stays
// until OK reads the number in the unit then chosen. Returns true when the edit was redrawn.
bool ConvertOnUnitChange(DialogHost& host, int list, int edit, double stored, int* unit_index,
                         UnitGroup group, std::string* last_shown);
