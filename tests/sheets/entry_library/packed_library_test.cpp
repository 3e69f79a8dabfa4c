// The component entry library the build packs from data/acp/: every part the valve names is in
// it and reads back with its drawing, and a valve configured from it draws its parts with
// each gate on the end of a drawn line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "kb/kb_seed_callbacks.h"
#include "kb/object_kind.h"
#include "platform/raster_canvas.h"
#include "sheets/circuit_file_names.h"
#include "sheets/circuit_lines.h"
#include "sheets/dxf_primitive.h"
#include "sheets/file_header_readers.h"
#include "sheets/line_cipher.h"
#include "sheets/valdris_bindings.h"
#include "tests/sheets/entry_library/combi_valve_fixture.h"
#include "view/metafile_format.h"
#include "view/sheet_preview.h"

namespace entry_library_test {
namespace {

class PackedLibraryTest : public CombiValveTest {
 protected:
  // The entries are written with the program's line cipher, as the program reads them.
  void MakeLibrary() override {
    const LineCipher previous = SetLineCipher(ValdrisLineCipher());
    const int loaded = LoadAcpFile(KESTRANE_PACKED_ACP_FILE);
    SetLineCipher(previous);
    ASSERT_EQ(loaded, 1);
  }

  static std::vector<const DxfPrimitive*> Records(KbObject* o) {
    std::vector<const DxfPrimitive*> out;
    if (FindOwnSlot(o, circuit_file::DrawingSlot()) < 0) return out;
    for (auto* p = kb::PointerOf<const DxfPrimitive>(GetSlotValue(o, circuit_file::DrawingSlot()));
         p; p = p->next)
      out.push_back(p);
    return out;
  }

  // Every part a valve of any body can name.
  std::set<std::string> PartNames() {
    std::vector<const char*> names = {"AL_SP1", "AL_SP2", "AL_V2", "AR_SP1", "AR_SP2", "AR_V2"};
    for (const char* body : {"WV_2", "WV_3", "WV_4", "WV_5"}) {
      KbObject* probe = Make("body_probe", body, 3, 0, 0, 1, 1);
      for (const char* cell : ValveCellNames(probe)) names.push_back(cell);
      DeleteObject(probe);
    }
    for (int list = 0; list < 6; ++list)
      for (const char* name : ValveActuationNames(list)) names.push_back(name);
    return {names.begin(), names.end()};
  }
};

TEST_F(PackedLibraryTest, HoldsEveryPartTheValveNames) {
  const std::set<std::string> distinct = PartNames();
  EXPECT_EQ(distinct.size(), 73u);
  EXPECT_EQ(AcpEntryCount(), 73);
  for (const std::string& name : distinct) {
    SCOPED_TRACE(name);
    EXPECT_GE(FindAcpEntryOffset(name.c_str()), 12);
    KbObject* part = FindEntryObject(name.c_str());
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(IsDxfObject(part));
    // Only "no actuation" draws nothing.
    EXPECT_EQ(Records(part).empty(), name == "ALN" || name == "ARN");
  }
}

// The library window and the valve dialog show each entry's preview: every entry carries one,
// read one after the other (a compressed read before must not spoil the next), and played it
// shows the part's lines; the parts that draw nothing show a blank picture.
TEST_F(PackedLibraryTest, EveryEntryCarriesAPreviewOfItsDrawing) {
  struct CipherScope {
    LineCipher previous = SetLineCipher(ValdrisLineCipher());
    ~CipherScope() { SetLineCipher(previous); }
  } cipher;
  for (const std::string& name : PartNames()) {
    SCOPED_TRACE(name);
    PreviewBytes preview;
    ASSERT_EQ(ReadPreviewAt(KESTRANE_PACKED_ACP_FILE, FindAcpEntryOffset(name.c_str()), &preview),
              1);
    ASSERT_TRUE(preview.data);
    platform::RasterCanvas picture(view::kPreviewPixels, view::kPreviewPixels, true);
    ASSERT_TRUE(view::PlayMetafile(preview.data.get(), preview.size, picture,
                                   {0, 0, view::kPreviewPixels, view::kPreviewPixels}, nullptr));
    std::vector<platform::ColorRef> pixels;
    ASSERT_TRUE(picture.ReadPixels({0, 0, view::kPreviewPixels, view::kPreviewPixels}, &pixels));
    // The box around the black pixels: a cell's frame is twice as wide as high.
    int left = view::kPreviewPixels, right = -1, top = view::kPreviewPixels, bottom = -1;
    for (int y = 0; y < view::kPreviewPixels; ++y)
      for (int x = 0; x < view::kPreviewPixels; ++x)
        if (pixels[static_cast<std::size_t>(y * view::kPreviewPixels + x)] ==
            platform::kColorBlack) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (name == "ALN" || name == "ARN") {
      EXPECT_EQ(right, -1) << "a blank part drew";
    } else if (name[0] == 'C') {
      EXPECT_NEAR(right - left, 2 * (bottom - top), 2);
      EXPECT_GT(bottom - top, 16);
    } else {
      EXPECT_GT(right - left + bottom - top, 4) << "nothing of the part shows";
    }
  }
}

TEST_F(PackedLibraryTest, AConfiguredValveDrawsItsPartsWithGatesOnTheirLines) {
  // Left: spring, lever with detent, roller, solenoid; right: pilot, one-way roller, solenoid
  // and pilot pressure. Every gate mark is used.
  Answer({"C3P", "C3B", "C3T"}, 1, {2, 1, 1, 0, 3, 3}, true, false);
  dialog_.answer = [inner = dialog_.answer](ValveChoice& c) {
    inner(c);
    c.pilot_right = true;
  };
  ASSERT_EQ(ConfigureCombiValve(valve_), 1);
  // wL 4 (spring, three actuations), wR 3 (pilot, two actuations), three cells.
  EXPECT_EQ(valve_->box[2] - valve_->box[0], (3 * 24 + 12 * 7) * 1024);

  const std::vector<const DxfPrimitive*> drawing = Records(valve_);
  ASSERT_FALSE(drawing.empty());
  int right = 0;
  for (const DxfPrimitive* p : drawing) {
    if (p->type == kDxfPrimitiveCircle) {
      const int colour = static_cast<const DxfCirclePrimitive*>(p)->colour;
      EXPECT_NE(colour, kGreen) << "a gate mark was drawn";
      EXPECT_NE(colour, kRed) << "a gate mark was drawn";
    }
    if (p->type == kDxfPrimitiveLine) {
      const auto* line = static_cast<const DxfLinePrimitive*>(p);
      right = std::max({right, line->x1, line->x2});
    }
  }
  // The parts stand side by side over the whole box.
  EXPECT_EQ(right, valve_->box[2] - valve_->box[0]);

  for (int g = 5; g <= 10; ++g) {
    SCOPED_TRACE(g);
    KbObject* gate = Gate(valve_, g);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->mark, 0);
    const int cx = (gate->box[0] + gate->box[2]) / 2 - valve_->box[0];
    const int cy = (gate->box[1] + gate->box[3]) / 2 - valve_->box[1];
    bool on_a_line_end = false;
    for (const DxfPrimitive* p : drawing) {
      if (p->type != kDxfPrimitiveLine) continue;
      const auto* line = static_cast<const DxfLinePrimitive*>(p);
      on_a_line_end =
          on_a_line_end || (line->x1 == cx && line->y1 == cy) || (line->x2 == cx && line->y2 == cy);
    }
    EXPECT_TRUE(on_a_line_end) << "gate at " << cx << ", " << cy;
  }
}

// The store as the program starts with it: seeded, start-up's own commands, then the base
// knowledge-base lines, where the valve's bodies are drawings as well.
class SeededValveTest : public PackedLibraryTest {
 protected:
  void SeedStore() override {
    ASSERT_EQ(SeedKnowledgeBase(), 1);
    Run({"OAV(DXF all_params SET SYMBOL dsd_prim_list)",
         "OSFV(DXF dsd_prim_list editable BOOLEAN TRUE)",
         "OAV(group all_params SET SYMBOL not_in_partslist)",
         "OSFV(group not_in_partslist editable BOOLEAN TRUE)"});
    std::ifstream lines(KESTRANE_BASE_KB_LINES);
    ASSERT_TRUE(lines);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line[0] != '#') Run({line});
  }
  // A valve of three positions resting in the first, saved and read back onto sheet 3: the
  // offset slot of every position comes back with its position facet, and so does every other
  // number and text the configuration wrote.
  void ExpectASavedValveKeepsItsOffsets() {
    KbObject* valve = MakeValve("three", "WV_3_DXF", 0);
    Answer({"C3P", "C3B", "C3R"}, 0, {}, false, true);
    ASSERT_EQ(ConfigureCombiValve(valve), 1);
    GetCircuitLineIo().compress_option = false;
    const std::string bytes = SaveToBytes(1);
    GetCircuitLineIo().compress_option = true;
    const std::vector<std::string> lines = Lines(bytes);
    for (const char* line : {" S OFFSET_(1tC3P) I 24", " S OFFSET_(2tC3B) I 0",
                             " S OFFSET_(3tC3R) I -24", " S rest_offset I 24576"})
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

    ASSERT_EQ(ReadBytes(bytes, 3, 0, 0), 1);
    KbObject* read = nullptr;
    for (KbObject* o : Objects(3))
      if (IsInstanceOf(o, "WV_3_DXF") && Text(o, "VALUECLASS") == Text(valve, "VALUECLASS"))
        read = o;
    ASSERT_NE(read, nullptr);
    for (const char* facet : {"OFFSET_(1\tC3P)", "OFFSET_(2\tC3B)", "OFFSET_(3\tC3R)"}) {
      std::string slot = facet;
      slot[9] = 't';
      EXPECT_EQ(Int(read, slot.c_str()), Int(valve, slot.c_str())) << slot;
      EXPECT_EQ(kb::ReadFacet<int>(read, "POS", facet), kb::ReadFacet<int>(valve, "POS", facet))
          << slot;
    }
    for (int s = 0; s < valve->slot_count; ++s) {
      const char* slot = valve->slots[s]->name;
      if (GetSlotValueType(valve, slot) == kKbInt)
        EXPECT_EQ(Int(read, slot), Int(valve, slot)) << slot;
      else if (GetSlotValueType(valve, slot) == kKbSymbolValue)
        EXPECT_EQ(Text(read, slot), Text(valve, slot)) << slot;
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(read->box[i], valve->box[i]);
  }
};

TEST_F(SeededValveTest, TheDrawnBodiesAreValvesThatKeepTheirConfiguration) {
  // The seeded body alone is a framed symbol: its composed drawing would not be drawn.
  EXPECT_FALSE(IsDxfObject(valve_));
  KbObject* probe = Make("probe", "WV_4_DXF", 3, 0, 0, 1, 1);
  EXPECT_TRUE(IsDxfObject(probe));
  EXPECT_EQ(ValveCellNames(probe).size(), 16u);
  EXPECT_EQ(Text(probe, PredefinedSymbol(names::kSymSwitchSlot)), "POS");
  EXPECT_TRUE(kb::ReadFacet<bool>(probe, PredefinedSymbol(names::kSymSwitchSlot),
                                  PredefinedSymbol(names::kSymUserSwitch))
                  .value_or(false));
  EXPECT_EQ(Text(probe, PredefinedSymbol(names::kSymEntryName)), "Kombiventil");
  EXPECT_EQ(Text(probe, "PLCtrl"), "gate7");
  DeleteObject(probe);

  KbObject* valve = MakeValve("drawn", "WV_3_DXF", 0);
  ASSERT_TRUE(IsDxfObject(valve));
  Answer({"C3P", "C3B"}, 0, {1, 1, 0, 0, 0, 1}, false, true);
  ASSERT_EQ(ConfigureCombiValve(valve), 1);
  const std::size_t drawn = Records(valve).size();
  ASSERT_GT(drawn, 0u);
  const std::string cv_id = Text(valve, "CV_ID");

  // Saved and read onto another sheet: the slots come back, and the reader makes the position
  // list the position slot's facet again.
  const std::string bytes = SaveToBytes(1);
  ASSERT_EQ(ReadBytes(bytes, 2, 0, 0), 1);
  KbObject* read = nullptr;
  for (KbObject* o : Objects(2))
    if (IsInstanceOf(o, "WV_3_DXF")) read = o;
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(IsDxfObject(read));
  EXPECT_EQ(FacetText(read, "POS", "VALUECLASS"), "(1\tC3P) (2\tC3B)");
  EXPECT_EQ(Text(read, "POS"), "(1\tC3P)");
  EXPECT_EQ(Text(read, "CV_ID"), cv_id);
  EXPECT_EQ(Text(read, "ACTUATION_L_MA"), "AL_MA1");
  EXPECT_EQ(Text(read, "SPRING_R"), "TRUE");
  EXPECT_EQ(Int(read, "BODY_COUNT"), 2);
  EXPECT_EQ(Records(read).size(), drawn);

  // Seeding works once a process, so the offsets' round trip runs here too.
  ExpectASavedValveKeepsItsOffsets();
}

}  // namespace
}  // namespace entry_library_test
