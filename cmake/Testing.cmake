# What every test shares: testing turned on once, and the settings of the sanitizer runtimes
# set on the tests themselves, so that ctest run by hand in a build tree behaves as ./test.
enable_testing()
include(GoogleTest)

set(HIMUR_TEST_ENVIRONMENT
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# Tests made with add_test get the environment.
function(himur_test_environment)
  set_property(TEST ${ARGN} APPEND PROPERTY ENVIRONMENT ${HIMUR_TEST_ENVIRONMENT})
endfunction()

# Every Google Test case of the executable as a test of its own, with the environment. The
# list of settings does not survive gtest_discover_tests' PROPERTIES, so a script run by
# ctest after the discovered cases are declared sets it on them (gtest names them in
# <target>_TESTS).
function(himur_discover_gtests target)
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [=[
if(@target@_TESTS)
  set_tests_properties(${@target@_TESTS} PROPERTIES ENVIRONMENT [==[@HIMUR_TEST_ENVIRONMENT@]==])
endif()
]=])
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
