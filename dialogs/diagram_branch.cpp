#include "dialogs/diagram_branch.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "dialogs/diagram_editor_texts.h"
#include "dialogs/help_context.h"
#include "dialogs/sheet_extent_redraw.h"
#include "kb/class_names.h"
#include "kb/help_topics.h"
#include "kb/slots.h"
#include "names/string_table.h"
#include "sheets/circuit_file.h"
#include "sheets/circuit_lines.h"
#include "sheets/sheet_documents.h"
#include "sheets/sheet_table.h"
#include "sheets/undo_recorders.h"

namespace {

DiagramEditorPlugin* g_plugin = nullptr;

// What the branch changes for the length of the edit, put back on every way out.
class EditScope {
 public:
  explicit EditScope(std::filesystem::path file)
      : file_(std::move(file)),
        compress_(GetCircuitLineIo().compress_option),
        help_topic_(CurrentHelpTopic()) {}
  ~EditScope() {
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
    GetCircuitLineIo().compress_option = compress_;
    SetCurrentHelpTopic(help_topic_);
  }
  EditScope(const EditScope&) = delete;
  EditScope& operator=(const EditScope&) = delete;

 private:
  std::filesystem::path file_;
  bool compress_;
  int help_topic_;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Either circuit type word is accepted: a selection may be written in the older one.
bool HeaderAccepted(std::FILE* f) {
  for (int type : {names::kStrCircuitTypeWord, names::kStrOldCircuitTypeWord}) {
    std::rewind(f);
    if (ReadCircuitFileHeader(f, nullptr, names::StringTableText(type), 0)) return true;
  }
  // Neither: the reader's own message, once.
  std::rewind(f);
  ReadCircuitFileHeader(f, nullptr, names::StringTableText(names::kStrCircuitTypeWord), 1);
  return false;
}

}  // namespace

DiagramEditorPlugin* SetDiagramEditorPlugin(DiagramEditorPlugin* plugin) {
  DiagramEditorPlugin* previous = g_plugin;
  g_plugin = plugin;
  return previous;
}

bool CarriesFunctionDiagram(KbObject* object) {
  return object != nullptr && GetSlotValueCount(object, kb_slot::kDiagramLines) > 0;
}

int EditFunctionDiagram(KbObject* object, int language) {
  if (object == nullptr || g_plugin == nullptr) return 0;
  const int row = object->sheet_row;
  const std::filesystem::path base = GetSheetTable().options.base_folder;
  const std::filesystem::path folder = base / kDiagramExchangeFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path file = folder / kDiagramExchangeFile;
  EditScope scope(file);
  DiagramEditorTexts texts(language);

  // The editor reads the file plain; later saves compress as the user chose.
  const bool compress = GetCircuitLineIo().compress_option;
  GetCircuitLineIo().compress_option = false;
  const int saved = SaveDocument(row, file.c_str(), 1, 0);
  GetCircuitLineIo().compress_option = compress;
  // A cut or missing file would be edited and read back as the whole diagram.
  if (saved != 1) return 0;
  SheetArea before;
  const bool measured = MeasureSheetArea(row, &before);

  // The editor opens its help pages beside the help file it is handed the folder of: the
  // program's own, which a new base folder without a bin/ of its own finds in the start folder.
  const char* help_file = FindHelpFile();
  const std::string editor_folder = help_file != nullptr
                                        ? std::filesystem::path(help_file).parent_path().string()
                                        : (base / kDiagramEditorFolder).string();
  if (g_plugin->Run(g_plugin->LibraryPath(), editor_folder, file.string(), texts.data(), 0) != 1)
    return 0;
  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
  if (!in || !HeaderAccepted(in.get())) return 0;
  RecordUndoReplacedObject(row, nullptr, object);
  ReadCircuitFileBody(row, in.get(), 1, 1, -1);
  in.reset();
  DeselectObjectsOnLockedLayers(row);
  TouchSheet(row);
  SheetArea after;
  if (MeasureSheetArea(row, &after)) RedrawSheetArea(row, after, measured ? &before : nullptr);
  MarkSheetEdited(row, 0);
  return 1;
}
