#pragma once
// Runs the independent reader's audit (tests/dorvex/ezdxf_audit.py under /usr/bin/python3) on a
// DXF file: its exit status and everything it printed.
#include <array>
#include <cstdio>
#include <string>

struct EzdxfAudit {
  int status = -1;
  std::string text;
};

inline EzdxfAudit RunEzdxfAudit(const std::string& script, const std::string& dxf_path) {
  EzdxfAudit run;
  FILE* pipe = popen(("/usr/bin/python3 " + script + " " + dxf_path + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> chunk;
  for (std::size_t got; (got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
    run.text.append(chunk.data(), got);
  run.status = pclose(pipe);
  return run;
}
