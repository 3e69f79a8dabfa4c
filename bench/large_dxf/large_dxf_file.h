#pragma once
// A DXF drawing as large as the reader accepts (just under 1,000,001 group-code pairs): a few
// hundred layers, blocks nested within the depth limit, and LINEs; with the converter's three
// option files beside it.
#include <filesystem>
#include <fstream>
#include <string>

namespace large_dxf {

inline constexpr long kPairBudget = 999000;
inline constexpr int kLayers = 300;
inline constexpr int kBlockDepth = 8;

// Writes "large.dxf" and the option files into `dir`; the drawing's path.
inline std::string WriteLargestFile(const std::filesystem::path& dir) {
  std::ofstream(dir / "dxfcolor.txt") << "1 red\n2 yellow\n3 green\n";
  std::ofstream(dir / "dxfline.txt") << "CONTINUOUS SOLID\nDASHED DASHED\n";
  std::ofstream(dir / "dxfascii.txt") << "";
  const std::string dxf = (dir / "large.dxf").string();
  std::ofstream out(dxf);
  long pairs = 0;
  auto pair = [&](int code, const std::string& value) {
    out << code << "\n" << value << "\n";
    ++pairs;
  };
  pair(0, "SECTION"), pair(2, "TABLES"), pair(0, "TABLE"), pair(2, "LAYER");
  for (int i = 0; i < kLayers; ++i) {
    pair(0, "LAYER"), pair(2, "L" + std::to_string(i)), pair(70, "0");
    pair(62, std::to_string(1 + i % 7)), pair(6, i % 2 ? "DASHED" : "CONTINUOUS");
  }
  pair(0, "ENDTAB"), pair(0, "ENDSEC");
  // Block Bk holds a few lines and two insertions of Bk-1: nested kBlockDepth deep.
  pair(0, "SECTION"), pair(2, "BLOCKS");
  for (int k = 0; k < kBlockDepth; ++k) {
    pair(0, "BLOCK"), pair(8, "0"), pair(2, "B" + std::to_string(k)), pair(70, "0");
    pair(10, "0.0"), pair(20, "0.0");
    for (int j = 0; j < 4; ++j) {
      pair(0, "LINE"), pair(8, "L" + std::to_string(j)), pair(10, std::to_string(j));
      pair(20, "0.0"), pair(11, std::to_string(j + 1)), pair(21, "1.0");
    }
    if (k > 0) {
      for (int j = 0; j < 2; ++j) {
        pair(0, "INSERT"), pair(8, "0"), pair(2, "B" + std::to_string(k - 1));
        pair(10, std::to_string(j * 3)), pair(20, "2.0"), pair(50, std::to_string(j * 90));
      }
    }
    pair(0, "ENDBLK"), pair(8, "0");
  }
  pair(0, "ENDSEC");
  pair(0, "SECTION"), pair(2, "ENTITIES");
  for (int i = 0; i < 20; ++i) {
    pair(0, "INSERT"), pair(8, "L1"), pair(2, "B" + std::to_string(kBlockDepth - 1));
    pair(10, std::to_string(i * 50)), pair(20, "-20.0");
  }
  for (long i = 0; pairs + 12 < kPairBudget; ++i) {
    const double x = (i % 1000) * 0.5, y = (i / 1000) * 0.5;
    pair(0, "LINE"), pair(8, "L" + std::to_string(i % kLayers));
    pair(10, std::to_string(x)), pair(20, std::to_string(y)), pair(30, "0.0");
    pair(11, std::to_string(x + 0.25)), pair(21, std::to_string(y + 0.25)), pair(31, "0.0");
  }
  pair(0, "ENDSEC"), pair(0, "EOF");
  return dxf;
}

}  // namespace large_dxf
