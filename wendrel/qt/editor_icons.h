#pragma once
// The editor's own icons and cursors by their resource ids, cut from the pictures the build
// draws (tools/editor_icons). Made afresh on each call: nothing outlives the editor's run.

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <cstdint>

namespace wendrel::qt {

// The icon of resource `id`; a null icon for an id without one.
QIcon editorIcon(int id);
// The cursor of resource `id` with its hot spot; the arrow for an id without one.
QCursor editorCursor(int id);
// The icon a property dialog's control shows beside its text (the element kinds of dialog 135,
// the connection kinds of dialog 144); a null icon for the other controls.
QIcon dialogControlIcon(int dialog_id, int control_id);
// Element kind `kind` as the canvas draws an element of it at zoom 1, in black on white, with
// room for the labels beside it.
QImage signalKindPicture(int32_t kind);

}  // namespace wendrel::qt
