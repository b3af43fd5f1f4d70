# Run by CTest (through the include file that quarn_add_test writes) when a
# test executable is newer than its list of tests: asks the executable for
# its GoogleTest cases and writes one CTest test per suite, or per case when
# the cases need a process each.
#
# Expects: QUARN_TEST_EXECUTABLE, QUARN_TEST_WRAPPER (a list, may be empty),
# QUARN_TEST_NAME, QUARN_TEST_GROUP (suite|case: every suite's grouping),
# QUARN_TEST_CASE_SUITES (suites whose cases run a process each, may be
# empty), QUARN_TEST_LABELS, QUARN_TEST_ENVIRONMENT,
# QUARN_TEST_WORKING_DIRECTORY, QUARN_TEST_LIST_FILE.

# CTest reads this without the project's policies (if(IN_LIST) among them).
cmake_policy(VERSION 3.25)

# The shared test main builds its Qt application (on the offscreen platform)
# before it lists the cases.
execute_process(
  COMMAND "${QUARN_TEST_EXECUTABLE}" --gtest_list_tests
  WORKING_DIRECTORY "${QUARN_TEST_WORKING_DIRECTORY}"
  TIMEOUT 60
  RESULT_VARIABLE listed
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE listing_errors)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "${QUARN_TEST_EXECUTABLE} could not list its tests (${listed}):\n${listing}${listing_errors}")
endif()

# A bracket argument holds any name or value without escaping.
function(_quarn_quote out value)
  set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

_quarn_quote(_labels "${QUARN_TEST_LABELS}")
_quarn_quote(_environment "${QUARN_TEST_ENVIRONMENT}")
set(_property_text " LABELS ${_labels} ENVIRONMENT ${_environment}")
# A skipped case is reported as skipped; a suite with a skipped case passes.
set(_case_property_text "${_property_text} TIMEOUT 300 SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
set(_suite_property_text "${_property_text} TIMEOUT 600")
set(_command_text "")
foreach(item IN LISTS QUARN_TEST_WRAPPER ITEMS "${QUARN_TEST_EXECUTABLE}")
  _quarn_quote(quoted "${item}")
  string(APPEND _command_text " ${quoted}")
endforeach()
_quarn_quote(_directory "${QUARN_TEST_WORKING_DIRECTORY}")

set(_script "")
# The properties come by the name of their variable: a macro pastes the
# value of an argument into its body, where the backslashes of the skip
# expression would be read as escapes and lost.
macro(_quarn_register test_name filter properties_variable)
  _quarn_quote(_name "${QUARN_TEST_NAME}.${test_name}")
  _quarn_quote(_filter "--gtest_filter=${filter}")
  string(APPEND _script
    "add_test(${_name}${_command_text} ${_filter})\n"
    "set_tests_properties(${_name} PROPERTIES WORKING_DIRECTORY ${_directory}${${properties_variable}})\n")
endmacro()

# The listing: "Suite." lines, each followed by "  Case" lines; parameterised
# ones carry a "  # GetParam() = ..." comment.
string(REPLACE "\n" ";" _lines "${listing}")
set(_suite "")
set(_suite_by_case OFF)
set(_case_suites_seen "")
foreach(line IN LISTS _lines)
  string(REGEX REPLACE "  #.*$" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    set(_suite "${CMAKE_MATCH_1}")
    if(QUARN_TEST_GROUP STREQUAL "case" OR _suite IN_LIST QUARN_TEST_CASE_SUITES)
      set(_suite_by_case ON)
      list(APPEND _case_suites_seen "${_suite}")
    else()
      set(_suite_by_case OFF)
      if(NOT _suite MATCHES "^DISABLED_")
        _quarn_register("${_suite}" "${_suite}.*" _suite_property_text)
      endif()
    endif()
  elseif(line MATCHES "^  ([^ ]+)$" AND _suite_by_case)
    set(_case "${CMAKE_MATCH_1}")
    if(NOT "${_suite}.${_case}" MATCHES "(^|\\.)DISABLED_")
      _quarn_register("${_suite}.${_case}" "${_suite}.${_case}" _case_property_text)
    endif()
  endif()
endforeach()

if(_script STREQUAL "")
  message(FATAL_ERROR "${QUARN_TEST_EXECUTABLE} lists no tests:\n${listing}")
endif()
# A suite named for a process per case that is no longer there (renamed,
# say) would let its cases share a process unnoticed.
foreach(_named IN LISTS QUARN_TEST_CASE_SUITES)
  if(NOT _named IN_LIST _case_suites_seen)
    message(FATAL_ERROR "${QUARN_TEST_EXECUTABLE} has no suite ${_named}, named for a process per case")
  endif()
endforeach()
file(WRITE "${QUARN_TEST_LIST_FILE}" "${_script}")
