# Shared helpers for the project's CMake files.

set(TARNWELL_ENGINE_TARGETS "" CACHE INTERNAL "")

# tarnwell_engine_area(<area> [DEPS targets...])
# Builds engine/<area> from every .cpp in its folder as target engine_<area>.
function(tarnwell_engine_area area)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target engine_${area})
  if(srcs)
    add_library(${target} STATIC ${srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  set(TARNWELL_ENGINE_TARGETS ${TARNWELL_ENGINE_TARGETS} ${target} CACHE INTERNAL "")
endfunction()

# The game's code: core/, voxels/, gameplay/, presentation/, telemetry/ in one library.
function(tarnwell_game_library)
  set(srcs "")
  foreach(folder core voxels gameplay presentation telemetry)
    file(GLOB_RECURSE folder_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND srcs ${folder_srcs})
  endforeach()
  add_library(tarnwell_game STATIC ${srcs})
  target_include_directories(tarnwell_game PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tarnwell_game PUBLIC ${TARNWELL_ENGINE_TARGETS} ZLIB::ZLIB)
  target_compile_definitions(tarnwell_game PUBLIC
    TARNWELL_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
endfunction()

# tarnwell_test_binary(<name> <folder> [LIBS targets...])
# One GoogleTest binary over every .cpp below <folder>.
function(tarnwell_test_binary name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    TARNWELL_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
    TARNWELL_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  # Tests never touch the user's own saved data.
  set(env "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data/xdg")
  if(TARNWELL_SANITIZE AND name IN_LIST TARNWELL_GL_TEST_BINARIES)
    list(APPEND env ${TARNWELL_GL_TEST_ENVIRONMENT})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT "${env}")
endfunction()

# Test binaries that load the system's OpenGL driver. The software driver's worker threads can
# crash LeakSanitizer's stop-the-world tracer at exit, so leak checking is off for these (and
# for the executable's own runs); AddressSanitizer and UBSan still check them.
set(TARNWELL_GL_TEST_BINARIES test_engine_render test_tools test_app test_gameplay
  test_presentation)
set(TARNWELL_GL_TEST_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
