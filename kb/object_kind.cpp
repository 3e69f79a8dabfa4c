#include "kb/object_kind.h"

#include "kb/class_names.h"
#include "kb/named_object_cache.h"
#include "kb/objects.h"
#include "kb/symbols.h"
#include "names/predefined_symbols.h"

namespace {

const char* GroupClassName() { return PredefinedSymbol(names::kSymGroup); }

// Every kind's class, found once per store edit that can change it.
NamedObjectCache g_kind_classes[kKindPartList + 1];

bool IsOf(KbObject* object, ObjectKind kind, const char* class_name) {
  return IsInstanceOfClass(object, g_kind_classes[kind].Find(class_name)) != 0;
}

bool PassesClassTest(KbObject* object, ObjectKind kind) {
  switch (kind) {
    case kKindFramed:
      return IsOf(object, kind, kb_class::kFramedSymbol);
    case kKindLineSegment:
      return IsOf(object, kind, kb_class::kLineSegment);
    case kKindConnection:
      return IsOf(object, kind, kb_class::kConnection);
    case kKindText:
      return IsOf(object, kind, kb_class::kText);
    case kKindGroup: {
      const char* group = GroupClassName();
      return group != nullptr && IsOf(object, kind, group);
    }
    case kKindDxf:
      return IsOf(object, kind, kb_class::kDxf);
    case kKindTriconnection:
      return IsOf(object, kind, kb_class::kTriconnection);
    case kKindCadLine:
      return IsOf(object, kind, kb_class::kCadLine);
    case kKindCadPolyline:
      return IsOf(object, kind, kb_class::kCadPolyline);
    case kKindCadRect:
      return IsOf(object, kind, kb_class::kCadRect);
    case kKindCadEllipse:
      return IsOf(object, kind, kb_class::kCadEllipse);
    case kKindPartList:
      return IsOf(object, kind, kb_class::kPartList);
    case kKindUnclassified:
      return false;
  }
  return false;
}

// The tests after the line test, in the order in which they are tried.
constexpr ObjectKind kClassifyOrder[] = {
    kKindConnection, kKindText,        kKindTriconnection, kKindGroup,      kKindDxf,
    kKindCadLine,    kKindCadPolyline, kKindCadRect,       kKindCadEllipse, kKindPartList,
};

}  // namespace

void ClassifyObject(KbObject* object) {
  if (object == nullptr || object->class_code == kKindLineSegment) return;
  // Runs for classified objects too: a framed object may have become a line segment.
  if (PassesClassTest(object, kKindLineSegment)) {
    object->class_code = kKindLineSegment;
    return;
  }
  const bool unclassified = IsUnclassifiedKind(object->class_code);
  for (ObjectKind kind : kClassifyOrder) {
    if (object->class_code == kind) return;
    if (unclassified && PassesClassTest(object, kind)) {
      object->class_code = kind;
      return;
    }
  }
  if (unclassified && PassesClassTest(object, kKindFramed)) object->class_code = kKindFramed;
}

bool IsObjectOfKind(KbObject* object, ObjectKind kind) {
  if (object == nullptr) return false;
  if (object->class_code == kind) return true;
  if (!IsUnclassifiedKind(object->class_code) || !PassesClassTest(object, kind)) return false;
  // The object may pass a more specific test too (a CAD ellipse is-a "rechteck"): the code
  // stored is the one the whole classification finds, whichever test happened to ask first.
  ClassifyObject(object);
  return object->class_code == kind;
}

bool IsLineSegmentObject(KbObject* object) { return IsObjectOfKind(object, kKindLineSegment); }
bool IsConnectionObject(KbObject* object) { return IsObjectOfKind(object, kKindConnection); }
bool IsTextObject(KbObject* object) { return IsObjectOfKind(object, kKindText); }
bool IsGroupObject(KbObject* object) { return IsObjectOfKind(object, kKindGroup); }
bool IsDxfObject(KbObject* object) { return IsObjectOfKind(object, kKindDxf); }
bool IsTriconnectionObject(KbObject* object) { return IsObjectOfKind(object, kKindTriconnection); }
bool IsCadRectObject(KbObject* object) { return IsObjectOfKind(object, kKindCadRect); }
bool IsCadEllipseObject(KbObject* object) { return IsObjectOfKind(object, kKindCadEllipse); }

bool IsFramedKindCode(int class_code) {
  switch (class_code) {
    case kKindFramed:
    case kKindConnection:
    case kKindText:
    case kKindTriconnection:
      return true;
    default:
      return false;
  }
}

bool IsFramedObject(KbObject* object) {
  if (object == nullptr) return false;
  if (IsFramedKindCode(object->class_code)) return true;
  // An unclassified object is framed when it is-a "rechteck"; its code is left for the kind
  // tests to settle, except that a line segment is recognised here and never counts.
  if (!IsUnclassifiedKind(object->class_code)) return false;
  if (IsLineSegmentObject(object)) return false;
  return PassesClassTest(object, kKindFramed);
}

namespace {
// Upright widths of A5..A1 in 1/1024 mm; the landscape width of format N is the upright
// width of format N + 1 (841 mm for A1).
constexpr int kDinWidths[] = {148 * 1024, 210 * 1024, 297 * 1024,
                              420 * 1024, 594 * 1024, 841 * 1024};
}  // namespace

int GetPaperWidth(int format, int landscape) {
  if (format < 1 || format > 5) return 0;
  return kDinWidths[format - 1 + (landscape ? 1 : 0)];
}

int GetPaperHeight(int format, int landscape) { return GetPaperWidth(format, !landscape); }
