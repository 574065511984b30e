# zu_add_test(<name> SOURCES <files...> LIBS <targets...> [TIMEOUT <seconds>])
# One GoogleTest executable per call, registered with CTest. Tests run headless
# and from the program folder, so data files and the orbit solver are found as
# the programs find them. ZU_SOURCE_DIR names the source tree for fixtures.
#
# A test still running after TIMEOUT seconds (ZU_TEST_TIMEOUT unless given)
# has hung: ctest ends it and reports "Timeout" beside its name. The limit is
# a guard, far above what the slowest build (the sanitizers) takes on a busy
# machine; no test measures a time itself. The tests added without this
# function take ZU_TEST_TIMEOUT too.
set(ZU_TEST_TIMEOUT 300)

function(zu_add_test name)
  cmake_parse_arguments(ZT "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ZT_TIMEOUT)
    set(ZT_TIMEOUT ${ZU_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${ZT_SOURCES})
  target_link_libraries(${name} PRIVATE ${ZT_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE ZU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${ZU_PROGRAM_DIR}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${ZT_TIMEOUT})
endfunction()
