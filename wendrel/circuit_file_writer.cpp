// Writing the editor's circuit file and object trees.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "wendrel/circuit_file.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/draw_primitives.h"
#include "wendrel/editor_state.h"
#include "wendrel/record_io.h"

namespace wendrel {

namespace {

// An object without a registry slot, or a child id that finds nothing, would be lost on saving:
// the save fails instead of dropping it silently.
bool treeHasUnregistered(GraphicObject* object) {
  // The walk has no early exit, so the result is gathered in a flag that stays true once set.
  bool missing = false;
  forEachInTree(object, [&missing](GraphicObject* o) {
    missing = missing || o->objectId() < 0;
    for (int32_t i = 0; i < childCount(o); ++i) missing = missing || childAt(o, i) == nullptr;
  });
  return missing;
}

// Writes all that precedes the diagram block's own records, up to and including the line that
// opens it.
void writeWrapper(LineWriter& out, const DiagramSheet& sheet) {
  const WrapperValues& w = editorState().wrapper;
  char line[512];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Minutes and seconds are padded with a space, not a zero: 9:05:07 is written as "9: 5: 7".
  std::snprintf(line, sizeof line, "Kestrane Schaltkreis2 %i.%i.%i %i:%2i:%2i", local.tm_mday,
                local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  out.writeRawLine(line);
  out.writeRawLine("OBJ DXF");
  // The origin is cut to whole multiples of 1024 and the far corner is worked out from the cut
  // value, so the written box keeps the sheet's size. An origin of 5000 gives 4, written as 4096;
  // with a width of 100 the right edge is (100 + 4) * 1024 = 106496.
  const long qx = w.numbers[0] / 1024;
  const long qy = w.numbers[1] / 1024;
  const long x2 = std::lround((sheet.getWidth() + static_cast<double>(qx)) * 1024);
  const long y2 = std::lround((sheet.getHeight() + static_cast<double>(qy)) * 1024);
  std::snprintf(line, sizeof line, "DXF %s %ld %ld %ld %ld %ld %ld %ld", w.name.c_str(), qx * 1024,
                qy * 1024, x2, y2, static_cast<long>(w.numbers[4]), static_cast<long>(w.numbers[5]),
                static_cast<long>(w.numbers[6]));
  out.writeRawLine(line);
  out.writeRawLine(" S dxf_prim_list V 0");
  out.writeRawLine(" S dsd_prim_list V 0");
  if (editorState().managing_mode) {
    out.writeRawLine(" S description_FEST B F");
    out.writeRawLine(" S description S Funktionsdiagramm");
    out.writeRawLine(" S enum_FEST B F");
  }
  out.writeRawLine("0 0 0 # 0 0 0 0 0 0");
  out.writeRawLine("ENDCT");
  out.writeRawLine("BEGINDSD");
  out.writeRawLine("DSD 0");
}

}  // namespace

bool isPlainCircuitFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  std::getline(in, line);
  // Only the start of the line is compared, so cutting an overlong one does not change the answer
  // for the prefix.
  if (line.size() >= kMaxLineLength) line.resize(kMaxLineLength - 1);
  const bool has_token = line.find_first_not_of(" \r\n") != std::string::npos;
  return has_token && line.compare(0, 5, "Kestr") == 0;
}

bool saveObjectTreeText(GraphicObject* object, LineWriter& out, bool header) {
  // The whole tree is checked before the first record goes out, so a refusal leaves the writer's
  // output untouched.
  if (object == nullptr || treeHasUnregistered(object)) return false;
  const ObjectRegistry& registry = *editorState().registry;
  // Count and hint describe the whole registry, even when only a subtree is being saved.
  if (header)
    out.append("%ld %ld %ld", static_cast<long>(kDiagramMagic), static_cast<long>(registry.count()),
               static_cast<long>(registry.hint()));
  forEachInTree(object, [&out](GraphicObject* o) { o->writeText(out); });
  return true;
}

// Walks the tree in the same order as the text form, with the same three header values.
bool saveObjectTreeBinary(GraphicObject* object, BinaryWriter& out, bool header) {
  if (object == nullptr || treeHasUnregistered(object)) return false;
  const ObjectRegistry& registry = *editorState().registry;
  if (header) {
    out.putI32(kDiagramMagic);
    out.putI32(registry.count());
    out.putI32(registry.hint());
  }
  forEachInTree(object, [&out](GraphicObject* o) { o->writeBinary(out); });
  return true;
}

// The order is fixed by the format: wrapper, object records, then the drawn records. The caller's
// string is assigned only on success.
bool formatCircuitFile(std::string* text) {
  DiagramSheet* sheet = editorState().current_sheet;
  if (sheet == nullptr) return false;
  LineWriter out;
  writeWrapper(out, *sheet);
  if (!saveObjectTreeText(sheet, out, true)) return false;
  // Finishes the line that the object records were appended to, before the marker is written as a
  // raw line of its own.
  out.flushPending();
  out.writeRawLine("ENDDSD");
  out.writeRawLine("BEGINSYM");
  out.writeRawLine("SYM 0");
  // Drawing into this target sends the primitives to the writer as records, so the symbol block
  // comes from the same draw methods that paint the sheet.
  RecordTarget target{out, sheet, editorState().metrics};
  redrawTree(sheet, &target);
  out.writeRawLine("ENDSYM");
  *text = out.takeOutput();
  return true;
}

std::string scratchCopyPath() {
  const EditorHost* host = editorState().host;
  return host != nullptr ? host->tempFolder() + "dsdXXXtmp.tmp" : std::string();
}

// Takes a snapshot, switches to the select tool, formats and writes the file, then puts the tool
// back and reloads the sheet from the snapshot. The reload happens whether or not the writing
// worked. The result speaks only for the circuit file, not for the scratch copy or the reload.
bool writeCircuitFile(const std::string& path, std::string* error) {
  DiagramSheet* sheet = editorState().current_sheet;
  if (sheet == nullptr) return false;
  // The scratch copy: the sheet exactly as it is, selection included, to come back to. It is
  // kept in memory as well, so a temporary folder that cannot be written loses nothing.
  BinaryWriter scratch;
  // Fails before the tool mode or any file has been touched, so nothing needs restoring.
  if (!saveObjectTreeBinary(sheet, scratch, true)) return false;
  const std::string scratch_path = scratchCopyPath();
  const bool on_disk =
      !scratch_path.empty() && platform::WriteFileAtomically(scratch_path, scratch.output());

  EditorHost* host = editorState().host;
  // Without a host the old tool counts as select, which keeps both tool switches from using the
  // null pointer.
  const int old_tool = host != nullptr ? host->toolMode() : kToolSelect;
  if (old_tool != kToolSelect) host->setToolMode(kToolSelect);

  std::string text;
  bool ok = formatCircuitFile(&text);
  if (!ok && error != nullptr) *error = "the diagram cannot be written";
  if (ok) ok = platform::WriteFileAtomically(path, text, error);

  if (old_tool != kToolSelect) host->setToolMode(old_tool);
  // The copy on disk is tried first; if it was not written or does not read back, the same bytes
  // in memory take its place. The current sheet is fetched from the editor state for each call
  // instead of using the pointer taken at the start, since reading puts the diagram in place of
  // the sheet.
  int restored = on_disk ? readDiagramFile(editorState().current_sheet, scratch_path, true) : -1;
  if (restored != 1)
    restored = readDiagramContent(editorState().current_sheet, scratch.output(), true, false);
  // The reloaded objects are drawn without a record target, which is the ordinary drawing that
  // renews their caches.
  if (restored == 1) redrawTree(editorState().current_sheet, nullptr);
  if (on_disk && access(scratch_path.c_str(), R_OK | W_OK) == 0) std::remove(scratch_path.c_str());
  return ok;
}

}  // namespace wendrel
