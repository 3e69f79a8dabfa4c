// component_pictures BASE_KB_LINES CLASSES PORT_TABLE CIRCUIT FOLDER: writes a picture of each
// component of CIRCUIT that has a title and names a picture file (by its picture slot, or
// derived from its symbol file name) into FOLDER, as a 24-bit BMP: the component's symbol,
// painted alone by the program's painter. CIRCUIT is read as the program reads it, after the
// base file's BASE_KB_LINES and the CLASSES lines, with the packed PORT_TABLE for the symbols.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "kb/kb_value.h"
#include "kb/objects.h"
#include "kb/ports_slot_access.h"
#include "kb/symbol_port_table.h"
#include "kb/symbols.h"
#include "names/string_table.h"
#include "platform/raster_canvas.h"
#include "sheets/circuit_file.h"
#include "sheets/sheet_row.h"
#include "sheets/sheet_table.h"
#include "tools/tool_sheet/tool_sheet.h"
#include "view/component_picture.h"
#include "view/demo_sheet.h"
#include "view/dib_format.h"
#include "view/paint_state.h"
#include "view/paint_state_hold.h"
#include "view/sheet_painter.h"

namespace {

constexpr int kRow = 1;
constexpr int kUnitsPerPixel = 128;  // eight pixels to a grid unit
constexpr int kMargin = 2 * 1024;    // white around the symbol

using circuit_slots::Str;
using circuit_slots::Sym;

// The picture file the component names, as the picture window looks for it; empty for none.
std::string PictureFileOf(KbObject* component) {
  if (kb::SlotText(component, Sym(names::kSymTitle)) == nullptr) return {};
  if (const char* picture = kb::SlotText(component, Sym(names::kSymPictureFile))) return picture;
  const char* symbol_file = kb::SlotText(component, Str(names::kStrSymbolFileSlot));
  return symbol_file ? DerivePictureName(symbol_file) : std::string();
}

// A 24-bit bottom-up bitmap of the canvas.
bool ColourDib(platform::Canvas& canvas, int width, int height, view::DibData* out) {
  std::vector<platform::ColorRef> pixels;
  if (!canvas.ReadPixels({0, 0, width, height}, &pixels) ||
      pixels.size() != static_cast<std::size_t>(width) * height)
    return false;
  view::DibHeader& h = out->info.header;
  h.width = width;
  h.height = height;
  h.bit_count = 24;
  const std::size_t stride = view::DibStride(width, 24);
  out->bits.assign(stride * height, 0);
  h.image_size = static_cast<std::uint32_t>(out->bits.size());
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = out->bits.data() + stride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const platform::ColorRef c = pixels[static_cast<std::size_t>(y) * width + x];
      row[3 * x] = static_cast<std::uint8_t>(c >> 16);     // blue
      row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);  // green
      row[3 * x + 2] = static_cast<std::uint8_t>(c);       // red
    }
  }
  return true;
}

// Paints the box around `component` into `canvas` with every other object of the sheet set
// aside, so that neither wires nor neighbours cross its picture.
void PaintAlone(KbObject* component, platform::Canvas& canvas) {
  std::vector<KbObject*> aside;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* o = ObjectTableEntry(i);
    if (o != nullptr && o != component && o->sheet_row == kRow) {
      o->sheet_row = 0;
      aside.push_back(o);
    }
  }
  const int left = component->box[0] - kMargin, top = component->box[1] - kMargin;
  {
    view::PaintStateHold hold;
    ResetPaintState();
    SetDrawTarget(kDrawTargetPreview);
    PaintState& state = GetPaintState();
    state.drawing = &canvas;
    state.units_per_pixel = kUnitsPerPixel;
    state.origin_x = left / kUnitsPerPixel;
    state.origin_y = top / kUnitsPerPixel;
    PaintSheetLayers(kRow, left, top, component->box[2] + kMargin, component->box[3] + kMargin,
                     kPaintModeWindowList);
  }
  for (KbObject* o : aside) o->sheet_row = kRow;
}

bool Inked(platform::RasterCanvas& canvas) {
  const platform::Size size = canvas.SurfaceSize();
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x)
      if (canvas.PixelAt(x, y) != platform::kColorWhite) return true;
  return false;
}

// The component painted alone; one whose lines need its neighbours or whose marks are texts
// (a sensor rail) shows its outline.
bool PaintPicture(KbObject* component, const std::string& path, std::string* error) {
  const int width = (component->box[2] - component->box[0] + 2 * kMargin) / kUnitsPerPixel;
  const int height = (component->box[3] - component->box[1] + 2 * kMargin) / kUnitsPerPixel;
  if (width <= 0 || height <= 0) {
    *error = "no box";
    return false;
  }
  platform::RasterCanvas canvas(width, height, false);
  PaintAlone(component, canvas);
  if (!Inked(canvas)) {
    const int margin = kMargin / kUnitsPerPixel;
    canvas.SelectBrush(platform::Brush{.hollow = true});
    canvas.Rectangle({margin, margin, width - margin, height - margin});
  }
  view::DibData dib;
  if (!ColourDib(canvas, width, height, &dib)) {
    *error = "nothing painted";
    return false;
  }
  return view::WriteBmpFile(path, dib, error);
}

bool ReadCircuit(const std::string& path, std::string* error) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    *error = "cannot read the file";
    return false;
  }
  const bool ok = ReadCircuitFileHeader(
                      in, nullptr, names::StringTableText(names::kStrCircuitTypeWord), 0) == 1 &&
                  ReadCircuitFileBody(kRow, in, 1, 1, -1) == 1;
  std::fclose(in);
  if (!ok) *error = "not a circuit file the program reads";
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: component_pictures BASE_KB_LINES CLASSES PORT_TABLE CIRCUIT FOLDER\n");
    return 2;
  }
  std::string error;
  if (InitKnowledgeBase() == nullptr) {
    std::fprintf(stderr, "component_pictures: no knowledge base\n");
    return 1;
  }
  if (!LoadSymbolPortTableFromFile(argv[3], &error)) {
    std::fprintf(stderr, "component_pictures: %s: %s\n", argv[3], error.c_str());
    return 1;
  }
  tool_sheet::OneWindow window(kRow);
  ResetSheetTable(&window);
  if (OpenSheet("pictures", kSheetCircuit, 0, 0, 800, 600, 5, 5, 1.0, 0, 0, 0) != kRow) {
    std::fprintf(stderr, "component_pictures: no sheet\n");
    return 1;
  }
  for (const char* lines : {argv[1], argv[2]}) {
    if (!LoadDemoSheetFile(lines, kRow, nullptr, &error)) {
      std::fprintf(stderr, "component_pictures: %s: %s\n", lines, error.c_str());
      return 1;
    }
  }
  if (!ReadCircuit(argv[4], &error)) {
    std::fprintf(stderr, "component_pictures: %s: %s\n", argv[4], error.c_str());
    return 1;
  }
  const std::filesystem::path folder = argv[5];
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::set<std::string> written;
  for (int i = 2; i < ObjectTableCount(); ++i) {
    KbObject* component = ObjectTableEntry(i);
    if (component == nullptr || component->sheet_row != kRow) continue;
    const std::string file = PictureFileOf(component);
    if (file.empty()) continue;
    if (!written.insert(file).second) {
      std::fprintf(stderr, "component_pictures: %s is named twice\n", file.c_str());
      return 1;
    }
    const std::string path = (folder / file).string();
    if (!PaintPicture(component, path, &error)) {
      std::fprintf(stderr, "component_pictures: %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
  }
  if (written.empty()) {
    std::fprintf(stderr, "component_pictures: %s names no picture\n", argv[4]);
    return 1;
  }
  ResetSheetTable();
  ShutdownKnowledgeBase();
  return 0;
}
