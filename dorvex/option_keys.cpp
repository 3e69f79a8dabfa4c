/*
 * Describes the options file as one table that both saving and reading in options_file.cpp walk,
 * so a key, its place in the file and its storage are stated once. Saving writes the rows from top
 * to bottom, taking integers through the member pointer into OptionValues. Reading tries every
 * row's key against each line and stores through the matching member of OptionPointers. The kind
 * of a row decides how its value is formatted and scanned. Keys that are read but not written,
 * such as the accuracy and LISP ones, stay out of the table and are handled by the reader itself.
 */
#include "dorvex/option_keys.h"

namespace dorvex {
namespace {

using V = OptionValues;
using P = OptionPointers;

// The kInt and kInterval rows need a member for saving, and kInt rows one for reading too, since
// these are applied without a null check. The raster, time factor and text rows carry nullptr
// because their kind leads to fixed fields instead. Keys match as prefixes and the reader does not
// stop at the first match, so no key may begin with another: a line "ANI_SPEED2 7" would also
// match ANI_SPEED and store 2 there. A hex escape swallows every hex digit after it, so a key with
// a letter from a to f behind one must be split into two literals.
const OptionLine kLines[] = {
    {OptionLine::kInt, "Optionen/MakePreview", &V::make_preview, &P::make_preview},
    {OptionLine::kInt, "Optionen/Preview", &V::preview, &P::preview},
    {OptionLine::kInt, "Optionen/Sicherungskopien", &V::backup_copies, &P::backup_copies},
    {OptionLine::kInt, kKeyFileServerDir, &V::file_server_dir, &P::file_server_dir},
    {OptionLine::kInt, "Optionen/LargeCursor", &V::large_cursor, &P::large_cursor},
    {OptionLine::kInt, "Optionen/Text_sch\xFCtzen", &V::protect_text, &P::protect_text},
    {OptionLine::kRaster, kKeyRaster, nullptr, nullptr},
    {OptionLine::kInt, "Ansicht/Werte", &V::values_mask, &P::values_mask},
    {OptionLine::kInt, "Ansicht/Flu\xDFrichtung", &V::flow_direction, &P::flow_direction},
    {OptionLine::kInt, "Ansicht/MarkeMe", &V::mark_me, &P::mark_me},
    {OptionLine::kInt, "Ansicht/MarkeEl", &V::mark_el, &P::mark_el},
    {OptionLine::kInt, "Ansicht/Anschlussbezeichnung", &V::port_labels, &P::port_labels},
    {OptionLine::kInt, "Gitter/Grob", &V::grid_coarse, &P::grid_coarse},
    {OptionLine::kInt, "Gitter/Mittel", &V::grid_medium, &P::grid_medium},
    {OptionLine::kInt, "Gitter/Fein", &V::grid_fine, &P::grid_fine},
    {OptionLine::kInt, "Gitter/Punkte", &V::grid_dots, &P::grid_dots},
    {OptionLine::kInt, "Gitter/Kreuze", &V::grid_crosses, &P::grid_crosses},
    {OptionLine::kInt, "Gitter/Linien", &V::grid_lines, &P::grid_lines},
    {OptionLine::kInt, "Gitter/sichtbar", &V::grid_visible, &P::grid_visible},
    {OptionLine::kInt, "Klang/Schalter", &V::sound_switch, &P::sound_switch},
    {OptionLine::kInt, "Klang/Relais", &V::sound_relay, &P::sound_relay},
    {OptionLine::kInt, "Klang/Ventil", &V::sound_valve, &P::sound_valve},
    {OptionLine::kInt, "Klang/Hupe", &V::sound_horn, &P::sound_horn},
    {OptionLine::kInt, "REQUIRED_LISP_MEMORY", &V::required_lisp_memory, &P::required_lisp_memory},
    {OptionLine::kInt, "KOMMUNIKATIONSTIMER", &V::communication_timer, &P::communication_timer},
    {OptionLine::kInterval, kKeyInterval, &V::interval, &P::interval},
    {OptionLine::kInt, "ECHTZEITPROPORTIONAL", &V::real_time_proportional,
     &P::real_time_proportional},
    {OptionLine::kTimeFactor, kKeyTimeFactor, nullptr, nullptr},
    {OptionLine::kInt, "PRIORITAET", &V::priority, &P::priority},
    {OptionLine::kInt, "ANI_SPEED", &V::ani_speed, &P::ani_speed},
    {OptionLine::kInt, "ANI_PAUSE", &V::ani_pause, &P::ani_pause},
    {OptionLine::kInt, "SHOW_AUTO", &V::show_auto, &P::show_auto},
    {OptionLine::kInt, "ANI_LOOP", &V::ani_loop, &P::ani_loop},
    {OptionLine::kInt, "Marke/DisplayCase", &V::mark_display_case, &P::mark_display_case},
    {OptionLine::kInt, "Marke/CaseSens", &V::mark_case_sens, &P::mark_case_sens},
    {OptionLine::kInt, "SIM_COLOR_P1", &V::sim_color_p1, &P::sim_color_p1},
    {OptionLine::kInt, "SIM_COLOR_P2", &V::sim_color_p2, &P::sim_color_p2},
    {OptionLine::kInt, "SIM_COLOR_H1", &V::sim_color_h1, &P::sim_color_h1},
    {OptionLine::kInt, "SIM_COLOR_H2", &V::sim_color_h2, &P::sim_color_h2},
    {OptionLine::kInt, "SIM_COLOR_E", &V::sim_color_e, &P::sim_color_e},
    {OptionLine::kInt, "MAX_UNDO_LEVEL", &V::max_undo_level, &P::max_undo_level},
    {OptionLine::kInt, "MAX_OBJECT_NUMBER", &V::max_object_number, &P::max_object_number},
    {OptionLine::kInt, "MAX_JOB_CACHE_SIZE", &V::max_job_cache_size, &P::max_job_cache_size},
    {OptionLine::kInt, "MAX_WINDOW_NUMBER", &V::max_window_number, &P::max_window_number},
    {OptionLine::kInt, "PART_LIST_UPDATE", &V::part_list_update, &P::part_list_update},
    {OptionLine::kInt, "DDE_VRN_MODE", &V::dde_vrn_mode, &P::dde_vrn_mode},
    {OptionLine::kInt, "PERMIT_DDE", &V::permit_dde, &P::permit_dde},
    {OptionLine::kText, kKeyDdeService, nullptr, nullptr},
    {OptionLine::kText, kKeyDdeTopic, nullptr, nullptr},
};

}  // namespace

// The count follows from the array's size, so a new row needs no change here. count must not be
// null. The table is static: it stays valid for the whole run and the caller does not free it.
const OptionLine* WrittenOptionLines(int* count) {
  *count = static_cast<int>(sizeof kLines / sizeof kLines[0]);
  return kLines;
}

}  // namespace dorvex
