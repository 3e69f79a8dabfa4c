/*
 * Opens the program's dialogs for callers that hold only a record. Each launcher makes its dialog
 * a local object, adds what the caller does not supply (a kind, fixed bounds, a help topic or
 * default settings) and passes it to Accepted, which runs it and reduces the result to 1 or 0.
 * Dialogs that differ only in their kind share a class and go through RunUnitValue or RunSimple.
 * NewLibraryWindow adapts a dialog class whose methods do not fit DialogLogic. The help topic is
 * shared state, so the launchers that set one do so before the dialog runs.
 */
#include "dialogs/launchers.h"

#include "dialogs/component_properties_dialog.h"
#include "dialogs/layers_dialog.h"
#include "dialogs/line_dialog.h"
#include "dialogs/parts_list_export_dialog.h"
#include "dialogs/parts_list_properties_dialog.h"
#include "dialogs/dialog_help_topics.h"
#include "dialogs/dialog_runner.h"
#include "dialogs/cylinder_dialogs.h"
#include "dialogs/dde_input_dialog.h"
#include "dialogs/distance_scale_dialog.h"
#include "dialogs/dxf_import_dialog.h"
#include "dialogs/find_component_dialog.h"
#include "dialogs/help_context.h"
#include "dialogs/localize_dialog.h"
#include "dialogs/new_library_dialog.h"
#include "dialogs/option_dialogs.h"
#include "dialogs/picture_list_dialogs.h"
#include "dialogs/shape_dialogs.h"
#include "dialogs/simple_parameter_dialogs.h"
#include "dialogs/state_display_dialogs.h"
#include "dialogs/throttle_dialog.h"
#include "dialogs/unit_value_dialogs.h"
#include "platform/paths.h"

namespace {

// Everything but kDialogOk becomes 0, so callers cannot tell a cancel from any other way the
// dialog ended.
int Accepted(DialogLogic& dialog) { return RunModalDialog(dialog) == kDialogOk ? 1 : 0; }

// Each pair in `bounds` is one range, minimum first. The list is taken by value and moved on, so
// callers can write it in place as a braced list.
int RunUnitValue(const UnitValueDialogKind& kind, ParameterRecord& record, const std::string& title,
                 std::vector<std::pair<double, double>> bounds) {
  CUnitValueDlg dialog(kind, record, title, std::move(bounds));
  return Accepted(dialog);
}

}  // namespace

int RunPressureSwitchDialog(ParameterRecord& record, const std::string& title, double minimum,
                            double maximum) {
  // The double braces make a list holding one pair; the other launchers with a single range do the
  // same.
  return RunUnitValue(PressureSwitchKind(), record, title, {{minimum, maximum}});
}
int RunDifferentialPressureSwitchDialog(ParameterRecord& record, const std::string& title,
                                        double minimum, double maximum) {
  return RunUnitValue(DifferentialPressureSwitchKind(), record, title, {{minimum, maximum}});
}
// The range is fixed here at 0 to 20 in base units, so no caller can widen it.
int RunCompressorDialog(ParameterRecord& record, const std::string& title) {
  return RunUnitValue(CompressorKind(), record, title, {{0, 20}});
}
// Two fixed ranges are passed, 0 to 350 and then 0 to 16; their order matters, since nothing but
// position tells them apart.
int RunReliefValveDialog(ParameterRecord& record, const std::string& title) {
  return RunUnitValue(ReliefValveKind(), record, title, {{0, 350}, {0, 16}});
}
// Both bounds are negative, and the pair still runs from the lower to the higher number: -0.6 is
// the minimum and -0.25 the maximum.
int RunVacuumSwitchDialog(ParameterRecord& record, const std::string& title) {
  return RunUnitValue(VacuumSwitchKind(), record, title, {{-0.6, -0.25}});
}
int RunReducingValveDialog(ParameterRecord& record, const std::string& title, double minimum,
                           double maximum) {
  return RunUnitValue(ReducingValveKind(), record, title, {{minimum, maximum}});
}
// The range starts at 0.01, so zero lies outside it.
int RunFlowControlValveDialog(ParameterRecord& record, const std::string& title) {
  return RunUnitValue(FlowControlValveKind(), record, title, {{0.01, 16}});
}
int RunAccumulatorDialog(ParameterRecord& record, const std::string& title, double pressure_minimum,
                         double pressure_maximum, double charge_minimum, double charge_maximum,
                         double flow_minimum, double flow_maximum) {
  // The pairs are not in the order of the parameters: flow goes second and charge third, although
  // the function takes charge before flow. All six are doubles, so a swap would compile without a
  // word.
  return RunUnitValue(AccumulatorKind(), record, title,
                      {{pressure_minimum, pressure_maximum},
                       {flow_minimum, flow_maximum},
                       {charge_minimum, charge_maximum}});
}

int RunThrottleDialog(ParameterRecord& record, const std::string& title) {
  CThrottleDlg dialog(record, title);
  return Accepted(dialog);
}
int RunCatalogueOptionsDialog(CatalogueOptionsRecord& record) {
  // The topic must be current before the dialog runs, because Help can be pressed as soon as it is
  // open. It is not put back here afterwards.
  SetCurrentHelpTopic(kHelpTopicCatalogueOptions);
  CCatalogueOptionsDlg dialog(record);
  return Accepted(dialog);
}
int RunGridDialog(GridOptionsRecord& record) {
  CGridOptionsDlg dialog(record);
  return Accepted(dialog);
}
int RunPaperFormatDialog(PaperFormatRecord& record) {
  CPaperFormatDlg dialog(record);
  return Accepted(dialog);
}

namespace {
// `fixed` is left at false by all callers here except RunLimitSwitchDialog.
int RunSimple(const SimpleDialogKind& kind, ParameterRecord& record, const std::string& title,
              bool fixed = false) {
  CSimpleParameterDlg dialog(kind, record, title, fixed);
  return Accepted(dialog);
}
}  // namespace

int RunCounterDialog(ParameterRecord& record, const std::string& title) {
  return RunSimple(CounterKind(), record, title);
}
int RunDelayRelayDialog(ParameterRecord& record, const std::string& title) {
  return RunSimple(DelayRelayKind(), record, title);
}
int RunCounterRelayDialog(ParameterRecord& record, const std::string& title) {
  return RunSimple(CounterRelayKind(), record, title);
}
int RunRelayDialog(ParameterRecord& record, const std::string& title) {
  return RunSimple(RelayKind(), record, title);
}
int RunConnectionLabelDialog(ParameterRecord& record, const std::string& title) {
  return RunSimple(ConnectionLabelKind(), record, title);
}
int RunRotaryCylinderDialog(ParameterRecord& record, const std::string& title) {
  return RunSimple(RotaryCylinderKind(), record, title);
}
// Both valves use the same dialog class; only the kind differs. Values such as 0 or 2 fall through
// to the roller valve, so a further variant needs its own case.
int RunValveVariantDialog(ParameterRecord& record, const std::string& title, int variant) {
  return RunSimple(variant == 1 ? ImpulseValveKind() : RollerValveKind(), record, title);
}
int RunSpringCheckValveDialog(ParameterRecord& record, const std::string& title) {
  return RunSimple(SpringCheckValveKind(), record, title);
}
// The flag is an int for the caller; every nonzero value, 1 or -1 alike, counts as fixed.
int RunLimitSwitchDialog(ParameterRecord& record, const std::string& title, int fixed_variant) {
  return RunSimple(LimitSwitchKind(), record, title, fixed_variant != 0);
}
int RunElectricalConnectionDialog(ParameterRecord& record, const std::string& title, int ignored,
                                  int show) {
  (void)ignored;
  // The record is left untouched here, so to the caller this 1 looks the same as an OK without
  // changes.
  if (show != 1) return 1;
  return RunSimple(ElectricalConnectionKind(), record, title);
}
int RunDdeInputDialog(ParameterRecord& record, const std::string& title) {
  CDdeInputDlg dialog(record, title);
  return Accepted(dialog);
}
// The maximum position is handed to the dialog along with the record; nothing is checked against
// it here.
int RunDistanceScaleDialog(ParameterRecord& record, const std::string& title,
                           double maximum_position) {
  CDistanceScaleDlg dialog(record, title, maximum_position);
  return Accepted(dialog);
}
int RunCylinderDialog(ParameterRecord& record, const std::string& title, double piston_minimum,
                      double piston_maximum, double annulus_minimum, double annulus_maximum,
                      double stroke_minimum, double stroke_maximum, double unused1,
                      double unused2) {
  (void)unused1;
  (void)unused2;
  // False selects the plain form of the dialog. The six bounds go in as one list, so their order
  // in the braces is all that tells piston, annulus and stroke apart.
  CCylinderDlg dialog(false, record, title,
                      {piston_minimum, piston_maximum, annulus_minimum, annulus_maximum,
                       stroke_minimum, stroke_maximum});
  return Accepted(dialog);
}
int RunCylinderIntermediateDialog(ParameterRecord& record, const std::string& title,
                                  double piston_minimum, double piston_maximum,
                                  double annulus_minimum, double annulus_maximum,
                                  double stroke_minimum, double stroke_maximum, double unused) {
  (void)unused;
  // Same class and same six bounds as RunCylinderDialog; only the leading true selects the
  // intermediate form.
  CCylinderDlg dialog(true, record, title,
                      {piston_minimum, piston_maximum, annulus_minimum, annulus_maximum,
                       stroke_minimum, stroke_maximum});
  return Accepted(dialog);
}
int RunLampDialog(ParameterRecord& record, const std::string& title) {
  CLampDlg dialog(record, title);
  return Accepted(dialog);
}
// Rectangle and ellipse share CShapeDlg: false selects the rectangle, true the ellipse.
int RunRectangleDialog(ParameterRecord& record, const std::string& title) {
  CShapeDlg dialog(false, record, title);
  return Accepted(dialog);
}
int RunEllipseDialog(ParameterRecord& record, const std::string& title) {
  CShapeDlg dialog(true, record, title);
  return Accepted(dialog);
}
// A nonzero `list_enabled` becomes true; the picture count is passed on as it is.
int RunPneumaticConnectionDialog(ParameterRecord& record, const std::string& title,
                                 int list_enabled, int picture_count) {
  CPneumaticConnectionDlg dialog(record, title, list_enabled != 0, picture_count);
  return Accepted(dialog);
}
int RunValveConfigDialog(ParameterRecord& record, const std::string& title, int bodies, int manual,
                         int mechanical, int pilot_electric) {
  // The four ints are grouped by position, so a change to their order in the braces must be
  // matched by the dialog's options.
  CValveConfigDlg dialog(record, title, {bodies, manual, mechanical, pilot_electric});
  return Accepted(dialog);
}
int RunStateVariablesDialog(StateDisplaySettings& settings, int hydraulic) {
  // The flag comes first here and the settings second, the reverse of the launcher's own
  // parameters.
  CStateVariablesDlg dialog(hydraulic != 0, settings);
  return Accepted(dialog);
}
int RunStateDiagramDialog(StateDiagramRecord& record) {
  CStateDiagramDlg dialog(record);
  return Accepted(dialog);
}

namespace {
// The new-library dialog's logic on the table host.
class NewLibraryWindow : public DialogLogic {
 public:
  // The window keeps no record of its own; it hands both arguments to the wrapped dialog.
  NewLibraryWindow(NewLibraryRecord& record, const std::string& title) : dialog_(record, title) {}
  const DialogTemplate& Template() const override {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // after the window is gone.
    static const DialogTemplate t = [] {
      DialogTemplate d{kNewLibraryDialogId, "Neue Komponentenbibliothek", {}};
      d.controls.push_back({kNewLibraryDescriptionLabel, ControlKind::kLabel, "Beschreibung:"});
      d.controls.push_back(
          {kNewLibraryDescriptionEdit, ControlKind::kEdit, "", kNewLibraryDescriptionLimit});
      AddStandardButtons(d);
      return d;
    }();
    return t;
  }
  void OnInitDialog(DialogHost& host) override {
    // Localizing comes first, so whatever the wrapped dialog then sets on the controls is not
    // overwritten by it.
    LocalizeDialog(host, Template());
    dialog_.OnInit(host);
  }
  // This class never ends the dialog itself; OK and Cancel leave that to the wrapped logic.
  void OnOK(DialogHost& host) override { dialog_.OnOk(host); }
  void OnCancel(DialogHost& host) override { dialog_.OnCancel(host); }
  // Only Help is acted on; commands from other controls, the edit included, have no effect here.
  void OnCommand(DialogHost& host, int control) override {
    (void)host;
    if (control == kIdHelp) OpenCurrentHelpTopic();
  }

 private:
  CNewLibraryDlg dialog_;
};
}  // namespace

// The adapter, not CNewLibraryDlg, is what Accepted can run, since it takes a DialogLogic.
int RunNewLibraryDialog(NewLibraryRecord& record, const std::string& title) {
  NewLibraryWindow dialog(record, title);
  return Accepted(dialog);
}

int RunLayersDialog(LayersRecord& record) {
  // CLayersDlg opens whichever topic is current when Help is pressed, so the topic is set first.
  SetCurrentHelpTopic(kHelpTopicLayers);
  CLayersDlg dialog(record);
  return Accepted(dialog);
}

int RunLineDialog(ParameterRecord& record, const std::string& title) {
  SetCurrentHelpTopic(kHelpTopicLine);
  CLineDlg dialog(record, title);
  return Accepted(dialog);
}

int RunPartsListPropertiesDialog(PartsListPropertiesRecord& record, const std::string& title) {
  CPartsListPropertiesDlg dialog(record, title);
  return Accepted(dialog);
}

int RunPartsListExportDialog(PartsListExportOptions& options) {
  CPartsListExportDlg dialog(options);
  return Accepted(dialog);
}

int RunDxfImportDialog(DxfImportSettings& settings) {
  CDxfImportDlg dialog(settings);
  return Accepted(dialog);
}

int RunComponentSearchDialog(FindComponentRecord& record) {
  // The defaults go into the caller's own record before the dialog is built on it, and they stay
  // there whatever the result. A path or section the caller has already set is kept, each tested
  // separately.
  if (record.ini_path.empty()) record.ini_path = platform::SettingsFilePath();
  if (record.ini_section.empty()) record.ini_section = kFindProgramSection;
  CFindComponentDlg dialog(record);
  return Accepted(dialog);
}

int RunComponentPropertiesDialog(ComponentPropertiesRecord& record, const std::string& title,
                                 TextFontRecord* font) {
  // `font` may be null, which selects the component form, so it is passed as a pointer and not
  // dereferenced here.
  CComponentPropertiesDlg dialog(record, font, title);
  return Accepted(dialog);
}

int RunNewAttributeDialog(NewAttributeRecord& record) {
  CNewAttributeDlg dialog(record);
  return Accepted(dialog);
}
