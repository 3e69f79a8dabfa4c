# Wiring: linking ports, joining coincident points, the circuit check before a run, the
# pointer's action at a point and the text helpers of the view.
list(APPEND kb_extra_sources
  ${CMAKE_CURRENT_LIST_DIR}/auto_connect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/connect_ports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/connect_ports_junction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wire_links.cpp
)
list(APPEND kb_extra_sources
  ${CMAKE_CURRENT_LIST_DIR}/circuit_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit_check_marks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit_check_pairs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit_check_points.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit_check_rules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/circuit_check_snapshot.cpp
)
list(APPEND kb_extra_sources
  ${CMAKE_CURRENT_LIST_DIR}/selection_predicates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_break.cpp
)
list(APPEND kb_extra_sources ${CMAKE_CURRENT_LIST_DIR}/pointer_action.cpp)
