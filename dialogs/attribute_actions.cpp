/*
 * Runs two actions on the object under edit through one installed set of services. The first opens
 * the valve configuration and then refreshes the sheet. The second sends a query to the parts
 * catalogue, splits the text reply into fields and reads them from left to right: part number,
 * optional description, pair count, pairs. The caller's answer is filled only after the announced
 * count has matched the pairs found.
 */
#include "dialogs/attribute_actions.h"

#include <cstddef>
#include <string_view>

#include "dialogs/help_context.h"
#include "dialogs/object_under_edit.h"
#include "kb/kb_types.h"

namespace {

// Not owned: installing only swaps the pointer, so the installed object must outlive its use here.
AttributeActionServices* g_services = nullptr;

constexpr int kFlagUntouched = 0x40;
constexpr int kFlagsRedraw = 0x01 | 0x02 | 0x08;
constexpr char kAnswerFieldSeparator = '\r';

// Reads the help topic when built and sets it again when destroyed, so an early return needs no
// code of its own. Copying is deleted because each copy would set the topic once more.
class HelpTopicKept {
 public:
  HelpTopicKept() : topic_(CurrentHelpTopic()) {}
  ~HelpTopicKept() { SetCurrentHelpTopic(topic_); }
  HelpTopicKept(const HelpTopicKept&) = delete;
  HelpTopicKept& operator=(const HelpTopicKept&) = delete;

 private:
  int topic_;
};

// The result has at least one field, even for an empty answer, so the caller may read fields[0]
// unchecked. "A\rB\r" gives A and B, while "A\r\r" gives A and an empty field.
std::vector<std::string_view> AnswerFields(std::string_view answer) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = answer.find(kAnswerFieldSeparator, start);
    fields.push_back(answer.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // A closing separator ends the last field; it starts none.
  if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  return fields;
}

// The leading decimal number of a field; none when it starts with no digit.
std::optional<long long> CountOf(std::string_view field) {
  std::size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  if (i >= field.size() || field[i] < '0' || field[i] > '9') return std::nullopt;
  long long value = 0;
  // Digits are taken in only while the value is below 10^12, so it stays under 10^13 and cannot
  // overflow; further digits are passed over.
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
    if (value < 1'000'000'000'000LL) value = value * 10 + (field[i] - '0');
  return negative ? -value : value;
}

}  // namespace

AttributeActionServices* SetAttributeActionServices(AttributeActionServices* services) {
  AttributeActionServices* previous = g_services;
  g_services = services;
  return previous;
}

int ConfigureValveFromAttributes(std::string* description) {
  KbObject* object = ObjectUnderEdit();
  if (object == nullptr || g_services == nullptr) return 0;
  AttributeActionServices& s = *g_services;
  HelpTopicKept help;
  if (!s.IsConfigurableValve(object)) return 0;
  if (s.ConfigureCombiValve(object) == 0) return 0;
  const int sheet = object->sheet_row;
  // One write clears 0x40 and sets the three redraw bits, leaving the others alone: 0x44 becomes
  // 0x0F.
  s.SetSheetFlags(sheet, (s.GetSheetFlags(sheet) & ~kFlagUntouched) | kFlagsRedraw);
  s.DropCachedFrame(object);
  if (description != nullptr) *description = s.Description(object);
  s.StopSimulation(sheet);
  s.RedrawSheetViews(sheet);
  return 1;
}

int QueryPartNumber(const std::string& part_number, CataloguePartAnswer* answer) {
  CataloguePartAnswer found;
  // Cleared before the first return, so an earlier answer cannot survive a failure. `part_number`
  // must therefore not refer to a string inside `*answer`, as it is still read below.
  if (answer != nullptr) *answer = found;
  KbObject* object = ObjectUnderEdit();
  if (object == nullptr || g_services == nullptr) return 0;
  if (part_number.size() > kLongestPartNumber) return 0;
  AttributeActionServices& s = *g_services;

  PartsCatalogueQuery query;
  query.owner_row = 0;
  query.library_path = s.CatalogueLibraryPath();
  query.init_text = CatalogueRequestText(s.CatalogueLanguage(),
                                         s.IsTextObject(object) ? "" : kCatalogueSymbolKind);
  // The names cross over here: the query's part_number carries the symbol name, and the number
  // passed in goes to info_number.
  query.part_number = s.SymbolName(object);
  query.info_number = part_number;
  query.type = 0;
  const std::optional<std::string> reply = s.QueryPartsCatalogue(query);
  if (!reply) return 0;

  const std::vector<std::string_view> fields = AnswerFields(*reply);
  found.part_number = std::string(fields[0]);
  std::size_t next = 1;
  // A second field of two or more characters, or a lone "?", is the description; anything else
  // stays in place to be read as the count.
  if (next < fields.size() && (fields[next].size() > 1 || fields[next] == "?")) {
    found.description = std::string(fields[next]);
    ++next;
  }
  const std::optional<long long> announced =
      next < fields.size() ? CountOf(fields[next]) : std::nullopt;
  if (!announced) {
    s.ReportErrorCode(kFewerPairsThanAnnounced);
    return 0;
  }
  // A count was read, so `next` was below the field count and the subtraction below cannot wrap.
  ++next;
  // A name without its value is no pair.
  const std::size_t present = (fields.size() - next) / 2;
  // A negative count ends here too, since even zero pairs exceed it.
  if (static_cast<long long>(present) > *announced) {
    s.ReportErrorCode(kMorePairsThanAnnounced);
    return 0;
  }
  if (static_cast<long long>(present) < *announced) {
    s.ReportErrorCode(kFewerPairsThanAnnounced);
    return 0;
  }
  found.pairs.reserve(present * 2);
  for (std::size_t i = 0; i < present * 2; ++i)
    found.pairs.push_back(s.LookupCatalogueMap(std::string(fields[next + i])));
  if (answer != nullptr) *answer = std::move(found);
  return 1;
}
