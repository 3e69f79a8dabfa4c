// The options-file reader over arbitrary lines: every option wired, so every store is reached.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dorvex/dorvex.h"

namespace {

// A cursor over the input, which it borrows without copying. The offset `at` marks the first byte
// not yet delivered, and only ReadLine moves it.
struct Source {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at;
};

// Delivers the input line by line, each cut to what the reader is allowed to deliver.
int ReadLine(char* buffer, int size, void* handle) {
  auto* source = static_cast<Source*>(handle);
  // Zero tells the caller that the input is used up. An empty line is not mistaken for the end,
  // because its line feed still counts as one byte and returns 1.
  if (source->at >= source->size) return 0;
  std::size_t end = source->at;
  while (end < source->size && source->data[end] != '\n') ++end;
  std::size_t length = end - source->at;
  if (end < source->size) ++length;  // keep the line feed, as a text-mode reader would
  // One place is kept for the terminator, so size must be at least 1. For "ab\ncd" and size 3,
  // length is 3 and take is 2, which delivers "ab"; with size 10 the line feed is delivered too.
  const std::size_t take = length < static_cast<std::size_t>(size) - 1 ? length : size - 1;
  std::memcpy(buffer, source->data + source->at, take);
  buffer[take] = '\0';
  // Advances by the whole line, not by take, so the tail of a cut line is dropped instead of
  // coming back as a line of its own. Length is at least 1 here, so each call makes progress.
  source->at += length;
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Must hold at least as many words as slots has entries (51 now), since the wiring loop does not
  // check the bound.
  int ints[60] = {};
  double reals[3] = {};
  char service[DORVEX_DDE_TEXT_SIZE];
  char topic[DORVEX_DDE_TEXT_SIZE];
  char command[255];
  char start[255];
  int next = 0;
  OptionPointers p{};
  // Every int pointer of the record, in order, to its own word.
  int** slots[] = {&p.accuracy_absolute,
                   &p.accuracy_relative,
                   &p.make_preview,
                   &p.preview,
                   &p.backup_copies,
                   &p.file_server_dir,
                   &p.large_cursor,
                   &p.protect_text,
                   &p.raster[0],
                   &p.raster[1],
                   &p.raster[2],
                   &p.raster[3],
                   &p.values_mask,
                   &p.flow_direction,
                   &p.grid_coarse,
                   &p.grid_medium,
                   &p.grid_fine,
                   &p.grid_dots,
                   &p.grid_crosses,
                   &p.grid_lines,
                   &p.grid_visible,
                   &p.port_labels,
                   &p.sound_switch,
                   &p.sound_relay,
                   &p.sound_valve,
                   &p.sound_horn,
                   &p.required_lisp_memory,
                   &p.communication_timer,
                   &p.interval,
                   &p.real_time_proportional,
                   &p.priority,
                   &p.ani_speed,
                   &p.ani_pause,
                   &p.show_auto,
                   &p.ani_loop,
                   &p.max_undo_level,
                   &p.max_object_number,
                   &p.max_job_cache_size,
                   &p.max_window_number,
                   &p.part_list_update,
                   &p.dde_vrn_mode,
                   &p.permit_dde,
                   &p.sim_color_p1,
                   &p.sim_color_p2,
                   &p.sim_color_h1,
                   &p.sim_color_h2,
                   &p.sim_color_e,
                   &p.mark_me,
                   &p.mark_el,
                   &p.mark_display_case,
                   &p.mark_case_sens};
  for (int** slot : slots) *slot = &ints[next++];
  p.accuracy = &reals[0];
  p.time_factor = &reals[1];
  p.dde_service = service;
  p.dde_topic = topic;
  Source source{data, size, 0};
  // The address of source comes back to ReadLine as its handle. The stored values are not compared
  // with anything; the run only exercises the parsing and the stores.
  DLLReadOptions(&source, ReadLine, command, start, "server", &p);
  return 0;
}
