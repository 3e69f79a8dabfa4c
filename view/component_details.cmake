# Component details: state diagrams and their membership, ports with their labels and values,
# the shell's display units behind an interface.
list(APPEND view_sources
  ${CMAKE_CURRENT_LIST_DIR}/component_detail_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_details.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_ports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cylinder_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gauge_module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/library_card.cpp
  ${CMAKE_CURRENT_LIST_DIR}/port_labels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/port_marks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/port_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/detail_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/embedded_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/diagram_membership.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_diagram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_diagram_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sensor_rail.cpp
  ${CMAKE_CURRENT_LIST_DIR}/state_symbols.cpp
  ${CMAKE_CURRENT_LIST_DIR}/switched_positions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symbol_extras.cpp
  ${CMAKE_CURRENT_LIST_DIR}/table_symbol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_objects.cpp
)
