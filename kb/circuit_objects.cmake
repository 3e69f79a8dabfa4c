# The circuit model's placed objects: kinds, drawing primitives, frames, labels, messages,
# the symbol port table and the host interface to the view and shell.
list(APPEND kb_extra_sources
  ${CMAKE_CURRENT_SOURCE_DIR}/circuit_host.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/object_kind.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/symbol_port_table.cpp
)
list(APPEND kb_extra_sources
  ${CMAKE_CURRENT_SOURCE_DIR}/draw_primitive.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/labels.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/message_boxes.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/object_frame.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/object_frame_full.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/rotate_coordinate.cpp
)
