// Every call the model, the sheets and the views make through the services the program installs
// is answered by the program, or listed in data/host/unanswered_calls.tsv with the reason it
// does nothing in this program. The walk reads each interface's virtual calls from its header
// (in declaration order, which is the order of its vtable) and compares the installed object's
// vtable with the bare interface's: an entry that differs is the program's answer.
#include <QApplication>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program/installed_globals.h"
#include "app/shell/kestrane_app.h"
#include "app/shell/main_frame.h"
#include "kb/circuit_host.h"
#include "app/services/command_path.h"
#include "sheets/circuit_file_services.h"
#include "sheets/sheet_extents.h"
#include "view/component_detail_services.h"
#include "view/sheet_painter_services.h"
#include "view/view_pointer_actions.h"
#include "tests/app_support/program_window_fixture.h"

namespace {

const std::string kSource = KESTRANE_SOURCE_DIR;

// One virtual call of an interface: its name and its vtable slot. Pure calls have no default;
// a call declared without a body in the header has its answer in the interface's own source
// (the circuit model's), so only the inline bodies are the do-nothing defaults.
struct VirtualCall {
  std::string name;
  std::size_t slot = 0;
  bool pure = false;
  bool defined_elsewhere = false;
};

// The body of `class name {...};` in the header's text, without comments.
std::string ClassBody(const std::string& header, const std::string& name) {
  std::string text = std::regex_replace(header, std::regex("//[^\n]*"), "");
  const std::size_t start = text.find("class " + name + " {");
  if (start == std::string::npos) return std::string();
  std::size_t i = text.find('{', start);
  int depth = 0;
  for (std::size_t j = i; j < text.size(); ++j) {
    if (text[j] == '{') ++depth;
    if (text[j] == '}' && --depth == 0) return text.substr(i + 1, j - i - 1);
  }
  return std::string();
}

// The virtual calls in declaration order. A virtual destructor takes two slots (complete and
// deleting) where it is declared.
std::vector<VirtualCall> VirtualCalls(const std::string& body) {
  std::vector<VirtualCall> calls;
  std::size_t slot = 0;
  static const std::regex kDeclaration(R"(virtual\s+([^;{(]*?)(~\w+|\b\w+)\s*\(([^;{]*)([;{]))");
  for (auto it = std::sregex_iterator(body.begin(), body.end(), kDeclaration);
       it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[2];
    if (name[0] == '~') {
      slot += 2;
      continue;
    }
    const std::string tail = (*it)[3];
    const bool pure = std::regex_search(tail, std::regex(R"(\)\s*(const\s*)?=\s*0\s*$)"));
    const bool body = (*it)[4] == "{";
    calls.push_back({name, slot++, pure, !pure && !body});
  }
  return calls;
}

// The slot a pointer to a virtual member names (the Itanium C++ ABI: 1 + byte offset).
template <typename Member>
std::size_t SlotOf(Member member) {
  struct Representation {
    std::uintptr_t pointer;
    std::ptrdiff_t adjustment;
  } r{};
  static_assert(sizeof member == sizeof r);
  std::memcpy(&r, &member, sizeof r);
  return (r.pointer - 1) / sizeof(void*);
}

const void* const* VtableOf(const void* object) {
  return *static_cast<const void* const* const*>(object);
}

// An installed interface: its name among the installed globals, its header, a bare instance,
// and one call whose slot checks the header's reading. The installed interfaces with pure calls
// cannot stand bare and are not walked here; their pure calls are answered by construction.
struct Interface {
  const char* name;
  const char* header;
  const void* bare;
  const char* check_call;
  std::size_t check_slot;
};

CircuitHost bare_circuit_host;

std::vector<Interface> Interfaces() {
  return {
      {"CircuitHost", "kb/circuit_host.h", &bare_circuit_host, "FindVariantObject",
       SlotOf(&CircuitHost::FindVariantObject)},
  };
}

// A listed call: interface and call, with the reason; the line number for messages.
struct ListedCall {
  std::string reason;
  int line = 0;
};

std::map<std::pair<std::string, std::string>, ListedCall> ReadUnansweredCalls(
    std::vector<std::string>* problems) {
  std::map<std::pair<std::string, std::string>, ListedCall> listed;
  std::ifstream file(kSource + "/data/host/unanswered_calls.tsv");
  if (!file) problems->push_back("data/host/unanswered_calls.tsv cannot be read");
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> columns;
    std::stringstream stream(line);
    for (std::string column; std::getline(stream, column, '\t');) columns.push_back(column);
    if (columns.size() != 3 || columns[2].empty()) {
      problems->push_back("unanswered_calls.tsv:" + std::to_string(number) +
                          ": needs interface, call and reason, one tab apart");
      continue;
    }
    if (!listed.emplace(std::make_pair(columns[0], columns[1]), ListedCall{columns[2], number})
             .second)
      problems->push_back("unanswered_calls.tsv:" + std::to_string(number) + ": listed twice");
  }
  return listed;
}

const void* InstalledObject(const std::string& name) {
  for (const InstalledGlobal& global : InstalledGlobals())
    if (name == global.name) return global.current();
  return nullptr;
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(HostCallsHeaderReading, SlotsFollowDeclarationOrder) {
  const std::string header = R"(
class Probe {
 public:
  // virtual int Commented();
  virtual ~Probe() = default;
  virtual int First(int a,
                    int b) { return a + b; }
  virtual const char* Second() const = 0;
  virtual void OutOfLine(int a);
  virtual std::vector<int> Third(const void* p) {
    (void)p;
    return {};
  }
  int NotVirtual();
};
class Other {
  virtual void Elsewhere();
};)";
  const std::vector<VirtualCall> calls = VirtualCalls(ClassBody(header, "Probe"));
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].name, "First");
  EXPECT_EQ(calls[0].slot, 2u);
  EXPECT_FALSE(calls[0].pure);
  EXPECT_FALSE(calls[0].defined_elsewhere);
  EXPECT_EQ(calls[1].name, "Second");
  EXPECT_TRUE(calls[1].pure);
  EXPECT_FALSE(calls[1].defined_elsewhere);
  EXPECT_EQ(calls[2].name, "OutOfLine");
  EXPECT_TRUE(calls[2].defined_elsewhere);
  EXPECT_EQ(calls[3].name, "Third");
  EXPECT_EQ(calls[3].slot, 5u);
}

using HostCallsWalkTest = program_window_test::ProgramWindowTest;

// One start-up per process: the services are the program's own.
TEST_F(HostCallsWalkTest, EveryDefaultIsAnsweredOrListed) {
  ASSERT_TRUE(StartProgram({CopyOfDemo("demo.ct")}));
  std::vector<std::string> problems;
  auto listed = ReadUnansweredCalls(&problems);
  std::set<std::pair<std::string, std::string>> walked;
  for (const Interface& face : Interfaces()) {
    const std::string body = ClassBody(ReadText(kSource + "/" + face.header), face.name);
    ASSERT_FALSE(body.empty()) << face.name << " not found in " << face.header;
    const std::vector<VirtualCall> calls = VirtualCalls(body);
    bool checked = face.check_call == nullptr;
    for (const VirtualCall& call : calls)
      if (face.check_call != nullptr && call.name == face.check_call) {
        EXPECT_EQ(call.slot, face.check_slot) << face.name << ": the header was misread";
        checked = true;
      }
    EXPECT_TRUE(checked) << face.name << ": its check call was not read from the header";

    const void* installed = InstalledObject(face.name);
    ASSERT_NE(installed, nullptr) << face.name;
    const void* const* program = VtableOf(installed);
    const void* const* bare = VtableOf(face.bare);
    for (const VirtualCall& call : calls) {
      if (call.pure || call.defined_elsewhere) continue;
      const auto key = std::make_pair(std::string(face.name), call.name);
      walked.insert(key);
      const bool answered = program[call.slot] != bare[call.slot];
      const auto row = listed.find(key);
      if (!answered && row == listed.end())
        problems.push_back(face.name + std::string("::") + call.name +
                           " keeps its default and is not listed");
      if (answered && row != listed.end())
        problems.push_back("unanswered_calls.tsv:" + std::to_string(row->second.line) + ": " +
                           face.name + "::" + call.name + " is answered by the program");
    }
  }
  for (const auto& [key, row] : listed)
    if (!walked.count(key))
      problems.push_back("unanswered_calls.tsv:" + std::to_string(row.line) + ": " + key.first +
                         "::" + key.second + " is no call of an installed interface");
  for (const std::string& problem : problems) ADD_FAILURE() << problem;

  CMainFrame& frame = *app_->MainFrame();
  frame.RequestApplicationExit();
  frame.close();
  app_->ExitInstance();
}

}  // namespace
