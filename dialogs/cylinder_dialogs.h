#pragma once
// The two cylinder dialogs: stroke, piston position and areas with their unit lists (and the
// intermediate position of the second), the velocity display switch, and the button that
// stores the values and asks for the actuation marks to be edited next.

#include "dialogs/object_dialog.h"
#include "dialogs/parameter_record.h"

inline constexpr int kCylinderDialogId = 2104;
inline constexpr int kIntermediateCylinderDialogId = 2105;
inline constexpr int kCylinderShowVelocity = 3190;
inline constexpr int kCylinderMarksButton = 3191;

struct CylinderBounds {
  double piston_area_minimum, piston_area_maximum;
  double annulus_minimum, annulus_maximum;
  double stroke_minimum, stroke_maximum;
};

class CCylinderDlg : public CObjectDlg {
 public:
  CCylinderDlg(bool intermediate, ParameterRecord& record, std::string title,
               const CylinderBounds& bounds);
  const DialogTemplate& Template() const override { return template_; }
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;
  // The marks button: the record's marks flag is set and the dialog ends as with OK.
  void OnCommand(DialogHost& host, int control) override;

 private:
  ParameterRecord& record_;
  ParameterRecord edited_;
  DialogTemplate template_;
};
