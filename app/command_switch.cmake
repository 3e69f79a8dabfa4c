# The command switch: plain C++ over its owners' interface, tested without a display. The
# catalogue's reply reader stands alone so that its fuzz target links nothing else.
add_library(app_catalogue_reply STATIC ${CMAKE_CURRENT_LIST_DIR}/command_switch/catalogue_reply.cpp)
kestrane_export_folder(app_catalogue_reply PUBLIC app)

add_library(app_command_switch STATIC
  ${CMAKE_CURRENT_LIST_DIR}/command_switch/catalogue_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_switch/command_switch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_switch/recent_components.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_switch/sheet_commands.cpp
)
target_link_libraries(app_command_switch PUBLIC app_catalogue_reply app_services core platform
                      dialogs)

# The owners the program has already, over the sheets and the circuit model.
add_library(app_command_owners STATIC
  ${CMAKE_CURRENT_LIST_DIR}/command_switch/program_command_owners.cpp
)
target_link_libraries(app_command_owners PUBLIC app_command_switch kb sheets app_services platform
                      app_session)
# The File and run commands are the switch's owners of those rows.
target_link_libraries(app_command_owners PUBLIC app_file_commands)
# The symbol texts translate stored descriptions.
target_link_libraries(app_command_owners PUBLIC pilgrew)

# The program gives the switch its owners and lets it hold the painting back.
if(TARGET app_kernel)
  target_link_libraries(app_kernel PUBLIC app_command_owners)
endif()
