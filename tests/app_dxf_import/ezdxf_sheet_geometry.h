#pragma once
// What ezdxf finds in a DXF export (tests/app_dxf_import/ezdxf_sheet_geometry.py), in DXF units.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/view/ezdxf_audit_run.h"

namespace ezdxf_sheet {

struct Box {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool Overlaps(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
  bool Within(const Box& o, double slack) const {
    return x1 >= o.x1 - slack && x2 <= o.x2 + slack && y1 >= o.y1 - slack && y2 <= o.y2 + slack;
  }
  double DistanceTo(double x, double y) const {
    const double dx = std::max({x1 - x, 0.0, x - x2}), dy = std::max({y1 - y, 0.0, y - y2});
    return std::hypot(dx, dy);
  }
};

// What ezdxf found in the file (tests/app_dxf_import/ezdxf_sheet_geometry.py).
struct Drawing {
  std::vector<std::string> errors;
  std::multimap<std::string, Box> inserts;
  // Each INSERT's insertion point, rotation and scale, by block name.
  struct Placement {
    double x = 0, y = 0, rotation = 0, xscale = 1, yscale = 1;
  };
  std::multimap<std::string, Placement> placements;
  std::vector<std::pair<std::string, Box>> texts;
  std::vector<std::vector<std::pair<double, double>>> wires;
  // Each block defined, by name, with the number of entities it holds.
  std::map<std::string, int> blocks;
  // The LINEs of the ENTITIES, each from its start to its end.
  std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> lines;
};

inline Drawing ReadWithEzdxf(const std::string& dxf) {
  const EzdxfAudit run = RunReader("/usr/bin/python3 " KESTRANE_EZDXF_GEOMETRY " " + dxf);
  Drawing d;
  if (run.status != 0) d.errors.push_back("exit " + std::to_string(run.status) + ": " + run.text);
  std::istringstream lines(run.text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string kind, name;
    in >> kind;
    if (kind == "error") {
      d.errors.push_back(line);
    } else if (kind == "insert" || kind == "text") {
      Box b;
      in >> name >> b.x1 >> b.y1 >> b.x2 >> b.y2;
      if (!in) continue;  // draws nothing
      if (kind == "insert")
        d.inserts.emplace(name, b);
      else
        d.texts.emplace_back(name, b);
    } else if (kind == "at") {
      Drawing::Placement p;
      in >> name >> p.x >> p.y >> p.rotation >> p.xscale >> p.yscale;
      if (in) d.placements.emplace(name, p);
    } else if (kind == "block") {
      in >> name;
      int entities = 0;
      for (std::string entity; in >> entity;) ++entities;
      d.blocks[name] = entities;
    } else if (kind == "line") {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (in >> x1 >> y1 >> x2 >> y2) d.lines.push_back({{x1, y1}, {x2, y2}});
    } else if (kind == "wire") {
      d.wires.emplace_back();
      for (double x, y; in >> x >> y;) d.wires.back().emplace_back(x, y);
    }
  }
  return d;
}

}  // namespace ezdxf_sheet
