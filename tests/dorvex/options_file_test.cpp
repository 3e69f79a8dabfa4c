/*
 * Checks that DLLSaveOptions and DLLReadOptions agree on the text form of the options: which lines
 * are written, in what order, and what reading makes of good and malformed lines. No real file
 * takes part. DistinctValues feeds Save, which gathers the written lines in a vector through
 * CollectLine; ReadBack passes such a vector to the reader through DeliverLine and owns the
 * targets being filled. Writing takes an OptionValues but reading takes an OptionPointers, so a
 * round trip holds only while ReadBack wires each pointer to the matching field. Each test builds
 * its own values and targets, so nothing carries over between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dorvex/dorvex.h"

namespace {

// The write callback. The cast is unchecked, so the handle must be the address of a
// std::vector<std::string>, as in Save. Each call appends its own copy of the text, so the caller
// may reuse its line buffer afterwards.
int CollectLine(const char* line, void* handle) {
  static_cast<std::vector<std::string>*>(handle)->push_back(line);
  return 1;
}

struct LineSource {
  std::vector<std::string> lines;
  // Index of the next line to hand out. It only moves forward, so a source serves a single pass;
  // Read builds a new one for each call.
  std::size_t next = 0;
};

// The read callback, with one stored line per call. It returns 1 when the buffer was filled and 0
// once the lines have run out, in which case the buffer is left as it was. The size must be at
// least 1, since one byte goes to the terminator.
int DeliverLine(char* buffer, int size, void* handle) {
  auto* source = static_cast<LineSource*>(handle);
  if (source->next >= source->lines.size()) return 0;
  // A line longer than size - 1 characters is cut and its rest is dropped, because next already
  // points at the following line. With size 8, "ANI_SPEED 1\n" would arrive as "ANI_SPE".
  std::strncpy(buffer, source->lines[source->next++].c_str(), static_cast<std::size_t>(size) - 1);
  // strncpy writes no terminator when the text fills all the bytes it may copy, so the last byte
  // is set here in every case.
  buffer[size - 1] = '\0';
  return 1;
}

// Every option with a value of its own, so a value stored in the wrong place shows.
OptionValues DistinctValues() {
  OptionValues v{};
  // The position in this list decides a field's number: the first gets 101, and not_written, the
  // 25th, gets 125. A field inserted in the middle shifts all the later numbers, and with them the
  // texts expected in the tests below.
  int* words[] = {&v.make_preview,
                  &v.preview,
                  &v.backup_copies,
                  &v.file_server_dir,
                  &v.large_cursor,
                  &v.protect_text,
                  &v.raster[0],
                  &v.raster[1],
                  &v.raster[2],
                  &v.raster[3],
                  &v.values_mask,
                  &v.flow_direction,
                  &v.grid_coarse,
                  &v.grid_medium,
                  &v.grid_fine,
                  &v.grid_dots,
                  &v.grid_crosses,
                  &v.grid_lines,
                  &v.grid_visible,
                  &v.port_labels,
                  &v.sound_switch,
                  &v.sound_relay,
                  &v.sound_valve,
                  &v.sound_horn,
                  &v.not_written,
                  &v.required_lisp_memory,
                  &v.communication_timer,
                  &v.interval,
                  &v.real_time_proportional,
                  &v.priority,
                  &v.ani_speed,
                  &v.ani_pause,
                  &v.show_auto,
                  &v.ani_loop,
                  &v.max_undo_level,
                  &v.max_object_number,
                  &v.max_job_cache_size,
                  &v.max_window_number,
                  &v.part_list_update,
                  &v.dde_vrn_mode,
                  &v.permit_dde,
                  &v.sim_color_p1,
                  &v.sim_color_p2,
                  &v.sim_color_h1,
                  &v.sim_color_h2,
                  &v.sim_color_e,
                  &v.mark_me,
                  &v.mark_el,
                  &v.mark_display_case,
                  &v.mark_case_sens};
  int value = 101;
  for (int* word : words) *word = value++;
  // Replaces the 108 given by the loop, so that a negative number is written and read back too.
  // The next two lines likewise replace 146 with 16777215 (0x00FFFFFF) and 128 with 100.
  v.raster[1] = -7;
  v.sim_color_e = 0x00FFFFFF;
  v.interval = 100;
  v.time_factor = 1.25;
  // Only pointers are stored here. String literals live as long as the program, so they stay valid
  // in the copy that is returned.
  v.dde_service = "Kestrane";
  v.dde_topic = "Sheet";
  return v;
}

// A read target for every option, with pointers wired to it.
struct ReadBack {
  // Starts at zero, so in the reading cases a 0 shows that an option line was ignored. The targets
  // below start at -1 or "unset" for the same purpose.
  OptionValues values{};
  int accuracy_absolute = -1;
  int accuracy_relative = -1;
  double accuracy = -1;
  char dde_service[DORVEX_DDE_TEXT_SIZE] = "unset";
  char dde_topic[DORVEX_DDE_TEXT_SIZE] = "unset";
  char command[255] = "unset";
  char start[255] = "unset";
  // Points into this same object. A copied ReadBack would still have pointers to the original's
  // fields, so the tests use each one in place and pass it on only by reference.
  OptionPointers p{};

  ReadBack() {
    OptionValues& v = values;
    // The initialisers are matched by position, so their order must follow the declaration of
    // OptionPointers. It differs from OptionValues in places: three accuracy targets come first,
    // not_written has no pointer at all, and the two DDE texts go to the char arrays above instead
    // of the pointers in values.
    p = OptionPointers{&accuracy_absolute,
                       &accuracy_relative,
                       &accuracy,
                       &v.make_preview,
                       &v.preview,
                       &v.backup_copies,
                       &v.file_server_dir,
                       &v.large_cursor,
                       &v.protect_text,
                       {&v.raster[0], &v.raster[1], &v.raster[2], &v.raster[3]},
                       &v.values_mask,
                       &v.flow_direction,
                       &v.grid_coarse,
                       &v.grid_medium,
                       &v.grid_fine,
                       &v.grid_dots,
                       &v.grid_crosses,
                       &v.grid_lines,
                       &v.grid_visible,
                       &v.port_labels,
                       &v.sound_switch,
                       &v.sound_relay,
                       &v.sound_valve,
                       &v.sound_horn,
                       &v.required_lisp_memory,
                       &v.communication_timer,
                       &v.interval,
                       &v.real_time_proportional,
                       &v.time_factor,
                       &v.priority,
                       &v.ani_speed,
                       &v.ani_pause,
                       &v.show_auto,
                       &v.ani_loop,
                       &v.max_undo_level,
                       &v.max_object_number,
                       &v.max_job_cache_size,
                       &v.max_window_number,
                       &v.part_list_update,
                       &v.dde_vrn_mode,
                       &v.permit_dde,
                       dde_service,
                       dde_topic,
                       &v.sim_color_p1,
                       &v.sim_color_p2,
                       &v.sim_color_h1,
                       &v.sim_color_h2,
                       &v.sim_color_e,
                       &v.mark_me,
                       &v.mark_el,
                       &v.mark_display_case,
                       &v.mark_case_sens};
  }

  // Runs one read over the given lines and returns the reader's result. The source lives only for
  // this call, while the targets keep their values, so a second Read on the same object would
  // build on the first. A null server_folder makes the reader pass over Optionen/FileserverDir,
  // which is why the default is a non-null text.
  int Read(std::vector<std::string> lines, const char* server_folder = "server") {
    LineSource source{std::move(lines)};
    return DLLReadOptions(&source, DeliverLine, command, start, server_folder, &p);
  }
};

std::vector<std::string> Save(const OptionValues& values) {
  std::vector<std::string> lines;
  // An EXPECT is needed here because the ASSERT macros leave the function with a plain return,
  // which does not compile in a function that returns a value.
  EXPECT_EQ(DLLSaveOptions(&lines, CollectLine, &values), 1);
  return lines;
}

TEST(OptionsFile, WritesTheLinesInOrder) {
  const auto lines = Save(DistinctValues());
  // The order of the lines is part of the check and is not the order of the numbers: MarkeMe with
  // 147 follows 112, and the SIM_COLOR lines come before MAX_UNDO_LEVEL. The umlaut and the sharp
  // s are single bytes written as hex escapes; each escape ends after two digits because the next
  // letter, t or r, is no hex digit.
  const std::vector<std::string> expected = {"Optionen/MakePreview 101\n",
                                             "Optionen/Preview 102\n",
                                             "Optionen/Sicherungskopien 103\n",
                                             "Optionen/FileserverDir 104\n",
                                             "Optionen/LargeCursor 105\n",
                                             "Optionen/Text_sch\xFCtzen 106\n",
                                             "Optionen/Raster 107 -7 109 110\n",
                                             "Ansicht/Werte 111\n",
                                             "Ansicht/Flu\xDFrichtung 112\n",
                                             "Ansicht/MarkeMe 147\n",
                                             "Ansicht/MarkeEl 148\n",
                                             "Ansicht/Anschlussbezeichnung 120\n",
                                             "Gitter/Grob 113\n",
                                             "Gitter/Mittel 114\n",
                                             "Gitter/Fein 115\n",
                                             "Gitter/Punkte 116\n",
                                             "Gitter/Kreuze 117\n",
                                             "Gitter/Linien 118\n",
                                             "Gitter/sichtbar 119\n",
                                             "Klang/Schalter 121\n",
                                             "Klang/Relais 122\n",
                                             "Klang/Ventil 123\n",
                                             "Klang/Hupe 124\n",
                                             "REQUIRED_LISP_MEMORY 126\n",
                                             "KOMMUNIKATIONSTIMER 127\n",
                                             "INTERVALL 100\n",
                                             "ECHTZEITPROPORTIONAL 129\n",
                                             "ZEITFAKTOR 1.250000\n",
                                             "PRIORITAET 130\n",
                                             "ANI_SPEED 131\n",
                                             "ANI_PAUSE 132\n",
                                             "SHOW_AUTO 133\n",
                                             "ANI_LOOP 134\n",
                                             "Marke/DisplayCase 149\n",
                                             "Marke/CaseSens 150\n",
                                             "SIM_COLOR_P1 142\n",
                                             "SIM_COLOR_P2 143\n",
                                             "SIM_COLOR_H1 144\n",
                                             "SIM_COLOR_H2 145\n",
                                             "SIM_COLOR_E 16777215\n",
                                             "MAX_UNDO_LEVEL 135\n",
                                             "MAX_OBJECT_NUMBER 136\n",
                                             "MAX_JOB_CACHE_SIZE 137\n",
                                             "MAX_WINDOW_NUMBER 138\n",
                                             "PART_LIST_UPDATE 139\n",
                                             "DDE_VRN_MODE 140\n",
                                             "PERMIT_DDE 141\n",
                                             "DDE_SERVICE Kestrane\n",
                                             "DDE_TOPIC Sheet\n"};
  EXPECT_EQ(lines, expected);
  // The word that is never written (125) appears nowhere.
  for (const auto& line : lines) EXPECT_EQ(line.find(" 125"), std::string::npos) << line;
}

TEST(OptionsFile, EveryWrittenLineReadsBack) {
  OptionValues written = DistinctValues();
  // Seven decimals, one more than the line keeps, so the text becomes 0.123457 and the rounding
  // shows in the value read back.
  written.time_factor = 0.1234567;
  ReadBack back;
  ASSERT_EQ(back.Read(Save(written)), 1);

  OptionValues expected = written;
  // No line carries this field and no pointer leads to it, so the 125 from DistinctValues cannot
  // come back and the target keeps its initial 0.
  expected.not_written = 0;
  expected.dde_service = nullptr;
  expected.dde_topic = nullptr;
  back.values.dde_service = nullptr;
  back.values.dde_topic = nullptr;
  EXPECT_NEAR(back.values.time_factor, 0.123457, 5e-7);  // six decimals
  // After rounding the two factors differ, so this one is compared with a tolerance above and then
  // levelled out in both structures.
  back.values.time_factor = expected.time_factor = 0;
  // The three runs of ints, compared without the padding around the double and the pointers:
  // those bytes are whatever the stack held.
  const auto same_run = [&](std::size_t from, std::size_t to) {
    const auto* a = reinterpret_cast<const unsigned char*>(&back.values);
    const auto* b = reinterpret_cast<const unsigned char*>(&expected);
    return std::memcmp(a + from, b + from, to - from) == 0;
  };
  // Each range starts at the first int of a run and ends just past its last one, hence the added
  // sizeof(int). The first starts at offset 0, so it relies on the structure beginning with ints.
  // A new option is compared only if it is declared inside one of the three ranges.
  EXPECT_TRUE(same_run(0, offsetof(OptionValues, real_time_proportional) + sizeof(int)));
  EXPECT_TRUE(
      same_run(offsetof(OptionValues, priority), offsetof(OptionValues, permit_dde) + sizeof(int)));
  EXPECT_TRUE(same_run(offsetof(OptionValues, sim_color_p1),
                       offsetof(OptionValues, mark_case_sens) + sizeof(int)));
  EXPECT_STREQ(back.dde_service, "Kestrane");
  EXPECT_STREQ(back.dde_topic, "Sheet");
  // Only read, never written.
  EXPECT_EQ(back.accuracy_absolute, -1);
  EXPECT_EQ(back.accuracy_relative, -1);
  EXPECT_EQ(back.accuracy, -1);
  EXPECT_STREQ(back.command, "unset");
}

TEST(OptionsFile, TextLinesOnlyWhenSet) {
  struct Case {
    const char* service;
    const char* topic;
    std::string last_two;
  };
  const Case cases[] = {
      {nullptr, "T", "PERMIT_DDE 141\n|DDE_TOPIC T\n"},
      {nullptr, nullptr, "PART_LIST_UPDATE 139\n|DDE_VRN_MODE 140\n"},
      {"S", nullptr, "PERMIT_DDE 141\n|DDE_SERVICE S\n"},
  };
  for (const Case& c : cases) {
    OptionValues values = DistinctValues();
    values.dde_service = c.service;
    values.dde_topic = c.topic;
    auto lines = Save(values);
    if (!c.service && !c.topic) {
      // 49 of the 50 numbered ints are written; the four raster values share one line, which makes
      // 46, and the time factor adds one. Each text that is set adds another line at the end.
      ASSERT_EQ(lines.size(), 47u);
      EXPECT_EQ(lines.back(), "PERMIT_DDE 141\n");
      continue;
    }
    ASSERT_EQ(lines.size(), 48u);
    // Index 46 is the last line that is there in any case, and index 47 is the single text line.
    // Joining them checks both the text and its place.
    EXPECT_EQ(lines[46] + "|" + lines[47], c.last_two);
  }
}

TEST(OptionsFile, LongValuesStayWithinTheirLine) {
  OptionValues values = DistinctValues();
  // Far more than a line may hold. The time factor 1e300 is too long as well: written out with six
  // decimals it takes 301 digits, a point and six more digits, 308 characters in all.
  const std::string long_word(600, 'w');
  values.dde_service = long_word.c_str();
  values.dde_topic = "two\nlines";
  values.time_factor = 1e300;
  const auto lines = Save(values);
  ASSERT_EQ(lines.size(), 49u);
  for (const auto& line : lines) {
    // The 255 characters include the newline. The next check wants the first newline to be the
    // last character, so a cut line must still end in one and must not contain a second.
    EXPECT_LE(line.size(), 255u);
    EXPECT_EQ(line.find('\n'), line.size() - 1);
  }
  // The text is cut at its own newline; otherwise "lines" would stand on a line by itself and be
  // read as a key.
  EXPECT_EQ(lines[48], "DDE_TOPIC two\n");
  // The word read back fits the 64-byte buffer.
  ReadBack back;
  // The line still holds more w's than the target has room for, so the reader has to cut the word
  // to 63 characters and add the terminator.
  back.Read({lines[47]});
  EXPECT_EQ(std::string(back.dde_service), std::string(DORVEX_DDE_TEXT_SIZE - 1, 'w'));
}

TEST(OptionsFile, ReadingCases) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* server_folder;
    std::function<void(const ReadBack&)> check;
  };
  // The cases fix some rules that are easy to break. Truncation goes toward zero, so -3.7 gives -3
  // and not -4. 99999999999 is beyond the 2147483647 of a 32-bit int and leaves the old value.
  // DDE_DUV_MODE wins over DDE_VRN_MODE in either order, even with the value 0, but only if a
  // number follows it. LISP_Command keeps its inner and trailing blanks and loses just the line
  // ending.
  const Case cases[] = {
      {"INTERVALL as a real is truncated",
       {"INTERVALL 12.9\n"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.values.interval, 12); }},
      {"INTERVALL negative truncates toward zero",
       {"INTERVALL -3.7"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.values.interval, -3); }},
      {"Raster with three numbers changes nothing",
       {"Optionen/Raster 1 2 3\n"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.values.raster[0], 0); }},
      {"Raster with four",
       {"Optionen/Raster   1 2\t3 4\n"},
       "s",
       [](const ReadBack& b) {
         EXPECT_EQ(std::vector<int>(b.values.raster, b.values.raster + 4),
                   (std::vector<int>{1, 2, 3, 4}));
       }},
      {"LISP_Command keeps its rest exactly",
       {"LISP_Command run  a   b \n"},
       "s",
       [](const ReadBack& b) { EXPECT_STREQ(b.command, "run  a   b "); }},
      {"Start_LISP with CRLF",
       {"Start_LISP go now\r\n"},
       "s",
       [](const ReadBack& b) { EXPECT_STREQ(b.start, "go now"); }},
      {"LISP_Command without a word is no match",
       {"LISP_Command   \n"},
       "s",
       [](const ReadBack& b) { EXPECT_STREQ(b.command, "unset"); }},
      {"DDE_TOPIC takes its first word",
       {"DDE_TOPIC first second\n"},
       "s",
       [](const ReadBack& b) { EXPECT_STREQ(b.dde_topic, "first"); }},
      {"FileserverDir needs the server folder",
       {"Optionen/FileserverDir 1\n"},
       nullptr,
       [](const ReadBack& b) { EXPECT_EQ(b.values.file_server_dir, 0); }},
      {"FileserverDir with the server folder",
       {"Optionen/FileserverDir 1\n"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.values.file_server_dir, 1); }},
      {"GENAUIGKEIT sets only the real",
       {"GENAUIGKEIT 0.5\n"},
       "s",
       [](const ReadBack& b) {
         // This key is also the beginning of GENAUIGKEIT/Absolut and GENAUIGKEIT/Relativ, so a key
         // has to match as a whole; matching by prefix would mix up the three targets.
         EXPECT_EQ(b.accuracy, 0.5);
         EXPECT_EQ(b.accuracy_absolute, -1);
         EXPECT_EQ(b.accuracy_relative, -1);
       }},
      {"GENAUIGKEIT/Absolut sets only the Absolut value",
       {"GENAUIGKEIT/Absolut 7\n"},
       "s",
       [](const ReadBack& b) {
         EXPECT_EQ(b.accuracy_absolute, 7);
         EXPECT_EQ(b.accuracy, -1);
       }},
      {"GENAUIGKEIT/Relativ",
       {"GENAUIGKEIT/Relativ 8\n"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.accuracy_relative, 8); }},
      {"the last of repeated keys wins",
       {"ANI_SPEED 1\n", "ANI_SPEED 2\n"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.values.ani_speed, 2); }},
      {"a value that does not fit an int is ignored",
       {"ANI_SPEED 99999999999\n"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.values.ani_speed, 0); }},
      {"a value that is no number is ignored",
       {"ANI_SPEED fast\n", "ANI_PAUSE\n"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.values.ani_speed, 0); }},
      {"unknown lines are ignored",
       {"junk\n", "\n", "DDE_MODE 4\n"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.values.dde_vrn_mode, 0); }},
      {"the DDE mode under its other spelling is read",
       {"DDE_DUV_MODE 5\n"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.values.dde_vrn_mode, 5); }},
      {"the other spelling holds after the table's key",
       {"DDE_DUV_MODE 5\n", "DDE_VRN_MODE 3\n"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.values.dde_vrn_mode, 5); }},
      {"the other spelling holds before the table's key",
       {"DDE_VRN_MODE 3\n", "DDE_DUV_MODE 0\n"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.values.dde_vrn_mode, 0); }},
      {"the other spelling without a number leaves the table's key",
       {"DDE_VRN_MODE 3\n", "DDE_DUV_MODE x\n"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.values.dde_vrn_mode, 3); }},
      {"a locale's decimal comma is not ours",
       {"ZEITFAKTOR 2,5\n"},
       "s",
       [](const ReadBack& b) { EXPECT_EQ(b.values.time_factor, 2.0); }},
      {"keys in code page 1252",
       {"Optionen/Text_sch\xFCtzen 1\n", "Ansicht/Flu\xDFrichtung 2\n"},
       "s",
       [](const ReadBack& b) {
         EXPECT_EQ(b.values.protect_text, 1);
         EXPECT_EQ(b.values.flow_direction, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New targets for each case, so a value stored by one case cannot make a later one pass.
    ReadBack back;
    // The result is 1 even for junk lines: an unusable line is skipped and does not make the read
    // fail.
    ASSERT_EQ(back.Read(c.lines, c.server_folder), 1);
    c.check(back);
  }
}

TEST(OptionsFile, TimeFactorThatIsNoFiniteNumberKeepsTheValueHeld) {
  // The words are spellings that strtod accepts, in mixed case and with signs. The last two are
  // ordinary numbers beyond the range of a double, about 1.8e308, which would turn into
  // infinities.
  for (const char* text : {"inf", "-INF", "infinity", "nan", "NAN(1)", "-nan", "1e999", "-1e400"}) {
    SCOPED_TRACE(text);
    ReadBack back;
    // Neither zero nor one of the texts' values, so both a reset and a store would show.
    back.values.time_factor = 1.5;
    ASSERT_EQ(back.Read({std::string("ZEITFAKTOR ") + text + "\n"}), 1);
    EXPECT_EQ(back.values.time_factor, 1.5);
  }
  ReadBack back;
  ASSERT_EQ(back.Read({"ZEITFAKTOR 3e38\n"}), 1);
  // A large value that is still finite is taken exactly, so size alone is no reason to ignore a
  // line.
  EXPECT_EQ(back.values.time_factor, 3e38);
}

TEST(OptionsFile, NullArgumentsAndNullPointersAreSafe) {
  EXPECT_EQ(DLLSaveOptions(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(DLLReadOptions(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  // All its pointers are null. The lines below address an int, a text, the command, the four
  // raster values, the real factor and the interval, so each of these ways of storing meets a null
  // target. The read still returns 1, whereas the call without any arguments returns 0.
  OptionPointers none{};
  LineSource source{{"ANI_SPEED 3\n", "DDE_TOPIC x\n", "LISP_Command y\n",
                     "Optionen/Raster 1 2 3 4\n", "ZEITFAKTOR 1\n", "INTERVALL 3\n"}};
  EXPECT_EQ(DLLReadOptions(&source, DeliverLine, nullptr, nullptr, "s", &none), 1);
}

}  // namespace
