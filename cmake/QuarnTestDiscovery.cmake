# Run by CTest (through the include file that quarn_add_test writes) when a
# test executable is newer than its list of tests: asks the executable for
# its GoogleTest cases and writes the CTest tests that run them: a few
# processes that share the suites, one process per suite, or one per case
# where the cases need a process each.
#
# Expects: QUARN_TEST_EXECUTABLE, QUARN_TEST_WRAPPER (a list, may be empty),
# QUARN_TEST_NAME, QUARN_TEST_GROUP (shared|suite|case: every suite's
# grouping), QUARN_TEST_PROCESSES (how many processes share the suites),
# QUARN_TEST_CASE_SUITES (suites whose cases run a process each, may be
# empty), QUARN_TEST_LABELS, QUARN_TEST_ENVIRONMENT,
# QUARN_TEST_WORKING_DIRECTORY, QUARN_TEST_LIST_FILE, QUARN_TEST_CMAKE (the
# cmake that runs each test's process through QuarnTestRun.cmake).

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
# A skipped case is reported as skipped, by the line that QuarnTestRun.cmake
# writes only for a process that ended well with every case skipped; a suite
# with a skipped case passes.
set(_skipped_line "QuarnTestRun: every case was skipped")
set(_case_property_text "${_property_text} TIMEOUT 300 SKIP_REGULAR_EXPRESSION [==[${_skipped_line}]==]")
set(_suite_property_text "${_property_text} TIMEOUT 600")
set(_shared_property_text "${_property_text} TIMEOUT 900")
# Each test runs its process through QuarnTestRun.cmake, which fails it
# unless every case it was given reported a result; the cases of each test
# are kept in a file of their own beside the list.
string(REGEX REPLACE "\\.cmake$" "_cases" _cases_folder "${QUARN_TEST_LIST_FILE}")
file(REMOVE_RECURSE "${_cases_folder}")
_quarn_quote(_runner "${CMAKE_CURRENT_LIST_DIR}/QuarnTestRun.cmake")
set(_command_text "")
foreach(item IN LISTS QUARN_TEST_WRAPPER ITEMS "${QUARN_TEST_EXECUTABLE}")
  _quarn_quote(quoted "${item}")
  string(APPEND _command_text " ${quoted}")
endforeach()
_quarn_quote(_directory "${QUARN_TEST_WORKING_DIRECTORY}")
_quarn_quote(_cmake "${QUARN_TEST_CMAKE}")

set(_script "")
set(_registered 0)
# The properties come by the name of their variable: a macro pastes the
# value of an argument into its body, where a backslash in a value would be
# read as an escape and lost. `cases_variable` names the
# list of the cases the test must run.
macro(_quarn_register test_name filter properties_variable cases_variable)
  _quarn_quote(_name "${QUARN_TEST_NAME}.${test_name}")
  _quarn_quote(_filter "--gtest_filter=${filter}")
  math(EXPR _registered "${_registered} + 1")
  set(_cases_file "${_cases_folder}/${_registered}.txt")
  list(JOIN ${cases_variable} "\n" _case_lines)
  file(WRITE "${_cases_file}" "${_case_lines}\n")
  _quarn_quote(_cases_argument "-DQUARN_TEST_CASES=${_cases_file}")
  string(APPEND _script
    "add_test(${_name} ${_cmake} ${_cases_argument} -P ${_runner} --${_command_text} ${_filter})\n"
    "set_tests_properties(${_name} PROPERTIES WORKING_DIRECTORY ${_directory}${${properties_variable}})\n")
endmacro()

# The listing: "Suite." lines, each followed by "  Case" lines; parameterised
# ones carry a "  # GetParam() = ..." comment. Each suite's cases are kept in
# _cases_of_<suite> (GoogleTest runs no DISABLED_ case), their number as
# listed in _listed_of_<suite>.
string(REPLACE "\n" ";" _lines "${listing}")
set(_suites "")
foreach(line IN LISTS _lines)
  string(REGEX REPLACE "  #.*$" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    set(_suite "${CMAKE_MATCH_1}")
    list(APPEND _suites "${_suite}")
    set(_cases_of_${_suite} "")
    set(_listed_of_${_suite} 0)
  elseif(line MATCHES "^  ([^ ]+)$")
    set(_case "${_suite}.${CMAKE_MATCH_1}")
    math(EXPR _listed_of_${_suite} "${_listed_of_${_suite}} + 1")
    if(NOT _case MATCHES "(^|\\.)DISABLED_")
      list(APPEND _cases_of_${_suite} "${_case}")
    endif()
  endif()
endforeach()

set(_case_suites_seen "")
set(_shared_suites "")       # the suites that share processes, in listed order
set(_shared_case_counts "")  # and each one's number of cases
foreach(_suite IN LISTS _suites)
  if(QUARN_TEST_GROUP STREQUAL "case" OR _suite IN_LIST QUARN_TEST_CASE_SUITES)
    list(APPEND _case_suites_seen "${_suite}")
    foreach(_case IN LISTS _cases_of_${_suite})
      set(_one_case "${_case}")
      _quarn_register("${_case}" "${_case}" _case_property_text _one_case)
    endforeach()
  elseif(_suite MATCHES "^DISABLED_")
    # GoogleTest leaves it out.
  elseif(QUARN_TEST_GROUP STREQUAL "shared")
    list(APPEND _shared_suites "${_suite}")
    list(APPEND _shared_case_counts ${_listed_of_${_suite}})
  else()
    _quarn_register("${_suite}" "${_suite}.*" _suite_property_text _cases_of_${_suite})
  endif()
endforeach()

# Under the sanitizers a process costs seconds to start and to check for
# leaks at its end, more than most suites take to run, so the suites share
# a few processes: runs of neighbouring suites with about the same number of
# cases each. A test is named after its first and last suite.
list(LENGTH _shared_suites _suite_count)
if(_suite_count GREATER 0)
  set(_total 0)
  foreach(_count IN LISTS _shared_case_counts)
    math(EXPR _total "${_total} + ${_count}")
  endforeach()
  set(_processes ${QUARN_TEST_PROCESSES})
  if(_processes GREATER _suite_count)
    set(_processes ${_suite_count})
  endif()
  set(_done 0)
  set(_process 1)
  set(_members "")
  set(_member_cases "")
  math(EXPR _last "${_suite_count} - 1")
  foreach(_index RANGE ${_last})
    list(GET _shared_suites ${_index} _member)
    list(GET _shared_case_counts ${_index} _count)
    list(APPEND _members "${_member}")
    list(APPEND _member_cases ${_cases_of_${_member}})
    math(EXPR _done "${_done} + ${_count}")
    math(EXPR _left "${_last} - ${_index}")
    math(EXPR _processes_left "${_processes} - ${_process}")
    # A process ends once it holds its share of the cases, or when the
    # suites left are just enough for the processes left.
    math(EXPR _done_shares "${_done} * ${_processes}")
    math(EXPR _due_shares "${_process} * ${_total}")
    if(_index EQUAL _last OR _done_shares GREATER_EQUAL _due_shares OR _left EQUAL _processes_left)
      list(GET _members 0 _first)
      set(_test_name "${_first}")
      if(NOT _member STREQUAL _first)
        set(_test_name "${_first}..${_member}")
      endif()
      list(TRANSFORM _members APPEND ".*")
      list(JOIN _members ":" _filter)
      _quarn_register("${_test_name}" "${_filter}" _shared_property_text _member_cases)
      set(_members "")
      set(_member_cases "")
      math(EXPR _process "${_process} + 1")
    endif()
  endforeach()
endif()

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
