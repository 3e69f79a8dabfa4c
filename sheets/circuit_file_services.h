#pragma once
// What the circuit-file writer and reader need from the circuit model, the view and the shell
// beyond the knowledge base itself. Until the program installs its own, what can be done without
// them is done (no preview picture, no connection pass, messages through the sheet table's
// window layer); tests install doubles.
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

// Every call is the program's to answer: nothing the reader and the writer need may fall back
// on a default that does nothing in the program.
class CircuitFileServices {
 public:
  virtual ~CircuitFileServices() = default;
  // Paints the sheet into a 128 x 128 monochrome metafile; false when no picture was made.
  // Outline lines are given in cells of `cell` units counted from (min_x, min_y).
  virtual bool RenderSheetToMetafile(int sheet_row, int min_x, int min_y, int cell,
                                     SheetPreview* preview) = 0;
  virtual bool PreviewOption() = 0;
  // Rebuilds the generated line segments of the sheet's connections.
  virtual void UpdateConnections(int sheet_row, bool force) = 0;
  // Links the nearest free connection points of two objects.
  virtual void ConnectPorts(KbObject* a, KbObject* b) = 0;
  // Refreshes the sheet's designations once (the one-shot request of the timer work).
  virtual void RefreshSheetDesignations(int sheet_row) = 0;
  // Tells the component library that a file was written (it relists the folder).
  virtual void RefreshLibraryEntry(const std::string& path,
                                   const std::vector<std::uint8_t>& preview) = 0;
  // The number of the sheet's objects (CountSheetObjects).
  virtual int CountSheetObjects(int sheet_row) = 0;
  // Message text N for the sheet in a box with OK.
  virtual int ShowMessage(int number, int sheet_row) = 0;
  // A file whose body cannot be taken.
  virtual void ReportDamagedFile(const std::string& name) = 0;
};

// Message text N for the sheet in a box with OK, through the sheet table's window layer; 0
// without one.
int ShowSheetMessageBox(int number, int sheet_row);

// The user's one word on a file that cannot be read as a circuit (of another kind, cut or
// damaged): the file's name, an empty line and message 148, in a box with OK.
int ReportUnknownFileFormat(const std::string& name);

CircuitFileServices& GetCircuitFileServices();
// Installs `services` (null: the default) and returns the previous one (null for the default).
CircuitFileServices* SetCircuitFileServices(CircuitFileServices* services);
