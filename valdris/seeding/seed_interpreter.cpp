// Reads the statements of a seeding row and drives the callbacks with them.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "valdris/seeding/seed_phases.h"

namespace {

// Type codes passed beside a value word. A real has no code here because it travels through its
// own callbacks.
enum KbSeedType : int { kSeedInt = 3, kSeedBoolean = 4, kSeedSymbol = 10 };

// A cursor over one statement, which it views but does not own. Each reading method skips spaces
// first and returns false when the text does not match. A failed read may already have moved the
// position, so Run gives up on the statement at a failure that leaves it unreadable.
class StatementReader {
 public:
  explicit StatementReader(std::string_view text) : text_(text) {}

  bool AtEnd() {
    SkipSpaces();
    return pos_ == text_.size();
  }
  // Compares a prefix only and asks for no word boundary. A mismatch consumes nothing but the
  // spaces, so callers can try one word after another.
  bool Word(std::string_view word) {
    SkipSpaces();
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }
  // A name-table reference: 'e' followed by its entry number.
  bool Entry(int* k) {
    SkipSpaces();
    if (pos_ >= text_.size() || text_[pos_] != 'e') return false;
    ++pos_;
    return Number(k);
  }
  bool Number(long long* n) {
    SkipSpaces();
    // from_chars works on the bounded view without a NUL and takes a leading minus but no plus, so
    // "-17" reads and "+17" fails.
    auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), *n);
    if (ec != std::errc()) return false;
    pos_ = end - text_.data();
    return true;
  }
  bool Number(int* n) {
    long long wide = 0;
    // A value outside 32 bits, such as 3000000000, fails here and leaves *n unset instead of being
    // narrowed to a wrong number.
    if (!Number(&wide) || wide < INT32_MIN || wide > INT32_MAX) return false;
    *n = static_cast<int>(wide);
    return true;
  }
  // Written in plain decimal without the locale, so the program's locale never changes it.
  bool Real(double* x) {
    SkipSpaces();
    auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), *x);
    if (ec != std::errc()) return false;
    pos_ = end - text_.data();
    return true;
  }

 private:
  void SkipSpaces() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Carries out statements on the current object, which the row loop replaces before each row's
// statements. The callbacks and the name table are borrowed and must outlive the runner.
class RowRunner {
 public:
  RowRunner(const KbSeedCallbacks& callbacks, const char* const* names, int name_count)
      : cb_(callbacks), names_(names), name_count_(name_count) {}

  void SetObject(KbObjectHead* object) { object_ = object; }

  // Parses and checks the whole statement before the first callback, so one that returns false has
  // changed nothing. For "e520 += int 45", first and last are 520, facet stays -1 and append is
  // true; Apply then calls add_value with the name of entry 520, type 3 and word 45.
  bool Run(std::string_view statement) {
    StatementReader in(statement);
    if (in.Word("box")) return Box(in);
    int first = 0, last = 0, facet = -1;
    if (!in.Entry(&first)) return false;
    last = first;
    // The range mark has to be tried before the single dot: "." would match the first half of ".."
    // and the entry read after it would fail on the second dot.
    if (in.Word("..") && !in.Entry(&last)) return false;
    if (in.Word(".") && !in.Entry(&facet)) return false;
    const bool append = in.Word("+=");
    if (!append && !in.Word("=")) return false;
    Value value;
    // The end check turns down leftovers, so "int 7 8" fails instead of being applied as 7.
    if (!ReadValue(in, &value) || !in.AtEnd()) return false;
    if (last < first || (facet >= 0 && !Known(facet))) return false;
    for (int k = first; k <= last; ++k)
      if (!Known(k)) return false;
    // Apply tests the facet before append, so without this check an append to a facet would become
    // a plain set, and an appended real would go out as type 0 and word 0.
    if (append && (value.real || facet >= 0)) return false;
    // An object the program could not make gets no statements (DLLInitKB ends the seeding at
    // such a null before any statement is reached).
    if (object_ == nullptr) return true;
    // Every slot of the range gets the same value, in ascending entry order; a statement without
    // ".." runs this once.
    for (int slot = first; slot <= last; ++slot) Apply(names_[slot], facet, append, value);
    return true;
  }

 private:
  // When real is true only x counts; otherwise type and word do.
  struct Value {
    bool real = false;
    double x = 0.0;
    int type = 0;
    KbSeedValue word = 0;
  };

  // The range test comes first so that names_ is not indexed outside the table. A null entry
  // counts as unknown.
  bool Known(int k) const { return k >= 0 && k < name_count_ && names_[k] != nullptr; }

  bool ReadValue(StatementReader& in, Value* v) {
    if (in.Word("real")) {
      v->real = true;
      return in.Real(&v->x);
    }
    if (in.Word("int")) {
      int n = 0;
      if (!in.Number(&n)) return false;
      v->type = kSeedInt;
      v->word = n;
      return true;
    }
    for (const auto& [word, truth] : {std::pair{"true", 1}, std::pair{"false", 0}}) {
      if (in.Word(word)) {
        v->type = kSeedBoolean;
        v->word = truth;
        return true;
      }
    }
    int k = 0;
    if (!in.Entry(&k) || !Known(k)) return false;
    v->type = kSeedSymbol;
    // The word holds the address of the table's own text, not a copy, which is why the table must
    // stay in place.
    v->word = reinterpret_cast<KbSeedValue>(names_[k]);
    return true;
  }

  // Picks one callback for one slot. Run has already ruled out append together with a facet or a
  // real, so the order of these branches loses nothing.
  void Apply(const char* slot, int facet, bool append, const Value& v) {
    if (facet >= 0) {
      if (v.real)
        cb_.set_facet_real(object_, slot, names_[facet], v.x);
      else
        cb_.set_facet(object_, slot, names_[facet], v.type, v.word);
    } else if (append) {
      cb_.add_value(object_, slot, 0, v.type, v.word);
    } else if (v.real) {
      cb_.set_slot_real(object_, slot, v.x);
    } else {
      cb_.set_slot(object_, slot, v.type, v.word);
    }
  }

  // The one place that writes into the program's record: the leading fields it shares with us.
  bool Box(StatementReader& in) {
    // Read into a local array first, so a statement with fewer than four numbers or with trailing
    // text leaves the object's box as it was.
    int box[4];
    for (int& word : box)
      if (!in.Number(&word)) return false;
    if (!in.AtEnd()) return false;
    if (object_ != nullptr) std::memcpy(object_->box, box, sizeof box);
    return true;
  }

  const KbSeedCallbacks& cb_;
  const char* const* names_;
  int name_count_;
  // While this is null, statements are still parsed and checked but not applied.
  KbObjectHead* object_ = nullptr;
};

}  // namespace

// Runs the rows from first to last and returns false if a row names an unknown entry or a
// statement cannot be read. Such a fault does not stop the run: later statements and rows are
// still carried out. An exception thrown by a callback passes straight through to the caller.
bool RunSeedRows(const SeedRowTable& table, const KbSeedCallbacks& callbacks,
                 const char* const* names, int name_count) {
  bool all_read = true;
  RowRunner runner(callbacks, names, name_count);
  // The phase's parent list: one parent and the empty string that ends the list.
  const char* parents[2] = {nullptr, ""};
  for (std::size_t r = 0; r < table.count; ++r) {
    const SeedRow& row = table.rows[r];
    // kFindObject is tested before the parent is used as an index, because it is a marker and not
    // an entry number. The short circuit also keeps names from being read outside its bounds.
    const bool known = row.object >= 0 && row.object < name_count && names[row.object] &&
                       (row.parent == kFindObject ||
                        (row.parent >= 0 && row.parent < name_count && names[row.parent]));
    // The statements of such a row are skipped along with it, and the object is cleared so that
    // the previous row's object is not kept.
    if (!known) {
      all_read = false;
      runner.SetObject(nullptr);
      continue;
    }
    if (row.parent == kFindObject) {
      runner.SetObject(callbacks.find(names[row.object]));
    } else {
      // Only the first element changes from row to row; the closing empty string stays in place.
      parents[0] = names[row.parent];
      runner.SetObject(callbacks.create(names[row.object], parents));
    }
    std::string_view rest(row.statements);
    while (!rest.empty()) {
      // Splits at semicolons: "e3 = real 3.14; e220 = true" gives two statements, the second with
      // a leading space that the reader skips. Without a further semicolon, end is npos, substr
      // takes all that remains and the loop ends.
      const std::size_t end = rest.find(';');
      if (!runner.Run(rest.substr(0, end))) all_read = false;
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
  }
  return all_read;
}
