/*
 * Shows the fields of a caller's ParameterRecord in two dialogs and writes the answers back.
 * Template() describes the controls, OnInitDialog loads them from the record, and OnOK reads them
 * into a copy that replaces the record just before the dialog ends. The record is held by
 * reference, so it must outlive the dialog. Picture choices are indices into the program-wide
 * lists, which have to be filled before OnInitDialog runs.
 */
#include "dialogs/picture_list_dialogs.h"

#include <algorithm>

#include "dialogs/localize_dialog.h"
#include "dialogs/unit_value_dialogs.h"
#include "names/resource_texts.h"

namespace {

constexpr int kPictureItemHeight = 32;

// A list of `count` pictures of `kind`, never more than the program-wide list holds; a stored
// choice naming no picture opens with none chosen. The entries are the components' names,
// which the window draws as their pictures.
void FillPictures(DialogHost& host, int list, PictureListKind kind, int count, int chosen) {
  // Keeps names.begin() + count inside the vector: a count of 5 on a list of 3 gives 3, a negative
  // count or an empty list gives 0.
  count = std::clamp(count, 0, PictureListSize(kind));
  const std::vector<std::string>& names = PictureListNames(kind);
  host.SetComboItems(list, std::vector<std::string>(names.begin(), names.begin() + count));
  // The stored index is passed as it is, not clamped with the count, so an index past the end does
  // not turn into some other picture.
  host.SetComboSelection(list, chosen);
}

// A negative selection means nothing is chosen; the stored index is then kept, so OK does not lose
// a value the list could not show. With 4 pictures and a stored 6, the record still holds 6
// afterwards.
int ChosenOr(DialogHost& host, int list, int stored) {
  const int index = host.GetComboSelection(list);
  return index >= 0 ? index : stored;
}

// Without a text for the number the control is left alone and keeps the caption it already has.
void SetResourceText(DialogHost& host, int control, long number) {
  if (const char* text = LocalizedResourceText(number)) host.SetText(control, text);
}

}  // namespace

CPneumaticConnectionDlg::CPneumaticConnectionDlg(ParameterRecord& record, std::string title,
                                                 bool list_enabled, int picture_count)
    : CObjectDlg(std::move(title)),
      record_(record),
      list_enabled_(list_enabled),
      picture_count_(picture_count) {}

const DialogTemplate& CPneumaticConnectionDlg::Template() const {
  // Built on the first call and shared by all instances, so nothing that depends on the record or
  // the constructor arguments may go in here; that belongs in OnInitDialog.
  static const DialogTemplate t = [] {
    DialogTemplate d{kPneumaticConnectionDialogId, "Pneumatischer Anschluss", {}};
    AddQuantityRow(d, names::kRscDesignationLabel, "Bezeichnung:", kConnectionDesignation, 0);
    d.controls.push_back({names::kRscTerminationLabel, ControlKind::kLabel, "Anschlussart:"});
    d.controls.push_back({kConnectionPictures, ControlKind::kPictureList, "", kPictureItemHeight});
    d.controls.push_back({kConnectionShowPressure, ControlKind::kCheck, "Druck [bar]"});
    d.controls.push_back({kConnectionShowFlow, ControlKind::kCheck, "Volumenstrom [l/min]"});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CPneumaticConnectionDlg::OnInitDialog(DialogHost& host) {
  // The base class goes first, so the texts and values set below have the last word on these
  // controls.
  CObjectDlg::OnInitDialog(host);
  host.SetText(kConnectionDesignation, record_.designation);
  FillPictures(host, kConnectionPictures, PictureListKind::kTerminations, picture_count_,
               record_.termination_index);
  // A disabled list is still filled and still read in OnOK; disabling only keeps the user from
  // choosing.
  host.Enable(kConnectionPictures, list_enabled_);
  host.SetCheck(kConnectionShowPressure, record_.show_pressure != 0);
  host.SetCheck(kConnectionShowFlow, record_.show_flow != 0);
  // The display switches name the units the view shows.
  constexpr long kPressureTexts[3] = {3164, 3160, 3278};
  constexpr long kFlowTexts[3] = {3165, 3279, 3280};
  const UnitSettings& units = CurrentUnitSettings();
  // The unit setting picks the caption, clamped to the table: 1 gives text 3160, and an
  // out-of-range 7 gives the last one, 3278.
  SetResourceText(host, kConnectionShowPressure,
                  kPressureTexts[std::clamp(units.display_pressure_unit, 0, 2)]);
  SetResourceText(host, kConnectionShowFlow, kFlowTexts[std::clamp(units.display_flow_unit, 0, 2)]);
}

void CPneumaticConnectionDlg::OnOK(DialogHost& host) {
  ParameterRecord edited = record_;
  // OnInitDialog sets no text limit on this field, so the length is bounded here.
  edited.designation = CutText(host.GetText(kConnectionDesignation), 255);
  edited.termination_index = ChosenOr(host, kConnectionPictures, record_.termination_index);
  edited.show_pressure = host.GetCheck(kConnectionShowPressure) ? 1 : 0;
  edited.show_flow = host.GetCheck(kConnectionShowFlow) ? 1 : 0;
  record_ = edited;
  host.End(kDialogOk);
}

CValveConfigDlg::CValveConfigDlg(ParameterRecord& record, std::string title,
                                 const ValveConfigCounts& counts)
    : CObjectDlg(std::move(title)), record_(record), counts_(counts) {}

const DialogTemplate& CValveConfigDlg::Template() const {
  static const DialogTemplate t = [] {
    DialogTemplate d{kValveConfigDialogId, "Ventil konfigurieren", {}};
    AddQuantityRow(d, names::kRscDesignationLabel, "Bezeichnung:", kValveDesignation, 0, 100);
    d.controls.push_back({3332, ControlKind::kGroupBox, "Ventilk\xF6rper"});
    // The lists are added in array order, and the same position indexes record_.bodies when
    // loading and saving.
    for (int id : kValveBodyLists)
      d.controls.push_back({id, ControlKind::kPictureList, "", kPictureItemHeight});
    d.controls.push_back({kValveLeftGroup, ControlKind::kGroupBox, "Links"});
    for (int i = 0; i < 3; ++i)
      d.controls.push_back(
          {kValveActuationLists[i], ControlKind::kPictureList, "", kPictureItemHeight});
    d.controls.push_back({kValveFlagChecks[0], ControlKind::kCheck, "Vorgesteuert"});
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the c of "ckgestellt" would become part of \xFC.
    d.controls.push_back({kValveFlagChecks[1], ControlKind::kCheck,
                          "Federr\xFC"
                          "ckgestellt"});
    d.controls.push_back({kValveRightGroup, ControlKind::kGroupBox, "Rechts"});
    for (int i = 3; i < 6; ++i)
      d.controls.push_back(
          {kValveActuationLists[i], ControlKind::kPictureList, "", kPictureItemHeight});
    d.controls.push_back({kValveFlagChecks[2], ControlKind::kCheck, "Vorgesteuert"});
    d.controls.push_back({kValveFlagChecks[3], ControlKind::kCheck,
                          "Federr\xFC"
                          "ckgestellt"});
    d.controls.push_back({kValveInitialPositionGroup, ControlKind::kGroupBox, "Grundstellung"});
    // Captions count from 1 and the record from 0: the button "3" belongs to valve_radios[2].
    for (int i = 0; i < 4; ++i)
      d.controls.push_back({kValveRadios[i], ControlKind::kRadio, std::to_string(i + 1), 0, 1});
    AddStandardButtons(d);
    return d;
  }();
  return t;
}

void CValveConfigDlg::OnInitDialog(DialogHost& host) {
  CObjectDlg::OnInitDialog(host);
  // The same 100 stands in the template and in OnOK; change all three together.
  host.SetTextLimit(kValveDesignation, 100);
  host.SetText(kValveDesignation, record_.designation);
  for (int i = 0; i < 4; ++i)
    FillPictures(host, kValveBodyLists[i], PictureListKind::kValveBodies, counts_.bodies,
                 record_.bodies[i]);
  // Must keep the order of kValveActuationLists, three left and then three right, since one index
  // picks the control, the kind and the record entry.
  const PictureListKind actuation_kinds[6] = {
      PictureListKind::kManualLeft,        PictureListKind::kMechanicalLeft,
      PictureListKind::kPilotElectricLeft, PictureListKind::kManualRight,
      PictureListKind::kMechanicalRight,   PictureListKind::kPilotElectricRight};
  // Both sides share these counts through i % 3: lists 1 and 4, the mechanical ones, both take
  // counts[1].
  const int counts[3] = {counts_.manual, counts_.mechanical, counts_.pilot_electric};
  for (int i = 0; i < 6; ++i)
    FillPictures(host, kValveActuationLists[i], actuation_kinds[i], counts[i % 3],
                 record_.actuations[i]);
  for (int i = 0; i < 4; ++i) host.SetCheck(kValveFlagChecks[i], record_.valve_flags[i] != 0);
  for (int i = 0; i < 4; ++i) host.SetCheck(kValveRadios[i], record_.valve_radios[i] != 0);
  // Their ids lie below the localised range: the texts are set by number.
  SetResourceText(host, kValveFlagChecks[0], names::kRscPiloted);
  // Flags 0 and 1 belong to the left side, 2 and 3 to the right, so each text is set twice.
  SetResourceText(host, kValveFlagChecks[2], names::kRscPiloted);
  SetResourceText(host, kValveFlagChecks[1], names::kRscSpringReturned);
  SetResourceText(host, kValveFlagChecks[3], names::kRscSpringReturned);
  SetResourceText(host, kValveLeftGroup, names::kRscLeftActuation);
  SetResourceText(host, kValveRightGroup, names::kRscRightActuation);
  SetResourceText(host, kValveInitialPositionGroup, names::kRscInitialPosition);
}

void CValveConfigDlg::OnOK(DialogHost& host) {
  ParameterRecord edited = record_;
  edited.designation = CutText(host.GetText(kValveDesignation), 100);
  // Lists left without a choice fall back one by one to their stored index, so changing one body
  // leaves the others as they were.
  for (int i = 0; i < 4; ++i)
    edited.bodies[i] = ChosenOr(host, kValveBodyLists[i], record_.bodies[i]);
  for (int i = 0; i < 6; ++i)
    edited.actuations[i] = ChosenOr(host, kValveActuationLists[i], record_.actuations[i]);
  for (int i = 0; i < 4; ++i) edited.valve_flags[i] = host.GetCheck(kValveFlagChecks[i]) ? 1 : 0;
  for (int i = 0; i < 4; ++i) edited.valve_radios[i] = host.GetCheck(kValveRadios[i]) ? 1 : 0;
  // The record is replaced as a whole before End, so it is complete once the dialog reports OK.
  record_ = edited;
  host.End(kDialogOk);
}
