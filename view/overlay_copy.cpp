/*
 * Makes copies of drawing records that can outlive the record's own text, points or picture name,
 * and frees them again. The record's type alone decides which pointers a copy owns, and copying
 * and freeing ask the same three predicates, so a copy's type must not change while it lives.
 * SetViewOverlayPrimitive hands a copy to the document and frees it itself only when the document
 * refuses it.
 */
#include "view/overlay_copy.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "view/bitmap_picture.h"
#include "view/gif_picture.h"
#include "view/paint_state_services.h"
#include "view/primitive_drawer.h"

namespace {

bool OwnsText(DrawPrimitiveType type) {
  return type == DrawPrimitiveType::kIcon || type == DrawPrimitiveType::kText;
}
bool OwnsPoints(DrawPrimitiveType type) {
  return type == DrawPrimitiveType::kMarkers || type == DrawPrimitiveType::kPolygon;
}
bool OwnsPictureName(DrawPrimitiveType type) {
  return type == DrawPrimitiveType::kBitmapFile || type == DrawPrimitiveType::kMetafileFile;
}

// Needs a non-null text. The block comes from malloc, so it must go back through std::free, not
// delete.
char* CopyText(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

}  // namespace

DrawPrimitive* CopyDrawPrimitive(const DrawPrimitive& record) {
  DrawPrimitive* copy = new (std::nothrow) DrawPrimitive(record);
  if (copy == nullptr) return nullptr;
  const DrawPrimitiveType type = record.type;
  if (OwnsText(type) && record.text != nullptr) {
    copy->text = CopyText(record.text);
    if (copy->text == nullptr) {
      delete copy;
      return nullptr;
    }
  } else if (OwnsPoints(type)) {
    const int count = PointCount(record);
    // The member-wise copy still points at the record's own points. Clearing it keeps an empty
    // list from leaving the copy with memory that it would later free.
    copy->text = nullptr;
    if (count > 0 && record.text != nullptr) {
      // A point is two ints: 3 points take 3 * 2 * 4 = 24 bytes where an int has four.
      const std::size_t bytes = static_cast<std::size_t>(count) * 2 * sizeof(int);
      void* points = std::malloc(bytes);
      if (points == nullptr) {
        delete copy;
        return nullptr;
      }
      std::memcpy(points, record.text, bytes);
      copy->text = static_cast<char*>(points);
    }
  }
  if (OwnsPictureName(type) && record.picture != nullptr) {
    copy->picture = CopyText(record.picture);
    if (copy->picture == nullptr) {
      if (OwnsText(type) || OwnsPoints(type)) std::free(copy->text);
      delete copy;
      return nullptr;
    }
  }
  return copy;
}

// The field is cast back to the class the type stands for, so that delete runs the matching
// destructor.
void DeletePictureObject(const DrawPrimitive& record) {
  if (record.type == DrawPrimitiveType::kGifPicture)
    delete reinterpret_cast<view::CGifPicture*>(record.picture);
  if (record.type == DrawPrimitiveType::kBitmapPicture)
    delete reinterpret_cast<view::CBitmapPicture*>(record.picture);
}

void FreeDrawPrimitiveCopy(DrawPrimitive* copy) {
  if (copy == nullptr) return;
  if (OwnsText(copy->type) || OwnsPoints(copy->type)) std::free(copy->text);
  if (OwnsPictureName(copy->type)) std::free(copy->picture);
  // A picture in memory is shared by the record and its copy; the copy is its last holder.
  DeletePictureObject(*copy);
  delete copy;
}

int SetViewOverlayPrimitive(const DrawPrimitive& record) {
  DrawPrimitive* copy = CopyDrawPrimitive(record);
  if (copy != nullptr && !GetPaintServices().SetDocumentOverlay(record.sheet_row, copy)) {
    FreeDrawPrimitiveCopy(copy);
  }
  return 1;
}
