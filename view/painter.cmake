# The sheet painter with its passes, the component frame, the actuating-element lookups and the
# rendered-symbol bitmap cache.
list(APPEND view_sources
  ${CMAKE_CURRENT_LIST_DIR}/symbol_bitmap_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paint_reports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter_drawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter_seams.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_painter_background.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_painter_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_painter_parts_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/component_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actuating_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/actuating_elements.cpp
  ${CMAKE_CURRENT_LIST_DIR}/designation_index.cpp
  ${CMAKE_CURRENT_LIST_DIR}/demo_sheet.cpp
)
