# Run by ctest (included after a test program's tests are listed, with
# zu_test_list naming the list and zu_test_home_root the folder of homes):
# gives every test an empty home of its own, <root>/<test name> (a character
# other than a letter, a digit, ".", "_" or "-" written "_"), made afresh at
# each ctest run. The program's main (platform/TestMain.cpp) takes it as its
# home, with the XDG folders inside it. Qt keeps the file dialog's history
# in ~/.config/QtProject.conf, fontconfig its cache in ~/.cache: neither may
# reach the home of whoever runs the tests, nor carry one test's leavings
# into another.
foreach(zu_test IN LISTS ${zu_test_list})
  string(REGEX REPLACE "[^A-Za-z0-9._-]" "_" zu_home "${zu_test}")
  set(zu_home "${zu_test_home_root}/${zu_home}")
  file(REMOVE_RECURSE "${zu_home}")
  file(MAKE_DIRECTORY "${zu_home}")
  # set_tests_properties, as ctest's own command passes over the tests a
  # -R or -L left out; the modification leaves ENVIRONMENT to zu_add_test.
  set_tests_properties("${zu_test}" PROPERTIES ENVIRONMENT_MODIFICATION "ZU_TEST_HOME=set:${zu_home}")
endforeach()
