/*
 * Runs QueryPartsCatalogue against fake libraries and checks which exports it calls, which token
 * it returns, what it shows and what state it leaves behind. The table cases prepare answer files,
 * run one query and compare the log the fake wrote; separate tests cover an overlong answer, a
 * missing library, builds lacking an export, an exception from the message box and a long working
 * folder. The call log outlives a single query, so a test that queries repeatedly clears it in
 * between. The last two tests load no library: they check the status names and the library name
 * chosen from an ini file.
 */
#include "app/plugin_calls/parts_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <optional>

#include "platform/ini_file.h"
#include "tests/app_plugin_calls/catalogue_fixture.h"

namespace plugin_test {
namespace {

using Answers = std::vector<std::pair<std::string, std::string>>;

// One row of the table. Rows are filled by position, so a new field or a changed order affects
// every row below.
struct QueryCase {
  const char* name;
  int type;
  std::string part, info;
  Answers answers;
  std::vector<std::string> calls;  // between init and release
  // nullopt stands for a query that yields nothing, whether or not a message explains why.
  std::optional<std::string> result;
  std::vector<ShellNote> messages;
};

// The parameter is added here and not in CatalogueFixture because the TEST_F tests below use that
// fixture without one.
class QueryTable : public CatalogueFixture, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryTable, CallsTheExportsInOrderAndAnswersTheRightToken) {
  const QueryCase& c = GetParam();
  // An export without an entry has no answer file, so the fake returns null; NullAnswer relies on
  // this.
  for (const auto& [export_name, bytes] : c.answers) Answer(export_name, bytes);
  const std::optional<std::string> result =
      QueryPartsCatalogue(sheets_, {3, library_, "049;REQUEST", c.part, c.info, c.type});
  EXPECT_EQ(result, c.result);
  // Each log line ends in the folder that was current during the call, so this comparison covers
  // order, argument and working folder together. Init and release are expected in every row, even
  // when the query fails.
  std::vector<std::string> expected{InBin("JOrvikInit(049;REQUEST)")};
  for (const std::string& call : c.calls) expected.push_back(InBin(call));
  expected.push_back(InBin("JOrvikRelease()"));
  EXPECT_EQ(Calls(), expected);
  // The lists must match exactly, so a row with no messages also proves that the query stayed
  // silent.
  EXPECT_EQ(log_.Of("ShowMessage"), c.messages);
  EXPECT_EQ(log_.Of("ShowStatusText").size(), 2u);
  ExpectRestored();
}

// The 3 is the first field of the query that QueryTable passes in, handed on to the message.
const ShellNote kNothingFound{"ShowMessage", 3, 1, "Nothing found"};

// Type 0 with a full info number asks for the info directly; otherwise it asks for the part first
// and passes token 1 of that answer on, as INFO7 shows. Types 1 and 2 make one call and return
// token 2. Statuses 0 and -2 let the answer through, while 1 ends the query silently. The same
// code can read differently by export: 1001 gives "Nothing found" from the part query but a named
// error from the info query, where 1003 is the one that means nothing found.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, QueryTable,
    ::testing::Values(
        QueryCase{"InfoNumberGiven",
                  0,
                  "",
                  "12345678",
                  {{"JOrvikGetTeileNrInfo", Tokens({"0", "THE ANSWER\rwith\rfields", "x"})}},
                  {"JOrvikGetTeileNrInfo(12345678)"},
                  "THE ANSWER\rwith\rfields",
                  {}},
        QueryCase{"ShortInfoAsksThePartFirst",
                  0,
                  "P-100",
                  "1",
                  {{"JOrvikGetTeileNr", Tokens({"0", "INFO7", "unused"})},
                   {"JOrvikGetTeileNrInfo", Tokens({"-2", "DETAIL"})}},
                  {"JOrvikGetTeileNr(P-100)", "JOrvikGetTeileNrInfo(INFO7)"},
                  "DETAIL",
                  {}},
        QueryCase{"ExtendedQuery",
                  1,
                  "P-100",
                  "",
                  {{"JOrvikGetTeileNrEX", Tokens({"0", "INFO7", "EXTENDED"})}},
                  {"JOrvikGetTeileNrEX(P-100)"},
                  "EXTENDED",
                  {}},
        QueryCase{"OrderList",
                  2,
                  "P-100",
                  "",
                  {{"JOrvikGetOrderList", Tokens({"0", "INFO7", "LIST"})}},
                  {"JOrvikGetOrderList()"},
                  "LIST",
                  {}},
        QueryCase{"NothingFound",
                  0,
                  "P-100",
                  "",
                  {{"JOrvikGetTeileNr", Tokens({"1", "X"})}},
                  {"JOrvikGetTeileNr(P-100)"},
                  std::nullopt,
                  {}},
        QueryCase{"NoPartWithThisFilter",
                  0,
                  "P-100",
                  "",
                  {{"JOrvikGetTeileNr", Tokens({"1001", "X"})}},
                  {"JOrvikGetTeileNr(P-100)"},
                  std::nullopt,
                  {kNothingFound}},
        QueryCase{"WrongArguments",
                  1,
                  "P-100",
                  "",
                  {{"JOrvikGetTeileNrEX", Tokens({"10003"})}},
                  {"JOrvikGetTeileNrEX(P-100)"},
                  std::nullopt,
                  {{"ShowMessage", 3, 129, "Catalogue error|10003: OrvikErrorWrongArguments"}}},
        QueryCase{"InfoIsNoPartNumber",
                  0,
                  "",
                  "12345678",
                  {{"JOrvikGetTeileNrInfo", Tokens({"1003"})}},
                  {"JOrvikGetTeileNrInfo(12345678)"},
                  std::nullopt,
                  {kNothingFound}},
        QueryCase{"InfoErrorShowsItsName",
                  0,
                  "",
                  "12345678",
                  {{"JOrvikGetTeileNrInfo", Tokens({"1001"})}},
                  {"JOrvikGetTeileNrInfo(12345678)"},
                  std::nullopt,
                  {{"ShowMessage", 3, 129,
                    "Catalogue error|1001: OrvikWarningNoTeileNrPossibleWithThisFilter"}}},
        // Answers are outside text: whatever is missing gives none.
        QueryCase{"NullAnswer",
                  0,
                  "",
                  "12345678",
                  {},
                  {"JOrvikGetTeileNrInfo(12345678)"},
                  std::nullopt,
                  {}},
        QueryCase{"EmptyAnswer",
                  0,
                  "",
                  "12345678",
                  {{"JOrvikGetTeileNrInfo", ""}},
                  {"JOrvikGetTeileNrInfo(12345678)"},
                  std::nullopt,
                  {}},
        QueryCase{"StatusWithoutToken",
                  0,
                  "P-100",
                  "",
                  {{"JOrvikGetTeileNr", "0"}},
                  {"JOrvikGetTeileNr(P-100)"},
                  std::nullopt,
                  {}},
        QueryCase{"TypeWithoutAnswerToken",
                  1,
                  "P-100",
                  "",
                  {{"JOrvikGetTeileNrEX", Tokens({"0", "INFO7"})}},
                  {"JOrvikGetTeileNrEX(P-100)"},
                  std::nullopt,
                  {}},
        QueryCase{"ShortPartCountsAsNone",
                  0,
                  "P",
                  "",
                  {{"JOrvikGetTeileNr", Tokens({"0", "INFO7"})},
                   {"JOrvikGetTeileNrInfo", Tokens({"0", "DONE"})}},
                  {"JOrvikGetTeileNr()", "JOrvikGetTeileNrInfo(INFO7)"},
                  "DONE",
                  {}}),
    [](const ::testing::TestParamInfo<QueryCase>& info) { return info.param.name; });

// The limit applies to the whole answer, not to the token. The status digit and the delimiter use
// two characters of it, which leaves the limit minus 2 for the x's.
TEST_F(CatalogueFixture, TheAnswerIsCutAtItsLimit) {
  const std::string long_token(40000, 'x');
  Answer("JOrvikGetTeileNrInfo", "0" + std::string(1, catalogue::kAnswerDelimiter) + long_token);
  const auto result = QueryPartsCatalogue(sheets_, {0, library_, "", "", "12345678", 0});
  // Must stop the test on failure, since the next line dereferences the result.
  ASSERT_TRUE(result);
  EXPECT_EQ(result->size(), kCatalogueAnswerLimit - 2);
}

TEST_F(CatalogueFixture, AMissingLibraryIsReportedWithItsPath) {
  const std::string missing = scratch_.bin() + "/libOrviklib32b.so";
  EXPECT_EQ(QueryPartsCatalogue(sheets_, {0, missing, "", "", "12345678", 0}), std::nullopt);
  // Compares all notes, not just one kind, so any further message or status text would fail here.
  EXPECT_EQ(log_.notes, (std::vector<ShellNote>{{"ReportFileError", 0, 0, missing}}));
  EXPECT_EQ(view_host_.max_busy, 0);
  EXPECT_EQ(std::filesystem::current_path(), start_folder_);
}

// Every way out lets go of everything: a library lacking each export in turn, and a message
// box that runs out of memory.
TEST_F(CatalogueFixture, EveryWayOutReleasesAndRestores) {
  for (const char* missing : {"JOrvikInit", "JOrvikGetTeileNr", "JOrvikGetTeileNrEX",
                              "JOrvikGetOrderList", "JOrvikGetTeileNrInfo", "JOrvikRelease"}) {
    SCOPED_TRACE(missing);
    library_ = scratch_.Install(FakeCatalogue(missing), "libOrviklib32.so");
    for (int type : {0, 1, 2}) {
      // The fake appends to its log, so lines left from the previous pass would make a session
      // look opened when it was not.
      std::filesystem::remove(scratch_.path() / "calls.log");
      log_.notes.clear();
      Answer("JOrvikGetTeileNr", Tokens({"0", "INFO7"}));
      Answer("JOrvikGetTeileNrEX", Tokens({"0", "INFO7", "EX"}));
      Answer("JOrvikGetOrderList", Tokens({"0", "INFO7", "LIST"}));
      Answer("JOrvikGetTeileNrInfo", Tokens({"0", "DETAIL"}));
      // The result is ignored because it depends on the missing export; only the cleanup matters
      // here.
      QueryPartsCatalogue(sheets_, {0, library_, "init", "P-100", "", type});
      const std::vector<std::string> calls = Calls();
      const bool opened = !calls.empty();
      // Without init or release, no call at all may be logged: a session that could not be
      // released must not be started. A missing query export is different: without
      // JOrvikGetTeileNrEX, type 1 still opens the session and must end it with release.
      EXPECT_EQ(opened,
                std::string(missing) != "JOrvikInit" && std::string(missing) != "JOrvikRelease");
      if (opened) EXPECT_EQ(calls.back(), InBin("JOrvikRelease()"));
      ExpectRestored();
    }
  }
  library_ = scratch_.Install(FakeCatalogue(), "libOrviklib32.so");
  std::filesystem::remove(scratch_.path() / "calls.log");
  log_.notes.clear();
  log_.throw_in_message_box = true;
  // Status 10003 leads to an error message, which brings the query to the message box that throws.
  Answer("JOrvikGetTeileNr", Tokens({"10003"}));
  // The exception has to reach the caller, yet the release call must already be in the log by
  // then.
  EXPECT_THROW(QueryPartsCatalogue(sheets_, {0, library_, "init", "P-100", "", 0}), std::bad_alloc);
  EXPECT_EQ(Calls().back(), InBin("JOrvikRelease()"));
  ExpectRestored();
}

TEST_F(CatalogueFixture, ADeepCurrentFolderComesBackWhole) {
  // Each step adds 41 characters, a separator and 40 letters, so a 30-character scratch path
  // reaches 604 after 14 steps. A short fixed buffer for the saved folder would cut that.
  std::filesystem::path deep = scratch_.path();
  while (deep.string().size() < 600) deep /= std::string(40, 'd');
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  // The expected folder has to move along, as the query now starts from the deep one.
  start_folder_ = deep;
  Answer("JOrvikGetTeileNrInfo", Tokens({"0", "DETAIL"}));
  EXPECT_EQ(QueryPartsCatalogue(sheets_, {0, library_, "", "", "12345678", 0}), "DETAIL");
  ExpectRestored();
  // Steps out of the scratch tree before it is deleted; a process whose current folder is gone can
  // no longer ask for its path.
  std::filesystem::current_path(scratch_.path().parent_path());
}

TEST(CatalogueNames, EveryStatusCodeHasItsName) {
  // The last two rows lie just outside the named codes, one below the lowest and one above the
  // highest, and must fall back to the unknown name.
  const std::pair<int, const char*> table[] = {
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
      {999, "OrvikErrorUnknown"},
      {12002, "OrvikErrorUnknown"},
  };
  // EXPECT_STREQ compares the characters; a plain equality check on two C strings would compare
  // addresses.
  for (auto [code, name] : table) EXPECT_STREQ(GetCatalogueErrorName(code), name) << code;
}

TEST(CatalogueNames, TheLibraryFollowsTheProgramVersion) {
  ScratchFolder scratch;
  const std::string ini = (scratch.path() / "halvard.ini").string();
  // Has to run before the loop below creates the file.
  EXPECT_EQ(GetCatalogueLibraryName(ini), "libOrviklib32.so") << "no ini file";
  // The two versions sit on either side of the switch: 20344 still gets the first library, 20345
  // the second.
  const std::pair<const char*, const char*> table[] = {{"20344", "libOrviklib32.so"},
                                                       {"20345", "libOrviklib32b.so"}};
  for (auto [version, name] : table) {
    // Each pass overwrites the same key, and a failed write stops the test so that no stale
    // version is judged.
    ASSERT_TRUE(platform::WriteProfileString("ORVIK", "ProgVersion", version, ini));
    EXPECT_EQ(GetCatalogueLibraryName(ini), name) << version;
  }
}

}  // namespace
}  // namespace plugin_test
