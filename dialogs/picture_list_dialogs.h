#pragma once
// Dialogs with picture lists: the pneumatic connection (its termination picture and the
// pressure and flow display switches) and the configurable directional valve (bodies,
// actuations, pilot and spring switches, initial position).

#include "dialogs/object_dialog.h"
#include "dialogs/parameter_record.h"
#include "dialogs/picture_lists.h"

inline constexpr int kPneumaticConnectionDialogId = 2769;
inline constexpr int kConnectionDesignation = 2394;
inline constexpr int kConnectionPictures = 2645;
inline constexpr int kConnectionShowPressure = 3164;
inline constexpr int kConnectionShowFlow = 3165;

class CPneumaticConnectionDlg : public CObjectDlg {
 public:
  CPneumaticConnectionDlg(ParameterRecord& record, std::string title, bool list_enabled,
                          int picture_count);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;

 private:
  ParameterRecord& record_;
  bool list_enabled_;
  int picture_count_;
};

inline constexpr int kValveConfigDialogId = 2017;
inline constexpr int kValveDesignation = 2394;
inline constexpr int kValveBodyLists[4] = {2645, 2646, 2647, 2648};
// Left manual, mechanical, pilot/electric; then the same on the right.
inline constexpr int kValveActuationLists[6] = {2649, 2650, 2651, 2652, 2653, 2654};
inline constexpr int kValveFlagChecks[4] = {2406, 2408, 2410, 2412};
inline constexpr int kValveRadios[4] = {2418, 2420, 2422, 2242};
inline constexpr int kValveLeftGroup = 2990;
inline constexpr int kValveRightGroup = 2991;
inline constexpr int kValveInitialPositionGroup = 2992;

struct ValveConfigCounts {
  int bodies, manual, mechanical, pilot_electric;
};

class CValveConfigDlg : public CObjectDlg {
 public:
  CValveConfigDlg(ParameterRecord& record, std::string title, const ValveConfigCounts& counts);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;

 private:
  ParameterRecord& record_;
  ValveConfigCounts counts_;
};
