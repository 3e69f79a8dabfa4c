#pragma once
// The property branch of an object that carries a function diagram: the selection goes to
// the diagram editor plug-in through a temporary circuit file, and what the editor saved there
// is read back over it as one undo step.
#include <string>

struct KbObject;

// The plug-in the branch calls: the program installs the one that loads the editor library.
class DiagramEditorPlugin {
 public:
  virtual ~DiagramEditorPlugin() = default;
  // Where the editor library lies; empty when there is none.
  virtual std::string LibraryPath() = 0;
  // Runs the editor on `file` with `folder` as its own folder and the program's `texts`
  // (null-ended). 1 when the user saved the file, else 0.
  virtual int Run(const std::string& library, const std::string& folder, const std::string& file,
                  char** texts, int value) = 0;
};

// Installs `plugin` (null: none, the branch then changes nothing); returns the previous one.
DiagramEditorPlugin* SetDiagramEditorPlugin(DiagramEditorPlugin* plugin);

// The temporary file's name in the base folder's "tmp", and the editor's folder argument when
// the program's help file cannot be found (otherwise the help file's folder).
inline constexpr const char* kDiagramExchangeFile = "dsd$$$.tmp";
inline constexpr const char* kDiagramExchangeFolder = "tmp";
inline constexpr const char* kDiagramEditorFolder = "bin";

// Whether `object` carries a function diagram (a first element in its diagram-lines slot).
bool CarriesFunctionDiagram(KbObject* object);

// Hands the sheet's selection (holding `object`) to the editor. 1 when the edited diagram was
// read back: undo step, sheet marked and redrawn. The temporary file, the circuit writer's
// compression option and the help topic are back as they were on every way out. LANGUAGE picks
// the editor's words.
int EditFunctionDiagram(KbObject* object, int language);
