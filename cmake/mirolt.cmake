# mirolt_add_library(NAME SOURCES ... [DEPS ...]): one static library per module folder.
# Headers are included by their path under src/, e.g. "core/log.h".
function(mirolt_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# mirolt_add_test(NAME SOURCES ... [DEPS ...]): one GoogleTest program registered with CTest.
# Widget tests run headless on the offscreen platform.
function(mirolt_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest mirolt_test_support)
  target_compile_definitions(${name} PRIVATE
    MIROLT_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    MIROLT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1"
    TIMEOUT 600)
endfunction()
