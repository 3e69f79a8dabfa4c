# The component entry library and the configurable valve composed from its parts. The valve
# reads the parts' drawing records, whose layout is the one header of sheets_dxf_primitive.
list(APPEND kb_extra_sources
  ${CMAKE_CURRENT_LIST_DIR}/combi_valve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combi_valve_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_entry_library.cpp
)
cmake_language(DEFER CALL target_link_libraries kb PUBLIC sheets_dxf_primitive)
# Library insertion and the quantity unit of pieces.
list(APPEND kb_extra_sources
  ${CMAKE_CURRENT_LIST_DIR}/library_insertion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/quantity_units.cpp
)
