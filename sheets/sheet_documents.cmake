#A sheet 's documents: saving and loading a sheet' s file, emptying a sheet before its row goes.
list(APPEND sheets_sources ${CMAKE_CURRENT_LIST_DIR} / sheet_documents.cpp)
list(APPEND sheets_sources ${CMAKE_CURRENT_LIST_DIR}/workspace_restore.cpp)
list(APPEND sheets_sources ${CMAKE_CURRENT_LIST_DIR}/library_entry_position.cpp)
list(APPEND sheets_sources ${CMAKE_CURRENT_LIST_DIR}/object_launcher.cpp)
list(APPEND sheets_sources ${CMAKE_CURRENT_LIST_DIR}/open_object.cpp)
list(APPEND sheets_sources ${CMAKE_CURRENT_LIST_DIR}/sheet_page.cpp)
# The run's side of hand operation: the queue a running sheet has not yet taken, and its step.
list(APPEND sheets_sources ${CMAKE_CURRENT_LIST_DIR}/run_actions.cpp)
