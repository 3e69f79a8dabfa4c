# The circuit model's geometry: the connection pass, moving, turning and stretching objects,
# cylinder attachment and copying objects onto a sheet.
list(APPEND kb_extra_sources
  ${CMAKE_CURRENT_LIST_DIR}/circuit_geometry_context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/connection_pass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/connection_pass_route.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wire_lanes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/connection_route.cpp
  ${CMAKE_CURRENT_LIST_DIR}/copy_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cylinders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/move_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rotate_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symbol_frame.cpp
)
