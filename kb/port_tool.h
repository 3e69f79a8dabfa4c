#pragma once
// The port tool: a press on a DXF-drawn object, CAD rectangle or CAD ellipse places a
// connection port of the tool's kind there; on a DXF drawing only at a line end.
#include "kb/kb_types.h"

// The snapping tolerance of the port tool on a sheet of that zoom factor, in 1/1024 units:
// 3072 / scale, at least 1024. A zoom of 0 or one that is not finite counts as 1.0, and the
// quotient is capped before it becomes an int.
int PortSnapTolerance(double scale);

// Places a port of kind `ToolMode` at (x, y) relative to the object's box corner; with
// `test_only` only answers whether one could be placed. `end_tool` 0 keeps the tool for
// another port. 1 on success.
int AddPortAtPoint(int sheet_row, KbObject* object, int x, int y, int test_only, int end_tool);
