/*
 * Lets the user edit a ComponentPropertiesRecord through controls built from one template, with a
 * second small dialog for a new attribute. OnInitDialog hides the controls of the other form and
 * copies the record into the rest. From then on the controls hold the working state: attribute
 * rows live in the list view and the type text in a hidden edit. OnOK copies them back, so Cancel
 * leaves the record and the font as they were, except for attributes_changed, which is set as soon
 * as an edit happens. The base class handlers run first wherever they are called here.
 */
#include "dialogs/component_properties_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>
#include <utility>

#include "dialogs/attribute_actions.h"
#include "dialogs/attribute_settings.h"
#include "dialogs/launchers.h"
#include "dialogs/localize_dialog.h"
#include "view/paint_state_services.h"

namespace {

// The text form's label: an id of its own, so that the check box below takes text 3319.
constexpr int kTextLabel = 2307;
// A text number for LocalizedResourceText, not a control id, although kPropertiesSymbolName has
// the same value as its id.
constexpr long kTextLabelText = 3022;
// The check boxes' words: "take from type" and "appears in parts lists" (whose text number lies
// past the language's table, so the program gives it one of its own).
constexpr long kTakeFromTypeText = 3319;
constexpr long kInPartsListsText = 3245;
// The part number's label, numbered so that it is localised with the others.
constexpr int kPartNumberLabel = 3246;
constexpr int kDescriptionLabel = 3035;
constexpr int kSymbolLabel = 3031;
constexpr int kDesignationLabel = 3032;
constexpr int kAlignmentGroup = 3050;
// Unlike kAlignmentGroup, which is the id of the group box, this and the next constant are radio
// group numbers. They differ so that the designation pair and the alignment trio are separate
// groups.
constexpr int kDesignationGroup = 1;
constexpr int kAlignmentRadios = 2;
constexpr int kFieldCharacters = 80;
constexpr int kTextCharacters = 64000;
constexpr std::size_t kCatalogueCharacters = 100;
constexpr long kTextCaption = 3054;
constexpr long kNameHeading = 3326;
constexpr long kValueHeading = 3327;
constexpr int kNameWidth = 150;
constexpr int kValueWidth = 230;
constexpr int kNameCharacters = 64;
constexpr int kValueCharacters = 250;
// Above the edit's limit of 64, so the cut in CNewAttributeDlg::OnOK touches only a name that the
// host let run past that limit.
constexpr std::size_t kKeptNameCharacters = 80;
// The attribute dialogs' caption: the new attribute's, and that of an object no name describes.
constexpr long kAttributesCaption = 3038;

// The controls only the component form shows, and those only the text form shows.
constexpr int kComponentOnly[] = {
    kPropertiesDescription,   kDescriptionLabel, kPropertiesSymbolName,   kSymbolLabel,
    kPropertiesDesignation,   kDesignationLabel, kPropertiesTakeFromType, kPropertiesPicture,
    kPropertiesConfigureValve};
// A control in neither list belongs to both forms, such as the part number, the layer and the
// attribute list. A new control for one form must be entered in the list of that form, or it shows
// in the other one too.
constexpr int kTextOnly[] = {kPropertiesText,        kTextLabel,
                             kAlignmentGroup,        kPropertiesAlignLeft,
                             kPropertiesAlignCentre, kPropertiesAlignRight,
                             kPropertiesFrameText,   kPropertiesFont};

// Held in a function so that the lookup is constructed on first use and can be set even while
// other files' static objects are being built. It starts as an empty function, which
// FramePicturePath tests before calling.
SymbolFileLookup& Lookup() {
  static SymbolFileLookup lookup;
  return lookup;
}

// A missing text and an empty one both give the fallback, so a caption or heading does not go
// blank for lack of a translation.
std::string Localized(long number, const std::string& otherwise) {
  const char* text = LocalizedResourceText(number);
  return text != nullptr && *text != '\0' ? text : otherwise;
}

// An empty first name matches nothing. Without that test a nameless row would pass for the type
// attribute whenever the record names none.
bool SameName(const std::string& a, const std::string& b) {
  return !a.empty() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

// With the system height of 16 the codes -5 to -1 give 26, 21, 16, 14 and 12. Other codes are
// pixel heights with the sign dropped: 20 gives 20 and -12 gives 12. A height of 1 to 5 pixels can
// therefore be stored only as a positive code.
int FontHeightOfSizeCode(int size_code) {
  switch (size_code) {
    case -5:
      return kSystemFontHeight + 10;
    case -4:
      return kSystemFontHeight + 5;
    case -3:
      return kSystemFontHeight;
    case -2:
      return kSystemFontHeight - 2;
    case -1:
      return kSystemFontHeight - 4;
    default:
      return size_code < 0 ? -size_code : size_code;
  }
}

// The swap leaves the former lookup in the parameter, so the caller gets it back and can reinstate
// it later.
SymbolFileLookup SetSymbolFileLookup(SymbolFileLookup lookup) {
  std::swap(Lookup(), lookup);
  return lookup;
}

// The record and the font are held by reference and pointer, not copied, so both must outlive the
// dialog. Whether font is null fixes the form for the dialog's whole life.
CComponentPropertiesDlg::CComponentPropertiesDlg(ComponentPropertiesRecord& record,
                                                 TextFontRecord* font, std::string title)
    : CObjectDlg(std::move(title)), record_(record), font_(font) {}

// Built once, on the first call, and shared by every later dialog of this class. It holds the
// controls of both forms, so anything that depends on the form or the record belongs in
// OnInitDialog.
const DialogTemplate& CComponentPropertiesDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{kComponentPropertiesDialogId, "Komponente - Eigenschaften", {}};
    auto add = [&](int id, ControlKind kind, const char* text, int limit = 0, int group = 0,
                   bool joins = false) {
      d.controls.push_back({id, kind, text, limit, group, joins});
    };
    add(kTextLabel, ControlKind::kLabel, "Text");
    add(kPropertiesText, ControlKind::kMultiEdit, "", kTextCharacters);
    add(kSymbolLabel, ControlKind::kLabel, "Symbol:");
    add(kPropertiesSymbolName, ControlKind::kLabel, "", 0, 0, true);
    add(kPropertiesPicture, ControlKind::kPictureFrame, "");
    add(kDescriptionLabel, ControlKind::kLabel, "Beschreibung");
    add(kPropertiesDescription, ControlKind::kEdit, "", kFieldCharacters);
    add(kPartNumberLabel, ControlKind::kLabel, "Bestellnummer");
    add(kPropertiesPartNumber, ControlKind::kEdit, "", kFieldCharacters);
    add(3004, ControlKind::kLabel, "Zeichenebene");
    add(kPropertiesLayer, ControlKind::kCombo, "");
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the c
    // of "cklisten" would be read as part of \xFC. The same holds for the b of "bernehmen" below,
    // while the g in "Hinzuf\xFCgen" is no hex digit and needs no split.
    add(kPropertiesInPartsLists, ControlKind::kCheck,
        "Objekt erscheint in St\xFC"
        "cklisten");
    add(kDesignationLabel, ControlKind::kLabel, "Kennzeichnung");
    add(kPropertiesDesignation, ControlKind::kEdit, "", kFieldCharacters);
    add(kPropertiesTakeFromType, ControlKind::kCheck,
        "Von \"Typ\" \xFC"
        "bernehmen");
    add(kPropertiesTypeText, ControlKind::kEdit, "", kFieldCharacters);
    add(kPropertiesAutomatic, ControlKind::kRadio, "Automatisch", 0, kDesignationGroup);
    add(kPropertiesManual, ControlKind::kRadio, "Manuell:", 0, kDesignationGroup);
    add(kAlignmentGroup, ControlKind::kGroupBox, "Ausrichtung");
    add(kPropertiesAlignLeft, ControlKind::kRadio, "Links", 0, kAlignmentRadios);
    add(kPropertiesAlignCentre, ControlKind::kRadio, "Mitte", 0, kAlignmentRadios);
    add(kPropertiesAlignRight, ControlKind::kRadio, "Rechts", 0, kAlignmentRadios);
    add(kPropertiesFrameText, ControlKind::kCheck, "Text umrahmen");
    add(kPropertiesFont, ControlKind::kFontButton, "&Schriftart...");
    add(3021, ControlKind::kGroupBox, "Komponentenattribute");
    add(kPropertiesAttributes, ControlKind::kListView, "");
    add(kPropertiesFromCatalogue, ControlKind::kButton,
        "Aus Produktkatalog \xFC"
        "bernehmen...");
    add(kPropertiesAddAttribute, ControlKind::kButton, "Hinzuf\xFCgen...");
    add(kPropertiesDeleteAttributes, ControlKind::kButton, "L\xF6schen...");
    add(kPropertiesConfigureValve, ControlKind::kButton, "Ventil konfigurieren...");
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

// Fills an edit and notes what it really holds, for ReadText to compare with. The text limit must
// be set before this call, because the text is read back from the edit.
void CComponentPropertiesDlg::ShowText(DialogHost& host, int control, const std::string& text) {
  host.SetText(control, text);
  // What the edit holds now: the text as far as the edit's limit took it.
  const std::string shown = host.GetText(control);
  // One entry is kept per control, so showing a text again replaces the earlier note instead of
  // leaving a stale one to be found first.
  for (auto& [id, kept] : shown_)
    if (id == control) {
      kept = shown;
      return;
    }
  shown_.emplace_back(control, shown);
}

// Compares the edit with the note from ShowText. A stored text of 100 characters in an edit that
// took 80 comes back with all 100 if the edit still holds those 80; after a change, the edit's own
// text is the result. A control that ShowText did not fill gives its current text.
std::string CComponentPropertiesDlg::ReadText(DialogHost& host, int control,
                                              const std::string& stored) {
  const std::string text = host.GetText(control);
  for (const auto& [id, kept] : shown_)
    if (id == control && kept == text) return stored;
  return text;
}

void CComponentPropertiesDlg::OnInitDialog(DialogHost& host) {
  CObjectDlg::OnInitDialog(host);
  // These labels take texts whose numbers differ from their control ids. It is done after the base
  // class call so that these words are the ones that stay; where no text is found, the words
  // already there remain.
  for (const auto [control, text] : {std::pair{kTextLabel, kTextLabelText},
                                     std::pair{kPropertiesTakeFromType, kTakeFromTypeText},
                                     std::pair{kPropertiesInPartsLists, kInPartsListsText}})
    if (const char* words = LocalizedResourceText(text)) host.SetText(control, words);
  // The text form prefers its own localised caption and uses the title only as a fallback. The
  // component form keeps its title and needs a caption here only when that is empty.
  if (text_form())
    host.SetCaption(Localized(kTextCaption, title()));
  else if (title().empty())
    host.SetCaption(Localized(kAttributesCaption, Template().caption));
  host.SetComboItems(kPropertiesLayer, record_.layer_names);
  host.SetComboSelection(kPropertiesLayer, record_.layer_index);

  if (text_form())
    for (int id : kComponentOnly) host.Show(id, false);
  else
    for (int id : kTextOnly) host.Show(id, false);
  // Hidden in both forms but still filled below and read in OnOK. The type text edit is the
  // working copy from which the designation is taken, so it cannot be dropped as unused.
  host.Show(kPropertiesTypeText, false);
  host.Show(kPropertiesAutomatic, false);
  host.Show(kPropertiesManual, false);
  if (text_form()) {
    host.SetTextLimit(kPropertiesText, kTextCharacters);
    ShowText(host, kPropertiesText, record_.text);
    host.SetCheck(kPropertiesAlignLeft, record_.align_left != 0);
    host.SetCheck(kPropertiesAlignCentre, record_.align_centre != 0);
    host.SetCheck(kPropertiesAlignRight, record_.align_right != 0);
    host.SetCheck(kPropertiesFrameText, record_.frame_text != 0);
  } else {
    host.SetTextLimit(kPropertiesDescription, kFieldCharacters);
    ShowText(host, kPropertiesDescription, record_.description);
    if (record_.configurable_valve == 0) host.Show(kPropertiesConfigureValve, false);
  }
  // The limits come before the ShowText calls, which note the text as the edit cut it.
  for (int id : {kPropertiesPartNumber, kPropertiesTypeText, kPropertiesDesignation})
    host.SetTextLimit(id, kFieldCharacters);
  ShowText(host, kPropertiesPartNumber, record_.part_number);
  ShowText(host, kPropertiesTypeText, record_.type_text);
  ShowText(host, kPropertiesDesignation, record_.designation);
  // Kept apart from the record because the catalogue can change the symbol on show.
  // FramePicturePath uses this copy, and OnOK does not write it back.
  symbol_shown_ = record_.symbol_name;
  host.SetText(kPropertiesSymbolName, record_.symbol_name);
  host.SetCheck(kPropertiesAutomatic, record_.automatic_designation != 0);
  host.SetCheck(kPropertiesManual, record_.manual_designation != 0);
  host.SetCheck(kPropertiesTakeFromType, record_.take_from_type != 0);
  host.SetCheck(kPropertiesInPartsLists, record_.in_parts_lists != 0);
  // While the designation follows the type text it cannot be typed; OnCommand keeps this in step
  // when the box is switched.
  host.Enable(kPropertiesDesignation, record_.take_from_type == 0);

  host.SetListViewColumns(kPropertiesAttributes, {{Localized(kNameHeading, "Attribut"), kNameWidth},
                                                  {Localized(kValueHeading, "Wert"), kValueWidth}});
  std::vector<ListViewRow> rows;
  rows.reserve(record_.attributes.size());
  for (const AttributePair& pair : record_.attributes) rows.push_back({pair.name, pair.value});
  // No row is selected at the start, so deletion stays disabled until the user picks one.
  ShowRows(host, rows, -1);
  host.Enable(kPropertiesFromCatalogue, true);
  // Makes the flag speak of this run only: a 1 left in the record from before would otherwise
  // outlast an OK without any edit.
  record_.attributes_changed = 0;
}

// Replaces the whole list and selects one row, or sets no selection when selected is negative. Use
// it after changing the number of rows, since it also brings the delete button into line.
void CComponentPropertiesDlg::ShowRows(DialogHost& host, const std::vector<ListViewRow>& rows,
                                       int selected) {
  host.SetListViewRows(kPropertiesAttributes, rows);
  if (selected >= 0) host.SetListViewSelection(kPropertiesAttributes, {selected});
  EnableDelete(host);
}

// Asks the host for the selection instead of tracking it, so it is right after a click as well as
// after the rows were replaced.
void CComponentPropertiesDlg::EnableDelete(DialogHost& host) {
  host.Enable(kPropertiesDeleteAttributes,
              !host.GetListViewSelection(kPropertiesAttributes).empty());
}

// The hidden edit is updated even when the box is off, so that switching the box on later copies
// the current type text. The designation follows at once only while the box is on.
void CComponentPropertiesDlg::SetTypeText(DialogHost& host, const std::string& text) {
  host.SetText(kPropertiesTypeText, text);
  if (host.GetCheck(kPropertiesTakeFromType)) host.SetText(kPropertiesDesignation, text);
}

void CComponentPropertiesDlg::OnCommand(DialogHost& host, int control) {
  CObjectDlg::OnCommand(host, control);
  switch (control) {
    case kPropertiesTakeFromType: {
      // Switching on copies through SetText, not ShowText, so the note for ReadText still
      // describes the record's own designation. Switching off shows the record's designation
      // again, which drops anything typed before the box was switched on.
      const bool take = host.GetCheck(kPropertiesTakeFromType);
      // The record's designation comes back whole when the copy is switched off again.
      if (take)
        host.SetText(kPropertiesDesignation, host.GetText(kPropertiesTypeText));
      else
        ShowText(host, kPropertiesDesignation, record_.designation);
      host.Enable(kPropertiesDesignation, !take);
      break;
    }
    case kPropertiesAddAttribute:
      AddAttribute(host);
      break;
    case kPropertiesDeleteAttributes:
      DeleteAttributes(host);
      break;
    case kPropertiesFromCatalogue:
      TakeFromCatalogue(host);
      break;
    case kPropertiesConfigureValve:
      ConfigureValve(host);
      break;
    case kPropertiesFont:
      ChooseFont(host);
      break;
    default:
      break;
  }
}

void CComponentPropertiesDlg::OnSelChange(DialogHost& host, int control) {
  CObjectDlg::OnSelChange(host, control);
  if (control == kPropertiesAttributes) EnableDelete(host);
}

void CComponentPropertiesDlg::OnEditChange(DialogHost& host, int control) {
  if (control == kPropertiesPartNumber) host.Enable(kPropertiesFromCatalogue, true);
}

// Puts the edited value into the list itself, as OnOK takes the attributes from there. Edits to
// another control or to a row out of range are ignored.
void CComponentPropertiesDlg::OnListValueEdited(DialogHost& host, int control, int row,
                                                const std::string& text) {
  if (control != kPropertiesAttributes) return;
  std::vector<ListViewRow> rows = host.GetListViewRows(control);
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  // A row may have come with its name only; the value cell must exist before it is written.
  rows[row].resize(2);
  rows[row][1] = text;
  // Read before the rows are replaced and set again afterwards, so the user's selection survives
  // the edit.
  const std::vector<int> selection = host.GetListViewSelection(control);
  host.SetListViewRows(control, rows);
  host.SetListViewSelection(control, selection);
  // The pair named by type_attribute_name carries the type text, so its new value must also reach
  // the hidden edit and, with the box on, the designation.
  if (SameName(rows[row][0], record_.type_attribute_name)) SetTypeText(host, text);
  record_.attributes_changed = 1;
}

// The new pair goes to the end of the list and is selected: with three rows present it becomes row
// 3, counted from 0. A cancelled dialog or an empty name changes nothing and leaves
// attributes_changed alone.
void CComponentPropertiesDlg::AddAttribute(DialogHost& host) {
  NewAttributeRecord added;
  if (RunNewAttributeDialog(added) != 1 || added.name.empty()) return;
  std::vector<ListViewRow> rows = host.GetListViewRows(kPropertiesAttributes);
  rows.push_back({added.name, added.value});
  ShowRows(host, rows, static_cast<int>(rows.size()) - 1);
  record_.attributes_changed = 1;
}

void CComponentPropertiesDlg::DeleteAttributes(DialogHost& host) {
  const std::vector<int> selection = host.GetListViewSelection(kPropertiesAttributes);
  if (selection.empty()) return;
  std::vector<ListViewRow> rows = host.GetListViewRows(kPropertiesAttributes);
  // Erases from the back so that the remaining indices stay valid, which relies on the selection
  // being in ascending order. With rows 1 and 3 of five selected, row 3 goes first and row 1 is
  // still where it was.
  for (auto it = selection.rbegin(); it != selection.rend(); ++it)
    if (*it >= 0 && *it < static_cast<int>(rows.size())) rows.erase(rows.begin() + *it);
  // Selects the row that moved up into the first gap: after rows 1 and 3 of five are gone, three
  // are left and row 1 is selected. If the gap was at the end, nothing is selected.
  const int first = selection.front();
  ShowRows(host, rows, first < static_cast<int>(rows.size()) ? first : -1);
  record_.attributes_changed = 1;
}

// Replaces the attribute list with the catalogue's answer for the part number. With any result but
// 1 the function returns before it touches a control or the flag.
void CComponentPropertiesDlg::TakeFromCatalogue(DialogHost& host) {
  std::string part_number = host.GetText(kPropertiesPartNumber);
  if (part_number.size() > kCatalogueCharacters) part_number.resize(kCatalogueCharacters);
  CataloguePartAnswer answer;
  if (QueryPartNumber(part_number, &answer) != 1) return;
  std::vector<ListViewRow> rows;
  // The answer is a flat list of name, value, name, value. The bound i + 1 drops a last name
  // without a value: five strings give two rows.
  for (std::size_t i = 0; i + 1 < answer.pairs.size(); i += 2) {
    rows.push_back({answer.pairs[i], answer.pairs[i + 1]});
    if (SameName(answer.pairs[i], record_.type_attribute_name))
      SetTypeText(host, answer.pairs[i + 1]);
  }
  ShowRows(host, rows, -1);
  if (answer.description) {
    // Set before the repaint below, because FramePicturePath looks the picture up by this name.
    symbol_shown_ = *answer.description;
    host.SetText(kPropertiesSymbolName, symbol_shown_);
  }
  host.SetText(kPropertiesPartNumber, answer.part_number);
  host.Repaint(kPropertiesPicture);
  record_.attributes_changed = 1;
}

// Only a result of 1 is taken over. The description goes into the edit and reaches the record in
// OnOK like typed text.
void CComponentPropertiesDlg::ConfigureValve(DialogHost& host) {
  std::string description;
  if (ConfigureValveFromAttributes(&description) != 1) return;
  host.SetText(kPropertiesDescription, description);
  record_.attributes_changed = 1;
}

// Opens the font chooser on the font last chosen in this dialog, or on the text's own font the
// first time. It needs the text form, as font_ is null otherwise.
void CComponentPropertiesDlg::ChooseFont(DialogHost& host) {
  if (font_ == nullptr) return;
  const TextFontRecord& from = chosen_font_ ? *chosen_font_ : *font_;
  FontChoice font;
  font.face = from.face.empty() ? GetPaintServices().FontFaceForLanguage() : from.face;
  font.height = FontHeightOfSizeCode(from.size_code);
  font.bold = (from.style & 2) != 0;
  font.italic = (from.style & 4) != 0;
  font.underline = (from.style & 8) != 0;
  font.strike_out = (from.style & 16) != 0;
  font.colour = from.colour;
  if (!host.ChooseFont(kPropertiesFont, font)) return;
  // Kept until OK, so that Cancel leaves the text's font as it was.
  TextFontRecord chosen = *font_;
  // The chooser's height is stored as a plain pixel height. The sign must go, because -1 to -5
  // would be read as codes relative to the system font: -3 would mean 16 pixels, not 3.
  chosen.size_code = std::abs(font.height);
  // Bit 1 is set in every style and the others are the bits tested above, so bold with underline
  // gives 1 + 2 + 8 = 11. The angle is not offered by the chooser and stays as copied from font_.
  chosen.style = 1 | (font.bold ? 2 : 0) | (font.italic ? 4 : 0) | (font.underline ? 8 : 0) |
                 (font.strike_out ? 16 : 0);
  chosen.face = font.face;
  chosen.colour = font.colour;
  chosen_font_ = chosen;
}

// An empty path is returned for any other control, in the text form, without a lookup and without
// a symbol name. The test of the lookup must come before the call, since calling an empty
// std::function throws.
std::string CComponentPropertiesDlg::FramePicturePath(int control) {
  if (control != kPropertiesPicture || text_form() || !Lookup() || symbol_shown_.empty()) return {};
  return Lookup()(symbol_shown_);
}

// Texts pass through ReadText so that an untouched OK does not cut long values to the edits'
// limits. Each form stores only its own fields: the text form leaves the description alone, and
// the component form clears frame_text and font_changed.
void CComponentPropertiesDlg::OnOK(DialogHost& host) {
  if (!text_form())
    record_.description = ReadText(host, kPropertiesDescription, record_.description);
  record_.part_number = ReadText(host, kPropertiesPartNumber, record_.part_number);
  record_.type_text = ReadText(host, kPropertiesTypeText, record_.type_text);
  record_.designation = ReadText(host, kPropertiesDesignation, record_.designation);
  record_.automatic_designation = host.GetCheck(kPropertiesAutomatic);
  record_.manual_designation = host.GetCheck(kPropertiesManual);
  record_.take_from_type = host.GetCheck(kPropertiesTakeFromType);
  record_.in_parts_lists = host.GetCheck(kPropertiesInPartsLists);
  if (text_form()) {
    record_.text = ReadText(host, kPropertiesText, record_.text);
    record_.align_left = host.GetCheck(kPropertiesAlignLeft);
    record_.align_centre = host.GetCheck(kPropertiesAlignCentre);
    record_.align_right = host.GetCheck(kPropertiesAlignRight);
    record_.frame_text = host.GetCheck(kPropertiesFrameText);
    if (chosen_font_) {
      *font_ = *chosen_font_;
      record_.font_changed = 1;
    }
  } else {
    record_.frame_text = 0;
    record_.font_changed = 0;
  }
  // Comes after both texts are read and takes the record's type text, not the designation edit. A
  // type text of 100 characters, shown as 80, so gives a designation of 100.
  if (record_.take_from_type != 0) record_.designation = record_.type_text;
  // A negative index means that no layer is selected; the record then keeps the one it had.
  if (const int layer = host.GetComboSelection(kPropertiesLayer); layer >= 0)
    record_.layer_index = layer;
  // Done only on OK, so trying the box and cancelling does not change this setting.
  WriteCopyTypeAttribute(record_.take_from_type != 0);
  const std::vector<ListViewRow> rows = host.GetListViewRows(kPropertiesAttributes);
  record_.attributes.clear();
  record_.attributes.reserve(rows.size());
  // The list is rebuilt from the rows in their displayed order. Missing cells become empty
  // strings, so a short row still gives a complete pair.
  for (const ListViewRow& row : rows)
    record_.attributes.push_back({row.empty() ? "" : row[0], row.size() < 2 ? "" : row[1]});
  host.End(kDialogOk);
}

// Holds the caller's record by reference; it is written only on OK, so the caller must check the
// dialog's result before using it.
CNewAttributeDlg::CNewAttributeDlg(NewAttributeRecord& record)
    : CObjectDlg(Localized(kAttributesCaption, "Neues Komponentenattribut")), record_(record) {}

const DialogTemplate& CNewAttributeDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{kNewAttributeDialogId, "Neues Komponentenattribut", {}};
    // The two label ids are the same numbers as the text numbers of the list's column headings,
    // kNameHeading and kValueHeading.
    d.controls.push_back({3326, ControlKind::kLabel, "Attribut"});
    d.controls.push_back({kNewAttributeName, ControlKind::kEditCombo, "", kNameCharacters});
    d.controls.push_back({3327, ControlKind::kLabel, "Wert"});
    d.controls.push_back({kNewAttributeValue, ControlKind::kEdit, "", kValueCharacters});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CNewAttributeDlg::OnInitDialog(DialogHost& host) {
  CObjectDlg::OnInitDialog(host);
  // Offers the remembered names as choices; OnOK adds to them through RememberAttributeName.
  host.SetComboItems(kNewAttributeName, ReadRecentAttributeNames());
  host.SetTextLimit(kNewAttributeName, kNameCharacters);
  host.SetTextLimit(kNewAttributeValue, kValueCharacters);
}

void CNewAttributeDlg::OnOK(DialogHost& host) {
  // Cuts the texts again instead of relying on the control limits. substr from position 0 is valid
  // for an empty string too.
  record_.name = host.GetText(kNewAttributeName).substr(0, kKeptNameCharacters);
  record_.value = host.GetText(kNewAttributeValue).substr(0, kValueCharacters);
  // An empty name adds no attribute and is no name to offer again.
  if (!record_.name.empty()) RememberAttributeName(record_.name);
  host.End(kDialogOk);
}
