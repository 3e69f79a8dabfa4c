# The component library's index, its positions files and the approximate search.
list(APPEND sheets_sources
  ${CMAKE_CURRENT_LIST_DIR}/library_index.cpp
  ${CMAKE_CURRENT_LIST_DIR}/library_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/library_positions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/library_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/library_symbol_file.cpp
)
