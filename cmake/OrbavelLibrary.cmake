# orbavel_library(NAME folder DEPS targets...): one static library per source folder,
# made of every .cpp below it, with src/ as the include root ("engine/GameObject.h").
function(orbavel_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(orbavel_${ARG_NAME} STATIC ${sources})
  target_include_directories(orbavel_${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(orbavel_${ARG_NAME} PUBLIC ${ARG_DEPS})
endfunction()

# orbavel_test(NAME folder DEPS targets...): one test program per test folder, registered with CTest.
function(orbavel_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${ARG_NAME} ${sources})
  target_link_libraries(test_${ARG_NAME} PRIVATE orbavel_test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(test_${ARG_NAME} PRIVATE
    ORBAVEL_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(test_${ARG_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
