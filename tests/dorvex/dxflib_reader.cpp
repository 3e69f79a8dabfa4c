// Reads a DXF file with dxflib and prints one line per layer and entity, so a test can compare
// what an independent reader finds with what we wrote. With --entities it prints, in file
// order, one line per entity as tests/dorvex/ezdxf_entities.py prints ezdxf's view of it:
// kind|layer|block|text|values ("*" the block of the ENTITIES section).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

namespace {

class Printer : public DL_CreationAdapter {
 public:
  void addLayer(const DL_LayerData& d) override { std::printf("LAYER %s\n", d.name.c_str()); }
  void addLinetype(const DL_LinetypeData& d) override { std::printf("LTYPE %s\n", d.name.c_str()); }
  void addLine(const DL_LineData& d) override {
    std::printf("LINE %s %g %g %g %g\n", Layer().c_str(), d.x1, d.y1, d.x2, d.y2);
  }
  void addArc(const DL_ArcData& d) override {
    std::printf("ARC %s %g %g %g %g %g\n", Layer().c_str(), d.cx, d.cy, d.radius, d.angle1,
                d.angle2);
  }
  void addCircle(const DL_CircleData& d) override {
    std::printf("CIRCLE %s %g %g %g\n", Layer().c_str(), d.cx, d.cy, d.radius);
  }
  void addPolyline(const DL_PolylineData& d) override {
    std::printf("POLYLINE %s %d\n", Layer().c_str(), d.flags);
  }
  void addVertex(const DL_VertexData& d) override {
    std::printf("VERTEX %g %g %g\n", d.x, d.y, d.bulge);
  }
  void addSolid(const DL_SolidData& d) override {
    std::printf("SOLID %s %g %g\n", Layer().c_str(), d.x[0], d.y[0]);
  }
  void addText(const DL_TextData& d) override {
    std::printf("TEXT %s %s %g %d\n", Layer().c_str(), d.text.c_str(), d.height, d.hJustification);
  }

 private:
  // getLayer() returns by value: keep the string, not a pointer into a temporary.
  std::string Layer() { return getAttributes().getLayer(); }
};

}  // namespace

class EntityLister : public DL_CreationAdapter {
 public:
  void addBlock(const DL_BlockData& d) override { block_ = d.name; }
  void endBlock() override { block_ = "*"; }
  void addLine(const DL_LineData& d) override { Emit("LINE", "", {d.x1, d.y1, d.x2, d.y2}); }
  void addArc(const DL_ArcData& d) override {
    Emit("ARC", "", {d.cx, d.cy, d.radius, d.angle1, d.angle2});
  }
  void addCircle(const DL_CircleData& d) override { Emit("CIRCLE", "", {d.cx, d.cy, d.radius}); }
  void addPolyline(const DL_PolylineData& d) override {
    Emit("POLYLINE", "", {static_cast<double>(d.flags)});
  }
  void addVertex(const DL_VertexData& d) override { Emit("VERTEX", "", {d.x, d.y, d.bulge}); }
  void addSolid(const DL_SolidData& d) override {
    Emit("SOLID", "", {d.x[0], d.y[0], d.x[1], d.y[1], d.x[2], d.y[2], d.x[3], d.y[3]});
  }
  void addText(const DL_TextData& d) override {
    // dxflib keeps a text's angle in radians; the file holds degrees.
    Emit("TEXT", d.text,
         {d.ipx, d.ipy, d.height, d.angle * 180.0 / M_PI, static_cast<double>(d.hJustification)});
  }
  void addInsert(const DL_InsertData& d) override {
    Emit("INSERT", d.name, {d.ipx, d.ipy, d.sx, d.sy, d.angle});
  }

 private:
  void Emit(const char* kind, const std::string& text, const std::vector<double>& values) {
    std::printf("%s|%s|%s|%s|", kind, getAttributes().getLayer().c_str(), block_.c_str(),
                text.c_str());
    for (std::size_t i = 0; i < values.size(); ++i) std::printf(i ? " %.17g" : "%.17g", values[i]);
    std::printf("\n");
  }
  std::string block_ = "*";
};

int main(int argc, char** argv) {
  const bool entities = argc == 3 && std::strcmp(argv[1], "--entities") == 0;
  if (argc != 2 && !entities) return 2;
  DL_Dxf dxf;
  if (entities) {
    EntityLister lister;
    return dxf.in(argv[2], &lister) ? 0 : 1;
  }
  Printer printer;
  return dxf.in(argv[1], &printer) ? 0 : 1;
}
