/*
 * Chooses the status line's hint for a command in a fixed order: first the few commands whose text
 * depends on the sheet, then the table of fixed texts, then the numbered ranges, and last the
 * general text. The result either carries a message text or names a range with a zero-based entry,
 * which the caller has to turn into a path or name. Nothing is stored between calls, so the same
 * three arguments give the same hint.
 */
#include "app/view_events/view_events_hints.h"

#include <algorithm>
#include <utility>

namespace {

// Command, message text: the hints that depend on nothing but the command.
constexpr std::pair<int, int> kFixedHints[] = {
    {120, 52},   {121, 53},   {123, 56},   {124, 54},   {125, 143},  {126, 62},   {127, 63},
    {128, 64},   {129, 65},   {130, 60},   {131, 61},   {133, 85},   {134, 86},   {136, 139},
    {137, 140},  {139, 142},  {140, 592},  {141, 135},  {142, 137},  {144, 138},  {145, 59},
    {146, 92},   {147, 93},   {148, 141},  {149, 84},   {162, 590},  {163, 602},  {2002, 476},
    {2004, 418}, {2006, 472}, {2007, 473}, {2008, 471}, {2010, 474}, {2011, 475}, {2013, 477},
    {2019, 575}, {2031, 469}, {2033, 470}, {2120, 348}, {2122, 349}, {2124, 350}, {2126, 351},
    {2128, 317}, {2130, 316}, {2132, 318}, {2136, 354}, {2137, 583}, {2140, 359}, {2152, 297},
    {2154, 342}, {2156, 466}, {2158, 467}, {2162, 468}, {2164, 468}, {2166, 468}, {2168, 468},
    {2170, 468}, {2172, 468}, {2174, 402}, {2176, 404}, {2181, 478}, {2182, 347}, {2183, 493},
    {2184, 94},  {2185, 581}, {2187, 478}, {2189, 478}, {2198, 335}, {2199, 511}, {2200, 362},
    {2202, 211}, {2204, 534}, {2205, 614}, {2206, 536}, {2207, 538}, {2208, 416}, {2209, 571},
    {2210, 206}, {2211, 544}, {2213, 546}, {2214, 548}, {2216, 74},  {2226, 82},  {2240, 386},
    {2241, 479}, {2245, 501}, {2253, 490}, {2255, 491}, {2278, 73},  {2282, 308}, {2286, 312},
    {2301, 617}, {2302, 57},  {2303, 514}, {2336, 66},  {2448, 58},  {2454, 68},  {2456, 314},
    {2460, 71},  {2462, 72},  {2478, 89},  {2480, 88},  {2482, 95},  {2486, 87},  {2488, 330},
    {2489, 627}, {2494, 83},  {2800, 66},  {2802, 66},  {2804, 66},  {2805, 569}, {2806, 570},
    {8700, 524},
};

// Scans the table from the front, so of two entries with the same command the first would win. 0
// means not found, so no entry may use 0 as its text.
constexpr int FixedHint(int command) {
  for (const auto& [id, text] : kFixedHints) {
    if (id == command) return text;
  }
  return 0;
}

CommandHint Text(int text) { return CommandHint{CommandHintRange::kNone, text, 0}; }

// The general text goes along with a range hint, but only range and index carry its meaning.
CommandHint Range(CommandHintRange range, int index) {
  return CommandHint{range, kHintOtherText, index};
}

}  // namespace

CommandHint CommandHintOf(int command, int sheet_type, int play_word) {
  const bool kb = sheet_type == kHintSheetKnowledgeBase;
  // A project-list window that does not play shows what the button does there instead.
  const bool list_not_playing = sheet_type == kHintSheetProjectList && play_word != 1;
  // These five commands are not in the table because their text varies with the sheet. 2280, for
  // example, gives 340 on a project list with play word 0, and 306 on one with play word 1 or on
  // another sheet type.
  switch (command) {
    case 122:
      return Text(kb ? 67 : 55);
    case 135:
      return Text(kb ? 81 : 80);
    case 2280:
      return Text(list_not_playing ? 340 : 306);
    case 2284:
      return Text(list_not_playing ? 339 : 309);
    case 2458:
      return Text(sheet_type == kHintSheetProjectList ? 338 : 69);
    default:
      break;
  }
  if (const int text = FixedHint(command); text != 0) return Text(text);
  // The bounds are inclusive and the first id of a range is entry 0, so 5001 gives 0 and 7999
  // gives 2998. The ranges do not overlap each other or the table's ids; a new command must keep
  // it so, since the table is asked first.
  if (command >= 5001 && command <= 7999)
    return Range(CommandHintRange::kLibraryItem, command - 5001);
  if (command >= 8600 && command <= 8607) {
    return Range(CommandHintRange::kRecentComponent, command - 8600);
  }
  if (command >= 9000 && command <= 9007)
    return Range(CommandHintRange::kRecentFile, command - 9000);
  if (command >= 9510 && command <= 9899) {
    return Range(CommandHintRange::kProjectMember, command - 9510);
  }
  if (command >= 10000 && command <= 10100) {
    return Range(CommandHintRange::kLibraryFolder, command - 10000);
  }
  return Text(kHintOtherText);
}
