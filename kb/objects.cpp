/*
 * Keeps the store of knowledge base objects: a table of records, a set of live pointers, and the
 * parent and child links by which inheritance is tested. InitKnowledgeBase has to run first; it
 * puts ROOT and the nil object into the first two table entries, where ShutdownKnowledgeBase
 * leaves them until last. New objects go through CreateObject, which links them in both directions
 * before entering their name; an instance is the same kind of record with a child_count of -1.
 * Deletion takes the links apart again and zeroes the values of recorded referrers, either object
 * by object or as a batch with one table compaction.
 */
#include "kb/objects.h"
#include "kb/objects_batch_delete.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include "core/error_report.h"
#include "core/out_of_memory.h"
#include "kb/draw_primitive.h"
#include "kb/kb_context.h"
#include "kb/kb_value.h"
#include "kb/record_pool.h"
#include "kb/slots.h"
#include "kb/symbols.h"

namespace {

// Reported when a byte-sized list (parents, slots, facets) or a value list is full.
constexpr long kErrorListFull = 2463;

// Each name maker returns its own buffer and overwrites it on the next call, so the creating
// functions copy the name first.
char g_instance_name[32];
char g_sheet_instance_name[32];

// ROOT's name is a constant, never a copy of ours.
char g_root_name[] = "ROOT";

// Gives a record that is not yet in the table, the live set or the name index. Its class code 255
// means not classified yet.
KbObject* NewObjectRecord(const char* name) {
  KbObject* object = AllocObjectRecord();
  object->name = CopyKbString(name);
  object->parents = AllocArrayOf<KbObject>(2);
  object->class_code = 255;
  object->port_count = -1;
  return object;
}

// Frees the arrays of pointers, not what they point at: the slots must have been deleted and the
// links undone before.
void FreeObjectStorage(KbObject* object) {
  if (object->name != g_root_name) FreeKbString(object->name);
  FreePointerArray(object->parents);
  FreePointerArray(object->children);
  FreePointerArray(object->slots);
  FreePointerArray(object->referrers);
  FreeObjectRecord(object);
}

// The last entry moves into the gap. The search runs from the end: the entry removed is most
// often a recent one (deleting a sheet's newest objects first).
void RemoveFromList(KbObject** list, int& count, const KbObject* entry) {
  for (int i = count - 1; i >= 0; --i) {
    if (list[i] != entry) continue;
    // The order of the list is not kept: taking B out of A, B, C, D leaves A, D, C. Of an entry
    // listed twice only the last copy goes.
    list[i] = list[count - 1];
    list[--count] = nullptr;
    return;
  }
}

void ClearValuesPointingAt(KbObject* holder, const KbObject* target) {
  const KbValue word = kb::WordOf(target);
  for (int s = 0; s < holder->slot_count; ++s) {
    KbSlot* slot = holder->slots[s];
    const int count = GetValueCount(slot);
    for (int f = 0; f < slot->facet_count; ++f) {
      KbFacet* facet = slot->facets[f];
      if (facet->type != kKbObjectValue) continue;
      // Only the first facet can hold a list, and a count below 0 means a single value. List
      // elements are zeroed in place, so the list keeps its length and the other elements their
      // positions.
      if (f == 0 && count >= 0) {
        KbValue* elements = kb::ElementsOf(facet);
        for (int i = 0; i < count; ++i)
          if (elements[i] == word) elements[i] = 0;
      } else if (facet->value == word) {
        facet->value = 0;
      }
    }
  }
}

// A missing class is made under ROOT; CreateObject gives an existing one as it is.
KbObject* FindOrCreateClass(const char* class_name) { return CreateObject(class_name, nullptr); }

// Links a new instance under its class and counts it there.
KbObject* CreateInstanceNamed(const char* class_name, const char* instance_name) {
  const char* parents[] = {class_name, ""};
  KbObject* instance = CreateObject(instance_name, parents);
  // From here on the record is an instance, which CreateObject and AddChild refuse as a parent.
  // The name must be unused when this function is called, because CreateObject would return an
  // existing object and this line would turn it into an instance.
  instance->child_count = -1;
  if (instance->parent_count > 0) ++instance->parents[0]->instance_count;
  return instance;
}

}  // namespace

KbContext g_kb_context;

KbObject* KbRoot() { return Kb().root; }
KbObject* KbNil() { return Kb().nil; }
int ObjectTableCount() { return static_cast<int>(Kb().table.size()); }
KbObject* ObjectTableEntry(int index) {
  const auto& table = Kb().table;
  return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : nullptr;
}

KbObject* InitKnowledgeBase() {
  if (Kb().root) ShutdownKnowledgeBase();
  NoteWatchedEdit();
  KbContext& kb = Kb();
  try {
    InitRecordPools();
    if (!kb.predefined) LoadSymbolTable();

    // ROOT is built by hand because CreateObject hangs objects without a parent under kb.root,
    // which does not exist yet.
    KbObject* root = AllocObjectRecord();
    root->name = g_root_name;
    root->parents = AllocArrayOf<KbObject>(2);
    root->children = AllocArrayOf<KbObject>(2);
    root->slots = AllocArrayOf<KbSlot>(2);
    root->sheet_row = 255;
    root->class_code = 255;
    root->port_count = -1;
    // ROOT sits in entry 0 all the same: LocateObject rejects the -1, searches the table and
    // stores 0.
    root->table_index = -1;
    kb.root = root;
    kb.table.reserve(2);
    kb.table.push_back(root);
    kb.live.insert(root);

    // CreateObject begins with a lookup by name, so the symbol tables and ROOT's name have to be
    // in place before the nil object is made.
    InitSymbolTables();
    EnterObjectName(root);

    const char* root_parent[] = {kRootName, ""};
    kb.nil = CreateObject(kNilName, root_parent);
    kb.nil->sheet_row = 255;

    for (int i = 0; i < kb.predefined_count; ++i) {
      std::string copy = kb.predefined[i];
      InternSymbol(copy.c_str(), 1);
    }
    return root;
  } catch (const OutOfMemory&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void ShutdownKnowledgeBase() {
  KbContext& kb = Kb();
  // DeleteObject refuses ROOT and the nil object, so the loop must stop at two entries; these are
  // then freed directly. Deleting from the back means that no table entries have to move up.
  if (kb.root) {
    while (kb.table.size() > 2) DeleteObject(kb.table.back());
    for (KbObject* object : {kb.nil, kb.root}) {
      if (!object) continue;
      DeleteAllSlots(object);
      FreeObjectStorage(object);
    }
  }
  // Names and records go back to the tables and pools above, so these are released only after the
  // last object.
  ReleaseSymbolTables();
  ReleaseRecordPools();
  kb = KbContext{};
  NoteWatchedEdit();
}

int LocateObject(KbObject* object) {
  KbContext& kb = Kb();
  if (!object || !kb.live.count(object)) return -1;
  // The stored index is only a hint, as DeleteObject closes the gap without renumbering. After
  // entry 3 is deleted, the object with hint 5 sits in entry 4; the comparison fails, the search
  // finds it and 4 is stored. The live test comes first so that a dead record is not read.
  const int hint = object->table_index;
  if (hint >= 0 && hint < static_cast<int>(kb.table.size()) && kb.table[hint] == object)
    return hint;
  auto it = std::find(kb.table.begin(), kb.table.end(), object);
  if (it == kb.table.end()) return -1;
  object->table_index = static_cast<int>(it - kb.table.begin());
  return object->table_index;
}

KbObject* CreateObject(const char* name, const char* const* parent_names) {
  // An existing object is returned unchanged and parent_names is then ignored. The list of names
  // ends at a null pointer or an empty string.
  if (KbObject* existing = FindObject(name)) return existing;
  KbContext& kb = Kb();
  if (static_cast<int>(kb.table.size()) >= kb.max_objects) HandleOutOfMemory();

  KbObject* object = NewObjectRecord(name ? name : "");
  NoteWatchedEdit();
  object->table_index = static_cast<int>(kb.table.size());
  kb.table.push_back(object);
  kb.live.insert(object);

  for (const char* const* p = parent_names; p && *p && **p; ++p) {
    // The test is by text because the new name is entered only after the loop: FindObject would
    // miss it, and a second object of the same name would be created as the parent.
    if (std::strcmp(*p, object->name) == 0) continue;  // never its own parent
    KbObject* parent = FindObject(*p);
    if (!parent) parent = CreateObject(*p, nullptr);
    if (parent->child_count < 0) continue;  // an instance is never a parent
    if (object->parent_count >= kKbMaxByteCount) {
      ReportErrorCode(kErrorListFull, kKbModuleA, kKbModuleB);
      break;
    }
    AddParent(object, parent);
    AddChild(parent, object);
  }
  // Reached with no parent names, or when the names given were skipped, for example because they
  // belong to instances.
  if (object->parent_count == 0) {
    AddParent(object, kb.root);
    AddChild(kb.root, object);
  }
  EnterObjectName(object);
  // Set last, since deletion unlinks and frees only a record whose creation got this far.
  object->complete = 1;
  return object;
}

const char* MakeInstanceName() {
  KbContext& kb = Kb();
  // The counter advances even past names in use: at 7, with O7 taken, the result is O8 and the
  // counter stands at 9.
  do {
    std::snprintf(g_instance_name, sizeof g_instance_name, "O%ld", kb.instance_counter++);
  } while (FindObject(g_instance_name));
  return g_instance_name;
}

const char* MakeSheetInstanceName(int sheet_row) {
  KbContext& kb = Kb();
  if (sheet_row < 0 || sheet_row >= kSheetRowCount) return nullptr;
  int& counter = kb.sheet_instance_counters[sheet_row];
  do {
    // Row 12 with its counter at 0 gives 0012O0.
    std::snprintf(g_sheet_instance_name, sizeof g_sheet_instance_name, "%04ldO%d",
                  static_cast<long>(sheet_row), counter++);
  } while (FindObject(g_sheet_instance_name));
  return g_sheet_instance_name;
}

// Starting again at 0 cannot give a name twice, because MakeSheetInstanceName passes over names
// still in use.
void ResetSheetInstanceCounter(int sheet_row) {
  if (sheet_row >= 0 && sheet_row < kSheetRowCount) Kb().sheet_instance_counters[sheet_row] = 0;
}

KbObject* CreateInstance(const char* class_name) {
  // The class is made before the name is generated; otherwise a new class could take that very
  // name.
  if (!class_name || !FindOrCreateClass(class_name)) return nullptr;
  const std::string name = MakeInstanceName();
  return CreateInstanceNamed(class_name, name.c_str());
}

KbObject* CreateSheetInstance(const char* class_name, int sheet_row) {
  if (!class_name || !FindOrCreateClass(class_name)) return nullptr;
  const char* generated = MakeSheetInstanceName(sheet_row);
  if (!generated) return nullptr;
  const std::string name = generated;
  return CreateInstanceNamed(class_name, name.c_str());
}

void CreateNamedInstance(const char* class_name, const char* instance_name) {
  if (!class_name || !instance_name || !FindOrCreateClass(class_name)) return;
  if (FindObject(instance_name)) return;
  CreateInstanceNamed(class_name, instance_name);
}

KbObject* CreateNamedInstanceOf(KbObject* class_object, int /*sheet_row*/,
                                const char* instance_name) {
  if (!class_object || !instance_name) return nullptr;
  // An object already bearing the name is returned whatever its class, and no instance is counted.
  if (KbObject* existing = FindObject(instance_name)) return existing;
  // The class's name may move when the table changes, so keep a copy of it.
  const std::string class_name = class_object->name;
  return CreateInstanceNamed(class_name.c_str(), instance_name);
}

int IsValidObject(const KbObject* pointer) {
  const KbContext& kb = Kb();
  // The pointer is looked up but not followed, so one to a deleted object may be asked about. The
  // nil object counts as invalid although it is live.
  if (!pointer || pointer == kb.nil) return 0;
  return kb.live.count(pointer) ? 1 : 0;
}

int IsDescendantOf(const KbObject* object, const KbObject* ancestor) {
  // Parent links come from files and commands; the depth bound keeps a cycle from recursing
  // forever.
  struct Walk {
    static int From(const KbObject* o, const KbObject* a, int depth) {
      if (!o || depth > 1000) return 0;
      for (int i = 0; i < o->parent_count; ++i) {
        if (o->parents[i] == a || From(o->parents[i], a, depth + 1)) return 1;
      }
      return 0;
    }
  };
  if (!ancestor) return 0;
  return Walk::From(object, ancestor, 0);
}

int IsInstanceOf(KbObject* object, const char* class_name) {
  if (!object || object->parent_count == 0) return 0;
  // Compares pointers, not text: it holds only when the caller passes the object's own name
  // string. Other strings are looked up and tested against the ancestors, which do not include the
  // object itself.
  if (class_name == object->name) return 1;
  return IsInstanceOfClass(object, FindObject(class_name));
}

int IsInstanceOfClass(KbObject* object, const KbObject* class_object) {
  if (!object || !class_object) return 0;
  for (int i = 0; i < object->parent_count; ++i) {
    KbObject* parent = object->parents[i];
    if (parent == class_object || IsDescendantOf(parent, class_object)) return 1;
  }
  return 0;
}

int InheritsFrom(KbObject* object, const char* class_name) {
  return IsInstanceOf(object, class_name);
}

int GetChildCount(const KbObject* object) { return object ? object->child_count : 0; }

// Writes one direction only; the caller pairs it with AddChild, whose arguments come in the
// opposite order.
void AddParent(KbObject* object, KbObject* parent) {
  if (!object || !parent) return;
  if (object->parent_count >= kKbMaxByteCount) {
    ReportErrorCode(kErrorListFull, kKbModuleA, kKbModuleB);
    return;
  }
  NoteWatchedEdit();
  object->parents = GrowForAppend(object->parents, object->parent_count);
  object->parents[object->parent_count++] = parent;
}

void AddChild(KbObject* parent, KbObject* child) {
  if (!parent || !child || parent->child_count < 0) return;
  NoteWatchedEdit();
  parent->children = GrowForAppend(parent->children, parent->child_count);
  parent->children[parent->child_count++] = child;
}

void RemoveChild(KbObject* child, KbObject* parent) {
  if (!child || !parent || parent->child_count <= 0) return;
  NoteWatchedEdit();
  RemoveFromList(parent->children, parent->child_count, child);
}

void RemoveParent(KbObject* parent, KbObject* child) {
  if (!parent || !child) return;
  NoteWatchedEdit();
  // RemoveFromList counts in an int while parent_count is a byte, hence the copy and the cast
  // back.
  int count = child->parent_count;
  RemoveFromList(child->parents, count, parent);
  child->parent_count = static_cast<std::uint8_t>(count);
  // An object that loses its last parent falls to ROOT, as IsInstanceOf answers 0 for an object
  // without parents.
  if (child->parent_count == 0 && Kb().root) {
    child->parents[0] = Kb().root;
    child->parent_count = 1;
  }
}

void AddReferrer(KbObject* target, KbObject* holder) {
  if (!target || !holder || target == Kb().nil) return;
  // Holders are not checked for duplicates: two additions make two entries, and RemoveReferrer
  // takes out one at a time.
  target->referrers = GrowForAppend(target->referrers, target->referrer_count);
  target->referrers[target->referrer_count++] = holder;
}

void RemoveReferrer(KbObject* target, KbObject* holder) {
  if (!IsValidObject(target) || !holder) return;
  RemoveFromList(target->referrers, target->referrer_count, holder);
}

void ReleaseDrawingCache(KbObject* object) {
  if (!object || !object->drawing) return;
  FreeDrawPrimitive(object->drawing);
  object->drawing = nullptr;
}

namespace {

// Where each child sits in the children lists of the parents a batch deletion touches, so that
// a removal finds its entry at once instead of scanning a class's whole instance list. A list
// holding a child twice is left to the scan: the scan removes the last copy, which the index
// would not know.
class ChildPositions {
 public:
  void Remove(KbObject* parent, const KbObject* child) {
    if (!parent || !child || parent->child_count <= 0) return;
    NoteWatchedEdit();
    Index& index = IndexOf(parent);
    if (!index.exact) {
      RemoveFromList(parent->children, parent->child_count, child);
      return;
    }
    const auto at = index.where.find(child);
    if (at == index.where.end()) return;
    const int i = at->second;
    const int last = parent->child_count - 1;
    // Moves the last child into the gap just as RemoveFromList does, so a batch leaves the same
    // order. With A, B, C, D and B removed, D goes to position 1 and its index is updated. When
    // the last child itself goes, that position is already null and must not be indexed.
    index.where.erase(at);
    parent->children[i] = parent->children[last];
    parent->children[last] = nullptr;
    parent->child_count = last;
    if (i != last) index.where[parent->children[i]] = i;
  }
  // A parent that is deleted itself takes its index along.
  void Forget(const KbObject* parent) { indexes_.erase(parent); }

 private:
  struct Index {
    bool exact = true;
    std::unordered_map<const KbObject*, int> where;
  };
  Index& IndexOf(KbObject* parent) {
    // Built on first use and then kept current by Remove alone, so nothing else may change this
    // parent's children during the batch.
    auto [at, fresh] = indexes_.try_emplace(parent);
    if (fresh) {
      Index& index = at->second;
      index.where.reserve(static_cast<std::size_t>(parent->child_count));
      for (int i = 0; i < parent->child_count && index.exact; ++i)
        index.exact = index.where.emplace(parent->children[i], i).second;
    }
    return at->second;
  }
  std::unordered_map<const KbObject*, Index> indexes_;
};

// Everything DeleteObject does but taking the entry out of the table: returns the entry's
// table index, or -1 when the object was not deleted.
int DeleteObjectKeepingTableEntry(KbObject* object, ChildPositions* positions) {
  KbContext& kb = Kb();
  // ROOT and the nil object hold the store together; a pointer that is no live object is
  // never read.
  if (!object || object == kb.nil || object == kb.root || !kb.live.count(object)) return -1;
  BumpKbGeneration();
  NoteWatchedEdit();
  ReleaseDrawingCache(object);
  // Undoes the count made in CreateInstanceNamed, which also goes to the first parent only.
  if (object->child_count == -1 && object->parent_count > 0) --object->parents[0]->instance_count;

  if (object->complete) {
    for (int i = 0; i < object->parent_count; ++i) {
      if (positions)
        positions->Remove(object->parents[i], object);
      else
        RemoveChild(object, object->parents[i]);
    }
    for (int i = 0; i < object->child_count; ++i) RemoveParent(object, object->children[i]);
  }
  // Must come before the object leaves the live set, because LocateObject answers -1 for anything
  // not in it.
  const int index = LocateObject(object);
  if (index < 0) return -1;
  if (object->complete) DeleteAllSlots(object);
  RemoveObjectName(object->name, object);
  kb.live.erase(object);

  for (int i = 0; i < object->referrer_count; ++i) {
    KbObject* holder = object->referrers[i];
    // The object itself is no longer live here, so one that referred to itself is skipped; its
    // slots are already gone. A holder listed twice finds nothing left to clear the second time.
    if (kb.live.count(holder)) ClearValuesPointingAt(holder, object);
  }
  if (positions) positions->Forget(object);
  if (object->complete) FreeObjectStorage(object);
  return index;
}

}  // namespace

void DeleteObject(KbObject* object) {
  const int index = DeleteObjectKeepingTableEntry(object, nullptr);
  // Later entries move down by one and keep their old table_index until LocateObject corrects it.
  if (index >= 0) Kb().table.erase(Kb().table.begin() + index);
}

int DeleteObjects(const std::vector<KbObject*>& objects) {
  KbContext& kb = Kb();
  ChildPositions positions;
  // Table entries stay in place while the batch runs, so the indexes returned remain valid for
  // these flags. An object listed twice gives -1 the second time, being no longer live.
  std::vector<bool> gone(kb.table.size(), false);
  int first_gone = -1;
  for (KbObject* object : objects) {
    const int index = DeleteObjectKeepingTableEntry(object, &positions);
    if (index < 0) continue;
    gone[static_cast<std::size_t>(index)] = true;
    if (first_gone < 0 || index < first_gone) first_gone = index;
  }
  if (first_gone < 0) return -1;
  // One compaction keeps the table's order, as the deletions one by one would have left it.
  std::size_t kept = static_cast<std::size_t>(first_gone);
  // With six entries and 2 and 4 deleted, entry 3 moves to 2 and entry 5 to 3, the table shrinks
  // to four and 2 is returned. Entries below the first gap are not touched.
  for (std::size_t i = kept; i < kb.table.size(); ++i) {
    if (gone[i]) continue;
    kb.table[kept] = kb.table[i];
    kb.table[kept]->table_index = static_cast<int>(kept);
    ++kept;
  }
  kb.table.resize(kept);
  return first_gone;
}
