# Pictures from files: GIF (our own decoder), BMP images in memory, and their screen copies.
list(APPEND view_sources
  ${CMAKE_CURRENT_LIST_DIR}/bitmap_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gif_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_copies.cpp)
# Metafiles and the circuit file's preview picture.
list(APPEND view_sources
  ${CMAKE_CURRENT_LIST_DIR}/metafile_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/enhanced_metafile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/metafile_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_preview.cpp)
# JPEG pictures through the image library.
list(APPEND view_sources ${CMAKE_CURRENT_LIST_DIR}/jpeg_conversion.cpp)
# TIFF export through the image library.
list(APPEND view_sources ${CMAKE_CURRENT_LIST_DIR}/tiff_export.cpp)
# Printing on a printer device.
list(APPEND view_sources ${CMAKE_CURRENT_LIST_DIR}/print_job.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_sheet_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_preview_layout.cpp)
# What a copy puts on the clipboard.
list(APPEND view_sources ${CMAKE_CURRENT_LIST_DIR}/clipboard_copy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/emf_canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_text_object.cpp)
# Picture files drawn fitted into a box.
list(APPEND view_sources ${CMAKE_CURRENT_LIST_DIR}/picture_file_fitted.cpp)
# The window list's preview of a sheet window.
list(APPEND view_sources ${CMAKE_CURRENT_LIST_DIR}/window_preview.cpp)
