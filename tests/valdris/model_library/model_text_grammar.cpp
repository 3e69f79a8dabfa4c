/*
 * Reads model-library text by recursive descent and reports its blocks. ParseModelText has
 * Tokenize cut the text into tokens, then a Parser walks them with a single position that only
 * moves forward. Each grammar method either steps over its construct or throws a Failure, which
 * ParseModelText turns into the error text. Expressions are checked for form and then dropped;
 * what reaches the caller is each block's kind, name, base, sections and number of connects.
 */
#include "model_text_grammar.h"

#include <cctype>
#include <set>

namespace {

// A string's text is held without its quotes, and the line is the one the token starts on, for use
// in error messages.
struct Token {
  enum Kind { kIdent, kNumber, kString, kSymbol, kEnd } kind;
  std::string text;
  int line;
};

bool Tokenize(const std::string& s, std::vector<Token>& out, std::string& error) {
  int line = 1;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    // Blank and LF are the only white space taken. A tab or CR ends in the stray character error
    // below.
    if (c == ' ') {
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      const std::size_t end = s.find("*/", i + 2);
      if (end == std::string::npos) {
        error = "unclosed comment";
        return false;
      }
      // Line ends inside the comment are counted so that later messages still name the right line.
      for (std::size_t k = i; k < end; ++k) line += s[k] == '\n';
      i = end + 2;
      continue;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t j = i;
      while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
      out.push_back({Token::kIdent, s.substr(i, j - i), line});
      i = j;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      // A number starts with a digit, may go on with a point and digits, and takes an exponent
      // only with a capital E. A sign in front is a symbol of its own, left to Sum or Unary.
      std::size_t j = i;
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      if (j < s.size() && s[j] == '.') do
          ++j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])));
      if (j < s.size() && s[j] == 'E') {
        ++j;
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      }
      out.push_back({Token::kNumber, s.substr(i, j - i), line});
      i = j;
    } else if (c == '"') {
      const std::size_t end = s.find('"', i + 1);
      // Without a further LF the second find gives npos, which is not below end, so a string on
      // the last line passes.
      if (end == std::string::npos || s.find('\n', i) < end) {
        error = "line " + std::to_string(line) + ": unclosed string";
        return false;
      }
      out.push_back({Token::kString, s.substr(i + 1, end - i - 1), line});
      i = end + 1;
    } else {
      static const char* const two[] = {":=", "==", "<>", "<=", ">="};
      std::string sym(1, c);
      // Two-character symbols win over their first character, so ":=" reaches the parser as one
      // token and cannot pass for "=".
      for (const char* t : two)
        if (s.compare(i, 2, t) == 0) sym = t;
      if (std::string("=<>+-*/(),;.:").find(c) == std::string::npos) {
        error = "line " + std::to_string(line) + ": stray character";
        return false;
      }
      out.push_back({Token::kSymbol, sym, line});
      i += sym.size();
    }
  }
  // The closing token gives Peek something to return at the end, even for an empty text.
  out.push_back({Token::kEnd, "", line});
  return true;
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  // Failures leave by exception, so a return means the whole text was read. Type lines are checked
  // but not reported.
  bool File(std::vector<ParsedBlock>& blocks) {
    while (Peek().kind != Token::kEnd) {
      if (Is("type")) {
        TypeLine();
      } else {
        blocks.push_back(Block());
      }
    }
    return true;
  }

  struct Failure {
    std::string what;
  };

 private:
  // Looking past the end gives the kEnd token, since the index is held to the last one.
  const Token& Peek(int ahead = 0) const { return t_[std::min(pos_ + ahead, t_.size() - 1)]; }
  // Strings and numbers do not match, so a string holding "end" cannot close a block.
  bool Is(const std::string& text, int ahead = 0) const {
    const Token& tok = Peek(ahead);
    return (tok.kind == Token::kIdent || tok.kind == Token::kSymbol) && tok.text == text;
  }
  [[noreturn]] void Fail(const std::string& expected) const {
    throw Failure{"line " + std::to_string(Peek().line) + ": expected " + expected + ", found '" +
                  Peek().text + "'"};
  }
  void Expect(const std::string& text) {
    if (!Is(text)) Fail("'" + text + "'");
    ++pos_;
  }
  // Reserved words are refused as names. Real and String are not among them because Declaration
  // reads a type through this method too.
  std::string Ident() {
    if (Peek().kind != Token::kIdent || Keyword(Peek().text)) Fail("a name");
    return t_[pos_++].text;
  }
  static bool Keyword(const std::string& s) {
    static const std::set<std::string> words = {
        "class",    "connector", "model",    "type", "extends", "end",
        "equation", "algorithm", "when",     "then", "and",     "or",
        "not",      "parameter", "constant", "flow", "connect"};
    return words.count(s) != 0;
  }

  void TypeLine() {
    Expect("type");
    Ident();
    Expect("=");
    if (Is("String")) {
      ++pos_;
    } else {
      Expect("Real");
      Expect("(");
      Expect("unit");
      Expect("=");
      if (Peek().kind != Token::kString) Fail("a unit text");
      ++pos_;
      Expect(")");
    }
    Expect(";");
  }

  // The order is fixed: head, optional base, declarations, then at most one equation and one
  // algorithm section, in that order. If "end" is missing, the loops run into kEnd, where the
  // methods they call throw, so they cannot spin.
  ParsedBlock Block() {
    ParsedBlock b;
    if (!Is("class") && !Is("connector") && !Is("model")) Fail("a block head");
    b.kind = t_[pos_++].text;
    b.name = Ident();
    if (Is("extends")) {
      ++pos_;
      b.base = Ident();
      Expect(";");
    }
    while (!Is("equation") && !Is("algorithm") && !Is("end")) Declaration(b.kind == "connector");
    if (Is("equation")) {
      ++pos_;
      b.has_equation = true;
      while (!Is("algorithm") && !Is("end")) Equation(b);
    }
    if (Is("algorithm")) {
      ++pos_;
      b.has_algorithm = true;
      while (!Is("end")) Statement();
    }
    Expect("end");
    if (Ident() != b.name) Fail("'end " + b.name + "'");
    Expect(";");
    return b;
  }

  void Declaration(bool in_connector) {
    // Outside a connector "flow" is not stepped over, and Ident then refuses it as a reserved
    // word.
    if (Is("parameter") || Is("constant") || (in_connector && Is("flow"))) ++pos_;
    Ident();  // the type
    // One type can serve several names, each with its own value, as in "parameter Real R_H,
    // eps=0.1;". The loop condition steps over the comma, and the raised position is nonzero, so
    // it counts as true.
    do {
      Ident();
      if (Is("=")) {
        ++pos_;
        Expression();
      }
    } while (Is(",") && ++pos_);
    Expect(";");
  }

  void Equation(ParsedBlock& b) {
    if (Is("when")) {
      // The body comes back to this method, so connects inside a when-clause are counted for the
      // block as well.
      When([&] { Equation(b); });
    } else if (Is("connect")) {
      ++pos_;
      Expect("(");
      Reference();
      Expect(",");
      Reference();
      Expect(")");
      Expect(";");
      ++b.connects;
    } else {
      // Comparison does not know the single "=", so the left side stops in front of it.
      Expression();
      Expect("=");
      Expression();
      Expect(";");
    }
  }

  void Statement() {
    if (Is("when")) {
      When([&] { Statement(); });
    } else if (Is("(", 1)) {
      Call();
      Expect(";");
    } else {
      Reference();
      Expect(":=");
      Expression();
      Expect(";");
    }
  }

  // Equations and statements share this clause through the body passed in. A nested clause takes
  // its own "end when;", so the first "end" the loop sees belongs to this one.
  template <typename Body>
  void When(Body body) {
    Expect("when");
    Expression();
    Expect("then");
    while (!Is("end")) body();
    Expect("end");
    Expect("when");
    Expect(";");
  }

  void Reference() {
    Ident();
    while (Is(".")) {
      ++pos_;
      Ident();
    }
  }
  // At least one argument is needed, since Expression fails on a ")".
  void Call() {
    ++pos_;  // the function's name
    Expect("(");
    Expression();
    while (Is(",")) {
      ++pos_;
      Expression();
    }
    Expect(")");
  }

  // or < and < not < comparison < + - < * / < unary - < primary
  void Expression() {
    And();
    while (Is("or")) {
      ++pos_;
      And();
    }
  }
  void And() {
    Not();
    while (Is("and")) {
      ++pos_;
      Not();
    }
  }
  void Not() {
    if (Is("not")) ++pos_;
    Comparison();
  }
  void Comparison() {
    Sum();
    // At most one comparison is taken: in "a == b == c" the second "==" is left over and the
    // caller fails on it.
    for (const char* op : {"==", "<>", "<=", ">=", "<", ">"})
      if (Is(op)) {
        ++pos_;
        Sum();
        return;
      }
  }
  void Sum() {
    Product();
    while (Is("+") || Is("-")) {
      ++pos_;
      Product();
    }
  }
  void Product() {
    Unary();
    while (Is("*") || Is("/")) {
      ++pos_;
      Unary();
    }
  }
  void Unary() {
    if (Is("-")) ++pos_;
    Primary();
  }
  void Primary() {
    const Token& tok = Peek();
    if (tok.kind == Token::kNumber || tok.kind == Token::kString || Is("true")) {
      ++pos_;
    } else if (Is("(")) {
      ++pos_;
      Expression();
      Expect(")");
    } else if (tok.kind == Token::kIdent && Is("(", 1)) {
      Call();
    } else {
      Reference();
    }
  }

  std::vector<Token> t_;
  std::size_t pos_ = 0;
};

}  // namespace

bool ParseModelText(const std::string& text, std::vector<ParsedBlock>& blocks, std::string& error) {
  std::vector<Token> tokens;
  // A text that cannot be cut into tokens adds no blocks. If the parser fails later, the blocks
  // finished before that point stay in the vector.
  if (!Tokenize(text, tokens, error)) return false;
  try {
    Parser(std::move(tokens)).File(blocks);
  } catch (const Parser::Failure& f) {
    error = f.what;
    return false;
  }
  return true;
}
