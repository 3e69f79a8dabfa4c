#Qt 's keys and mouse state as Windows virtual keys and MK_ bits, for the view' s handlers.
add_library(platform_qt_keys STATIC ${CMAKE_CURRENT_LIST_DIR} / key_translation.cpp)
    target_link_libraries(platform_qt_keys PUBLIC platform Qt6::Core)
