# Device-independent bitmaps (BMP files, their cache and drawing), line widths and the number
# formats of displayed values.
list(APPEND view_sources
  ${CMAKE_CURRENT_LIST_DIR}/bitmap_blits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dib.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dib_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dib_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_widths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_format.cpp)
list(APPEND view_link_libraries kestrane_names)
