/*
 * Lists the replaceable global services as pairs of a name and a function that fetches the object
 * in use. A caller walks the span and calls each entry's function, so it sees what is installed at
 * that moment and not what was there when the table was built. The objects come back as untyped
 * addresses, good for comparing or testing for null.
 */
#include "app/program/installed_globals.h"

#include "app/services/command_path.h"
#include "app/command_switch/command_switch.h"
#include "app/file_commands/file_commands.h"
#include "app/session/session_host.h"
#include "app/view_events/view_events.h"
#include "kb/circuit_host.h"
#include "sheets/circuit_file_services.h"
#include "sheets/drawing_list_services.h"
#include "sheets/object_launcher.h"
#include "sheets/sheet_extents.h"
#include "view/component_detail_services.h"
#include "view/paint_state_services.h"
#include "view/periodic_timer.h"
#include "view/sheet_painter_services.h"
#include "view/view_host.h"
#include "view/view_pointer_actions.h"

namespace {

// The command switch's handlers count by the edit area: the program installs every area at
// once.
const void* CommandHandlers() { return GetCommandSwitch().Handlers().edit; }

// The lambdas capture nothing, which lets them convert to the plain function pointers the struct
// holds and keeps the table constant. A service added to the program needs its own row here, or a
// walk over the list will not notice that it was left out.
constexpr InstalledGlobal kGlobals[] = {
    {"CircuitHost", []() -> const void* { return &GetCircuitHost(); }},
    {"PaintServices", []() -> const void* { return &GetPaintServices(); }},
    {"SheetExtentsServices", []() -> const void* { return &GetSheetExtentsServices(); }},
    {"DrawingListServices", []() -> const void* { return &GetDrawingListServices(); }},
    {"CircuitFileServices", []() -> const void* { return &GetCircuitFileServices(); }},
    {"SheetPainterServices", []() -> const void* { return &GetSheetPainterServices(); }},
    {"ComponentDetailServices",
     []() -> const void* { return &view::GetComponentDetailServices(); }},
    {"ViewHost", []() -> const void* { return &GetViewHost(); }},
    {"PointerActions", []() -> const void* { return &GetPointerActions(); }},
    {"TimerServices", []() -> const void* { return &GetTimerServices(); }},
    {"FileCommandServices", []() -> const void* { return &GetFileCommandServices(); }},
    {"ObjectLauncher", []() -> const void* { return &GetObjectLauncher(); }},
    {"SessionHost", []() -> const void* { return &session::GetSessionHost(); }},
    {"ViewEventShell", []() -> const void* { return &GetViewEventShell(); }},
    {"CommandPath", []() -> const void* { return &CurrentCommandPath(); }},
    {"CommandHandlers", CommandHandlers},
};

}  // namespace

// The span points into the static table, so it stays valid for the whole run and needs no copy.
std::span<const InstalledGlobal> InstalledGlobals() { return kGlobals; }
