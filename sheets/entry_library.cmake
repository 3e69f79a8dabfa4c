# What the component entry library takes from the sheets: the body reader for one entry.
list(APPEND sheets_sources
  ${CMAKE_CURRENT_LIST_DIR}/acp_entry_reader.cpp
)
