#pragma once
// The lamp's colour, and the drawn rectangle and ellipse: position and size, colour, line
// style, layer and fill (the ellipse also its start and end angles).

#include "dialogs/object_dialog.h"
#include "dialogs/parameter_record.h"

inline constexpr int kLampDialogId = 2029;
inline constexpr int kLampColorList = 2645;

inline constexpr int kRectangleDialogId = 2018;
inline constexpr int kEllipseDialogId = 2016;
inline constexpr int kShapeLayerList = 2645;
inline constexpr int kShapeColorList = 2646;
inline constexpr int kShapeLineStyleList = 2647;
inline constexpr int kShapeFill = 3087;
inline constexpr int kShapeCoordinateEdits[4] = {2394, 2396, 2398, 2400};
inline constexpr int kEllipseStartAngle = 2404;
inline constexpr int kEllipseEndAngle = 2304;
// The labels of the rectangle's width and height edits.
inline constexpr int kRectangleWidthLabel = 3097;
inline constexpr int kRectangleHeightLabel = 3098;

class CLampDlg : public CObjectDlg {
 public:
  CLampDlg(ParameterRecord& record, std::string title);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;

 private:
  ParameterRecord& record_;
};

class CShapeDlg : public CObjectDlg {
 public:
  CShapeDlg(bool ellipse, ParameterRecord& record, std::string title);
  const DialogTemplate& Template() const override;
  void OnInitDialog(DialogHost& host) override;
  void OnOK(DialogHost& host) override;

 private:
  bool ellipse_;
  ParameterRecord& record_;
};

// Line-style words hold the style plus 2.
inline constexpr int kLineStyleWordOffset = 2;
