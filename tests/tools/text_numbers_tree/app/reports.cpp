// Numbers the code names away from a lookup: a title kept before a file dialog takes it, a
// failure report, a message box by number and a table row's field name. All four are missing
// from the small tree's language file; the box's flags are no text.
namespace {
constexpr int kOpenFileTitle = 426;
constexpr int kFieldOpeningDegree = 275;
constexpr int kTextExchangeFailed = 2;
constexpr int kMessageOk = 1;
}  // namespace

struct Bound {
  int field;
  double lower, upper;
};

void Open() {
  AskFile(false, kOpenFileTitle);
  ReportFailure(kTextExchangeFailed);
  ShowMessage(33, 0, kMessageOk);
  const Bound bounds[] = {{kFieldOpeningDegree, 0, 100}};
}
