#pragma once
// The circuit-file body writer's state for one call: the written objects and their indexes,
// the drawings and function diagrams registered for the sections at the end.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "kb/kb_types.h"
#include "sheets/dxf_primitive.h"

namespace circuit_file {

// While a save runs, the full-save library refresh waits until the file is in place.
struct DeferredLibraryRefresh {
  bool defer = false;
  bool due = false;
  std::vector<std::uint8_t> preview;
};
DeferredLibraryRefresh& LibraryRefreshState();

class BodyWriter {
 public:
  BodyWriter(int row, std::FILE* stream, bool selected_only, bool snapshot)
      : row_(row), stream_(stream), selected_only_(selected_only), snapshot_(snapshot) {}
  int Write(const char* path, int full);

  // One slot-line group of an object (also used for connection objects).
  void WriteSlotLines(KbObject* object);

 private:
  struct KbPortObject {
    int owner_index, place, index;
  };

  void Put(std::string line);
  void PutBytes(const void* bytes, long length);
  static std::string OneLine(const char* text);
  int IndexOf(KbObject* object) const;
  bool Take(KbObject* object);
  int GetSheetType() const;

  void WriteClassList();
  void WriteSheetPart();
  void StartStream();
  void WritePreview();
  void WriteLayers();
  static bool IsWrittenKind(KbObject* object);
  bool IsSelectedForWrite(KbObject* object) const;
  void CollectCandidates();
  void WriteObject(KbObject* object);
  void WriteObjectLine(KbObject* object);
  void WritePointLines(KbObject* port);
  void WriteKbPortObjects(KbObject* object, int owner_index);
  void WriteDiagramLines();
  std::string Reference(KbObject* object) const;
  void WriteLink(KbObject* a, KbObject* b);
  void WritePortListLines(KbObject* owner);
  void WriteConnections();
  void WriteDiagrams();
  void WritePrimitive(const DxfPrimitive* p);
  void WriteSymbolBlocks();

  // Slot lines by value type.
  void WriteSavedSlot(KbObject* object, const char* slot);
  void WriteDerivedFlag(KbObject* object, const char* slot, bool defined);
  void WriteDrawingReference(KbObject* object, const char* slot);
  void WriteDiagramReference(KbObject* object);
  void WriteAttributeList(KbObject* object);
  // A configured valve's offset slots, which its class does not list.
  void WriteValveOffsetLines(KbObject* object, const std::vector<std::string>& done);

  int row_;
  std::FILE* stream_;
  bool selected_only_;
  bool snapshot_;
  bool failed_ = false;
  bool too_many_ = false;
  std::vector<KbObject*> candidates_;
  std::vector<KbObject*> written_;  // by index; null for the port objects of knowledge-base sheets
  std::unordered_map<KbObject*, int> index_;
  std::vector<KbPortObject> kb_ports_;
  std::vector<const DxfPrimitive*> drawings_;  // by drawing number
  std::vector<KbObject*> diagram_owners_;      // by diagram number
  std::array<int, 4> extents_{};
  std::vector<std::uint8_t> preview_bytes_;
};

}  // namespace circuit_file
