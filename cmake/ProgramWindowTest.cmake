# kestrane_program_window_test(NAME SOURCE... [LIBS lib...]): a test program that starts the
# real program in-process on the offscreen platform, on the build's start folder. The program
# starts once per process, so a run of several tests gives each a process of its own. Qt's
# keywords stay off: the tests read the store's objects, whose slot list Qt's "slots" would
# rename. KESTRANE_TEST_OUTPUT is where the tests leave their window pictures.
find_package(Qt6 COMPONENTS Test REQUIRED)
function(kestrane_program_window_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${CMAKE_SOURCE_DIR}/tests/app_support/program_window_main.cpp
                         ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE app_kernel ${ARG_LIBS} Qt6::Test GTest::gtest)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE QT_NO_KEYWORDS
                             KESTRANE_BUILD_ROOT="${CMAKE_BINARY_DIR}"
                             KESTRANE_TEST_OUTPUT="${CMAKE_CURRENT_BINARY_DIR}")
  add_dependencies(${name} kestrane)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
