// Reading a diagram block. Objects are read into a staging registry and checked as a tree
// before anything live is touched: a damaged file, a cut-short file or a bad snapshot leaves
// the live sheet, the registry and the wrapper values exactly as they were.

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "wendrel/circuit_file.h"
#include "wendrel/diagram_row.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/editor_state.h"
#include "wendrel/record_io.h"
#include "wendrel/row_band.h"
#include "wendrel/arrow_head.h"
#include "wendrel/signal_connection.h"
#include "wendrel/signal_element.h"
#include "wendrel/signal_line.h"
#include "wendrel/signal_object_check.h"
#include "wendrel/text_object.h"

namespace wendrel {

namespace {

// Gives the readers an empty object for a type code, owned by the caller, or null for a code not
// listed. Passing true keeps a constructor from building defaults: DiagramRow(true) adds no texts.
// The sheet is left out because both readers handle it themselves, allowing one per block.
GraphicObject* createForLoading(int64_t type) {
  switch (type) {
    case kTypeRowBand:
      return new RowBand(true);
    case kTypeDescriptionCell:
      return new DescriptionCell(true);
    case kTypeDiagramRow:
      return new DiagramRow(true);
    case kTypeStepPoint:
      return new StepPoint(true);
    case kTypeText:
      return new TextObject(true);
    case kTypeSignalElement:
      return new SignalElement(true);
    case kTypeSignalLine:
      return new SignalLine(true);
    case kTypeArrowHead:
      return new ArrowHead(true);
    case kTypeSignalConnection:
      return new SignalConnection(true);
    default:
      return nullptr;
  }
}

// Owns the objects of one read until commit takes them. objects_ holds ownership and staging finds
// the same objects by id, so the two have to change together. If the read ends early, the
// destructor frees what was adopted.
class StagedRead {
 public:
  ~StagedRead() {
    for (GraphicObject* object : objects_) delete object;  // plain delete: nothing is live
  }

  // Keeps a read object when its id is usable; false drops it.
  bool adopt(std::unique_ptr<GraphicObject> object) {
    const int32_t id = object->objectId();
    const EditorState& state = editorState();
    // A read object may not claim the id of the canvas root or the overlay. Without a host or
    // overlay the value is -1, which the id < 0 test refuses anyway.
    const int32_t root_id = state.host != nullptr && state.host->canvasRoot() != nullptr
                                ? state.host->canvasRoot()->objectId()
                                : -1;
    const int32_t overlay_id = state.overlay != nullptr ? state.overlay->objectId() : -1;
    // addAt comes last so that a negative or reserved id is never entered in staging. On false the
    // unique_ptr still owns the object and deletes it on return.
    if (id < 0 || id == root_id || id == overlay_id || !staging.addAt(id, object.get()))
      return false;
    objects_.push_back(object.release());
    return true;
  }

  // Checks the tree under the sheet, drops dangling child ids and objects outside the tree.
  bool checkTree(DiagramSheet* sheet) {
    ActiveRegistryScope scope(&staging);
    std::set<GraphicObject*> seen;
    std::vector<GraphicObject*> pending{sheet};
    seen.insert(sheet);
    while (!pending.empty()) {
      GraphicObject* parent = pending.back();
      pending.pop_back();
      ByteArray* list = parent->children();
      if (list == nullptr) continue;
      // The index moves on only when a child is kept. After a removal the next id has slid into
      // slot i and must be looked at there.
      for (int32_t i = 0; i < list->count();) {
        GraphicObject* child = staging.find(list->intAt(i));
        if (child == nullptr) {
          list->removeAt(
              i);  // a skipped or failed object: its slot must not be reused as our child
          continue;
        }
        if (!seen.insert(child).second) return false;  // a cycle, or a child listed twice
        // The child lists decide the tree: a parent id that came with the object is overwritten by
        // the parent whose list names it.
        child->setParentIdRaw(parent->objectId());
        pending.push_back(child);
        ++i;
      }
    }
    // Objects the walk never reached go here. If sheet 3 lists only 4 and object 5 was also read,
    // 5 leaves staging and is deleted, in that order because the removal needs its id.
    for (auto it = objects_.begin(); it != objects_.end();) {
      if (seen.count(*it) == 0) {
        staging.remove((*it)->objectId(), *it);
        delete *it;
        it = objects_.erase(it);
      } else {
        ++it;
      }
    }
    return true;
  }

  // The swap empties objects_, so the destructor has nothing left to delete and the caller owns
  // the result.
  std::vector<GraphicObject*> release() {
    std::vector<GraphicObject*> objects;
    objects.swap(objects_);
    return objects;
  }

  ObjectRegistry staging;

 private:
  std::vector<GraphicObject*> objects_;
};

struct ReadResult {
  DiagramSheet* sheet = nullptr;
  int32_t hint = -1;
  WrapperValues wrapper;
};

bool readTextBlock(TokenReader& in, StagedRead& staged, ReadResult* result) {
  for (;;) {  // the wrapper, up to the diagram block
    const auto token = in.nextToken();
    if (!token) return false;
    if (*token == "BEGINDSD") break;
    if (*token == "DXF") {
      const auto name = in.nextToken();
      if (!name) return false;
      result->wrapper.name = std::string(*name);
      for (int32_t& number : result->wrapper.numbers) {
        const auto value = in.nextInteger();
        // Checked in 64 bits, because the cast below would otherwise change a number that does not
        // fit.
        if (!value || *value < INT32_MIN || *value > INT32_MAX) return false;
        number = static_cast<int32_t>(*value);
      }
    }
    in.skipRestOfLine();
  }
  if (!in.nextToken()) return false;  // the "DSD" key
  in.skipRestOfLine();
  const auto magic = in.nextInteger();
  if (!magic || *magic != kDiagramMagic) return false;
  const auto count = in.nextInteger();
  const auto hint = in.nextInteger();
  if (!count || !hint) return false;
  result->hint =
      (*hint >= 0 && *hint < ObjectRegistry::kCapacity) ? static_cast<int32_t>(*hint) : -1;
  for (;;) {
    std::optional<std::string_view> token;
    // Skips to the next object or the end of the block. This also gets the reader past the remains
    // of an object whose readText stopped halfway.
    while ((token = in.nextToken()) && *token != "type" && *token != "ENDDSD") {
    }
    if (!token) return false;  // cut short inside the block
    if (*token == "ENDDSD") return result->sheet != nullptr;
    const auto type = in.nextInteger();
    if (!type) return false;
    if (*type == kTypeSheet) {
      if (result->sheet != nullptr) return false;  // one sheet per block
      auto sheet = std::make_unique<DiagramSheet>(true);
      if (!sheet->readText(in)) return false;
      DiagramSheet* raw = sheet.get();
      if (!staged.adopt(std::move(sheet))) return false;
      result->sheet = raw;
      continue;
    }
    std::unique_ptr<GraphicObject> object(createForLoading(*type));
    if (!object) return false;  // an unknown type code
    // An object that fails to read or has an unusable id is dropped and reading goes on; checkTree
    // then takes its id out of the parent's list. The sheet gets no such leniency above.
    if (object->readText(in)) staged.adopt(std::move(object));
  }
}

// Binary records follow each other without keys, so there is no place to pick up again after a bad
// one: a failed record or a refused id ends the whole read, unlike in the text form.
bool readBinaryBlock(BinaryReader& in, StagedRead& staged, ReadResult* result) {
  int32_t magic, count, hint;
  if (!in.getI32(&magic) || magic != kDiagramMagic || !in.getI32(&count) || !in.getI32(&hint))
    return false;
  result->hint = (hint >= 0 && hint < ObjectRegistry::kCapacity) ? hint : -1;
  // The binary form carries no wrapper, so the current values go through commit unchanged.
  result->wrapper = editorState().wrapper;
  while (!in.atEnd()) {
    int32_t type;
    if (!in.getI32(&type)) return false;
    std::unique_ptr<GraphicObject> object;
    if (type == kTypeSheet) {
      if (result->sheet != nullptr) return false;
      object = std::make_unique<DiagramSheet>(true);
    } else {
      object.reset(createForLoading(type));
    }
    if (!object || !object->readBinary(in)) return false;
    GraphicObject* raw = object.get();
    if (!staged.adopt(std::move(object))) return false;
    if (type == kTypeSheet) result->sheet = static_cast<DiagramSheet*>(raw);
  }
  return result->sheet != nullptr;
}

// Puts the staged tree in place of `old_sheet`; false (nothing changed) on an id conflict.
bool commit(DiagramSheet* old_sheet, StagedRead& staged, const ReadResult& result) {
  EditorState& state = editorState();
  std::set<int32_t> old_ids;
  forEachInTree(old_sheet, [&old_ids](GraphicObject* o) { old_ids.insert(o->objectId()); });
  // The last point at which the swap can be refused, so it runs before any change. An id held by
  // the old tree is fine, as that tree is about to go; one in use elsewhere in the live registry
  // is a conflict.
  for (GraphicObject* object : staged.staging.objects()) {
    const int32_t id = object->objectId();
    if (!state.live.isFree(id) && old_ids.count(id) == 0) return false;
  }
  GraphicObject* root = state.host != nullptr ? state.host->canvasRoot() : nullptr;
  if (old_sheet != nullptr) {
    if (GraphicObject* parent = parentOf(old_sheet)) removeChild(parent, old_sheet);
    old_sheet->setParentIdRaw(-1);
    old_sheet->destroy();
  }
  // Runs after destroy(), because the new objects may take over ids the old tree held until then.
  for (GraphicObject* object : staged.release()) {
    staged.staging.remove(object->objectId(), object);
    state.live.addAt(object->objectId(), object);
  }
  state.live.setHint(result.hint);
  state.current_sheet = result.sheet;
  state.line_under_construction = -1;  // the old sheet's objects are gone
  // The pressed object may have belonged to the old sheet.
  clearPress();
  result.sheet->setParentIdRaw(-1);
  if (root != nullptr) appendChild(root, result.sheet);
  state.wrapper = result.wrapper;
  redrawTree(result.sheet, nullptr);
  return true;
}

}  // namespace

// Runs read, tree check, signal object check and commit in turn, each only if the one before
// succeeded, so checkTree is not called without a sheet. Returns 1 when the new sheet is in place
// and -1 otherwise.
int readDiagramContent(DiagramSheet* sheet, std::string_view content, bool binary,
                       bool enciphered) {
  EditorState& state = editorState();
  DiagramSheet* const previous_current = state.current_sheet;
  StagedRead staged;
  ReadResult result;
  result.wrapper = state.wrapper;
  bool ok;
  {
    ActiveRegistryScope scope(&staged.staging);
    if (binary) {
      BinaryReader in(content);
      ok = readBinaryBlock(in, staged, &result);
    } else {
      TokenReader in(content, state.decipher, enciphered);
      ok = readTextBlock(in, staged, &result);
    }
  }
  state.current_sheet = previous_current;  // loading constructors made their sheet current
  if (ok) ok = staged.checkTree(result.sheet);
  if (ok) {
    ActiveRegistryScope scope(&staged.staging);
    ok = checkSignalObjects(staged.staging);
  }
  if (ok) ok = commit(sheet, staged, result);
  if (!ok) state.current_sheet = previous_current;
  return ok ? 1 : -1;
}

int readDiagramFile(DiagramSheet* sheet, const std::string& path, bool binary) {
  const bool enciphered = !binary && !isPlainCircuitFile(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) return -1;
  // The readers work on views into this string, so it has to outlive the call below.
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return -1;
  return readDiagramContent(sheet, content, binary, enciphered);
}

}  // namespace wendrel
