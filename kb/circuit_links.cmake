# The circuit model's links: connection ports and their line geometry, deleting placed objects
# and repairing links, groups and the group-symbol table.
list(APPEND kb_extra_sources
  ${CMAKE_CURRENT_LIST_DIR}/delete_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delete_objects_cleanup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/delete_objects_junction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/group_symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ports_slot_access.cpp
)
