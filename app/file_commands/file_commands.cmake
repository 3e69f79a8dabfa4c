# The File commands and the run commands: plain C++ over the sheet table and the model, with
# their dialogs, settings and outside programs behind FileCommandServices. The command switch
# calls them; the program's sheet windows route Save, Save As, Close and Stop to them.
add_library(app_file_commands STATIC
  ${CMAKE_CURRENT_LIST_DIR}/file_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/run_commands.cpp
)
target_link_libraries(app_file_commands PUBLIC app_services sheets kb core platform kestrane_names)
kestrane_export_folder(app_file_commands PUBLIC app/file_commands)
target_link_libraries(app_kernel PUBLIC app_file_commands)
# The program's services of the File commands (Qt file dialogs, the ini file).
target_sources(app_kernel PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../program/file_commands_program.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/../program/picture_window_picture.cpp)
# DXF import into a sheet (the import dialog, the converter plug-in, the grid) and DXF export
# of a sheet to a file the user names.
add_library(app_dxf_import STATIC ${CMAKE_CURRENT_LIST_DIR}/dxf_import_command.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dxf_export_command.cpp)
target_link_libraries(app_dxf_import PUBLIC view dialogs kb sheets core platform kestrane_names
                      app_file_commands)
kestrane_export_folder(app_dxf_import PUBLIC app/file_commands)
target_link_libraries(app_kernel PUBLIC app_dxf_import)
