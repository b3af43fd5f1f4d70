# quarn_add_test(<name> LABELS <label>... SOURCES <file>... [LIBS <target>...]
#                [MAIN core|widgets|none] [WRAPPER <command>...]
#                [ONE_PROCESS_PER_CASE]
#                [ONE_PROCESS_PER_CASE_SUITES <suite>...])
#
# One GoogleTest executable per library. Its cases are found when CTest runs
# (cmake/QuarnTestDiscovery.cmake, so the build never runs test code) and
# run in up to QUARN_TEST_PROCESSES processes, each a CTest test named
# <executable>.<FirstSuite>..<LastSuite> that runs a run of neighbouring
# suites: under the sanitizers a process costs more to start and to end than
# most suites take, and `ctest -j` still has several tests per executable to
# spread. A failure names the executable and, in the output, the suite and
# the case. Each process has a private HOME and XDG folders (set up by the
# shared test main), so `ctest -j` is safe.
# ONE_PROCESS_PER_CASE makes each case a test of its own,
# <executable>.<Suite>.<Case>, for cases that must not share a process;
# ONE_PROCESS_PER_CASE_SUITES does so for the named suites only.
# WRAPPER runs every process through a command, e.g. dbus-run-session for a
# bus of its own; such an executable runs a process, and so a bus, per
# suite (<executable>.<Suite>), for the services a suite leaves on its bus.

# Qt's own event dispatcher rather than glib's: with glib's thread data the
# leak checker's walk over the threads' dynamic TLS crashes at exit. That
# walk reads entries of the thread vector that this C library leaves
# unallocated, and crashes ("Tracer caught signal 11") as soon as the heap's
# layout puts a small number there; the leak checker does without it.
set(QUARN_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "QT_NO_GLIB=1"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:intercept_tls_get_addr=0"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "QUARN_SOURCE_DIR=${CMAKE_SOURCE_DIR}")

set(QUARN_TEST_PROCESSES 4)

set(QUARN_TEST_DISCOVERY_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/QuarnTestDiscovery.cmake)

function(quarn_add_test name)
  cmake_parse_arguments(T "ONE_PROCESS_PER_CASE" "MAIN" "LABELS;SOURCES;LIBS;WRAPPER;ONE_PROCESS_PER_CASE_SUITES"
    ${ARGN})
  if(NOT T_MAIN)
    set(T_MAIN core)
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES QUARN_TEST ON)
  quarn_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock)
  if(T_MAIN STREQUAL "core")
    target_link_libraries(${name} PRIVATE quarn_test_main)
  elseif(T_MAIN STREQUAL "widgets")
    target_link_libraries(${name} PRIVATE quarn_test_main_widgets)
  endif()
  if(T_ONE_PROCESS_PER_CASE)
    set(group case)
  elseif(T_WRAPPER)
    set(group suite)
  else()
    set(group shared)
  endif()

  # CTest reads the include file; it lists the cases again whenever the
  # executable or the discovery script is newer than the tests it wrote.
  # The grouping and the wrapper are part of the list's name, so a change of
  # either lists them anew.
  string(MD5 grouping "${group};${QUARN_TEST_PROCESSES};${T_ONE_PROCESS_PER_CASE_SUITES};${T_WRAPPER}")
  string(SUBSTRING ${grouping} 0 12 grouping)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests_${grouping}.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  set(executable $<TARGET_FILE:${name}>)
  file(GENERATE OUTPUT ${include_file} CONTENT
"if(EXISTS [==[${executable}]==])
  if(NOT EXISTS [==[${list_file}]==] OR [==[${executable}]==] IS_NEWER_THAN [==[${list_file}]==]
     OR [==[${QUARN_TEST_DISCOVERY_SCRIPT}]==] IS_NEWER_THAN [==[${list_file}]==])
    set(QUARN_TEST_EXECUTABLE [==[${executable}]==])
    set(QUARN_TEST_WRAPPER [==[${T_WRAPPER}]==])
    set(QUARN_TEST_NAME [==[${name}]==])
    set(QUARN_TEST_GROUP ${group})
    set(QUARN_TEST_PROCESSES ${QUARN_TEST_PROCESSES})
    set(QUARN_TEST_CASE_SUITES [==[${T_ONE_PROCESS_PER_CASE_SUITES}]==])
    set(QUARN_TEST_LABELS [==[${T_LABELS}]==])
    set(QUARN_TEST_ENVIRONMENT [==[${QUARN_TEST_ENVIRONMENT}]==])
    set(QUARN_TEST_WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==])
    set(QUARN_TEST_LIST_FILE [==[${list_file}]==])
    set(QUARN_TEST_CMAKE [==[${CMAKE_COMMAND}]==])
    include([==[${QUARN_TEST_DISCOVERY_SCRIPT}]==])
  endif()
  include([==[${list_file}]==])
else()
  add_test([==[${name}_NOT_BUILT]==] [==[${name}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
