# The primitive drawer with its paint state and caches, the symbol drawing routines with their
# outline lists, and measuring and copying of records.
list(APPEND view_sources
  ${CMAKE_CURRENT_LIST_DIR}/paint_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paint_state_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdi_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/primitive_drawer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/primitive_drawer_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symbol_paint_options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symbol_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symbol_shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/symbol_labels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/outline_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/measure_primitive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/measure_label_width.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overlay_copy.cpp
)
list(APPEND view_link_libraries sheets)
