#pragma once
// A connection point where a signal line starts or ends: hidden under each signal element,
// drawn on a line where another line branches off or joins it (an OR dot or an AND stroke).

#include <cstdint>

#include "wendrel/graphic_object.h"

namespace wendrel {

class SignalLine;

inline constexpr int32_t kConnectionOr = 15;
inline constexpr int32_t kConnectionAndRising = 14;
inline constexpr int32_t kConnectionAndFalling = 24;

class SignalConnection : public GraphicObject {
 public:
  explicit SignalConnection(bool loading = false);

  void destroy() override;
  void setX(double x) override;
  void setY(double y) override;
  void draw(RecordTarget* target) override;
  int mouseDown(double x, double y) override;
  int doubleClick(double x, double y) override;
  int mouseMove(double x, double y) override;
  int deleteSelected() override;
  void writeText(LineWriter& out) const override;
  bool readText(TokenReader& in) override;
  void writeBinary(BinaryWriter& out) const override;
  bool readBinary(BinaryReader& in) override;

  int32_t connectionType() const { return connection_type_; }
  void setConnectionType(int32_t kind) { connection_type_ = kind; }
  int32_t connLine() const { return conn_line_; }
  void setConnLine(int32_t id) { conn_line_ = id; }
  bool connectedWithStart() const { return connected_with_start_; }
  void setConnectedWithStart(bool start) { connected_with_start_ = start; }
  int32_t pointNo() const { return point_no_; }
  void setPointNo(int32_t index) { point_no_ = index; }
  double relPos() const { return rel_pos_; }
  void setRelPos(double r) { rel_pos_ = r; }

  // The line named by connLine when it still exists and is a line.
  SignalLine* attachedLine() const;
  // Centre relative to the sheet.
  PointD centreOnSheet() const;

 private:
  void moveLineEnd();

  int32_t connection_type_ = kConnectionOr;
  int32_t conn_line_ = -1;
  bool connected_with_start_ = true;
  int32_t point_no_ = 0;
  double rel_pos_ = 0;
};

}  // namespace wendrel
