// DLLInitKB: the one call through which the program has its knowledge base seeded.
#include "names/seed_names.h"
#include "valdris/model_library/model_library.h"
#include "valdris/seeding/seed_name_table.h"
#include "valdris/seeding/seed_phases.h"
#include "valdris/valdris.h"

namespace {

// Process-wide; never reset, so only the first call seeds.
int g_init_calls = 0;

// Every statement of a row acts on the object its create or find returned, so a null there
// (the program could make or find no such object) must end the seeding rather than be handed
// on. The phases run through these checking forms of the program's two callbacks.
struct SeedingStopped {};
KbFindCallback g_program_find = nullptr;
KbCreateCallback g_program_create = nullptr;

KbObjectHead* FindOrStop(const char* name) {
  KbObjectHead* object = g_program_find(name);
  if (object == nullptr) throw SeedingStopped();
  return object;
}

KbObjectHead* CreateOrStop(const char* name, const char* const* parent_names) {
  KbObjectHead* object = g_program_create(name, parent_names);
  if (object == nullptr) throw SeedingStopped();
  return object;
}

void Seed(const KbSeedCallbacks& callbacks) {
  const char* const* names = DecipherNameTable();
  // The first object of the store's own content, created under the framed-symbol class before
  // any seeded class.
  const char* const dummy_parents[] = {names[names::kSeedRechteck], ""};
  callbacks.create("DUMMY_OBJ", dummy_parents);
  BuildModelLibraryText();
  SeedPhase1(callbacks);
  SeedPhase2(callbacks);
  SeedPhase3(callbacks);
  SeedPhase4(callbacks);
  SeedPhase5(callbacks);
  SeedPhase6(callbacks);
  SeedPhase7(callbacks);
  SeedPhase8(callbacks);
  SeedPhase9(callbacks);
  SeedPhase10(callbacks);
}

}  // namespace

extern "C" int DLLInitKB(KbFindCallback find, KbCreateCallback create, KbSetSlotCallback set_slot,
                         KbAddValueCallback add_value, KbSetFacetCallback set_facet,
                         KbSetSlotRealCallback set_slot_real, KbSetFacetRealCallback set_facet_real,
                         const char* const* symbol_table) {
  if (g_init_calls++ > 0) return 0;
  // Without the callbacks nothing can be seeded; the count stays taken, as for any call.
  if (!find || !create || !set_slot || !add_value || !set_facet || !set_slot_real ||
      !set_facet_real)
    return 0;
  g_program_find = find;
  g_program_create = create;
  try {
    Seed({FindOrStop, CreateOrStop, set_slot, add_value, set_facet, set_slot_real, set_facet_real,
          symbol_table});
  } catch (const SeedingStopped&) {
    return 0;
  } catch (...) {
    // A failure inside the program's callbacks must not cross the library boundary.
    return 0;
  }
  return 1;
}
