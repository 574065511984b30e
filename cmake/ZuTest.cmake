# zu_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per call, registered with CTest. Tests run headless
# and from the program folder, so data files and the orbit solver are found as
# the programs find them. ZU_SOURCE_DIR names the source tree for fixtures.
# Each test has a home of its own under the build tree (cmake/TestHome.cmake),
# so what Qt or a test keeps in a home never reaches the runner's.
function(zu_add_test name)
  cmake_parse_arguments(ZT "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ZT_SOURCES})
  target_link_libraries(${name} PRIVATE ${ZT_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ZU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${ZU_PROGRAM_DIR}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  # Included by ctest after the file that lists the program's tests.
  set(homes ${CMAKE_CURRENT_BINARY_DIR}/${name}_homes.cmake)
  file(WRITE ${homes}
    "set(zu_test_list ${name}_TESTS)\n"
    "set(zu_test_home_root [==[${CMAKE_BINARY_DIR}/test-home]==])\n"
    "include([==[${PROJECT_SOURCE_DIR}/cmake/TestHome.cmake]==])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${homes})
endfunction()
