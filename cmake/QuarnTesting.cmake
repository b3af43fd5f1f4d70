# quarn_add_test(<name> LABELS <label>... SOURCES <file>... [LIBS <target>...]
#                [MAIN core|widgets|none] [WRAPPER <command>...])
#
# One GoogleTest executable per library. Each test case becomes one CTest
# test (discovered before it runs, so the build never runs test code), and
# each runs in a process of its own with a private HOME and XDG folders
# (set up by the shared test main), so `ctest -j` is safe.
# WRAPPER runs every case through a command, e.g. dbus-run-session for a bus
# of its own.
include(GoogleTest)

set(QUARN_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "QUARN_SOURCE_DIR=${CMAKE_SOURCE_DIR}")

function(quarn_add_test name)
  cmake_parse_arguments(T "" "MAIN" "LABELS;SOURCES;LIBS;WRAPPER" ${ARGN})
  if(NOT T_MAIN)
    set(T_MAIN core)
  endif()
  add_executable(${name} ${T_SOURCES})
  quarn_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock)
  if(T_MAIN STREQUAL "core")
    target_link_libraries(${name} PRIVATE quarn_test_main)
  elseif(T_MAIN STREQUAL "widgets")
    target_link_libraries(${name} PRIVATE quarn_test_main_widgets)
  endif()
  set(environment ${QUARN_TEST_ENVIRONMENT})
  if(T_WRAPPER)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${T_WRAPPER}")
    # QtDBus's connection thread is at times still winding down when the
    # leak check runs at exit (more often on a loaded machine); whole stacks
    # let the suppressions of its blocks find Qt's frames.
    list(TRANSFORM environment REPLACE "^ASAN_OPTIONS=(.*)$" "ASAN_OPTIONS=\\1:fast_unwind_on_malloc=0")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "${environment}" TIMEOUT 300)
endfunction()
