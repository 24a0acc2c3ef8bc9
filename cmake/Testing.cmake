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

# The cases that a test script names itself: `INTERPRETER SCRIPT --list` prints them as a
# CMake list; the script and the files it imports (DEPENDS) make CMake configure again.
function(himur_script_cases out interpreter script)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "DEPENDS")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${script} ${arg_DEPENDS})
  execute_process(COMMAND ${interpreter} ${script} --list
    OUTPUT_VARIABLE cases OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE listed)
  if(NOT listed EQUAL 0 OR NOT cases)
    message(FATAL_ERROR "${script} --list gave no cases")
  endif()
  set(${out} ${cases} PARENT_SCOPE)
endfunction()
