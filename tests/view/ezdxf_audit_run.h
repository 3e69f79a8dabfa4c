#pragma once
// Runs the independent reader's audit (tests/dorvex/ezdxf_audit.py under /usr/bin/python3) on a
// DXF file: its exit status and everything it printed.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

struct EzdxfAudit {
  int status = -1;
  std::string text;
};

// What a command printed, with its exit status.
inline EzdxfAudit RunReader(const std::string& command) {
  EzdxfAudit run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> chunk;
  for (std::size_t got; (got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
    run.text.append(chunk.data(), got);
  run.status = pclose(pipe);
  return run;
}

inline EzdxfAudit RunEzdxfAudit(const std::string& script, const std::string& dxf_path) {
  return RunReader("/usr/bin/python3 " + script + " " + dxf_path);
}

// Reads the file with both independent readers (dxflib through `dxflib_reader --entities`,
// ezdxf through `ezdxf_entities_script`) and compares their entities in file order: kind,
// layer, block, text alike and every value within 1e-9. Empty when they agree, else what
// differs.
inline std::string CompareDxfReaders(const std::string& dxflib_reader,
                                     const std::string& ezdxf_entities_script,
                                     const std::string& dxf_path) {
  const EzdxfAudit dxflib = RunReader(dxflib_reader + " --entities " + dxf_path);
  const EzdxfAudit ezdxf = RunReader("/usr/bin/python3 " + ezdxf_entities_script + " " + dxf_path);
  if (dxflib.status != 0) return "dxflib failed: " + dxflib.text;
  if (ezdxf.status != 0) return "ezdxf failed: " + ezdxf.text;
  auto lines = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  const std::vector<std::string> a = lines(dxflib.text), b = lines(ezdxf.text);
  if (a.size() != b.size())
    return "dxflib read " + std::to_string(a.size()) + " entities, ezdxf " +
           std::to_string(b.size()) + "\n" + dxflib.text + "--\n" + ezdxf.text;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::size_t cut_a = a[i].rfind('|'), cut_b = b[i].rfind('|');
    if (cut_a == std::string::npos || a[i].substr(0, cut_a) != b[i].substr(0, cut_b))
      return "entity " + std::to_string(i) + ": " + a[i] + " / " + b[i];
    std::istringstream va(a[i].substr(cut_a + 1)), vb(b[i].substr(cut_b + 1));
    std::string x, y;
    while (true) {
      const bool more_a = static_cast<bool>(va >> x), more_b = static_cast<bool>(vb >> y);
      if (more_a != more_b) return "entity " + std::to_string(i) + ": " + a[i] + " / " + b[i];
      if (!more_a) break;
      const double p = std::strtod(x.c_str(), nullptr), q = std::strtod(y.c_str(), nullptr);
      if (std::fabs(p - q) > 1e-9 * std::max(1.0, std::fabs(p)))
        return "entity " + std::to_string(i) + ": " + a[i] + " / " + b[i];
    }
  }
  return "";
}
