# Sheet extents, the shift into the positive area and zoom to fit.
list(APPEND sheets_sources
  ${CMAKE_CURRENT_LIST_DIR}/sheet_extents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_extents_fit.cpp
)
