# Runs one CTest test's GoogleTest process (through its wrapper, if any) and
# fails it unless every case it was given reported a result. A case that
# ends the process early, with exit code 0 or by a crash, would otherwise
# take the cases after it along unnoticed. A process that ended well with
# every case skipped is told as skipped (its last line).
#
#   cmake -DQUARN_TEST_CASES=<file> -P QuarnTestRun.cmake -- <command>...
#
# QUARN_TEST_CASES names a file of the cases the process must run, one a
# line (written by cmake/QuarnTestDiscovery.cmake).

cmake_policy(VERSION 3.25)

set(_command "")
set(_after_separator OFF)
math(EXPR _last "${CMAKE_ARGC} - 1")
foreach(_index RANGE ${_last})
  if(_after_separator)
    list(APPEND _command "${CMAKE_ARGV${_index}}")
  elseif(CMAKE_ARGV${_index} STREQUAL "--")
    set(_after_separator ON)
  endif()
endforeach()
if(NOT _command)
  message(FATAL_ERROR "no command to run after --")
endif()

# One variable for both streams keeps them in the order they came; they are
# echoed as they come, so a hanging process shows how far it got.
execute_process(
  COMMAND ${_command}
  RESULT_VARIABLE _result
  OUTPUT_VARIABLE _output
  ERROR_VARIABLE _output
  ECHO_OUTPUT_VARIABLE
  ECHO_ERROR_VARIABLE)

# GoogleTest ends each case with one of these lines: "[       OK ] Suite.Case
# (3 ms)", "[  FAILED  ] Suite/Param.Case/0, where GetParam() = ...".
string(REGEX MATCHALL "\\[ +(OK|FAILED|SKIPPED) +\\] [^ ,\n]+" _ended "${_output}")
list(TRANSFORM _ended REPLACE "^\\[[^]]*\\] " "")
file(STRINGS "${QUARN_TEST_CASES}" _missing)
if(_ended)
  list(REMOVE_ITEM _missing ${_ended})
endif()

if(_missing)
  list(LENGTH _missing _count)
  list(JOIN _missing "\n  " _names)
  # NOTICE prints the names as they are; FATAL_ERROR would wrap them.
  message(NOTICE "The process ended (${_result}) before ${_count} of its cases ran:\n  ${_names}")
  message(FATAL_ERROR "${_count} cases did not run")
endif()
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "The process ended with ${_result}")
endif()

# A process whose every case was skipped says so in a line of its own, the
# one that CTest's skip expression looks for (QuarnTestDiscovery.cmake). It
# says it only here, once the process ended well: a skipped case's process
# that then fails (the leak checker's report at its end) fails its test.
string(REGEX MATCHALL "\\[  SKIPPED \\] [^ ,\n]+" _skipped "${_output}")
list(TRANSFORM _skipped REPLACE "^\\[[^]]*\\] " "")
file(STRINGS "${QUARN_TEST_CASES}" _not_skipped)
if(_not_skipped)
  if(_skipped)
    list(REMOVE_ITEM _not_skipped ${_skipped})
  endif()
  if(NOT _not_skipped)
    message(NOTICE "QuarnTestRun: every case was skipped")
  endif()
endif()
