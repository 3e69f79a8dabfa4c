# Drawing records and the builders that append them to a list under construction.
list(APPEND sheets_sources
  ${CMAKE_CURRENT_LIST_DIR}/drawing_list_builders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing_list_services.cpp
  # The lines and the mirror of a DXF-drawn object's list, as the circuit model asks for them.
  ${CMAKE_CURRENT_LIST_DIR}/drawing_list_geometry.cpp
)
