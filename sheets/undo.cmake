# The undo history: its frame, the recorders and appliers of each kind, its files.
list(APPEND sheets_sources
  ${CMAKE_CURRENT_LIST_DIR}/undo_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_groups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_history.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_library_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_points.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_snapshot_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_snapshots.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_steps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_transforms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/undo_wires.cpp
)

# Removing a drawn shape's connection point, recorded for undo.
list(APPEND sheets_sources ${CMAKE_CURRENT_LIST_DIR}/line_point_removal.cpp)
