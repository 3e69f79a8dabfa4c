// A stand-in parts-catalogue library. It answers each export with the bytes of the file
// "answer.<export>" in the folder KESTRANE_FAKE_CATALOGUE names (no file: a null answer), and
// appends "<export>(<argument>)@<current folder>" to "calls.log" there. A build may leave one
// export out (FAKE_WITHOUT_<export>).
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Folder() {
  const char* folder = std::getenv("KESTRANE_FAKE_CATALOGUE");
  return folder ? folder : ".";
}

void Log(const char* name, const char* argument) {
  char here[PATH_MAX] = "";
  if (getcwd(here, sizeof here) == nullptr) here[0] = '\0';
  std::ofstream log(Folder() + "/calls.log", std::ios::app | std::ios::binary);
  log << name << '(' << (argument ? argument : "<null>") << ")@" << here << '\n';
}

const char* Answer(const char* name) {
  static std::string answer;
  std::ifstream in(Folder() + "/answer." + name, std::ios::binary);
  if (!in) return nullptr;
  answer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return answer.c_str();
}

const char* Query(const char* name, const char* argument) {
  Log(name, argument);
  return Answer(name);
}

}  // namespace

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

#ifndef FAKE_WITHOUT_JOrvikInit
FAKE_EXPORT int JOrvikInit(const char* text) {
  Log("JOrvikInit", text);
  return 0;
}
#endif
#ifndef FAKE_WITHOUT_JOrvikGetTeileNr
FAKE_EXPORT const char* JOrvikGetTeileNr(const char* text) {
  return Query("JOrvikGetTeileNr", text);
}
#endif
#ifndef FAKE_WITHOUT_JOrvikGetTeileNrEX
FAKE_EXPORT const char* JOrvikGetTeileNrEX(const char* text) {
  return Query("JOrvikGetTeileNrEX", text);
}
#endif
#ifndef FAKE_WITHOUT_JOrvikGetOrderList
FAKE_EXPORT const char* JOrvikGetOrderList(const char* text) {
  return Query("JOrvikGetOrderList", text);
}
#endif
#ifndef FAKE_WITHOUT_JOrvikGetTeileNrInfo
FAKE_EXPORT const char* JOrvikGetTeileNrInfo(const char* text) {
  return Query("JOrvikGetTeileNrInfo", text);
}
#endif
#ifndef FAKE_WITHOUT_JOrvikRelease
FAKE_EXPORT int JOrvikRelease(const char* text) {
  Log("JOrvikRelease", text);
  return 0;
}
#endif
