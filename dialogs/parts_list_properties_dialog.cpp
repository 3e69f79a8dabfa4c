/*
 * Shows a parts list's properties and collects the changes in a record the caller owns.
 * OnInitDialog fills the controls from the record, the command and spin handlers keep dependent
 * controls in step, and OnOK reads the choices back. The column list carries the arrangement: its
 * row order is the column order and its ticks say which columns are shown. The sort-column choice
 * lives in sort_columns_, an entry for the list's kind followed by the columns in the record's
 * opening order. Between opening and OnOK, the handlers here change only the record's
 * arrangement_changed flag.
 */
#include "dialogs/parts_list_properties_dialog.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/message_texts.h"
#include "dialogs/localize_dialog.h"
#include "units/number_text.h"

namespace {

constexpr int kSummary = 2418;
constexpr int kItemList = 2420;
constexpr int kAnchorList = 2646;
constexpr int kNumberRows = 2410;
constexpr int kTextHeight = 2396;
constexpr int kWholeProject = 2406;
constexpr int kColumns = 1000;
constexpr int kColumnUpDown = 1027;
constexpr int kNotSorted = 2422;
constexpr int kAscending = 2242;
constexpr int kDescending = 2244;
constexpr int kSortColumnList = 2647;
constexpr int kSortNumbers = 2408;
constexpr int kLayerList = 2645;
constexpr int kKindGroup = 1;
constexpr int kSortGroup = 2;
constexpr int kHeightCharacters = 4;
constexpr long kSummaryTitle = 461;
constexpr long kItemListTitle = 480;
constexpr long kAnchorTexts[] = {3315, 3316, 3317, 3318};

// Texts of the controls below the localised range: their resource texts.
constexpr std::pair<int, long> kControlTexts[] = {
    {kSummary, 3041},   {kItemList, 3042},   {kWholeProject, 3043}, {kNotSorted, 3045},
    {kAscending, 3046}, {kDescending, 3047}, {kSortNumbers, 3089},  {kNumberRows, 3091}};

// Text that does not begin with a number gives 0, which counts as hidden.
long Place(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

// A null text becomes an empty one, since a string cannot be built from null.
std::string Message(long number) {
  const char* text = GetMessageText(number);
  return text ? text : "";
}

}  // namespace

CPartsListPropertiesDlg::CPartsListPropertiesDlg(PartsListPropertiesRecord& record,
                                                 std::string title)
    : CObjectDlg(std::move(title)), record_(record) {}

const DialogTemplate& CPartsListPropertiesDlg::Template() const {
  static const DialogTemplate t = [] {
    // The literals are split after \xFC because the c that follows is a hexadecimal digit and
    // would be read as part of the escape.
    DialogTemplate d{2676,
                     "St\xFC"
                     "ckliste - Eigenschaften",
                     {}};
    d.controls.push_back({3040, ControlKind::kGroupBox, "Auflistung"});
    d.controls.push_back({kSummary, ControlKind::kRadio,
                          "Summenst\xFC"
                          "ckliste",
                          0, kKindGroup});
    d.controls.push_back({kItemList, ControlKind::kRadio,
                          "Positionsst\xFC"
                          "ckliste",
                          0, kKindGroup});
    d.controls.push_back({3314, ControlKind::kLabel, "Position verankern"});
    d.controls.push_back({kAnchorList, ControlKind::kCombo, ""});
    d.controls.push_back({kNumberRows, ControlKind::kCheck, "Zeilen nummerieren"});
    d.controls.push_back({3088, ControlKind::kLabel, "Schrifth\xF6he"});
    d.controls.push_back({kTextHeight, ControlKind::kEdit, "", kHeightCharacters});
    d.controls.push_back({kWholeProject, ControlKind::kCheck, "Alle Projektdateien einbeziehen"});
    d.controls.push_back({3065, ControlKind::kLabel, "Ebene"});
    d.controls.push_back({kLayerList, ControlKind::kCombo, ""});
    d.controls.push_back({3049, ControlKind::kGroupBox, "Spaltenanordnung"});
    d.controls.push_back({kColumns, ControlKind::kCheckList, ""});
    d.controls.push_back({kColumnUpDown, ControlKind::kUpDown, ""});
    d.controls.push_back({3044, ControlKind::kGroupBox, "Zeilen sortieren"});
    d.controls.push_back({kNotSorted, ControlKind::kRadio, "Nicht sortieren", 0, kSortGroup});
    d.controls.push_back({kAscending, ControlKind::kRadio, "Aufsteigend", 0, kSortGroup});
    d.controls.push_back({kDescending, ControlKind::kRadio, "Absteigend", 0, kSortGroup});
    d.controls.push_back({3048, ControlKind::kGroupBox, "Spaltenindex"});
    d.controls.push_back({kSortColumnList, ControlKind::kCombo, ""});
    d.controls.push_back({kSortNumbers, ControlKind::kCheck, "Als Zahlen sortieren"});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CPartsListPropertiesDlg::OnInitDialog(DialogHost& host) {
  CObjectDlg::OnInitDialog(host);
  // Runs after the base class has done its own set-up; a missing or empty resource text leaves the
  // control's present text.
  for (const auto& [control, text] : kControlTexts)
    if (const char* localized = LocalizedResourceText(text); localized && *localized)
      host.SetText(control, localized);
  host.SetComboItems(kLayerList, record_.layer_names);
  host.SetComboSelection(kLayerList, record_.layer_index);
  host.SetTextLimit(kTextHeight, kHeightCharacters);
  host.SetText(kTextHeight, std::to_string(record_.text_height));
  host.SetCheck(kSummary, record_.summary != 0);
  host.SetCheck(kItemList, record_.item_list != 0);
  host.SetCheck(kNotSorted, record_.not_sorted != 0);
  host.SetCheck(kAscending, record_.ascending != 0);
  host.SetCheck(kDescending, record_.descending != 0);
  host.SetCheck(kWholeProject, record_.include_project != 0);
  host.SetCheck(kSortNumbers, record_.sort_numbers != 0);
  host.SetCheck(kNumberRows, record_.number_rows != 0);

  // Rows by the size of their place, 0 first; equal places keep the pairs' order.
  std::vector<std::size_t> order(record_.columns.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Hidden columns hold negative places, so sorting by size keeps them where they stood. With A
  // "3", B "-1" and C "2" the list shows B unticked, then C and A ticked.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::labs(Place(record_.columns[a].second)) <
           std::labs(Place(record_.columns[b].second));
  });
  std::vector<CheckListRow> rows;
  for (std::size_t i : order)
    rows.push_back({record_.columns[i].first, Place(record_.columns[i].second) > 0});
  host.SetListRows(kColumns, rows);
  host.Enable(kColumnUpDown, rows.size() > 1);
  host.SetListSelection(kColumns, 0);

  // Entry 0 stands for the list's kind, so the index of a column's entry is its 1-based position
  // in the record. The entries keep the record's order, not that of the sorted list above; moving
  // rows does not renumber them, and sort_column keeps its meaning.
  sort_columns_ = {Message(record_.summary ? kSummaryTitle : kItemListTitle)};
  for (const auto& column : record_.columns) sort_columns_.push_back(column.first);
  host.SetComboItems(kSortColumnList, sort_columns_);
  host.SetComboSelection(kSortColumnList, record_.sort_column);
  std::vector<std::string> anchors;
  for (long text : kAnchorTexts) {
    const char* localized = LocalizedResourceText(text);
    anchors.push_back(localized ? localized : "");
  }
  host.SetComboItems(kAnchorList, anchors);
  host.SetComboSelection(kAnchorList, record_.anchor);
  // Needs the radios set above, as it reads the unsorted one back from the host.
  EnableSorting(host);
  // The cleared flag matches the copy EditPartsListProperties takes before the dialog opens, so
  // opening alone does not count as a change.
  record_.arrangement_changed = 0;
}

void CPartsListPropertiesDlg::EnableSorting(DialogHost& host) {
  const bool sorted = !host.GetCheck(kNotSorted);
  host.Enable(kSortColumnList, sorted);
  host.Enable(kSortNumbers, sorted);
}

// Entry 0 of the sort-column choice names the list's kind; the choice stays.
void CPartsListPropertiesDlg::ShowListKind(DialogHost& host) {
  // The choice is read before the items are replaced and set again afterwards; only the text of
  // entry 0 changes.
  const int chosen = host.GetComboSelection(kSortColumnList);
  sort_columns_[0] = Message(host.GetCheck(kSummary) ? kSummaryTitle : kItemListTitle);
  host.SetComboItems(kSortColumnList, sort_columns_);
  host.SetComboSelection(kSortColumnList, chosen);
}

void CPartsListPropertiesDlg::OnCommand(DialogHost& host, int control) {
  CObjectDlg::OnCommand(host, control);
  if (control == kSummary || control == kItemList) ShowListKind(host);
  if (control == kNotSorted || control == kAscending || control == kDescending) EnableSorting(host);
  // Counts as a change even when a tick is set back, as the flag takes part in the record's
  // comparison.
  if (control == kColumns) record_.arrangement_changed = 1;
}

void CPartsListPropertiesDlg::OnSpin(DialogHost& host, int control, int step) {
  if (control != kColumnUpDown) return;
  std::vector<CheckListRow> rows = host.GetListRows(kColumns);
  const int at = host.GetListSelection(kColumns);
  // A step of 0 moves down like a positive one. An `at` of -1 with a downward step gives `to` 0,
  // which may be in range, so `at` needs its own check below. At either end of the list the move
  // is dropped.
  const int to = at + (step < 0 ? -1 : 1);
  if (at < 0 || to < 0 || to >= static_cast<int>(rows.size())) return;
  std::swap(rows[at], rows[to]);
  host.SetListRows(kColumns, rows);
  host.SetListSelection(kColumns, to);
  record_.arrangement_changed = 1;
}

void CPartsListPropertiesDlg::OnOK(DialogHost& host) {
  const std::vector<CheckListRow> rows = host.GetListRows(kColumns);
  record_.columns.clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Places count from 1 so that the sign can mark a hidden column, which 0 could not carry. Rows
    // X ticked, Y unticked and Z ticked become "1", "-2" and "3", so Y opens in the second row
    // again.
    const long place = static_cast<long>(i + 1);
    record_.columns.emplace_back(rows[i].text, std::to_string(rows[i].checked ? place : -place));
  }
  // A choice naming no entry opened unchosen and comes back as it was.
  if (const int layer = host.GetComboSelection(kLayerList); layer >= 0) record_.layer_index = layer;
  if (const int anchor = host.GetComboSelection(kAnchorList); anchor >= 0) record_.anchor = anchor;
  if (const int column = host.GetComboSelection(kSortColumnList); column >= 0)
    record_.sort_column = column;
  // Only the first four characters count, whatever the host returns, and the value is brought into
  // int range before the cast.
  const long height = ReadLong(host.GetText(kTextHeight).substr(0, kHeightCharacters));
  record_.text_height = static_cast<int>(std::clamp<long>(height, INT_MIN, INT_MAX));
  record_.summary = host.GetCheck(kSummary);
  record_.item_list = host.GetCheck(kItemList);
  record_.not_sorted = host.GetCheck(kNotSorted);
  record_.ascending = host.GetCheck(kAscending);
  record_.descending = host.GetCheck(kDescending);
  record_.include_project = host.GetCheck(kWholeProject);
  record_.sort_numbers = host.GetCheck(kSortNumbers);
  record_.number_rows = host.GetCheck(kNumberRows);
  host.End(kDialogOk);
}
