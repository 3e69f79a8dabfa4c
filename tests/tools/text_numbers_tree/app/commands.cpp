// A small tree of code for the text-number collector: one number used as a title and as a
// message box, one missing from the language file, one named by a constant and one literal.
namespace {
constexpr int kTitleText = 11;
constexpr int kMessageDone = 11;
constexpr int kRscLabel = 3005;
constexpr int kRowCount = 12;  // a count, never a text
}  // namespace

void Run() {
  request.title_text = kTitleText;
  ShowMessageById(kMessageDone, 0, 1);
  ShowStatusText(30);
  LocalizedResourceText(kRscLabel);
  Resize(kRowCount);
}
