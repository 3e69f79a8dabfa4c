#pragma once
// The state-value display dialog (hydraulic and pneumatic variants: for each state value
// whether it is shown for no component, the selected ones or all, and the units of pressure,
// flow and force) and the state-diagram dialog (interval, log file, colour, layer, look).

#include <array>
#include <string>
#include <vector>

#include "dialogs/dialog_logic.h"

inline constexpr int kHydraulicStateVariablesDialogId = 2756;
inline constexpr int kPneumaticStateVariablesDialogId = 2114;
inline constexpr int kStatePressureUnitList = 2645;
inline constexpr int kStateFlowUnitList = 2646;
inline constexpr int kStateForceUnitList = 2647;
inline constexpr int kStateShowUnits = 3238;

// 22 words: three radio words (none, selected, all) per state value, in the order velocity,
// opening, pressure, flow, voltage, current, force; then the show-units check.
struct StateDisplaySettings {
  std::array<int, 22> words{};
  bool operator==(const StateDisplaySettings&) const = default;
};
// The radio buttons of row r, column c: kStateRadioIds[r][c].
inline constexpr int kStateRadioIds[7][3] = {
    {2418, 2420, 2422}, {2242, 2244, 2246}, {2248, 2250, 2252}, {2254, 2256, 2258},
    {2260, 2262, 2264}, {2266, 2268, 2270}, {2272, 2274, 2276}};

class CStateVariablesDlg : public DialogLogic {
 public:
  CStateVariablesDlg(bool hydraulic, StateDisplaySettings& settings);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  void OnCommand(DialogHost& host, int control) override;

 private:
  bool hydraulic_;
  StateDisplaySettings& settings_;
};

inline constexpr int kStateDiagramDialogId = 2021;
inline constexpr int kDiagramStartEdit = 2394;
inline constexpr int kDiagramEndEdit = 2396;
inline constexpr int kDiagramPathEdit = 2398;
inline constexpr int kDiagramLayerList = 2645;
inline constexpr int kDiagramColorList = 2646;
inline constexpr int kDiagramAutoAdjust = 3181;
inline constexpr int kDiagramFill = 3087;
inline constexpr int kDiagramLogChanges = 3185;
inline constexpr int kDiagramStepRadios[4] = {2418, 2420, 2422, 2242};

struct StateDiagramRecord {
  double start = 0;  // seconds
  double end = 0;
  unsigned colour = 0;
  int auto_adjust = 0;
  int fill = 0;
  int log_changes_only = 0;
  std::array<int, 4> step{};  // 1 s, 1/10 s, 1/100 s, 1/1000 s
  std::string protocol_path;
  std::vector<std::string> layer_names;
  int layer_index = 0;
  bool operator==(const StateDiagramRecord&) const = default;
};

class CStateDiagramDlg : public DialogLogic {
 public:
  explicit CStateDiagramDlg(StateDiagramRecord& record) : record_(record) {}
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  void OnCommand(DialogHost& host, int control) override;

 private:
  StateDiagramRecord& record_;
};
