# DXF import (the program's side of the converter plug-in) and DXF export.
list(APPEND view_sources
  ${CMAKE_CURRENT_LIST_DIR}/dxf_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_import_survey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_export_blocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_export_components.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_export_ports.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_export_markers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_export_moving_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_export_designation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_export_scale_marks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_export_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_export_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shown_symbol.cpp
)
list(APPEND view_link_libraries quillon_api units dorvex)
# The import's settings record alone, for the dialog that edits it.
add_library(view_dxf_import_settings INTERFACE)
kestrane_export_headers(view_dxf_import_settings INTERFACE view dxf_import_settings.h)
