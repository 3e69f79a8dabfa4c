// Goals: a catalogue query with a 30,000-character answer, from loading the library to
// unloading it, under 5 ms; the diagram editor's texts under 1 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/command_switch/handler_call_log.h"
#include "app/command_switch/sheet_services/recording_sheet_services.h"
#include "app/plugin_calls/parts_catalogue.h"
#include "app/plugin_calls/parts_catalogue_exports.h"
#include "dialogs/diagram_editor_texts.h"
#include "sheets/numbered_texts.h"

namespace {

// Temporary folder with a copy of the fake catalogue library and the answer it is to give. It must
// outlive the queries, because the destructor deletes the whole folder.
struct Scratch {
  Scratch() {
    // mkdtemp replaces the X characters in place, so the string holds the real folder name
    // afterwards.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrane-bench-catalogue-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
    std::filesystem::create_directories(folder + "/bin");
    library = folder + "/bin/libOrviklib32.so";
    std::filesystem::copy_file(BENCH_FAKE_CATALOGUE, library,
                               std::filesystem::copy_options::overwrite_existing);
    // Hands the folder over through the environment, replacing an earlier value, so that a later
    // Scratch in this process uses its own folder.
    setenv("KESTRANE_FAKE_CATALOGUE", folder.c_str(), 1);
    std::string answer = "0";
    answer += catalogue::kAnswerDelimiter;
    // Pads the answer so that its leading 0 and the delimiter count towards the limit and the
    // total is exactly kCatalogueAnswerLimit.
    answer += std::string(kCatalogueAnswerLimit - answer.size(), 'x');
    std::ofstream(folder + "/answer.JOrvikGetTeileNrInfo", std::ios::binary) << answer;
  }
  ~Scratch() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
  std::string library;
};

void BM_QueryPartsCatalogue(benchmark::State& state) {
  Scratch scratch;
  HandlerCallLog log;
  RecordingSheetServices sheets(log);
  const PartsCatalogueQuery query{0,  scratch.library, "049;0;0;1;1;0;0;F;SYMBOLE;",
                                  "", "12345678",      0};
  for (auto _ : state) {
    auto answer = QueryPartsCatalogue(sheets, query);
    // This marks the run as failed but does not leave the loop body, so the lines below still run.
    if (!answer) state.SkipWithError("no answer");
    benchmark::DoNotOptimize(answer);
    // The stand-in logs each call; keep the log from growing across the run.
    std::filesystem::remove(scratch.folder + "/calls.log");
  }
}
BENCHMARK(BM_QueryPartsCatalogue)->Unit(benchmark::kMillisecond);

// Stands in for both text functions of the language source, so no text files are read.
const char* BenchText(int number) { return number % 2 ? "Eine Beschriftung" : "A caption"; }

void BM_DiagramEditorTexts(benchmark::State& state) {
  SetLanguageTextSource({&BenchText, &BenchText});
  // Each pass builds the whole set of texts anew; the construction is what is timed.
  for (auto _ : state) {
    DiagramEditorTexts texts(49);
    benchmark::DoNotOptimize(texts.data());
  }
  ResetNumberedTexts();
}
BENCHMARK(BM_DiagramEditorTexts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
