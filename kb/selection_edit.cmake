# Selection, sheet keys, edits of the selection, groups and alignment, and resetting a sheet
# to its initial values.
list(APPEND kb_extra_sources
  ${CMAKE_CURRENT_LIST_DIR}/align_groups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_topics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mirror_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/port_tool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reset_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_mode_operate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selection_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_keys.cpp
)
