# What the component entry library and the configurable valve take from the sheets: the body
# reader for one entry, and the valve's dialog title, undo entry and drawing list.
list(APPEND sheets_sources
  ${CMAKE_CURRENT_LIST_DIR}/acp_entry_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/combi_valve_services.cpp
)
