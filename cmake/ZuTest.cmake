# zu_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per call, registered with CTest. Tests run headless
# and from the program folder, so data files and the orbit solver are found as
# the programs find them (a program started by hand from elsewhere moves there
# itself, and takes the offscreen platform unless QT_QPA_PLATFORM names one). ZU_SOURCE_DIR names the source tree for fixtures.
# Each program starts from platform/TestMain.cpp, which gives it a home of its
# own before any test runs, so what Qt or a test keeps in a home never
# reaches the runner's; under ctest that home is the test's own folder under
# the build tree (cmake/TestHome.cmake).
#
# A test still running after its TIMEOUT has hung: ctest ends it and reports
# "Timeout" beside its name. The limits are guards, several times what the
# slowest build (the sanitizers) takes on a busy machine; no test measures a
# time itself. The programs of ZU_LONG_TESTS, whose tests take a minute or
# more there (hundreds of charts drawn, whole printed pages, years of tracks),
# have the longer limit. The tests added without this function take these
# limits too.
set(ZU_TEST_TIMEOUT 300)
set(ZU_LONG_TEST_TIMEOUT 900)
set(ZU_LONG_TESTS chart_RenderStress_test chart_PrintPdf_test zu_Tracks_test)

function(zu_add_test name)
  cmake_parse_arguments(ZT "" "" "SOURCES;LIBS" ${ARGN})
  set(timeout ${ZU_TEST_TIMEOUT})
  if(name IN_LIST ZU_LONG_TESTS)
    set(timeout ${ZU_LONG_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${ZT_SOURCES})
  target_link_libraries(${name} PRIVATE ${ZT_LIBS} platform_test_main)
  target_compile_definitions(${name} PRIVATE ZU_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${ZU_PROGRAM_DIR}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${timeout})
  # Included by ctest after the file that lists the program's tests.
  set(homes ${CMAKE_CURRENT_BINARY_DIR}/${name}_homes.cmake)
  file(WRITE ${homes}
    "set(zu_test_list ${name}_TESTS)\n"
    "set(zu_test_home_root [==[${CMAKE_BINARY_DIR}/test-home]==])\n"
    "include([==[${PROJECT_SOURCE_DIR}/cmake/TestHome.cmake]==])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${homes})
endfunction()

# zu_add_locale_tests(<test executable> <gtest filter>)
# The tests of the filter once more under a Korean and a C locale, whatever
# the locale of the run: Qt names font families in the language of the
# locale a program starts in. Each run has a home of its own too.
function(zu_add_locale_tests name filter)
  foreach(locale ko_KR.UTF-8 C.UTF-8)
    set(test ${name}.locale.${locale})
    set(home ${CMAKE_BINARY_DIR}/test-home/${test})
    file(MAKE_DIRECTORY ${home})
    add_test(NAME ${test} COMMAND ${name} --gtest_filter=${filter}
             WORKING_DIRECTORY ${ZU_PROGRAM_DIR})
    set_tests_properties(${test} PROPERTIES
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=${locale};LC_ALL=${locale};LANGUAGE=;ZU_TEST_HOME=${home}"
                         TIMEOUT ${ZU_TEST_TIMEOUT})
  endforeach()
endfunction()
