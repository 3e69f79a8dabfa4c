# The real start-up calls, which bring in the model and the libraries: the start-up helpers,
# the circuit host, the sheet windows with their views, and the session files' host.
add_library(app_kernel STATIC
  ${CMAKE_CURRENT_LIST_DIR}/installed_globals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_circuit_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_circuit_host_edit.cpp
  # The host's texts, run-time status and check frame; the sheet extents as the program draws.
  ${CMAKE_CURRENT_LIST_DIR}/program_host_texts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_host_run_status.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_host_run_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_host_hover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_host_check_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_sheet_extents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_circuit_host_media.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_command_states.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_kernel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_menu_sources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_object_launcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_startup_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_view_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_pointer_actions.h
  ${CMAKE_CURRENT_LIST_DIR}/program_pointer_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_session_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sheet_windows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/file_dialog_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/sheet_compare_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/sheet_size_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/sheet_drag_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/backup_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/sheet_click_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/message_box_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/library_drag_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/library_cell_drag_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/print_hook_step.cpp
  # The small dialogs' steps.
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/dialog_hook_answer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/window_list_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/info_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/layers_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/about_link_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/file_name_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/file_wait_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/describe_hook_step.cpp
  # A component's properties opened with a double-click and its dialog answered; what the
  # mouse steps share.
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/property_dialog_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/sheet_pointer.cpp
  # The diagram editor driven by a user's mouse and keys.
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/editor_user_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../test_hook/valve_dialog_hook_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_message_box_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_print_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_printer_choice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/project_print_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tiff_export_command.cpp
)
set_target_properties(app_kernel PROPERTIES AUTOMOC ON)
kestrane_export_folder(app_kernel PUBLIC app/program)
# The drag step reads the knowledge base's objects, whose `slots` member Qt's keyword would hide.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/../test_hook/sheet_drag_hook_step.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/../test_hook/sheet_click_hook_step.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/../test_hook/library_drag_hook_step.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/../test_hook/library_cell_drag_hook_step.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/../test_hook/editor_user_hook_step.cpp
                            PROPERTIES COMPILE_DEFINITIONS QT_NO_KEYWORDS)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/../test_hook/property_dialog_hook_step.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/../test_hook/sheet_pointer.cpp
                            ${CMAKE_CURRENT_LIST_DIR}/../test_hook/valve_dialog_hook_step.cpp
                            PROPERTIES COMPILE_DEFINITIONS QT_NO_KEYWORDS)
target_link_libraries(app_kernel PUBLIC app kb sheets view view_qt units platform_qt pilgrew valdris
                      sheets_valdris_bindings app_session)
# The property dialogs that opening an object runs, through their launchers.
target_link_libraries(app_kernel PUBLIC dialogs dialogs_print)
# The about box's splash window at start-up.
target_link_libraries(app_kernel PUBLIC dialogs_qt)

