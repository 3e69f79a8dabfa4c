#pragma once
// What the component details read from the shell: the display units the user chose, symbol
// texts of the symbol library and the parts list's text measure. The program installs its own;
// before it does, the details show bar, l/min and millimetres, keep names as they are and
// measure parts-list texts as label texts.
#include <string>

namespace view {

enum class PressureUnit { kBar = 0, kMegapascal = 1, kPsi = 2 };
enum class FlowUnit { kLitresPerMinute = 0, kUsGallonsPerMinute = 1, kUkGallonsPerMinute = 2 };

// Every call is the shell's to answer: nothing the details show may fall back on a default
// that the program never changes.
class ComponentDetailServices {
 public:
  virtual ~ComponentDetailServices() = default;
  virtual PressureUnit DisplayPressureUnit() = 0;
  virtual FlowUnit DisplayFlowUnit() = 0;
  // Lengths in inches instead of millimetres.
  virtual bool InchLengths() = 0;
  // The symbol library's text for a name; null when the library has none.
  virtual const char* SymbolText(const char* name) = 0;
  // The setting that shows a folder's picture on its library card (on unless turned off).
  virtual bool DisplayFolderPictures() = 0;
  // Width of a parts-list text of the given height, in drawing units.
  virtual int MeasurePartsListText(int sheet_row, const char* text, int height) = 0;
};

// A parts-list text measured as a label text of the sheet (whatever its height); 0 for none.
int MeasurePartsListTextAsLabel(int sheet_row, const char* text);

ComponentDetailServices& GetComponentDetailServices();
// Installs the shell's services (or a test double); null puts the default back.
void SetComponentDetailServices(ComponentDetailServices* services);

// The symbol text of a name, or the name itself; null only for a null name.
const char* SymbolTextOrName(const char* name);

}  // namespace view

namespace view {

// Displayed values are converted at drawing time only, from bar and l/min.
double DisplayPressure(double bar);
double DisplayFlow(double litres_per_minute);
const char* PressureUnitText();
const char* FlowUnitText();
// The unit of a length: "in" with inch lengths, else "mm".
const char* LengthUnitText();

}  // namespace view
