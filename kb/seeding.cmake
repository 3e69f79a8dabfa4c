# The program's side of the knowledge-base seeding: the callbacks handed to libvaldris'
# DLLInitKB. libvaldris never links kb, so kb may link it.
list(APPEND kb_extra_sources ${CMAKE_CURRENT_LIST_DIR}/kb_seed_callbacks.cpp)
# kb's target exists only after this file is read: link once the folder is done.
cmake_language(DEFER CALL target_link_libraries kb PUBLIC valdris)
