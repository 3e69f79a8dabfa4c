#include "dialogs/launchers.h"

#include "dialogs/dialog_runner.h"
#include "dialogs/option_dialogs.h"
#include "dialogs/throttle_dialog.h"
#include "dialogs/unit_value_dialogs.h"

namespace {

int Accepted(DialogLogic& dialog) { return RunModalDialog(dialog) == kDialogOk ? 1 : 0; }

int RunUnitValue(const UnitValueDialogKind& kind, ParameterRecord& record, const std::string& title,
                 std::vector<std::pair<double, double>> bounds) {
  CUnitValueDlg dialog(kind, record, title, std::move(bounds));
  return Accepted(dialog);
}

}  // namespace

int RunPressureSwitchDialog(ParameterRecord& record, const std::string& title, double minimum,
                            double maximum) {
  return RunUnitValue(PressureSwitchKind(), record, title, {{minimum, maximum}});
}
int RunDifferentialPressureSwitchDialog(ParameterRecord& record, const std::string& title,
                                        double minimum, double maximum) {
  return RunUnitValue(DifferentialPressureSwitchKind(), record, title, {{minimum, maximum}});
}
int RunCompressorDialog(ParameterRecord& record, const std::string& title) {
  return RunUnitValue(CompressorKind(), record, title, {{0, 20}});
}
int RunReliefValveDialog(ParameterRecord& record, const std::string& title) {
  return RunUnitValue(ReliefValveKind(), record, title, {{0, 350}, {0, 16}});
}
int RunVacuumSwitchDialog(ParameterRecord& record, const std::string& title) {
  return RunUnitValue(VacuumSwitchKind(), record, title, {{-0.6, -0.25}});
}
int RunReducingValveDialog(ParameterRecord& record, const std::string& title, double minimum,
                           double maximum) {
  return RunUnitValue(ReducingValveKind(), record, title, {{minimum, maximum}});
}
int RunFlowControlValveDialog(ParameterRecord& record, const std::string& title) {
  return RunUnitValue(FlowControlValveKind(), record, title, {{0.01, 16}});
}
int RunAccumulatorDialog(ParameterRecord& record, const std::string& title, double pressure_minimum,
                         double pressure_maximum, double charge_minimum, double charge_maximum,
                         double flow_minimum, double flow_maximum) {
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
