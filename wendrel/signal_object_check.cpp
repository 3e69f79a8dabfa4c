/*
 * Walks the registry, picks a check by each object's type and stops at the first object that
 * fails. The checks cover the parent, the kind and order of children, and the numbers. They also
 * modify what they check: a reference to an object of the wrong type is set to -1 instead of
 * failing the read, so the objects passed in must be changeable.
 */
#include "wendrel/signal_object_check.h"

#include <algorithm>
#include <cmath>
#include "wendrel/arrow_head.h"
#include "wendrel/diagram_sheet.h"
#include "wendrel/signal_connection.h"
#include "wendrel/signal_element.h"
#include "wendrel/signal_line.h"
#include "wendrel/text_object.h"
#include "wendrel/signal_values.h"

namespace wendrel {

namespace {

template <typename T>
bool childIs(const GraphicObject* parent, int32_t index) {
  return objectAs<T>(childAt(parent, index)) != nullptr;
}

// Exactly two children, in this order: the connection, then the text.
bool elementInPlace(const SignalElement& element) {
  return objectAs<DiagramSheet>(parentOf(&element)) != nullptr && childCount(&element) == 2 &&
         childIs<SignalConnection>(&element, 0) && childIs<TextObject>(&element, 1) &&
         element.fieldsSound();
}

// Children 0 and 1 are the arrow heads and 2 is the text; any number of connections may follow,
// but nothing else.
bool lineInPlace(SignalLine& line) {
  if (objectAs<DiagramSheet>(parentOf(&line)) == nullptr || childCount(&line) < 3 ||
      !childIs<ArrowHead>(&line, 0) || !childIs<ArrowHead>(&line, 1) ||
      !childIs<TextObject>(&line, 2) || !line.fieldsSound())
    return false;
  for (int32_t i = 3; i < childCount(&line); ++i) {
    if (!childIs<SignalConnection>(&line, i)) return false;
  }
  // An id survives only if it names a signal connection in the registry.
  auto connectionOrNone = [](int32_t id) {
    return objectAs<SignalConnection>(findObject(id)) != nullptr ? id : -1;
  };
  line.setConnection1(connectionOrNone(line.connection1()));
  line.setConnection2(connectionOrNone(line.connection2()));
  return true;
}

bool connectionInPlace(SignalConnection& connection) {
  const GraphicObject* parent = parentOf(&connection);
  const auto* on_line = objectAs<SignalLine>(const_cast<GraphicObject*>(parent));
  if (on_line == nullptr && objectAs<SignalElement>(const_cast<GraphicObject*>(parent)) == nullptr)
    return false;
  // The point number names a segment, so a line of five points allows 0 to 3. On a signal element
  // it is not checked.
  if (on_line != nullptr &&
      (connection.pointNo() < 0 || connection.pointNo() > std::max(0, on_line->pointCount() - 2)))
    return false;
  if (objectAs<SignalLine>(findObject(connection.connLine())) == nullptr)
    connection.setConnLine(-1);
  const double r = connection.relPos();
  return std::isfinite(r) && std::fabs(r) <= 1e6 && std::isfinite(connection.getX()) &&
         std::isfinite(connection.getY());
}

bool arrowInPlace(const ArrowHead& arrow) {
  return objectAs<SignalLine>(parentOf(&arrow)) != nullptr && arrow.finite() &&
         std::isfinite(arrow.getX()) && std::isfinite(arrow.getY());
}

}  // namespace

// Objects of other types pass unchecked. Parents and ids are looked up through free functions
// rather than through `registry`, which is why it has to be the active one. References reset
// before a failure stay reset.
bool checkSignalObjects(const ObjectRegistry& registry) {
  for (GraphicObject* object : registry.objects()) {
    bool ok = true;
    if (auto* element = objectAs<SignalElement>(object))
      ok = elementInPlace(*element);
    else if (auto* line = objectAs<SignalLine>(object))
      ok = lineInPlace(*line);
    else if (auto* connection = objectAs<SignalConnection>(object))
      ok = connectionInPlace(*connection);
    else if (auto* arrow = objectAs<ArrowHead>(object))
      ok = arrowInPlace(*arrow);
    if (!ok) return false;
  }
  return true;
}

}  // namespace wendrel
