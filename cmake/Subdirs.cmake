# Adds every direct sub-folder that has its own CMakeLists.txt, in name order, so that a module
# lands by adding its folder and nothing else has to be edited.
function(add_module_subdirs)
  file(GLOB children RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/${child}" AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt")
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# A test executable from the given sources, linked with GoogleTest, its tests discovered one by one.
function(add_game_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock game_warnings)
  target_compile_definitions(${name} PRIVATE GAME_ASSETS_DIR="${GAME_ASSETS_DIR}"
                             GAME_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT ${GAME_DISCOVERY_TIMEOUT} PROPERTIES TIMEOUT ${GAME_TEST_TIMEOUT})
endfunction()

# A screenshot test executable: GoogleTest on the real renderer, its tests discovered one by one
# and run on the X server of the render tests' ctest fixture (Xvfb). It knows the assets, its
# own output folder (TEST_OUTPUT_DIR) and the test shaders (TEST_SHADERS_DIR).
function(add_game_screenshot_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main game_warnings)
  target_compile_definitions(${name} PRIVATE GAME_ASSETS_DIR="${GAME_ASSETS_DIR}" TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}"
                             TEST_SHADERS_DIR="${PROJECT_SOURCE_DIR}/tests/engine/render/shaders")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT ${GAME_DISCOVERY_TIMEOUT}
    PROPERTIES TIMEOUT ${GAME_SCREENSHOT_TIMEOUT} FIXTURES_REQUIRED Xvfb
    ENVIRONMENT "GAME_TEST_DISPLAY_FILE=${CMAKE_BINARY_DIR}/tests/engine/render/xvfb/xvfb.display")
endfunction()
