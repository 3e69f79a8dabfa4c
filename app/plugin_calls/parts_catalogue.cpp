/*
 * Runs one query against the parts-catalogue library, from loading it to releasing it. An answer
 * is copied into tokens at once, its first token is judged as a status, and a later token is
 * either the result or the argument of a second query. Scoped objects undo each step on every
 * return, so the order in which QueryPartsCatalogue declares them matters. An empty optional
 * stands for every kind of failure; the user learns the difference only from the messages shown on
 * the way.
 */
#include "app/plugin_calls/parts_catalogue.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "app/command_switch/catalogue_reply.h"
#include "app/command_switch/command_guards.h"
#include "app/plugin_calls/parts_catalogue_exports.h"
#include "core/message_texts.h"
#include "platform/current_folder.h"
#include "platform/dynamic_library.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "view/view_host.h"

namespace {

constexpr int kStatusNothingFound = 1;
constexpr int kStatusNoPartWithFilter = 1001;
constexpr int kStatusNoPartNumber = 1003;
constexpr unsigned kNoticeFlags = 1;
constexpr unsigned kErrorFlags = 129;
constexpr long kLastPlainLibraryVersion = 20344;

struct StatusName {
  int code;
  const char* name;
};

constexpr StatusName kStatusNames[] = {
    {1000, "OrvikWarningAlreadyInitialized"},
    {1001, "OrvikWarningNoTeileNrPossibleWithThisFilter"},
    {1002, "OrvikWarningFilterWantedButNotSpecified"},
    {1003, "OrvikWarningArgumentIsNoTeileNr"},
    {10000, "OrvikErrorNotInitialized"},
    {10001, "OrvikErrorInUse"},
    {10002, "OrvikErrorAlreadyReleased"},
    {10003, "OrvikErrorWrongArguments"},
    {11000, "OrvikErrorDBTablesDoeNotExistOrAreLocked"},
    {11001, "OrvikErrorIncorrectNetDir"},
    {11002, "OrvikErrorInFilterTable"},
    {11003, "OrvikErrorInBNNTable"},
    {11004, "OrvikErrorInS_TXTTable"},
    {11100, "OrvikErrorInProfileLoad_CanceledByUser"},
    {11101, "OrvikErrorInProfileLoad_WrongVersion"},
    {11102, "OrvikErrorInProfileLoad_ProfileNotFound"},
    {11103, "OrvikErrorInProfileLoad_DirectoryNotFound"},
    {11104, "OrvikErrorInProfileLoad_UnknownError"},
    {11202, "OrvikErrorMIDASRegistrationFailed"},
    {11300, "OrvikErrorInHalvardDB"},
    {11301, "OrvikErrorInHalvardDB_FPAOpen"},
    {11302, "OrvikErrorNoPartNoInSelectedOrderList"},
    {12001, "OrvikErrorOutOfMemory"},
};

// A number of under 2 characters asks for nothing.
std::string Meaningful(const std::string& number) {
  return number.size() < 2 ? std::string() : number;
}

// The library's answer copied (at most the limit, never past its end) and cut into tokens.
std::vector<std::string> AnswerTokens(const char* answer) {
  std::vector<std::string> tokens;
  if (answer == nullptr) return tokens;
  // strnlen stops at the limit, so an answer without an end mark in its first 30000 characters is
  // cut there and not read further.
  const std::string_view copy(answer, strnlen(answer, kCatalogueAnswerLimit));
  if (copy.empty()) return tokens;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = copy.find(catalogue::kAnswerDelimiter, start);
    // Empty fields are kept so that later tokens hold their index: "0", delimiter, delimiter, "A"
    // gives three tokens with "A" at index 2. The last token runs to the end of the text.
    tokens.emplace_back(copy.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return tokens;
}

// Releases the library's session on every way out once it was opened.
class CatalogueSession {
 public:
  // Construction opens the session, so the object may only be made once both functions are known
  // to exist.
  CatalogueSession(catalogue::InitFunction init, catalogue::ReleaseFunction release,
                   const std::string& init_text)
      : release_(release) {
    init(init_text.c_str());
  }
  ~CatalogueSession() { release_(""); }
  // A copy would call release a second time for the same session.
  CatalogueSession(const CatalogueSession&) = delete;
  CatalogueSession& operator=(const CatalogueSession&) = delete;

 private:
  // Points into the loaded library, so a session must be destroyed before the library object is.
  catalogue::ReleaseFunction release_;
};

// A token of the answer; none when the answer is shorter or the token empty.
std::optional<std::string> TokenAt(const std::vector<std::string>& tokens, std::size_t index) {
  if (index >= tokens.size() || tokens[index].empty()) return std::nullopt;
  return tokens[index];
}

// Judges answers for one query and shows its messages on the sheet services, under the owner row.
// It keeps a reference to the services, which must outlive it.
class CatalogueCall {
 public:
  CatalogueCall(SheetServices& sheets, int owner_row) : sheets_(sheets), owner_row_(owner_row) {}

  // Whether the answer's status lets the query go on (0 or below). 1 ends it quietly,
  // `nothing_found` with message 463, any other status above 1 with its name.
  bool StatusGoesOn(const std::vector<std::string>& tokens, int nothing_found) {
    // A null or empty answer ends the query without a message.
    if (tokens.empty()) return false;
    const int code = ParseCatalogueCount(tokens[0]);
    if (code < kStatusNothingFound) return true;
    // The caller names the status that means nothing was found, because it differs by query: 1001
    // for the part query, 1003 for the info query. A 1003 from the part query is therefore shown
    // as an error with its name.
    if (code == nothing_found)
      ShowNothingFound();
    else if (code != kStatusNothingFound)
      ShowError(code);
    return false;
  }

  void ShowNothingFound() {
    const char* text = GetMessageText(kCatalogueNothingFoundMessage);
    sheets_.ShowMessage(owner_row_, text ? text : "", kNoticeFlags);
  }
  void ShowError(int code) {
    const char* text = GetMessageText(kCatalogueErrorMessage);
    // Status 10001 gives the message text followed by "|10001: OrvikErrorInUse".
    const std::string shown = std::string(text ? text : "") + "|" + std::to_string(code) + ": " +
                              GetCatalogueErrorName(code);
    sheets_.ShowMessage(owner_row_, shown, kErrorFlags);
  }

 private:
  SheetServices& sheets_;
  int owner_row_;
};

}  // namespace

const char* GetCatalogueErrorName(int code) {
  for (const StatusName& entry : kStatusNames)
    if (entry.code == code) return entry.name;
  return "OrvikErrorUnknown";
}

std::string GetCatalogueLibraryName(const std::string& ini_path) {
  const long version = platform::GetProfileInt("ORVIK", "ProgVersion", 0, ini_path);
  // A missing version reads as 0 and picks the plain library; 20344 still does, 20345 is the first
  // to pick the "b" one.
  return version > kLastPlainLibraryVersion ? "libOrviklib32b.so" : "libOrviklib32.so";
}

std::string FindCatalogueLibrary(const std::string& ini_path, const PluginSearch& search) {
  return FindPluginLibrary(GetCatalogueLibraryName(ini_path), search);
}

std::optional<std::string> QueryPartsCatalogue(SheetServices& sheets,
                                               const PartsCatalogueQuery& query) {
  // Declared before everything that depends on it, so it is destroyed last: the session is
  // released first, then the folder, the busy state and the status text are put back, and only
  // then is the library let go.
  platform::DynamicLibrary library = platform::DynamicLibrary::Open(query.library_path);
  if (!library.is_open()) {
    sheets.ReportFileError(query.library_path);
    return std::nullopt;
  }
  // A one-character part number is sent as an empty text, and a one-character info number counts
  // as not given, which starts the part query below.
  const std::string part_number = Meaningful(query.part_number);
  std::string info_number = Meaningful(query.info_number);

  CommandStatusText status(sheets, kCatalogueStatusText);
  ScopedViewBusy busy;
  platform::ScopedCurrentFolder folder(platform::DirectoryName(query.library_path));

  // Without a release the library's session could not be closed: it is not opened then.
  const auto init = library.Symbol<catalogue::InitFunction>(catalogue::kInitExport);
  const auto release = library.Symbol<catalogue::ReleaseFunction>(catalogue::kReleaseExport);
  if (init == nullptr || release == nullptr) return std::nullopt;
  CatalogueSession session(init, release, query.init_text);
  CatalogueCall call(sheets, query.owner_row);

  if (info_number.empty()) {
    // Types 1 and 2 have exports of their own; any other type uses the plain part number export.
    const char* export_name = query.type == 1   ? catalogue::kPartNumberExExport
                              : query.type == 2 ? catalogue::kOrderListExport
                                                : catalogue::kPartNumberExport;
    const auto ask = library.Symbol<catalogue::QueryFunction>(export_name);
    if (ask == nullptr) return std::nullopt;
    // The library owns the returned text, so it is copied into tokens before another export is
    // called. The order list query takes no part number and gets an empty text.
    const std::vector<std::string> tokens =
        AnswerTokens(ask(query.type == 2 ? "" : part_number.c_str()));
    if (!call.StatusGoesOn(tokens, kStatusNoPartWithFilter)) return std::nullopt;
    // Token 1 must be filled for every type, even where token 2 is the answer.
    const std::optional<std::string> info = TokenAt(tokens, 1);
    if (!info) return std::nullopt;
    // For the tokens "0", "A", "B", types 1 and 2 return "B", while type 0 goes on to ask for the
    // info of "A".
    if (query.type != 0) return TokenAt(tokens, 2);
    info_number = *info;
  } else if (query.type != 0) {
    // The answer of these types follows the part query, which a given info number skips.
    return std::nullopt;
  }

  const auto ask_info = library.Symbol<catalogue::QueryFunction>(catalogue::kInfoExport);
  if (ask_info == nullptr) return std::nullopt;
  // The number is either the caller's or the one just taken from the part query; the latter may be
  // a single character, as the length rule is not applied again.
  const std::vector<std::string> tokens = AnswerTokens(ask_info(info_number.c_str()));
  if (!call.StatusGoesOn(tokens, kStatusNoPartNumber)) return std::nullopt;
  return TokenAt(tokens, 1);
}
