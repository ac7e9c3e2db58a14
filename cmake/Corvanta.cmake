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

# corvanta_folder_library(name LIBS ...): the folder's library from every .cpp in it
# (an interface library while the folder has no sources yet).
function(corvanta_folder_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB resources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  if(sources)
    corvanta_library(${name} SOURCES ${sources} ${resources} LIBS ${ARG_LIBS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# corvanta_folder_tests(LIBS ...): one test executable per *_test.cpp in the folder, named
# test_<folder>_<file>, each with an offscreen QApplication.
function(corvanta_folder_tests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  foreach(test ${tests})
    get_filename_component(base "${test}" NAME_WE)
    string(REGEX REPLACE "_test$" "" base "${base}")
    corvanta_test(test_${folder}_${base} QT_APP SOURCES ${test} LIBS ${ARG_LIBS})
  endforeach()
endfunction()
