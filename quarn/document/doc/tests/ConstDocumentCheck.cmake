# cmake -DBUILD_DIR=<build tree> -DTARGET=<probe target> -DEXPECT=refused|compiles
#       -DSOURCE=<probe source> -DPROBE=<case> [-DREFUSAL=<regex>]
#       -P ConstDocumentCheck.cmake
# Builds one probe case of a probe source with the project's own flags.
# A refused probe passes only when the compiler stopped it with exactly one
# error, on a line of the case's own block in the probe source, and for the
# reason the source's probes test: by default a change of something const;
# REFUSAL names another (a name that is gone, a conversion refused). So a
# typo, a missing include or a missing member fails the check instead of
# passing it.
foreach(variable BUILD_DIR TARGET EXPECT SOURCE PROBE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

# The C locale keeps the compiler's quotes plain.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

if(EXPECT STREQUAL "compiles")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TARGET} uses only what it is given but did not compile:\n${output}")
  endif()
  return()
endif()

if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled, but its case must be refused")
endif()
# GCC's and Clang's words for a change of a const object.
set(const_violation
  "read-only|discards qualifiers|invalid (user-defined )?conversion from [^ ]*const |not marked const|const-qualified|cannot assign to")
if(NOT DEFINED REFUSAL)
  set(REFUSAL "${const_violation}")
endif()
# A list would split a message at its semicolons ("not declared in this
# scope; did you mean").
string(REPLACE ";" "," output "${output}")
string(REGEX MATCHALL "[^\n]*error:[^\n]*" errors "${output}")
if(NOT errors)
  message(FATAL_ERROR "${TARGET} failed without a compiler error:\n${output}")
endif()
list(LENGTH errors error_count)
if(NOT error_count EQUAL 1)
  message(FATAL_ERROR "${TARGET} failed with ${error_count} errors, not one:\n${output}")
endif()

# The lines of the case's block: after its `defined(PROBE_<case>)` up to the
# next preprocessor line. (Lines are counted by their line feeds: a list of
# the lines would split them at every semicolon.)
get_filename_component(source_name "${SOURCE}" NAME)
string(REPLACE "." "\\." source_pattern "${source_name}")
file(READ "${SOURCE}" source_text)
string(FIND "${source_text}" "defined(PROBE_${PROBE})" case_start)
if(case_start LESS 0)
  message(FATAL_ERROR "${SOURCE} has no block for PROBE_${PROBE}")
endif()
string(SUBSTRING "${source_text}" 0 ${case_start} before_case)
string(REGEX MATCHALL "\n" feeds "${before_case}")
list(LENGTH feeds first_line)
math(EXPR first_line "${first_line} + 2")
string(SUBSTRING "${source_text}" ${case_start} -1 from_case)
string(FIND "${from_case}" "\n#" case_end)
string(SUBSTRING "${from_case}" 0 ${case_end} case_text)
string(REGEX MATCHALL "\n" feeds "${case_text}")
list(LENGTH feeds case_lines)
math(EXPR last_line "${first_line} + ${case_lines} - 1")

list(GET errors 0 error)
if(NOT error MATCHES "${source_pattern}:([0-9]+):[0-9]+: error: ")
  message(FATAL_ERROR "${TARGET} failed outside ${source_name}:\n${error}\n\n${output}")
endif()
set(error_line ${CMAKE_MATCH_1})
if(error_line LESS first_line OR error_line GREATER last_line)
  message(FATAL_ERROR "${TARGET} failed on line ${error_line}, outside its case (lines ${first_line} to ${last_line}):\n${error}")
endif()
if(NOT error MATCHES "${REFUSAL}")
  message(FATAL_ERROR "${TARGET} failed for another reason than the one its probes test:\n${error}\n\n${output}")
endif()
