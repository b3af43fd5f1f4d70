# cmake -DBUILD_DIR=<build tree> -DTARGET=<probe target> -DEXPECT=refused|compiles
#       -P ConstDocumentCheck.cmake
# Builds one probe of ConstDocumentProbe.cpp with the project's own flags.
# A refused probe passes only when the compiler stopped it, and stopped it
# for a const violation in the probe itself: every error names the probe's
# source and a change of something const, so a typo, a missing include or
# a missing member fails the check instead of passing it.
foreach(variable BUILD_DIR TARGET EXPECT)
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
    message(FATAL_ERROR "${TARGET} only reads the project but did not compile:\n${output}")
  endif()
  return()
endif()

if(result EQUAL 0)
  message(FATAL_ERROR "${TARGET} changed the project through a const document and compiled")
endif()
# GCC's and Clang's words for a change of a const object.
set(const_violation
  "read-only|discards qualifiers|invalid (user-defined )?conversion from [^ ]*const |not marked const|const-qualified|cannot assign to")
string(REGEX MATCHALL "[^\n]*error:[^\n]*" errors "${output}")
if(NOT errors)
  message(FATAL_ERROR "${TARGET} failed without a compiler error:\n${output}")
endif()
foreach(error IN LISTS errors)
  if(NOT error MATCHES "ConstDocumentProbe\\.cpp:[0-9]+:[0-9]+: error: " OR NOT error MATCHES "${const_violation}")
    message(FATAL_ERROR "${TARGET} failed for another reason than a const violation:\n${error}\n\n${output}")
  endif()
endforeach()
