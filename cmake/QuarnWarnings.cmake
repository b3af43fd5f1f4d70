# Strict warnings on the project's own targets only, and the shared
# precompiled headers (cmake/QuarnPrecompiledHeaders.cmake).
# -Wmismatched-tags: clang (the fuzz build) stops on a type declared
# `class` and defined `struct`; GCC warns of it only when asked, and the
# GCC builds ask so that no such declaration comes in unnoticed.
# -ffp-contract=off: floating point is behaviour; a fused multiply-add would
# change results that the geometry and the laying compare exactly.
# Test code (targets with the QUARN_TEST property) goes without the optimiser
# where QUARN_UNOPTIMISED_TEST_CODE is on: the optimiser spends most of a test
# source's compile time on GoogleTest's expanded macros, while the code under
# test keeps its libraries' flags and so the speed the tests run at.
option(QUARN_UNOPTIMISED_TEST_CODE "Compile test sources with -O0" OFF)

function(quarn_target_defaults target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Werror -Wmismatched-tags
    -Wno-unused-parameter
    -ffp-contract=off)
  get_target_property(is_test ${target} QUARN_TEST)
  if(is_test AND QUARN_UNOPTIMISED_TEST_CODE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
  quarn_precompile_headers(${target})
endfunction()
