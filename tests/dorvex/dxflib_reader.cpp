// Reads a DXF file with dxflib and prints one line per layer and entity, so a test can compare
// what an independent reader finds with what we wrote.
#include <cstdio>
#include <string>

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

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Printer printer;
  DL_Dxf dxf;
  return dxf.in(argv[1], &printer) ? 0 : 1;
}
