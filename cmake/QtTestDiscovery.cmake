# Registers each test function of a Qt Test program as a CTest test of its
# own, read from the program itself (its -functions list) after every build,
# as gtest_discover_tests does for GoogleTest: a function added to a test
# file runs without a CMake edit.
#
#   quorrel_discover_qt_tests(TARGET TIMEOUT SECONDS ENVIRONMENT VAR=VALUE...)
#
# Each test is named TARGET.FUNCTION and runs the function alone, with the
# time limit (a modal window never answered would wait for ever) and the
# environment given; the listing runs in that environment too.
set(_quorrel_qt_test_list_script ${CMAKE_CURRENT_LIST_DIR}/QtTestList.cmake)

function(quorrel_discover_qt_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "ENVIRONMENT")
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_qt_tests.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_qt_include.cmake)
  # The environment crosses the command line as one argument.
  string(REPLACE ";" "$<SEMICOLON>" environment "${arg_ENVIRONMENT}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
      -D "TEST_PROGRAM=$<TARGET_FILE:${target}>"
      -D "TEST_PREFIX=${target}"
      -D "TEST_TIMEOUT=${arg_TIMEOUT}"
      -D "TEST_ENVIRONMENT=${environment}"
      -D "LIST_FILE=${list_file}"
      -P ${_quorrel_qt_test_list_script}
    BYPRODUCTS ${list_file}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${list_file}\")\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
