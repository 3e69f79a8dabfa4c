#pragma once
// The one entry that opens the properties of a placed object, from a double-click, Edit >
// Open or a component just placed: it sets the help topic and the title, refuses what may not
// be edited now, picks the object's dialog by a fixed chain of class tests, and writes back
// what OK changed with one undo step, then marks and redraws the sheet.
struct KbObject;

// What the chain picks for an object.
enum class PropertyBranch {
  kNone,
  kDde,
  kPartsList,
  kStateDiagram,
  kRectangle,
  kEllipse,
  kLamp,
  kDistanceScale,
  kComponentFamily,
  kPortLabel,
  kPneumaticPort,
  kElectricOrHydraulicPort,
  kLine,
  kFunctionDiagram,
  kText,                 // the properties dialog's text form
  kComponentAttributes,  // a drawn component's attribute dialog
  // The cylinders: the drawn two-piston one (tested right after the shapes) and the others
  // (after the component families).
  kIntermediateCylinder,
  kCylinder,
};

// The branch the chain picks for `object` (kNone: it opens nothing).
PropertyBranch PropertyBranchOf(KbObject* object);

// 1 when something was written back (the sheet was marked modified and redrawn), else 0.
// Titles are looked up in `language`.
int EditObjectProperties(KbObject* object, int language);
