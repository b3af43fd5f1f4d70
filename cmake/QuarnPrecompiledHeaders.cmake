# Precompiled headers for the heavy common headers, built once each and
# reused by every own target (CMake's REUSE_FROM):
#   quarn_pch_qt     QtCore's common headers, for every static library
#   quarn_pch_tests  the same and GoogleTest/GoogleMock, for every test
#                    executable and the test mains
# GCC takes a precompiled header only where the flags match and every macro
# defined when it was built is defined alike, so each holds the smallest set
# its users share: QtCore alone (QT_CORE_LIB) and, for the tests, GoogleTest.
# CMake adds -Winvalid-pch, and warnings are errors: a header GCC would
# silently skip fails the build instead. Programs, build tools and the
# loadable modules go without: a source or a few each, some without Qt, and
# programs are compiled as position independent executables, which the
# libraries' header does not fit.
# Only the ci preset turns them on: the release and fuzz builds include
# every header themselves, so a missing #include still shows there.
option(QUARN_PRECOMPILE_HEADERS "Precompile the common Qt and GoogleTest headers" OFF)

set(QUARN_QT_PRECOMPILED_HEADERS
  <QByteArray> <QDir> <QFile> <QList> <QObject> <QString> <QStringList> <QVariant>
  <algorithm> <functional> <memory> <optional> <string> <vector>)
set(QUARN_TEST_PRECOMPILED_HEADERS <gmock/gmock.h> <gtest/gtest.h> <QTemporaryDir>)

# Called by quarn_target_defaults for every own target; test executables and
# test mains carry the QUARN_TEST property.
function(quarn_precompile_headers target)
  if(NOT QUARN_PRECOMPILE_HEADERS)
    return()
  endif()
  get_target_property(headers ${target} QUARN_PCH_HEADERS)
  get_target_property(is_test ${target} QUARN_TEST)
  get_target_property(type ${target} TYPE)
  if(headers)
    target_precompile_headers(${target} PRIVATE ${headers})
  elseif(is_test)
    target_precompile_headers(${target} REUSE_FROM quarn_pch_tests)
  elseif(type STREQUAL "STATIC_LIBRARY")
    target_precompile_headers(${target} REUSE_FROM quarn_pch_qt)
  endif()
endfunction()

if(QUARN_PRECOMPILE_HEADERS)
  add_library(quarn_pch_qt OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch/PrecompiledHeaders.cpp)
  set_target_properties(quarn_pch_qt PROPERTIES AUTOMOC OFF)
  target_link_libraries(quarn_pch_qt PRIVATE Qt6::Core)
  set_target_properties(quarn_pch_qt PROPERTIES QUARN_PCH_HEADERS "${QUARN_QT_PRECOMPILED_HEADERS}")
  quarn_target_defaults(quarn_pch_qt)
  if(QUARN_BUILD_TESTS)
    add_library(quarn_pch_tests OBJECT ${CMAKE_CURRENT_LIST_DIR}/pch/PrecompiledHeaders.cpp)
    set_target_properties(quarn_pch_tests PROPERTIES AUTOMOC OFF)
    target_link_libraries(quarn_pch_tests PRIVATE Qt6::Core GTest::gmock)
    # QUARN_TEST: built with the test sources' flags, or GCC refuses it.
    set_target_properties(quarn_pch_tests PROPERTIES QUARN_TEST ON
      QUARN_PCH_HEADERS "${QUARN_QT_PRECOMPILED_HEADERS};${QUARN_TEST_PRECOMPILED_HEADERS}")
    quarn_target_defaults(quarn_pch_tests)
  endif()
endif()
