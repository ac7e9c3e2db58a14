# Helpers shared by the folders' CMakeLists.txt.

# corvanta_library(name SOURCES ... LIBS ...): a static library for one folder,
# whose public headers are included as "folder/header.h".
function(corvanta_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# corvanta_tool(name SOURCES ... LIBS ...): a command-line tool built into build/tools.
function(corvanta_tool name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CORVANTA_TOOLS_DIR}")
endfunction()

# corvanta_test(name [QT_APP] SOURCES ... LIBS ...): a GoogleTest executable registered with CTest.
# QT_APP gives the test a QApplication (offscreen) for widgets, fonts and pictures.
# Tests run offscreen, with the fixtures folder in CORVANTA_FIXTURES.
function(corvanta_test name)
  cmake_parse_arguments(ARG "QT_APP" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT_APP)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} corvanta_testmain_qt GTest::gtest)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    CORVANTA_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    CORVANTA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    CORVANTA_PROGRAM_DIR="${CORVANTA_PROGRAM_DIR}"
    CORVANTA_TOOLS_DIR="${CORVANTA_TOOLS_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0"
               TIMEOUT 300)
endfunction()
