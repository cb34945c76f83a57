# Shared build helpers for every Morvanta target.

# Warnings are on for all of our own code and must stay clean.
function(morvanta_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
    -Wformat=2)
  # GCC 12 reports impossible overlaps inside std::string concatenation at -O2.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# Adds every immediate subfolder of DIR that has a CMakeLists.txt, in name order,
# so that a new module only needs its own folder.
function(morvanta_add_subdirectories dir)
  set(base ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
  if(EXISTS ${base}/CMakeLists.txt)
    add_subdirectory(${dir})
    return()
  endif()
  file(GLOB children RELATIVE ${base} ${base}/*)
  list(SORT children)
  foreach(child ${children})
    if(EXISTS ${base}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# A GoogleTest executable registered with CTest. Usage:
#   morvanta_test(NAME name SOURCES a.cpp b.cpp LIBS engine_core [DISPLAY] [ENV VAR=value])
# DISPLAY: its tests open real windows; they get the display of the fixture
# "test_display" (see tests/CMakeLists.txt). ENV: the one environment
# variable its tests run with instead of SDL's dummy video driver.
function(morvanta_test)
  cmake_parse_arguments(T "DISPLAY" "NAME;ENV" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  morvanta_warnings(${T_NAME})
  target_compile_definitions(${T_NAME} PRIVATE
    MORVANTA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MORVANTA_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
    MORVANTA_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  set(fixture "")
  if(T_DISPLAY)
    target_compile_definitions(${T_NAME} PRIVATE
      MORVANTA_TEST_DISPLAY_FILE="${MORVANTA_TEST_DISPLAY_DIR}/display")
    set(fixture FIXTURES_REQUIRED test_display)
  endif()
  # Only the first entry of an ENVIRONMENT list survives the discovery step.
  set(env "SDL_VIDEODRIVER=dummy\\;SDL_AUDIODRIVER=dummy")
  if(T_ENV)
    set(env "${T_ENV}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${fixture} ENVIRONMENT "${env}")
endfunction()
