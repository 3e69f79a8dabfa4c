# The library menu and folders over the component index (plain C++).
add_library(app_library STATIC ${CMAKE_CURRENT_LIST_DIR}/library_menu.cpp
                               ${CMAKE_CURRENT_LIST_DIR}/symbol_file_lookup.cpp)
target_link_libraries(app_library PUBLIC app_menus app_services sheets platform)
kestrane_export_folder(app_library PUBLIC app/library)
target_link_libraries(app PUBLIC app_library)
# The library windows over the sheet table and the knowledge base (plain C++).
target_sources(app_library PRIVATE ${CMAKE_CURRENT_LIST_DIR}/library_windows.cpp)
# The program's windows, hosts and timer reach the library windows.
target_link_libraries(app_kernel PUBLIC app_library)
# The program's side of inserting a found symbol: the find dialog, paste and file copy.
target_sources(app_kernel PRIVATE ${CMAKE_CURRENT_LIST_DIR}/program_library_insertion.cpp)
