#pragma once
// The one-byte class code every placed object caches, so that the many "is this a line, a
// port, a group" tests of the drawing and editing loops cost one compare after the first.
// A code of 128 or above (the byte as created, 255) means not classified yet; every test
// classifies lazily and stores what it found.
#include <cstdint>

#include "kb/kb_types.h"

enum ObjectKind : std::uint8_t {
  kKindFramed = 0,         // is-a "rechteck": components, texts on frames
  kKindLineSegment = 1,    // is-a "Leitung"
  kKindConnection = 3,     // is-a "Connection": connection ports
  kKindText = 4,           // is-a "TEXT"
  kKindGroup = 5,          // is-a the group class (predefined symbol 72)
  kKindDxf = 6,            // is-a "DXF"
  kKindTriconnection = 7,  // inherits from "Triconnection": T-junctions
  kKindCadLine = 8,
  kKindCadPolyline = 9,
  kKindCadRect = 10,
  kKindCadEllipse = 12,
  kKindPartList = 13,
  kKindUnclassified = 255,
};

// True for a code that no test has settled yet.
inline bool IsUnclassifiedKind(std::uint8_t code) { return code >= 0x80; }

// Sets the object's kind: a "Leitung" test always runs (an object may become a line segment
// later); other codes, once stored, stay. An object of none of the classes stays unclassified.
void ClassifyObject(KbObject* object);

// The inline kind test: yes when the cached code is `kind`; when the object is unclassified
// and passes the class test of `kind`, it is classified as ClassifyObject does and the answer
// is whether that gave `kind`, so the first test asked never decides the code. Null: no.
bool IsObjectOfKind(KbObject* object, ObjectKind kind);

bool IsLineSegmentObject(KbObject* object);
bool IsConnectionObject(KbObject* object);
bool IsTextObject(KbObject* object);
bool IsGroupObject(KbObject* object);
bool IsDxfObject(KbObject* object);
bool IsTriconnectionObject(KbObject* object);
bool IsCadRectObject(KbObject* object);
bool IsCadEllipseObject(KbObject* object);
// The kind codes of framed objects: framed symbols, ports, texts and T-junctions.
bool IsFramedKindCode(int class_code);
// Objects with a box that can be selected, moved and turned: kinds 0, 3, 4, 7, or an
// unclassified object that is-a "rechteck". A line segment (kind 1) never is.
bool IsFramedObject(KbObject* object);

// Paper sizes in 1/1024 mm for the DIN formats 1 (A5) to 5 (A1); any other format gives 0.
// The height is the width of the other orientation.
int GetPaperWidth(int format, int landscape);
int GetPaperHeight(int format, int landscape);
