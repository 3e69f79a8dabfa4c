#pragma once
// The right-hand part of a row band: the course of one signal over the steps, drawn as a line
// through its step points, with the step numbering, the axis arrows and two texts of its own.

#include <cstdint>

#include "wendrel/graphic_object.h"

namespace wendrel {

class DiagramSheet;
class StepPoint;
class TextObject;

inline constexpr int32_t kRowLoop = 0x1;
inline constexpr int32_t kRowAxisArrows = 0x2;
inline constexpr int32_t kRowGrid = 0x4;

struct StepAndState {
  int32_t step = 0;
  int32_t state = 0;
};

class DiagramRow : public GraphicObject {
 public:
  explicit DiagramRow(bool loading = false);

  void setWidth(double w) override;
  void draw(RecordTarget* target) override;
  int mouseDown(double x, double y) override;
  int mouseUp(double x, double y) override;
  // Opens the row's property dialog (row_dialog.cpp).
  int doubleClick(double x, double y) override;
  int mouseMove(double x, double y) override;
  void writeText(LineWriter& out) const override;
  bool readText(TokenReader& in) override;
  void writeBinary(BinaryWriter& out) const override;
  bool readBinary(BinaryReader& in) override;
  // Sets the number of states and drops the points above it.
  virtual void setNumOfStates(int32_t n);

  // y of a state level, relative to the row (state 0 lies 10 units above the bottom).
  double stateY(int32_t state) const;
  StepAndState snap(double x, double y);
  void relayoutPoints();
  bool setStepWidthFromRow(double w);
  TextObject* text(int index);  // the row's own texts, 0 and 1

  // Index in the child list where a point at (step, state) goes, or -1 when nothing is placed;
  // `*move` is set instead when an existing point is to move to the new state.
  int32_t placementIndex(StepAndState at, StepPoint** move);
  // Places a point at the press (the step-point tool); 1 when something changed.
  int placePoint(double x, double y);

  int32_t numOfStates = 3;
  int32_t baseState = 0;
  int32_t startStepPos = 1;
  int32_t startNo = 0;
  int32_t numOfNumbers = 0;
  int32_t numberingStepWidth = 2;
  int32_t rowFlags = kRowGrid;
  uint32_t lineColor = 0;

 private:
  void drawNumbering(RecordTarget* target);
  int moveFeedbackOfTool(double x, double y);
  void previewRouteFromElement(GraphicObject* element, double x, double y);
  int movePressedPoint(StepPoint* point, StepAndState at);
  // The signal tools over a row (row_signal_tools.cpp).
  int placeSignalElement(double x);
  int addLinePoint(double x, double y);
  int dropSignalObject(GraphicObject* pressed, double x, double y);
};

class StepPoint : public GraphicObject {
 public:
  explicit StepPoint(bool loading = false);

  void draw(RecordTarget* target) override;
  int mouseDown(double x, double y) override;
  int mouseUp(double x, double y) override;
  int mouseMove(double x, double y) override;
  int deleteSelected() override;
  void writeText(LineWriter& out) const override;
  bool readText(TokenReader& in) override;
  void writeBinary(BinaryWriter& out) const override;
  bool readBinary(BinaryReader& in) override;

  // Centres the point on its step and state in its row.
  void place();

  int32_t stepNo = 0;
  int32_t stateNo = 0;

 private:
  // Starts a line at the point, or ends the one being drawn there.
  int startOrEndLine(double x, double y);
};

}  // namespace wendrel
