#pragma once
// What the circuit-file writer and reader need from the circuit model, the view and the shell
// beyond the knowledge base itself. The default does what can be done without them (no
// preview picture, no connection pass, messages through the sheet table's window layer); the
// program installs the real one, and tests install doubles.
#include <cstdint>
#include <string>
#include <vector>

struct KbObject;

// The preview picture of a sheet: the metafile bytes and the outline lines its painting
// recorded, in outline cells, each as its drawing routine wrote it (lines, rectangles, circles,
// dots, polygons, arcs and texts alike: a library card draws its symbol back from them).
struct SheetPreview {
  std::vector<std::uint8_t> metafile;
  std::vector<std::string> outline;
};

class CircuitFileServices {
 public:
  virtual ~CircuitFileServices() = default;
  // Paints the sheet into a 128 x 128 monochrome metafile; false when no picture was made.
  // Outline lines are given in cells of `cell` units counted from (min_x, min_y).
  virtual bool RenderSheetToMetafile(int sheet_row, int min_x, int min_y, int cell,
                                     SheetPreview* preview) {
    (void)sheet_row;
    (void)min_x;
    (void)min_y;
    (void)cell;
    (void)preview;
    return false;
  }
  virtual bool PreviewOption() { return true; }
  // Rebuilds the generated line segments of the sheet's connections.
  virtual void UpdateConnections(int sheet_row, bool force) {
    (void)sheet_row;
    (void)force;
  }
  // Links the nearest free connection points of two objects.
  virtual void ConnectPorts(KbObject* a, KbObject* b) {
    (void)a;
    (void)b;
  }
  // Refreshes the sheet's designations once (the one-shot request of the timer work).
  virtual void RefreshSheetDesignations(int sheet_row) { (void)sheet_row; }
  // Tells the component library that a file was written (it relists the folder).
  virtual void RefreshLibraryEntry(const std::string& path,
                                   const std::vector<std::uint8_t>& preview) {
    (void)path;
    (void)preview;
  }
  // The number of the sheet's objects (CountSheetObjects).
  virtual int CountSheetObjects(int sheet_row);
  // Message text N for the sheet in a box with OK; the default goes through the sheet table's
  // window layer.
  virtual int ShowMessage(int number, int sheet_row);
  // A file whose body cannot be taken: ReportUnknownFileFormat.
  virtual void ReportDamagedFile(const std::string& name);
};

// The user's one word on a file that cannot be read as a circuit (of another kind, cut or
// damaged): the file's name, an empty line and message 148, in a box with OK.
int ReportUnknownFileFormat(const std::string& name);

CircuitFileServices& GetCircuitFileServices();
// Installs `services` (null: the default) and returns the previous one (null for the default).
CircuitFileServices* SetCircuitFileServices(CircuitFileServices* services);
