// Arbitrary bytes as the catalogue library's answer: the first byte picks the query (an info
// number given, or the part query of type 0, 1 or 2), the rest is what every export answers.
// Checked: no crash or over-read; a part is accepted only with exactly the pairs it
// announces; the current folder, the busy count and the status line come back.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/command_switch/handler_call_log.h"
#include "app/command_switch/sheet_services/recording_sheet_services.h"
#include "app/plugin_calls/parts_catalogue.h"
#include "app/plugin_calls/program_attribute_actions.h"
#include "dialogs/attribute_actions.h"
#include "dialogs/object_under_edit.h"
#include "kb/kb_types.h"
#include "tests/service_defaults/view_host_defaults.h"
#include "view/view_host.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_catalogue_answer: %s\n", what);
  std::abort();
}

class CountingHost : public ViewHostDefaults {
 public:
  void RaiseBusy() override { ++busy; }
  void LowerBusy() override { --busy; }
  int busy = 0;
};

class StatusLog : public HandlerCallLog {
 public:
  int Note(const char* handler, int, int value, const std::string&) override {
    if (std::string_view(handler) == "ShowStatusText") last_status = value;
    return 0;
  }
  int last_status = 0;
};

// The knowledge-base side as a component with a symbol name, the map as the identity.
class FuzzActions : public ProgramAttributeActionServices {
 public:
  using ProgramAttributeActionServices::ProgramAttributeActionServices;
  bool IsTextObject(KbObject*) override { return false; }
  std::string SymbolName(KbObject*) override { return "SYM"; }
  std::string LookupCatalogueMap(const std::string& key) override { return key; }
  void ReportErrorCode(int) override {}
};

struct Scratch {
  Scratch() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kestrane-fuzz-catalogue-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) Fail("no scratch folder");
    folder = pattern;
    std::filesystem::create_directories(folder + "/bin");
    library = folder + "/bin/libOrviklib32.so";
    std::filesystem::copy_file(FUZZ_FAKE_CATALOGUE, library);
    setenv("KESTRANE_FAKE_CATALOGUE", folder.c_str(), 1);
  }
  std::string folder;
  std::string library;
};

// The pair count a well-formed answer announces, by the attribute dialog's rule.
bool HoldsAnnouncedPairs(const std::string& answer, std::size_t pairs) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = answer.find('\r', start);
    fields.push_back(answer.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  std::size_t count_at = 1;
  if (fields.size() > 1 && (fields[1].size() > 1 || fields[1] == "?")) count_at = 2;
  if (count_at >= fields.size()) return false;
  char* end = nullptr;
  const long long announced = std::strtoll(fields[count_at].c_str(), &end, 10);
  const std::size_t present = (fields.size() - count_at - 1) / 2;
  return end != fields[count_at].c_str() && announced == static_cast<long long>(present) &&
         pairs == present * 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Scratch scratch;
  static CountingHost host;
  SetViewHost(&host);
  if (size == 0) return 0;
  const int choice = data[0] % 4;
  const std::string answer(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (const char* name :
       {"JOrvikGetTeileNr", "JOrvikGetTeileNrEX", "JOrvikGetOrderList", "JOrvikGetTeileNrInfo"}) {
    std::ofstream(scratch.folder + "/answer." + name, std::ios::binary) << answer;
  }
  std::filesystem::remove(scratch.folder + "/calls.log");
  const std::filesystem::path before = std::filesystem::current_path();

  StatusLog log;
  RecordingSheetServices sheets(log);
  PartsCatalogueQuery query;
  query.library_path = scratch.library;
  query.part_number = "P-100";
  query.info_number = choice == 0 ? "12345678" : "";
  query.type = choice == 0 ? 0 : choice - 1;
  const std::optional<std::string> reply = QueryPartsCatalogue(sheets, query);
  if (reply && reply->size() > kCatalogueAnswerLimit) Fail("answer longer than the limit");

  FuzzActions actions(sheets, scratch.folder + "/halvard.ini", PluginSearch{{}, scratch.folder});
  SetAttributeActionServices(&actions);
  KbObject object{};
  int accepted = 0;
  CataloguePartAnswer part;
  {
    ScopedObjectUnderEdit editing(&object);
    accepted = QueryPartNumber("12345678", &part);
  }
  SetAttributeActionServices(nullptr);
  if (accepted == 1) {
    // The info query gave the same bytes: its answer token is what was read.
    PartsCatalogueQuery info{0, scratch.library, "", "SYM", "12345678", 0};
    const std::optional<std::string> token = QueryPartsCatalogue(sheets, info);
    if (!token || !HoldsAnnouncedPairs(*token, part.pairs.size()))
      Fail("a part accepted without exactly its pairs");
  } else if (!part.pairs.empty() || !part.part_number.empty()) {
    Fail("a refused part left its fields");
  }
  if (std::filesystem::current_path() != before) Fail("folder not restored");
  if (host.busy != 0) Fail("busy count not lowered");
  if (log.last_status != 0) Fail("status text left up");
  SetViewHost(nullptr);
  return 0;
}
